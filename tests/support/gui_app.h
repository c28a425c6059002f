#pragma once
// Window tests: the one application object of a test process, event pumping,
// and stand-ins for Tk's dialogs that record their arguments.

#include "app/tavrix_tool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrix::testing {

// Skips the calling test when there is no display to open windows on.
#define TAVRIX_REQUIRE_DISPLAY()                                      \
    do {                                                              \
        if (!::tavrix::testing::have_display()) GTEST_SKIP() << "no DISPLAY"; \
    } while (0)

bool have_display();

// The process's application object, created on first use and kept for the
// life of the process (as the program does).
TavrixTool& app();

// Processes events until every posted call has run (and Tk is idle).
void pump(TavrixTool& tool);

// The text currently in the log window.
std::string log_content(TavrixTool& tool);

// Replaces a Tk dialog command (tk_messageBox, tk_getOpenFile,
// tk_chooseDirectory) with a stand-in that records each call's arguments and
// returns `answer`.
class DialogStandIn {
public:
    DialogStandIn(TavrixTool& tool, const std::string& command, std::string answer = "ok");
    const std::vector<std::vector<std::string>>& calls() const { return *calls_; }
    // The value given after `option` in call `index`, or "" when absent.
    std::string option(size_t index, const std::string& option) const;
    void set_answer(std::string answer) { *answer_ = std::move(answer); }

private:
    std::shared_ptr<std::vector<std::vector<std::string>>> calls_;
    std::shared_ptr<std::string> answer_;
};

// Invokes the window-manager close request of a toplevel, as the close box
// does.
void press_close_box(TavrixTool& tool, const std::string& toplevel);

}  // namespace tavrix::testing
