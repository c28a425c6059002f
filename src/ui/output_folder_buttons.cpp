// The output row's browse and open buttons.

#include "app/tavrix_tool.h"
#include "platform/os_info.h"
#include "platform/shell_open.h"
#include "ui/message_box.h"
#include "ui/output_folder_choice.h"

namespace tavrix {

void TavrixTool::_browse_output() {
    const std::string start =
        browse_start_folder(_get_output_dir(), last_output_dir.get(), platform::home_folder().string());
    // No -parent: the dialog belongs to the root window by Tk's default.
    const std::string chosen = tk->call({"tk_chooseDirectory", "-title", "选择输出目录", "-initialdir", start});
    if (chosen.empty()) return;
    last_output_dir.set(chosen);
    _set_entry_foreground(_out_entry, "black");
    tk->call({_out_entry, "delete", 0, "end"});
    tk->call({_out_entry, "insert", 0, chosen});
}

void TavrixTool::_open_output() {
    if (const std::optional<std::string> folder = folder_to_open(_get_output_dir(), last_output_dir.get())) {
        // A failure to start the file manager leaves this command as a
        // background error; the window shows nothing.
        platform::open_folder(*folder);
        return;
    }
    message_box(*tk, root, "info", t("msg.title.info"), t("msg.no_output_dir"));
}

}  // namespace tavrix
