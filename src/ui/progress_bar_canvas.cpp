/*
 * Draws a progress bar as three canvas items: a track rectangle, a fill rectangle and a centred
 * text. The constructor creates the canvas and the items and keeps their ids, and it binds
 * <Configure> so every resize redraws. set clamps the value and redraws. _redraw reads the
 * canvas's current size from Tk, gets every coordinate, the text and the colour from
 * progress_layout, and moves and re-texts the three items.
 */
#include "ui/progress_bar_canvas.h"

#include "ui/progress_layout.h"

namespace tavrix {

ProgressBarCanvas::ProgressBarCanvas(tcl::Interp& interp, const std::string& path, int height,
                                     const std::string& bg_color, const std::string& bar_color,
                                     const tcl::Args& extra_options)
    : interp_(interp), path_(path) {
    tcl::Args create{"canvas", path_, "-height", height, "-borderwidth", 0, "-highlightthickness", 1,
                     "-highlightbackground", "#BDBDBD"};
    // The extra options come after the defaults, so an option given again there is applied later
    // than its default.
    create.insert(create.end(), extra_options.begin(), extra_options.end());
    interp_.call(create);
    // Items stack in creation order: track, then fill above it, then text above both. Both
    // rectangles start zero wide until the first redraw.
    _bg_rect = interp_.call({path_, "create", "rectangle", 0, 0, 0, height, "-fill", bg_color, "-outline", ""});
    _bar_rect = interp_.call({path_, "create", "rectangle", 0, 0, 0, height, "-fill", bar_color, "-outline", ""});
    _text = interp_.call({path_, "create", "text", 0, height / 2, "-text", "", "-font",
                          tcl::Arg(std::vector<std::string>{"Microsoft YaHei UI", "9", "bold"}), "-fill", "white"});
    // The command captures this, so the object must outlive the canvas's binding.
    interp_.call({"bind", path_, "<Configure>", interp_.create_command("progress_redraw", [this](const auto&) {
                      _redraw();
                      return std::string();
                  })});
}

void ProgressBarCanvas::set(double value) {
    _value = clamp_progress(value);
    _redraw();
}

void ProgressBarCanvas::_redraw() {
    // The size is read on every redraw, so a set before the canvas is mapped lays out with
    // whatever size Tk reports then.
    const long long w = interp_.winfo_int("width", path_);
    const long long h = interp_.winfo_int("height", path_);
    const ProgressLayout layout = progress_layout(w, h, _value);
    interp_.call({path_, "coords", _bg_rect, 0, 0, w, h});
    interp_.call({path_, "coords", _bar_rect, 0, 0, layout.bar_width, h});
    interp_.call({path_, "coords", _text, layout.text_x, layout.text_y});
    interp_.call({path_, "itemconfigure", _text, "-text", layout.text});
    // With no colour the text keeps its last fill; this happens only at 0, where the text is
    // empty.
    if (layout.colour) interp_.call({path_, "itemconfigure", _text, "-fill", *layout.colour});
}

}  // namespace tavrix
