#include "text/unicode_lower.h"

#include "text/utf8.h"

#include <locale.h>
#include <wctype.h>

namespace tavrix {
namespace {

// The C library's Unicode tables, independent of LANG: "C.UTF-8" is built
// into the C library; without it only ASCII letters are folded.
locale_t unicode_ctype() {
    static const locale_t loc = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return loc;
}

char32_t lower(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    const locale_t loc = unicode_ctype();
    if (!loc) return c;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), loc));
}

}  // namespace

std::string unicode_lower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Decodes run by run, so that a stray byte leaves the rest folded.
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        const auto decoded = len != 0 && i + len <= text.size() ? decode_utf8(text.substr(i, len)) : std::nullopt;
        if (!decoded) {
            out += text[i];
            ++i;
            continue;
        }
        append_utf8(out, lower((*decoded)[0]));
        i += len;
    }
    return out;
}

}  // namespace tavrix
