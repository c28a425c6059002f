/*
 * strip_space decodes the text one code point at a time and records where the first non-space
 * starts and where the last one ends. It then returns the bytes in between untouched. decode
 * counts malformed bytes as non-space, so a stray byte at either edge stays in the result.
 */
#include "text/text_strip.h"

namespace tavrix {
namespace {

// Decodes the code point starting at text[i]; returns its byte length.
// Malformed bytes count as one non-space unit each.
size_t decode(std::string_view text, size_t i, char32_t& out) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The length comes from the lead byte alone; a continuation byte or an invalid lead gives 0.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > text.size()) {
        out = 0xFFFD;
        return 1;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            out = 0xFFFD;
            return 1;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    out = cp;
    return len;
}

}  // namespace

bool is_unicode_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

std::string strip_space(std::string_view text) {
    // begin == size means no non-space has been seen yet. Example: "  a b " gives begin 2 and end
    // 5, so the result is "a b"; empty or all-space text gives the empty string.
    size_t begin = text.size();
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t len = decode(text, i, cp);
        if (!is_unicode_space(cp)) {
            if (begin == text.size()) begin = i;
            end = i + len;
        }
        i += len;
    }
    return begin >= end ? std::string() : std::string(text.substr(begin, end - begin));
}

}  // namespace tavrix
