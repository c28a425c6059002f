// The file table's rows: rebuilt whole from the queue and the tick states.

#include "app/tavrix_tool.h"

namespace tavrix {

// Clears every row and inserts one per queued file in queue order, so file_rows holds only the
// item ids of the new rows.
void TavrixTool::_refresh_file_table() {
    if (file_tree.empty()) return;
    tk->call({file_tree, "delete", tk->call({file_tree, "children", ""})});
    file_rows.clear();
    std::vector<std::string> keys;
    keys.reserve(files.size());
    for (const QueuedFile& file : files) {
        // The metadata is read again for every file on each refresh.
        const queue::PdfMetadata meta = _get_pdf_metadata(file.path);
        std::string key = _normalize_path(file.path);
        // The key is the normalized path, so two spellings of one file share a single tick state.
        const bool checked = queue::is_ticked(file_checked, key);
        keys.push_back(std::move(key));
        const std::string row = tk->call(
            {file_tree, "insert", "", "end", "-values",
             tcl::Arg(std::vector<std::string>{checked ? "\u2611" : "\u2610", file.name, meta.author,
                                               meta.modified, file.path}),
             "-tags", checked ? "checked" : ""});
        // file_rows is keyed by the item id Tk returned, which the click and delete handlers use
        // to find the queued file.
        file_rows.emplace(row, file);
    }
    file_checked = queue::ticks_for(keys, file_checked);
    _apply_sort_indicator();
}

queue::PdfMetadata TavrixTool::_get_pdf_metadata(const std::string& path) { return queue::read_pdf_metadata(path); }

}  // namespace tavrix
