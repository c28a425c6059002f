// The main window's lower half: the Tk variables it shares, the print-mode
// and speed row, the output row, the progress row, the start and pause
// buttons, the status bar, and the closing calls of `_build_ui`.

#include "app/tavrix_tool.h"
#include "ui/fonts.h"
#include "ui/progress_bar_canvas.h"
#include "ui/progress_text_room.h"
#include "ui/widget_texts.h"

#include <algorithm>
#include <string>

namespace tavrix {
namespace {

constexpr int kProgressTextWidth = 240;
constexpr int kProgressBarRequestedWidth = 200;
// The spacing between the output row and the progress row, and between the
// progress row and the current-file line.
constexpr int kGapAboveProgress = 8;
constexpr int kGapBelowProgress = 6;

// The look of the labels in front of the options.
tcl::Args option_label(const std::string& path, const std::string& text) {
    return {"label", path, "-text", text, "-background", "#F3F3F3", "-foreground", "#444", "-font", ui_font(10)};
}

}  // namespace

void TavrixTool::_build_footer(const std::string& body) {
    // Step 1: the variables, before any widget that shows them.
    mode_var = tcl::TkVar(tk, "mode_var", "single");
    speed_var = tcl::TkVar(tk, "speed_var", "high");
    current_file_var = tcl::TkVar(tk, "current_file_var", t("status.current_file", {{"name", "-"}}));
    current_state_var = tcl::TkVar(tk, "current_state_var", t("status.ready"));
    status_var = tcl::TkVar(tk, "status_var", t("status.ready"));
    precision_var = tcl::TkVar(tk, "precision_var", t("speed.low"));
    threshold_var = tcl::TkVar(tk, "threshold_var", 0.1);

    // Steps 2 and 3: footer, left column, option row.
    const std::string footer = tk->call({"frame", body + ".footer", "-background", "#F3F3F3"});
    tk->call({"grid", footer, "-row", 2, "-column", 0, "-sticky", "ew", "-padx", 10, "-pady", 10});
    tk->call({"grid", "columnconfigure", footer, 0, "-weight", 1});
    tk->call({"grid", "columnconfigure", footer, 1, "-weight", 0});
    const std::string left_footer = tk->call({"frame", footer + ".left", "-background", "#F3F3F3"});
    tk->call({"grid", left_footer, "-row", 0, "-column", 0, "-sticky", "ew"});
    const std::string status_row = tk->call({"frame", left_footer + ".options", "-background", "#F3F3F3"});
    tk->call({"pack", status_row, "-fill", "x", "-pady", tcl_list({"0", "8"})});

    const std::string mode_cmd = command("on_mode_change", [this] { _on_mode_change(); });
    const std::string speed_cmd = command("on_speed_change", [this] { _on_speed_change(); });
    mode_label = tk->call(option_label(status_row + ".mode_label", widget_text(*this, &TavrixTool::mode_label)));
    tk->call({"pack", mode_label, "-side", "left"});
    mode_single_rb = tk->call({"ttk::radiobutton", status_row + ".mode_single", "-text",
                               widget_text(*this, &TavrixTool::mode_single_rb),
                               "-variable", mode_var.name(), "-value", "single", "-command", mode_cmd});
    tk->call({"pack", mode_single_rb, "-side", "left", "-padx", tcl_list({"4", "10"})});
    mode_double_rb = tk->call({"ttk::radiobutton", status_row + ".mode_double", "-text",
                               widget_text(*this, &TavrixTool::mode_double_rb),
                               "-variable", mode_var.name(), "-value", "double", "-command", mode_cmd});
    tk->call({"pack", mode_double_rb, "-side", "left", "-padx", tcl_list({"0", "20"})});
    speed_label = tk->call(option_label(status_row + ".speed_label", widget_text(*this, &TavrixTool::speed_label)));
    tk->call({"pack", speed_label, "-side", "left"});
    speed_high_rb = tk->call({"ttk::radiobutton", status_row + ".speed_high", "-text",
                              widget_text(*this, &TavrixTool::speed_high_rb), "-variable",
                              speed_var.name(), "-value", "high", "-command", speed_cmd});
    tk->call({"pack", speed_high_rb, "-side", "left", "-padx", tcl_list({"4", "10"})});
    speed_low_rb = tk->call({"ttk::radiobutton", status_row + ".speed_low", "-text",
                             widget_text(*this, &TavrixTool::speed_low_rb), "-variable",
                             speed_var.name(), "-value", "low", "-command", speed_cmd});
    tk->call({"pack", speed_low_rb, "-side", "left"});

    // Steps 4 to 6: the output row, its field showing the placeholder.
    const std::string out_row = tk->call({"frame", left_footer + ".output", "-background", "#F3F3F3"});
    tk->call({"pack", out_row, "-fill", "x", "-pady", tcl_list({"0", std::to_string(kGapAboveProgress)})});
    output_label = tk->call(option_label(out_row + ".label", widget_text(*this, &TavrixTool::output_label)));
    tk->call({"pack", output_label, "-side", "left"});
    _out_placeholder = t("output.placeholder");
    _out_entry = tk->call({"ttk::entry", out_row + ".entry", "-width", 42});
    tk->call({"pack", _out_entry, "-side", "left", "-padx", tcl_list({"8", "6"}), "-fill", "x", "-expand", 1});
    tk->call({_out_entry, "delete", 0, "end"});
    tk->call({_out_entry, "insert", 0, _out_placeholder});
    _set_entry_foreground(_out_entry, "gray");
    // The handlers act on the entry that _out_entry names when the event comes.
    tk->call({"bind", _out_entry, "<FocusIn>", command("entry_focus_in", [this] { _entry_focus_in(_out_entry); })});
    tk->call({"bind", _out_entry, "<FocusOut>", command("entry_focus_out", [this] { _entry_focus_out(_out_entry); })});
    btn_browse = _make_toolbar_button(out_row + ".browse", widget_text(*this, &TavrixTool::btn_browse),
                                      command("browse_output", [this] { _browse_output(); }), 8);
    tk->call({"pack", btn_browse, "-side", "left", "-padx", tcl_list({"0", "4"})});
    btn_open_output = _make_toolbar_button(out_row + ".open", widget_text(*this, &TavrixTool::btn_open_output),
                                           command("open_output", [this] { _open_output(); }), 8);
    tk->call({"pack", btn_open_output, "-side", "left"});

    // Step 7: the progress row; the text area keeps its 240 pixels.
    const std::string progress_row = tk->call({"frame", left_footer + ".progress", "-background", "#F3F3F3"});
    tk->call({"pack", progress_row, "-fill", "x"});
    progress_text_label =
        tk->call(option_label(progress_row + ".label", widget_text(*this, &TavrixTool::progress_text_label)));
    tk->call({"pack", progress_text_label, "-side", "left"});
    // The bar stretches across its row at any window size; asking for a short
    // one keeps the row, with its labels in either language, inside the
    // minimum window.
    progress_bar = std::make_unique<ProgressBarCanvas>(*tk, progress_row + ".bar", 22, "#E0E0E0", "#2196F3",
                                                       tcl::Args{"-width", kProgressBarRequestedWidth});
    tk->call({"pack", progress_bar->path(), "-side", "left", "-fill", "x", "-expand", 1, "-padx", tcl_list({"8", "0"})});
    const std::string progress_text_box =
        tk->call({"frame", progress_row + ".textbox", "-background", "#F3F3F3", "-width", kProgressTextWidth});
    tk->call({"pack", progress_text_box, "-side", "right", "-padx", tcl_list({"8", "0"}), "-fill", "y"});
    tk->call({"pack", "propagate", progress_text_box, 0});
    // The progress text is cut to 36 characters, which in Chinese take two
    // lines of the area's width in the status lines' font; it breaks onto the
    // second line, right-aligned like the first.
    const tcl::Arg progress_font = ui_font(9);
    progress_label = tk->call({"ttk::label", progress_text_box + ".text", "-text", "", "-anchor", "e", "-justify",
                               "right", "-font", progress_font, "-wraplength", kProgressTextWidth});
    tk->call({"pack", progress_label, "-fill", "both", "-expand", 1});
    // Two lines stand taller than the bar: the area takes the height out of
    // the spacing above and below the row, so nothing else moves.
    const int row_height = static_cast<int>(std::max(tk->winfo_int("reqheight", progress_text_label),
                                                     tk->winfo_int("reqheight", progress_bar->path())));
    const int two_lines = static_cast<int>(tk->winfo_int("reqheight", progress_label) +
                                           std::stoll(tk->call({"font", "metrics", progress_font, "-linespace"})));
    const ProgressTextRoom room = progress_text_room(row_height, two_lines, kGapAboveProgress, kGapBelowProgress);
    tk->call({progress_text_box, "configure", "-height", room.area_height});
    tk->call({"pack", "configure", out_row, "-pady", tcl_list({"0", std::to_string(room.gap_above)})});

    // Step 8: the two status lines.
    current_file_label = tk->call({"ttk::label", left_footer + ".current_file", "-textvariable",
                                   current_file_var.name(), "-style", "Hint.TLabel"});
    tk->call({"pack", current_file_label, "-anchor", "w", "-pady", tcl_list({std::to_string(room.gap_below), "0"})});
    current_state_label = tk->call({"ttk::label", left_footer + ".current_state", "-textvariable",
                                    current_state_var.name(), "-style", "Status.TLabel"});
    tk->call({"pack", current_state_label, "-anchor", "w", "-pady", tcl_list({"2", "0"})});

    // Step 9: the start and pause buttons.
    const std::string action_box = tk->call({"frame", footer + ".actions", "-background", "#F3F3F3"});
    tk->call({"grid", action_box, "-row", 0, "-column", 1, "-sticky", "e", "-padx", tcl_list({"12", "0"})});
    _start_btn = tk->call({"button", action_box + ".start", "-text", widget_text(*this, &TavrixTool::_start_btn),
                           "-background", "#18A34A",
                           "-foreground", "white", "-activebackground", "#13813A", "-activeforeground", "white",
                           "-font", ui_font(16, true), "-relief", "flat", "-borderwidth", 0, "-padx", 22, "-pady", 10});
    tk->call({"pack", _start_btn, "-side", "left", "-padx", tcl_list({"0", "10"})});
    tk->call({_start_btn, "configure", "-command", command("start", [this] { _start(); })});
    _pause_btn = tk->call({"button", action_box + ".pause", "-text", t("button.pause"), "-command",
                           command("toggle_pause", [this] { _toggle_pause(); }), "-background", "#D97706",
                           "-foreground", "white", "-activebackground", "#B45309", "-activeforeground", "white",
                           "-font", ui_font(16, true), "-relief", "flat", "-borderwidth", 0, "-padx", 18, "-pady", 10});
    tk->call({"pack", _pause_btn, "-side", "left"});

    // Step 10: the status bar, under the body across the whole window. It
    // takes its place in the packing order before the body: when the window
    // is smaller than the body asks for, the body's file list gives up the
    // height, not the status bar.
    const std::string status = tk->call({"ttk::label", ".status", "-textvariable", status_var.name(), "-style",
                                         "Status.TLabel", "-relief", "sunken", "-padding", tcl_list({"6", "6"})});
    tk->call({"pack", status, "-fill", "x", "-side", "bottom", "-before", body});

    // Step 11: closing calls.
    _on_mode_change();
    _on_speed_change();
    _update_drop_hint();
    _ensure_log_window();
}

}  // namespace tavrix
