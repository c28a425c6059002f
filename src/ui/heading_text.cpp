/*
 * Picks the arrow for one heading from the sorted column and the sort direction.
 */
#include "ui/heading_text.h"

namespace tavrix {

std::string sort_arrow(std::string_view column, const std::optional<std::string>& sorted_column, bool reverse) {
    if (!sorted_column || *sorted_column != column) return {};
    return reverse ? " \u25BC" : " \u25B2";
}

}  // namespace tavrix
