/*
 * Shows the queue's file count in the status line, or the ready text when the queue is empty.
 */
#include "app/tavrix_tool.h"

namespace tavrix {

void TavrixTool::_update_status() {
    const size_t n = files.size();
    status_var.set(n != 0 ? t("status.selected_files", {{"count", n}}) : t("status.ready"));
}

}  // namespace tavrix
