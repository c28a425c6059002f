#pragma once
// The statistics box's message, as a plain function.

#include <optional>
#include <string>
#include <vector>

namespace tavrix {

// The last batch's per-file lines, one per line, followed by an empty line,
// the heading word, "：" and the summary when there is a summary. None when
// no batch has left per-file lines: the box then counts the queue instead.
std::optional<std::string> batch_stats_message(const std::optional<std::vector<std::string>>& lines,
                                               const std::optional<std::string>& summary,
                                               const std::string& summary_heading);

}  // namespace tavrix
