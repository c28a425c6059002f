// Sorting the queue by a column of the file table, and the headings' command.

#include "app/tavrix_tool.h"
#include "queue/pdf_metadata.h"
#include "text/unicode_lower.h"
#include "ui/file_table_columns.h"

namespace tavrix {

void TavrixTool::_sort_files(const std::string& column) {
    // The check column has no sort key; its heading ticks or unticks all files instead.
    if (column == "check") return;
    // Clicking the column that is already sorted flips the direction, and any other column starts
    // ascending: name ascending, a click on name gives descending, then a click on path gives
    // ascending again.
    const bool descending = file_sort_state.column == column ? !file_sort_state.reverse : false;
    std::function<queue::SortKey(const QueuedFile&)> key;
    if (column == "author") {
        // Authors are compared in lower case, so names that differ only in letter case sort
        // together.
        key = [](const QueuedFile& f) { return queue::SortKey(unicode_lower(_get_pdf_metadata(f.path).author)); };
    } else if (column == "modified") {
        // A numeric key; a time that cannot be read counts as 0, so such files come first in an
        // ascending sort.
        key = [](const QueuedFile& f) { return queue::SortKey(queue::modification_seconds(f.path)); };
    } else if (column == "path") {
        key = [](const QueuedFile& f) { return queue::SortKey(unicode_lower(f.path)); };
    } else {
        // Any other column id, name included, sorts by the display name in lower case.
        key = [](const QueuedFile& f) { return queue::SortKey(unicode_lower(f.name)); };
    }
    queue::stable_sort_by(files, key, descending);
    // The state is stored after sorting, so that the next click on the same column reverses it.
    file_sort_state = FileSortState{column, descending};
    _refresh_file_table();
    _log("已按" + _get_column_title(column) + "排序" + (descending ? "（降序）" : "（升序）"));
}

std::string TavrixTool::_get_column_title(const std::string& column) const {
    for (const auto& c : kFileTableColumns) {
        if (column == c.id) return t(c.heading_key);
    }
    // An unknown column id serves as its own title.
    return column;
}

void TavrixTool::_on_tree_heading_click(const std::string& column) {
    if (column == "check") {
        _toggle_all_checked();
    } else {
        _sort_files(column);
    }
}

tcl::Arg TavrixTool::_heading_command(const std::string& column) {
    // One Tcl command is made and shared by every heading; each heading's command is that name
    // followed by its column id, which arrives as args[0].
    if (heading_click_command_.empty()) {
        heading_click_command_ =
            tk->create_command("heading_click", [this](const std::vector<std::string>& args) {
                _on_tree_heading_click(args.at(0));
                return std::string();
            });
    }
    return tcl::Arg(std::vector<std::string>{heading_click_command_, column});
}

}  // namespace tavrix
