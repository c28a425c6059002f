/*
 * Decides which interface language comes next and whether the output field holds a placeholder to
 * swap.
 */
#include "ui/language_rules.h"

#include "text/text_strip.h"

namespace tavrix {

std::string language_after_toggle(std::string_view current) { return current == "zh" ? "en" : "zh"; }

bool field_shows_placeholder(std::string_view field_text, std::string_view current_placeholder,
                             std::string_view new_placeholder) {
    const std::string text = strip_space(field_text);
    // Either match counts, so an earlier language's placeholder is still recognised.
    return text == current_placeholder || text == new_placeholder;
}

}  // namespace tavrix
