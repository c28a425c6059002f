/*
 * Turns the output field's text into a folder; blank text and the placeholder both give an empty
 * string.
 */
#include "ui/output_dir_text.h"

#include "text/text_strip.h"

namespace tavrix {

std::string output_dir_from_text(std::string_view text, std::string_view placeholder) {
    std::string value = strip_space(text);
    if (value.empty() || value == placeholder) return {};
    return value;
}

}  // namespace tavrix
