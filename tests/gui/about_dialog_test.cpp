// The About dialog on a real display: modal, of fixed size, centred on the
// screen, closed by its button.

#include "text/window_geometry.h"
#include "support/gui_app.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;

// The toplevel windows of the main window other than the log window.
std::vector<std::string> dialogs(TavrixTool& tool) {
    // Collects the Toplevel children of "." other than the log window, which are the open dialogs.
    std::vector<std::string> found;
    for (const auto& child : tool.tk->split_list(tool.tk->call({"winfo", "children", "."}))) {
        if (child != tool.log_window && tool.tk->call({"winfo", "class", child}) == "Toplevel") {
            found.push_back(child);
        }
    }
    return found;
}

std::string open_about(TavrixTool& tool) {
    // The update lets the dialog be created and mapped before its windows are examined.
    tool.tk->call({tool.btn_about, "invoke"});
    tool.tk->call({"update"});
    const auto found = dialogs(tool);
    // Exactly one dialog must be open, otherwise the name to test would be ambiguous.
    if (found.size() != 1) throw std::runtime_error("expected one dialog");
    return found.front();
}

TEST(GuiAboutDialog, OpensModalOfFixedSizeCentredOnTheScreen) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // The main window is placed off the screen's centre. The expected dialog position comes from
    // the screen's full size, so the dialog centres on the screen, not on its parent.
    tool.tk->call({"wm", "geometry", ".", "1024x720+100+50"});
    tool.tk->call({"update"});
    const std::string about = open_about(tool);

    EXPECT_EQ(tool.tk->call({"wm", "title", about}), tool.t("about.title"));
    EXPECT_EQ(tool.tk->call({"wm", "resizable", about}), "0 0");
    EXPECT_EQ(tool.tk->call({"wm", "transient", about}), ".");
    EXPECT_EQ(tool.tk->call({"grab", "current"}), about);
    // A local grab sends all input in the application to the dialog until it closes.
    EXPECT_EQ(tool.tk->call({"grab", "status", about}), "local");
    const long long sw = std::stoll(tool.tk->call({"winfo", "screenwidth", about}));
    const long long sh = std::stoll(tool.tk->call({"winfo", "screenheight", about}));
    const Point centre = centre_on(0, 0, sw, sh, 720, 560);
    EXPECT_EQ(tool.tk->call({"wm", "geometry", about}), geometry_text(720, 560, centre.x, centre.y));

    // Its texts, top to bottom, and the Close button at the right.
    const std::string frame = tool.tk->split_list(tool.tk->call({"winfo", "children", about})).at(0);
    const auto parts = tool.tk->split_list(tool.tk->call({"pack", "slaves", frame}));
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(tool.tk->call({parts[0], "cget", "-text"}), tool.t("about.version"));
    EXPECT_EQ(tool.tk->call({parts[1], "cget", "-text"}), tool.t("about.desc"));
    EXPECT_EQ(tool.tk->call({parts[2], "cget", "-text"}), tool.t("about.feature"));
    const std::string close = tool.tk->split_list(tool.tk->call({"pack", "slaves", parts[3]})).at(0);
    EXPECT_EQ(tool.tk->call({close, "cget", "-text"}), tool.t("about.close"));
    tool.tk->call({close, "invoke"});
    tool.tk->call({"update"});
    EXPECT_EQ(tool.tk->call({"winfo", "exists", about}), "0");
    // Once the dialog is destroyed, the grab goes with it.
    EXPECT_EQ(tool.tk->call({"grab", "current"}), "");
}

TEST(GuiAboutDialog, EscapeDoesNotCloseIt) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const std::string about = open_about(tool);
    tool.tk->call({"focus", "-force", about});
    tool.tk->call({"update"});
    tool.tk->call({"event", "generate", about, "<Escape>"});
    tool.tk->call({"update"});
    EXPECT_EQ(tool.tk->call({"winfo", "exists", about}), "1");
}

// A click as the user makes it: the pointer enters, presses and releases.
void click(TavrixTool& tool, const std::string& button) {
    // Tk's button bindings invoke on release only after the pointer has entered the button, so
    // Enter is sent before the press.
    tool.tk->call({"event", "generate", button, "<Enter>"});
    tool.tk->call({"event", "generate", button, "<ButtonPress-1>", "-x", 5, "-y", 5});
    tool.tk->call({"event", "generate", button, "<ButtonRelease-1>", "-x", 5, "-y", 5});
    tool.tk->call({"update"});
}

TEST(GuiAboutDialog, TheMainWindowTakesNoClicksWhileItIsOpen) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const std::string about = open_about(tool);
    // While the grab holds, the Logs button gets no click and the log window stays withdrawn.
    click(tool, tool.btn_logs);  // held back by the grab
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "withdrawn");

    // The close box keeps Tk's own handling, which destroys the dialog.
    EXPECT_EQ(tool.tk->call({"wm", "protocol", about, "WM_DELETE_WINDOW"}), "");
    tool.tk->call({"destroy", about});
    tool.tk->call({"update"});
    // After the dialog is gone, the same click reaches the button and shows the log window.
    click(tool, tool.btn_logs);
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "normal");
}

TEST(GuiAboutDialog, EachOpeningLooksItsTextsUpInTheLanguageOfTheMoment) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // Switching the language before opening checks that the dialog's title is looked up when it
    // opens, here giving the English text.
    tool.tk->call({tool.lang_btn, "invoke"});
    const std::string about = open_about(tool);
    EXPECT_EQ(tool.tk->call({"wm", "title", about}), tool.t("about.title"));
    EXPECT_EQ(tool.tk->call({"wm", "title", about}), "About Tavrix");
}

}  // namespace
}  // namespace tavrix
