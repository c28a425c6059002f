// The check-box column: a press on a row's cells ticks or unticks its file,
// a press on the column's heading all files.

#include "app/tavrix_tool.h"

namespace tavrix {

std::string TavrixTool::_on_tree_click(int x, int y) {
    const std::string region = tk->call({file_tree, "identify", "region", x, y});
    const std::string column = tk->call({file_tree, "identify", "column", x, y});
    if (region == "heading" && column == "#1") {
        _toggle_all_checked();
        return "break";
    }
    if (region == "cell") {
        const std::string row = tk->call({file_tree, "identify", "row", x, y});
        if (!row.empty()) {
            _toggle_row_checked(row);
            return "break";
        }
    }
    return "";
}

std::string TavrixTool::_tree_click_binding() {
    const std::string handler = tk->create_command("tree_click", [this](const std::vector<std::string>& args) {
        return _on_tree_click(std::stoi(args.at(0)), std::stoi(args.at(1)));
    });
    // A consumed press ends Tk's handling of it: the table's own bindings
    // neither select the row nor press the heading.
    return "if {[" + handler + " %x %y] eq {break}} break";
}

void TavrixTool::_toggle_row_checked(const std::string& item) {
    const auto row = file_rows.find(item);
    if (row == file_rows.end()) return;
    const std::string key = _normalize_path(row->second.path);
    file_checked[key] = !queue::is_ticked(file_checked, key);
    _refresh_file_table();
}

void TavrixTool::_toggle_all_checked() {
    if (files.empty()) return;
    const bool all_ticked = queue::tick_all(files, file_checked, &_normalize_path);
    _refresh_file_table();
    _log(all_ticked ? "复选框状态已全选" : "复选框状态已取消全选");
}

}  // namespace tavrix
