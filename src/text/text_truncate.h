#pragma once

#include <string>
#include <string_view>

namespace tavrix {

// Shortens text to max_chars code points: the first max_chars - 1 followed by
// "…" when it is longer; unchanged otherwise.
std::string truncate_text(std::string_view text, size_t max_chars);

// The number of code points of UTF-8 text.
size_t count_code_points(std::string_view text);
// The first n code points of UTF-8 text.
std::string first_code_points(std::string_view text, size_t n);

}  // namespace tavrix
