#pragma once
// The output field's text rules, as plain functions.

#include <string>
#include <string_view>

namespace tavrix {

// The folder the field names: its text without surrounding white space, or
// "" (beside each source file) when that is empty or the placeholder.
std::string output_dir_from_text(std::string_view text, std::string_view placeholder);

}  // namespace tavrix
