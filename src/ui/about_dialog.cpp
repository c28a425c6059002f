// The About dialog: modal, of fixed size, centred on the screen.

#include "app/tavrix_tool.h"
#include "text/window_geometry.h"
#include "ui/fonts.h"

namespace tavrix {
// Opens the About dialog as a transient of root with its size fixed at 720x560. It is positioned
// twice, first over the main window and then over the screen; the screen-centred geometry is set
// last, so that is where the dialog stands.
void TavrixTool::_about() {
    // A fresh name per opening, so that an opening never depends on the
    // previous dialog being gone already.
    static unsigned openings = 0;
    // The static counter gives .about1, .about2 and so on, so an opening never clashes with a
    // dialog that still exists.
    const std::string about_win = tk->call({"toplevel", ".about" + std::to_string(++openings)});
    tk->call({"wm", "title", about_win, t("about.title")});
    tk->call({"wm", "geometry", about_win, "720x560"});
    tk->call({"wm", "resizable", about_win, 0, 0});
    tk->call({"wm", "transient", about_win, root});
    // The grab sends the application's input to this dialog until it is destroyed.
    tk->call({"grab", "set", about_win});

    // Lets Tk handle pending geometry work before winfo reads the sizes.
    tk->call({"update", "idletasks"});
    long long w = tk->winfo_int("width", about_win);
    long long h = tk->winfo_int("height", about_win);
    const Point over_main = centre_on(tk->winfo_int("rootx", root),
                                      tk->winfo_int("rooty", root),
                                      tk->winfo_int("width", root),
                                      tk->winfo_int("height", root), w, h);
    tk->call({"wm", "geometry", about_win, geometry_text(w, h, over_main.x, over_main.y)});

    // The sizes are read again after the first placement, and the screen centring uses those.
    tk->call({"update", "idletasks"});
    w = tk->winfo_int("width", about_win);
    h = tk->winfo_int("height", about_win);
    const Point on_screen = centre_on(0, 0, tk->winfo_int("screenwidth", about_win),
                                      tk->winfo_int("screenheight", about_win), w, h);
    tk->call({"wm", "geometry", about_win, geometry_text(w, h, on_screen.x, on_screen.y)});

    // The widgets are packed after the geometry is set, so the fixed 720x560 size stays and the
    // content does not resize the window.
    const std::string frame = tk->call({"ttk::frame", about_win + ".frame", "-padding", 16});
    tk->call({"pack", frame, "-fill", "both", "-expand", 1});
    const std::string version =
        tk->call({"ttk::label", frame + ".version", "-text", t("about.version"), "-font", ui_font(14, true)});
    // The two-element list gives 0 pixels above and 8 below.
    tk->call({"pack", version, "-anchor", "w", "-pady", tcl_list({"0", "8"})});
    const std::string desc = tk->call({"ttk::label", frame + ".desc", "-text", t("about.desc")});
    tk->call({"pack", desc, "-anchor", "w"});
    const std::string feature = tk->call({"ttk::label", frame + ".feature", "-text", t("about.feature")});
    tk->call({"pack", feature, "-anchor", "w", "-pady", tcl_list({"0", "12"})});
    const std::string btn_row = tk->call({"ttk::frame", frame + ".buttons"});
    tk->call({"pack", btn_row, "-fill", "x"});
    const std::string close = tk->call({"ttk::button", btn_row + ".close", "-text", t("about.close"), "-command",
                                        tcl_list({"destroy", about_win})});
    // 0 pixels on the left and 8 on the right.
    tk->call({"pack", close, "-side", "right", "-padx", tcl_list({"0", "8"})});
}

}  // namespace tavrix
