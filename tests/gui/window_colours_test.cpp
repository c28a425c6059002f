// The themed widgets of the main window on a real display: they show the
// background of the area they sit on, in every theme a Linux Tk may fall
// back to, also while the pointer is over them.

#include "support/gui_app.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;

// The style a themed widget is drawn with: its own -style, else its class.
std::string style_of(TavrixTool& tool, const std::string& widget) {
    const std::string style = tool.tk->call({widget, "cget", "-style"});
    return style.empty() ? tool.tk->call({"winfo", "class", widget}) : style;
}

TEST(GuiWindowColours, ThemedWidgetsTakeTheBackgroundOfTheirAreaInEveryLinuxTheme) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const std::string footer_background =
        tool.tk->call({tool.tk->call({"winfo", "parent", tool.mode_single_rb}), "cget", "-background"});
    ASSERT_EQ(footer_background, "#F3F3F3");
    const std::vector<std::string> themed{tool.mode_single_rb,     tool.mode_double_rb,      tool.speed_high_rb,
                                          tool.speed_low_rb,       tool.current_file_label,  tool.current_state_label,
                                          tool.progress_label,     ".status"};
    for (const char* theme : {"clam", "alt", "default", "classic"}) {
        tool.tk->call({"ttk::style", "theme", "use", theme});
        tool._setup_styles();
        ASSERT_EQ(tool.tk->call({"ttk::style", "theme", "use"}), theme);
        for (const std::string& widget : themed) {
            // Every widget but the status bar sits in a frame of the footer;
            // the status bar runs under it across the window.
            const std::string area = widget == ".status" ? footer_background
                                                         : tool.tk->call({tool.tk->call({"winfo", "parent", widget}),
                                                                          "cget", "-background"});
            for (const char* state : {"", "active", "disabled"}) {
                SCOPED_TRACE(std::string(theme) + " " + widget + " state '" + state + "'");
                tcl::Args lookup{"ttk::style", "lookup", style_of(tool, widget), "-background"};
                if (*state) lookup.push_back(state);
                EXPECT_EQ(tool.tk->call(lookup), area);
            }
        }
    }
}

}  // namespace
}  // namespace tavrix
