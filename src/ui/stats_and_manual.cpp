// The statistics box and the manual link of the toolbar.

#include "app/tavrix_tool.h"
#include "platform/file_url.h"
#include "platform/program_path.h"
#include "platform/shell_open.h"
#include "ui/message_box.h"
#include "ui/stats_message.h"

namespace tavrix {
namespace {

// The user manual ships beside the program as one page per interface
// language.
std::filesystem::path manual_page(const std::filesystem::path& program_folder, const std::string& lang) {
    return program_folder / "manual" / (lang == "en" ? "en.html" : "zh.html");
}

}  // namespace

void TavrixTool::_show_stats() {
    const std::optional<std::string> body =
        batch_stats_message(last_batch_stats_lines.get(), last_batch_stats_summary.get(), t("msg.title.info"));
    message_box(*tk, root, "info", t("toolbar.stats"),
                body ? *body : t("status.selected_files", {{"count", files.size()}}));
}

void TavrixTool::_open_manual() {
    try {
        platform::open_web_page(platform::file_url(manual_page(platform::program_folder(), lang)));
    } catch (const std::exception&) {
        // No browser to hand the page to, or no telling where the program
        // lies: the button stays silent.
    }
}

}  // namespace tavrix
