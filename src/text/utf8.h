#pragma once
// UTF-8 decoding and encoding of single code points.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// The code points of text when it is well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF); none otherwise.
std::optional<std::u32string> decode_utf8(std::string_view text);

// Appends the UTF-8 form of c to out; a value that is no Unicode scalar
// (a surrogate, or above U+10FFFF) is written as U+FFFD.
void append_utf8(std::string& out, char32_t c);

// text as well-formed UTF-8, for showing: each ill-formed sequence (its
// longest start that could still have been valid, or one stray byte) becomes
// one U+FFFD; well-formed text comes back unchanged. A Linux file name may
// hold any bytes; shown this way, it never passes for another valid name.
std::string valid_utf8(std::string_view text);

}  // namespace tavrix
