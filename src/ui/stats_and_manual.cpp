// The statistics box and the manual link of the toolbar.

#include "app/tavrix_tool.h"
#include "platform/shell_open.h"
#include "ui/manual_url.h"
#include "ui/message_box.h"
#include "ui/stats_message.h"

namespace tavrix {

void TavrixTool::_show_stats() {
    const std::optional<std::string> body =
        batch_stats_message(last_batch_stats_lines.get(), last_batch_stats_summary.get(), t("msg.title.info"));
    message_box(*tk, root, "info", t("toolbar.stats"),
                body ? *body : t("status.selected_files", {{"count", files.size()}}));
}

void TavrixTool::_open_manual() {
    try {
        platform::open_web_page(MANUAL_URL);
    } catch (const std::exception&) {
        // No browser to hand the page to: the button stays silent, as it does
        // when the page itself cannot be reached.
    }
}

}  // namespace tavrix
