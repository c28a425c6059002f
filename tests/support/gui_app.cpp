/*
 * Shared plumbing for window tests: one application object that lives for the whole process, an
 * event pump that drains posted calls, and Tcl-level replacements for Tk dialog commands that
 * record each call's arguments so a test can read back the options it passed.
 */
#include "support/gui_app.h"

#include "tcl/post_queue.h"

#include <cstdlib>

namespace tavrix::testing {

bool have_display() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

TavrixTool& app() {
    // Never deleted, so the object is not torn down at process exit.
    static TavrixTool* tool = new TavrixTool();
    return *tool;
}

void pump(TavrixTool& tool) {
    // At most 1000 update rounds while posted calls remain; the last update runs even when none
    // were pending, so Tk's own idle work still happens.
    for (int i = 0; i < 1000 && tcl::post_queue().has_pending(); ++i) tool.tk->call({"update"});
    tool.tk->call({"update"});
}

std::string log_content(TavrixTool& tool) { return tool.tk->call({tool.log_text, "get", "1.0", "end-1c"}); }

DialogStandIn::DialogStandIn(TavrixTool& tool, const std::string& command, std::string answer)
    : calls_(std::make_shared<std::vector<std::vector<std::string>>>()),
      answer_(std::make_shared<std::string>(std::move(answer))) {
    // try_call, because the dialog command may not exist yet; renaming to "" deletes it.
    tool.tk->try_call({"rename", "::" + command, ""});
    const std::string recorder =
        tool.tk->create_command("stand_in", [calls = calls_, answer = answer_](const std::vector<std::string>& args) {
            calls->push_back(args);
            return *answer;
        });
    tool.tk->call({"rename", recorder, "::" + command});
}

std::string DialogStandIn::option(size_t index, const std::string& name) const {
    const auto& args = calls_->at(index);
    // Scans every position, not only option slots, and returns the value after the first match; a
    // name in last place yields "".
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return {};
}

void press_close_box(TavrixTool& tool, const std::string& toplevel) {
    const std::string handler = tool.tk->call({"wm", "protocol", toplevel, "WM_DELETE_WINDOW"});
    tool.tk->call({handler});
}

}  // namespace tavrix::testing
