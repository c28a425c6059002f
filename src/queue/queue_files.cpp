// The queue itself: which paths enter it, and emptying it.

#include "app/tavrix_tool.h"
#include "queue/folder_walk.h"
#include "queue/path_rules.h"
#include "ui/message_box.h"

namespace tavrix {

std::string TavrixTool::_normalize_path(const std::string& path) { return queue::normalize_path(path); }

bool TavrixTool::_is_pdf_file(const std::string& path) { return queue::is_pdf_file(path); }

std::vector<std::string> TavrixTool::_collect_pdfs_from_folder(const std::string& folder) {
    return queue::collect_pdfs(folder);
}

queue::AddResult TavrixTool::_add_paths_to_queue(const std::vector<std::string>& paths) {
    // gather_candidates turns the given files and folders into absolute PDF paths; append_new then
    // skips each one whose normalised path is already queued or met earlier in this call.
    queue::AddResult result = queue::append_new(files, queue::gather_candidates(paths), &_normalize_path);
    // The table and status line are rebuilt only when something was appended, so a call that met
    // only duplicates leaves them as they were.
    if (result.added > 0) {
        _refresh_file_table();
        _update_status();
    }
    // The warning lists each refused name once, sorted, below the body text, and it appears even
    // when other files of the same call were added.
    if (!result.duplicates.empty()) {
        message_box(*tk, root, "warning", t("msg.duplicate_title"),
                    t("msg.duplicate_body") + "\n" + queue::distinct_sorted(result.duplicates, "\n"));
    }
    return result;
}

void TavrixTool::_clear_files() {
    files.clear();
    // Tick states are keyed by path and are cleared with the entries, so a file queued again later
    // starts unticked.
    file_checked.clear();
    // Deletes all top-level rows of the tree in one command; this is skipped when no table widget
    // has been made yet.
    if (!file_tree.empty()) tk->call({file_tree, "delete", tk->call({file_tree, "children", ""})});
    file_rows.clear();
    _update_status();
}

}  // namespace tavrix
