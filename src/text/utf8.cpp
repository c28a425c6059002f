/*
 * decode_utf8 decodes strictly, all or nothing. append_utf8 encodes one scalar value, replacing
 * non-scalars. valid_utf8 repairs text for display by copying each well-formed sequence as it is
 * and replacing each ill-formed one with U+FFFD.
 */
#include "text/utf8.h"

namespace tavrix {

std::optional<std::u32string> decode_utf8(std::string_view text) {
    std::u32string out;
    // Reserves for the worst case, one code point per byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 0;
        char32_t cp = 0, min = 0;
        if (lead < 0x80) {
            len = 1, cp = lead;
        } else if ((lead >> 5) == 0x6) {
            len = 2, cp = lead & 0x1F, min = 0x80;
        } else if ((lead >> 4) == 0xE) {
            len = 3, cp = lead & 0x0F, min = 0x800;
        } else if ((lead >> 3) == 0x1E) {
            len = 4, cp = lead & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + len > text.size()) return std::nullopt;
        for (size_t k = 1; k < len; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (next & 0x3F);
        }
        // min rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so the whole text
        // is rejected.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += len;
    }
    return out;
}

void append_utf8(std::string& out, char32_t c) {
    // Example: 0xD800 and 0x110000 both come out as EF BF BD.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string valid_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += text[i++];
            continue;
        }
        // The second byte's range excludes overlong forms, surrogates and
        // values above U+10FFFF.
        size_t len = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            len = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            len = 3;
            // E0 needs a second byte from A0 up (below that, the value is under 0x800), and ED
            // needs one up to 9F (above that lie the surrogates D800..DFFF).
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            len = 4;
            // F0 needs a second byte from 90 up (below that, the value is under 0x10000), and F4
            // needs one up to 8F (above that, the value exceeds 10FFFF).
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        }
        // good counts the lead byte plus the continuation bytes accepted so far. Example: E2 82 41
        // stops at 41 with good 2, so it gives one U+FFFD, and 41 is then copied as "A". An
        // invalid lead (C0, C1, F5..FF or a lone 80..BF) leaves len 0 and gives one U+FFFD per
        // byte.
        size_t good = 1;
        while (good < len && i + good < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + good]);
            if (next < (good == 1 ? low : 0x80) || next > (good == 1 ? high : 0xBF)) break;
            ++good;
        }
        if (len != 0 && good == len) {
            out.append(text.substr(i, len));
        } else {
            append_utf8(out, 0xFFFD);
        }
        // good is at least 1, so every pass moves forward.
        i += good;
    }
    return out;
}

}  // namespace tavrix
