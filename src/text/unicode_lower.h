#pragma once
// Lower-casing by the Unicode case mapping of every character, whatever the
// process locale.

#include <string>
#include <string_view>

namespace tavrix {

// text with every character mapped to its Unicode lower case. Bytes that are
// not well-formed UTF-8 are kept as they are.
std::string unicode_lower(std::string_view text);

}  // namespace tavrix
