// The themed-widget theme and named styles, and the flat toolbar buttons.

#include "tcl/errors.h"
#include "app/tavrix_tool.h"
#include "ui/fonts.h"

namespace tavrix {
namespace {

constexpr const char* kWindowBackground = "#F3F3F3";

}  // namespace

void TavrixTool::_setup_styles() {
    try {
        tk->call({"ttk::style", "theme", "use", "vista"});
    } catch (const TclError&) {
        // Not every Tk has that theme; the current one stays.
    }
    // Themed frames, labels and radio buttons sit on the window's own
    // background; the Linux themes would paint them in their grey, also while
    // the pointer is over them.
    for (const char* style : {"TFrame", "TLabel", "TRadiobutton"}) {
        tk->call({"ttk::style", "configure", style, "-background", kWindowBackground});
        tk->call({"ttk::style", "map", style, "-background",
                  tcl_list({"active", kWindowBackground, "disabled", kWindowBackground})});
    }
    tk->call({"ttk::style", "configure", "Hint.TLabel", "-font", ui_font(9), "-foreground", "#388E3C"});
    tk->call({"ttk::style", "configure", "Status.TLabel", "-font", ui_font(9), "-foreground", "#1565C0"});
    tk->call({"ttk::style", "configure", "Treeview", "-font", ui_font(10), "-rowheight", 32, "-borderwidth", 3,
              "-relief", "solid", "-background", "#FFFFFF", "-fieldbackground", "#FFFFFF", "-foreground", "#222222"});
    tk->call({"ttk::style", "configure", "Treeview.Heading", "-font", ui_font(10, true), "-relief", "raised",
              "-padding", tcl_list({"8", "6"}), "-background", "#DCE6F5"});
    tk->call({"ttk::style", "map", "Treeview", "-background", tcl_list({"selected", "#C2DAFF"}), "-foreground",
              tcl_list({"selected", "#111111"})});
}

std::string TavrixTool::_make_toolbar_button(const std::string& path, const std::string& text,
                                             const std::string& command_name, int width) {
    tcl::Args words{"button", path, "-text", text, "-width", width, "-background", "#F8F8F8", "-foreground", "#222",
                    "-activebackground", "#E6E6E6", "-activeforeground", "#111", "-relief", "solid",
                    "-borderwidth", 1, "-font", ui_font(9)};
    if (!command_name.empty()) {
        words.push_back("-command");
        words.push_back(command_name);
    }
    return tk->call(words);
}

}  // namespace tavrix
