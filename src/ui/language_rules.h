#pragma once
// The language switch's decisions, as plain functions.

#include <string>
#include <string_view>

namespace tavrix {

// The language that the language button asks for: "en" from "zh", "zh" from
// anything else.
std::string language_after_toggle(std::string_view current);

// True when the output field's text, without surrounding white space, is
// the placeholder it was given (possibly of an earlier language) or the
// placeholder of the language now in force.
bool field_shows_placeholder(std::string_view field_text, std::string_view current_placeholder,
                             std::string_view new_placeholder);

}  // namespace tavrix
