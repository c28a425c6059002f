// Taking files out of the queue: the selected rows, or else the ticked files.

#include "app/tavrix_tool.h"
#include "queue/path_rules.h"
#include "ui/message_box.h"

#include <set>

namespace tavrix {
namespace {

std::string joined(const std::vector<std::string>& items, const std::string& sep) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? sep : "") + items[i];
    return out;
}

}  // namespace

std::vector<std::string> TavrixTool::_get_selected_or_checked_paths() {
    std::vector<std::string> paths;
    const std::vector<std::string> selected =
        file_tree.empty() ? std::vector<std::string>() : tk->split_list(tk->call({file_tree, "selection"}));
    if (!selected.empty()) {
        for (const std::string& item : selected) {
            const auto row = file_rows.find(item);
            if (row != file_rows.end()) paths.push_back(row->second.path);
        }
        return paths;
    }
    for (const QueuedFile& file : files) {
        if (queue::is_ticked(file_checked, _normalize_path(file.path))) paths.push_back(file.path);
    }
    return paths;
}

void TavrixTool::_delete_selected_files() {
    if (files.empty()) {
        message_box(*tk, root, "info", t("msg.title.info"), t("msg.no_deletable"));
        return;
    }
    const std::vector<std::string> paths = _get_selected_or_checked_paths();
    if (paths.empty()) {
        message_box(*tk, root, "info", t("msg.title.info"), t("msg.select_delete"));
        return;
    }
    // The paths are the queue entries' own, so every file named here is one
    // that goes.
    std::set<std::string> keys;
    std::vector<std::string> names;
    for (const std::string& path : paths) {
        keys.insert(_normalize_path(path));
        names.push_back(queue::last_component(path));
    }
    const std::string answer = message_box(*tk, root, "question", t("msg.delete_confirm"),
                                           t("msg.delete_confirm") + "\n\n" + joined(names, "\n"), "yesno");
    if (answer != "yes") return;

    // A new list: a batch that started earlier works on its own copy.
    files = queue::without(files, keys, &_normalize_path);
    for (const std::string& key : keys) file_checked.erase(key);
    _refresh_file_table();
    _update_status();
    _log("已删除待处理文件：" + joined(names, ", "));
}

}  // namespace tavrix
