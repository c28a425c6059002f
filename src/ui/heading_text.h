#pragma once
// The file table's heading texts, as plain functions.

#include <optional>
#include <string>
#include <string_view>

namespace tavrix {

// The arrow that follows a column's title: " ▼" on the column of a
// descending sort, " ▲" on that of an ascending one, "" elsewhere and before
// the first sort.
std::string sort_arrow(std::string_view column, const std::optional<std::string>& sorted_column, bool reverse);

}  // namespace tavrix
