#pragma once
// White space as Unicode defines it (general category Zs, or bidirectional
// class WS, B or S): U+0009..U+000D, U+001C..U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000. U+200B is not.

#include <string>
#include <string_view>

namespace tavrix {

bool is_unicode_space(char32_t c);

// UTF-8 text without its leading and trailing white space.
std::string strip_space(std::string_view text);

}  // namespace tavrix
