// The three ways into the queue: the file dialog, the folder dialog and a
// drop onto the file table.

#include "app/tavrix_tool.h"
#include "queue/drop_text.h"
#include "queue/pdf_file_type.h"
#include "queue/queue_model.h"
#include "tcl/errors.h"
#include "ui/message_box.h"

namespace tavrix {
namespace {

std::string added_text(int added) { return std::to_string(added) + " 个PDF文件"; }

}  // namespace

void TavrixTool::_add_files() {
    const std::vector<std::string> patterns = queue::pdf_dialog_patterns(tk->call({"tk", "windowingsystem"}));
    const std::string pdf_type = tk->call({"list", "PDF文件", tcl::Arg(patterns)});
    const std::string chosen =
        tk->call({"tk_getOpenFile", "-multiple", 1, "-parent", root, "-title", "选择PDF文件", "-filetypes",
                  tcl::Arg(std::vector<std::string>{pdf_type})});
    const queue::AddResult result = _add_paths_to_queue(tk->split_list(chosen));
    if (result.added > 0) _log("文件选择导入成功：新增 " + added_text(result.added));
    if (!result.duplicates.empty()) {
        _log("文件选择导入发现重复文件：" + queue::distinct_sorted(result.duplicates, ", "));
    }
}

void TavrixTool::_add_folder() {
    const std::string folder =
        tk->call({"tk_chooseDirectory", "-parent", root, "-title", "选择包含PDF文件的文件夹"});
    if (folder.empty()) return;
    const queue::AddResult result = _add_paths_to_queue({folder});
    if (result.added > 0) _log("文件夹导入成功：新增 " + added_text(result.added));
    if (!result.duplicates.empty()) {
        _log("文件夹导入发现重复文件：" + queue::distinct_sorted(result.duplicates, ", "));
    }
}

std::string TavrixTool::_on_files_dropped(const std::string& data) {
    _log("拖拽事件收到：raw=" + queue::quoted_text(data));
    if (!dnd_ready) {
        _log("拖拽事件收到，但当前窗口尚未成功注册拖拽目标");
        message_box(*tk, root, "warning", t("msg.title.warn"), t("drop.register_failed"));
        return "break";
    }
    std::vector<std::string> paths;
    if (!data.empty()) {
        try {
            // Split as a list by the interpreter, never evaluated.
            paths = tk->split_list(data);
        } catch (const TclError& e) {
            _log(std::string("拖拽路径解析失败：") + e.what());
            return "break";
        }
    }
    for (std::string& path : paths) path = queue::dropped_path(path, &queue::path_exists);
    _log("拖拽解析路径：" + queue::quoted_paths(paths, data.empty()));

    const queue::AddResult result = _add_paths_to_queue(paths);
    if (result.added > 0) _log("拖拽导入成功：新增 " + added_text(result.added));
    if (!result.duplicates.empty()) _log("拖拽导入发现重复文件：" + queue::distinct_sorted(result.duplicates, ", "));
    if (result.added == 0 && result.duplicates.empty()) _log("拖拽导入未发现可添加的PDF文件或文件夹");
    return "break";
}

std::string TavrixTool::_drop_binding() {
    // tkdnd runs the <<Drop>> script itself, with %D replaced by the dropped
    // list as one word, and takes the script's result as the drop's outcome;
    // a Tcl break there would be reported as an error. So the handler's
    // "break" is the script's result.
    const std::string handler = tk->create_command("files_dropped", [this](const std::vector<std::string>& args) {
        return _on_files_dropped(args.empty() ? std::string() : args[0]);
    });
    return handler + " %D";
}

}  // namespace tavrix
