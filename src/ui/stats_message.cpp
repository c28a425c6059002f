/*
 * Joins the last batch's per-file lines with newlines and, when there is a summary, appends a
 * blank line, the heading, a full-width colon and the summary.
 */
#include "ui/stats_message.h"

namespace tavrix {

std::optional<std::string> batch_stats_message(const std::optional<std::vector<std::string>>& lines,
                                               const std::optional<std::string>& summary,
                                               const std::string& summary_heading) {
    // No lines, or an empty list, give none, and the summary is then ignored.
    if (!lines || lines->empty()) return std::nullopt;
    std::string body;
    for (size_t i = 0; i < lines->size(); ++i) {
        if (i != 0) body += "\n";
        body += (*lines)[i];
    }
    // An empty summary adds nothing, so the body ends at the last per-file line.
    if (summary && !summary->empty()) body += "\n\n" + summary_heading + "：" + *summary;
    return body;
}

}  // namespace tavrix
