/*
 * Counts a code point at each byte that is not a continuation byte, so stray continuation bytes
 * count as nothing and are kept together with the character before them.
 */
#include "text/text_truncate.h"

namespace tavrix {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

size_t count_code_points(std::string_view text) {
    size_t n = 0;
    for (unsigned char c : text) {
        if (!is_continuation(c)) ++n;
    }
    return n;
}

std::string first_code_points(std::string_view text, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!is_continuation(static_cast<unsigned char>(text[i]))) {
            if (seen == n) return std::string(text.substr(0, i));
            ++seen;
        }
    }
    return std::string(text);
}

std::string truncate_text(std::string_view text, size_t max_chars) {
    if (text.empty()) return {};
    if (count_code_points(text) <= max_chars) return std::string(text);
    if (max_chars == 0) return {};
    // Example: "abcdefg" with max_chars 5 has 7 code points, so it becomes "abcd" plus the
    // ellipsis, 5 code points in all.
    return first_code_points(text, max_chars - 1) + "\u2026";
}

}  // namespace tavrix
