// The main window's upper half: root settings, title bar, toolbar, file
// table, drop-target registration and drop hint. `_build_ui` continues with
// the footer (main_window_footer.cpp).

#include "app/dnd_candidates.h"
#include "app/dnd_config.h"
#include "app/tavrix_tool.h"
#include "ui/file_table_columns.h"
#include "ui/fonts.h"
#include "ui/language_rules.h"
#include "ui/table_column_room.h"
#include "ui/widget_texts.h"

namespace tavrix {

// Builds the upper half from top to bottom, then hands the body frame to _build_footer for the
// rest. Each widget path is kept in a member so that _refresh_all_texts can re-text that widget
// later. The file table's member state is reset before the new tree is made.
void TavrixTool::_build_ui() {
    // Step 1: the root window.
    tk->call({root, "configure", "-background", "#EFEFEF"});
    tk->call({"wm", "title", root, t("app.full_title")});
    // The window opens at 1024 by 720. The 960 by 640 minimum is the size that the footer's
    // progress row is laid out to fit inside.
    tk->call({"wm", "geometry", root, "1024x720"});
    tk->call({"wm", "minsize", root, 960, 640});

    // Step 2: title bar, body and toolbar.
    header = tk->call({"frame", ".header", "-background", "#0B73B8", "-height", 72});
    tk->call({"pack", header, "-side", "top", "-fill", "x"});
    // Without this, the header would shrink to its title label's height; turning propagation off
    // keeps the 72 pixels requested above.
    tk->call({"pack", "propagate", header, 0});
    header_title = tk->call({"label", header + ".title", "-text", widget_text(*this, &TavrixTool::header_title),
                             "-background", "#0B73B8", "-foreground", "white", "-font", ui_font(20, true)});
    tk->call({"pack", header_title, "-side", "left", "-padx", 16, "-pady", 10});

    const std::string body = tk->call({"frame", ".body", "-background", "#F3F3F3"});
    tk->call({"pack", body, "-side", "top", "-fill", "both", "-expand", 1});
    // Row 1, the file list, takes all the spare height and column 0 all the spare width. The
    // toolbar in row 0 and the footer in row 2 keep the sizes they ask for.
    tk->call({"grid", "rowconfigure", body, 1, "-weight", 1});
    tk->call({"grid", "columnconfigure", body, 0, "-weight", 1});

    const std::string toolbar = tk->call({"frame", body + ".toolbar", "-background", "#F3F3F3"});
    tk->call({"grid", toolbar, "-row", 0, "-column", 0, "-sticky", "ew", "-padx", 10, "-pady", tcl_list({"10", "6"})});
    // Column 0 takes the toolbar's spare width, so the boxed buttons in column 1 stay against the
    // right edge.
    tk->call({"grid", "columnconfigure", toolbar, 0, "-weight", 1});
    tk->call({"grid", "columnconfigure", toolbar, 1, "-weight", 0});

    const std::string left_tools = tk->call({"frame", toolbar + ".left", "-background", "#F3F3F3"});
    tk->call({"grid", left_tools, "-row", 0, "-column", 0, "-sticky", "w"});
    select_pdf_label = tk->call({"label", left_tools + ".caption", "-text",
                                 widget_text(*this, &TavrixTool::select_pdf_label), "-background",
                                 "#F3F3F3", "-foreground", "#333333", "-font", ui_font(10)});
    tk->call({"pack", select_pdf_label, "-anchor", "w"});
    const std::string file_btn_row = tk->call({"frame", left_tools + ".buttons", "-background", "#F3F3F3"});
    tk->call({"pack", file_btn_row, "-anchor", "w", "-pady", tcl_list({"6", "0"})});

    btn_add_file = _make_toolbar_button(file_btn_row + ".add_file", widget_text(*this, &TavrixTool::btn_add_file),
                                        command("add_files", [this] { _add_files(); }));
    tk->call({"pack", btn_add_file, "-side", "left", "-padx", tcl_list({"0", "6"})});
    btn_add_folder = _make_toolbar_button(file_btn_row + ".add_folder", widget_text(*this, &TavrixTool::btn_add_folder),
                                          command("add_folder", [this] { _add_folder(); }));
    tk->call({"pack", btn_add_folder, "-side", "left", "-padx", tcl_list({"0", "6"})});
    btn_stats = _make_toolbar_button(file_btn_row + ".stats", widget_text(*this, &TavrixTool::btn_stats),
                                     command("show_stats", [this] { _show_stats(); }));
    tk->call({"pack", btn_stats, "-side", "left", "-padx", tcl_list({"0", "6"})});
    btn_clear = _make_toolbar_button(file_btn_row + ".clear", widget_text(*this, &TavrixTool::btn_clear),
                                     command("clear_files", [this] { _clear_files(); }));
    tk->call({"pack", btn_clear, "-side", "left", "-padx", tcl_list({"0", "6"})});
    btn_delete = _make_toolbar_button(file_btn_row + ".delete", widget_text(*this, &TavrixTool::btn_delete),
                                      command("delete_selected_files", [this] { _delete_selected_files(); }));
    tk->call({"pack", btn_delete, "-side", "left"});

    const std::string right_tools = tk->call({"frame", toolbar + ".right", "-background", "#F3F3F3"});
    tk->call({"grid", right_tools, "-row", 0, "-column", 1, "-sticky", "e"});
    // The one-pixel highlight ring draws a border around the four right-hand buttons.
    const std::string boxed = tk->call({"frame", right_tools + ".boxed", "-background", "#F3F3F3",
                                        "-highlightbackground", "#E3AFAF", "-highlightthickness", 1});
    tk->call({"pack", boxed, "-anchor", "e", "-padx", tcl_list({"0", "2"})});
    // The language is read when the button is pressed, not when it is made.
    const std::string toggle_language =
        command("toggle_language", [this] { _switch_language(language_after_toggle(lang)); });
    lang_btn = _make_toolbar_button(boxed + ".lang", widget_text(*this, &TavrixTool::lang_btn), toggle_language, 6);
    tk->call({"pack", lang_btn, "-side", "left", "-padx", tcl_list({"4", "0"}), "-pady", 6});
    btn_about = _make_toolbar_button(boxed + ".about", widget_text(*this, &TavrixTool::btn_about),
                                     command("about", [this] { _about(); }), 10);
    tk->call({"pack", btn_about, "-side", "left", "-padx", 4, "-pady", 6});
    btn_manual = _make_toolbar_button(boxed + ".manual", widget_text(*this, &TavrixTool::btn_manual),
                                      command("open_manual", [this] { _open_manual(); }), 10);
    tk->call({"pack", btn_manual, "-side", "left", "-padx", 4, "-pady", 6});
    btn_logs = _make_toolbar_button(boxed + ".logs", widget_text(*this, &TavrixTool::btn_logs),
                                    command("open_log_window", [this] { _open_log_window(); }), 10);
    tk->call({"pack", btn_logs, "-side", "left", "-padx", 4, "-pady", 6});

    list_area = tk->call({"frame", body + ".list", "-background", "white", "-highlightbackground", "#C8C8C8",
                          "-highlightthickness", 1});
    tk->call({"grid", list_area, "-row", 1, "-column", 0, "-sticky", "nsew", "-padx", 10});
    tk->call({"grid", "rowconfigure", list_area, 0, "-weight", 1});
    tk->call({"grid", "columnconfigure", list_area, 0, "-weight", 1});

    // Step 3: the file table.
    file_columns.clear();
    // The list is cleared first so that a second build does not repeat the ids. The check marks
    // and the sort state are reset along with it, because the tree they describe is made anew.
    for (const auto& column : kFileTableColumns) file_columns.emplace_back(column.id);
    file_checked.clear();
    file_sort_state = FileSortState{};
    // With -show headings the tree column is hidden, so only the listed columns appear; extended
    // selection lets several rows be chosen at once.
    file_tree = tk->call({"ttk::treeview", list_area + ".tree", "-columns", tcl::Arg(file_columns), "-show", "headings",
                          "-selectmode", "extended"});
    for (const auto& column : kFileTableColumns) {
        // The headings come from the same table and _heading_command that the language switch uses
        // again, so both set them alike.
        tk->call({file_tree, "heading", column.id, "-text", t(column.heading_key), "-command",
                  _heading_command(column.id)});
    }
    for (const auto& column : kFileTableColumns) {
        // These widths are only starting sizes. Only name and path stretch, so they take or give
        // up width as the window resizes, while check, author and modified keep theirs.
        tk->call({file_tree, "column", column.id, "-width", column.width, "-anchor", column.anchor, "-stretch",
                  column.stretch ? 1 : 0});
    }
    // Runs once the columns exist; the language switch calls it again after re-titling the
    // headings.
    fit_file_table_columns(*this);
    // Registration needs both list_area and file_tree, so it comes after the tree is made. It also
    // decides dnd_ready, which _update_drop_hint reads further down.
    _register_drop_targets();
    tk->call({"bind", file_tree, "<Button-1>", _tree_click_binding()});
    const std::string file_scroll = list_area + ".scroll";
    // The scrollbar and the tree each name the other: dragging the bar scrolls the tree through
    // yview, and scrolling the tree moves the bar through set.
    tk->call({"ttk::scrollbar", file_scroll, "-orient", "vertical", "-command", tcl_list({file_tree, "yview"})});
    tk->call({file_tree, "configure", "-yscrollcommand", tcl_list({file_scroll, "set"})});
    tk->call({"grid", file_tree, "-row", 0, "-column", 0, "-sticky", "nsew"});
    // Rows that carry the checked tag are shaded light blue, which is how a ticked row shows on
    // screen.
    tk->call({file_tree, "tag", "configure", "checked", "-background", "#D3E4FF"});
    tk->call({"grid", file_scroll, "-row", 0, "-column", 1, "-sticky", "ns"});

    // The variable starts empty; _update_drop_hint fills it once the label that shows it exists.
    drop_hint_var = tcl::TkVar(tk, "drop_hint_var", "");
    const std::string drop_hint_row = tk->call({"frame", list_area + ".hint", "-background", "white"});
    tk->call({"grid", drop_hint_row, "-row", 1, "-column", 0, "-sticky", "w", "-padx", 10, "-pady",
              tcl_list({"6", "8"})});
    drop_hint_icon = tk->call({"label", drop_hint_row + ".icon", "-text", "●", "-background", "white",
                               "-foreground", "#16A34A", "-font", ui_font(10, true)});
    tk->call({"pack", drop_hint_icon, "-side", "left", "-padx", tcl_list({"0", "6"})});
    drop_hint_label = tk->call({"label", drop_hint_row + ".text", "-textvariable", drop_hint_var.name(),
                                "-background", "white", "-foreground", "#16A34A", "-font", ui_font(9)});
    tk->call({"pack", drop_hint_label, "-side", "left"});
    // Runs only now, after _register_drop_targets has set dnd_ready and the icon and the label
    // both exist.
    _update_drop_hint();

    // The footer goes into grid row 2 of the same body, and it packs the status bar before the
    // body.
    _build_footer(body);
}

void TavrixTool::_register_drop_targets() {
    // Cleared first, so a skipped or failed registration never leaves an earlier true in place.
    dnd_ready = false;
    // Without the drop package or a files type there is nothing to register, and the hint then
    // shows the disabled look.
    if (!DND_AVAILABLE || !DND_FILES) return;
    try {
        // The drop script is built before any registration, so if building it throws, neither
        // widget is registered. One script then serves both widgets alike.
        const std::string drop = _drop_binding();
        tk->call({"tkdnd::drop_target", "register", list_area, std::string(*DND_FILES)});
        tk->call({"bind", list_area, "<<Drop>>", drop});
        tk->call({"tkdnd::drop_target", "register", file_tree, std::string(*DND_FILES)});
        tk->call({"bind", file_tree, "<<Drop>>", drop});
        // Reached only when all four calls have succeeded.
        dnd_ready = true;
    } catch (const std::exception& e) {
        // Any exception leaves drag and drop off while the rest of the window keeps working; the
        // hint then shows the registration-failed look.
        dnd_ready = false;
        // Logs the error, then the architecture with dnd_ready reported as False, then the
        // candidate paths that were tried for the drop package.
        _log(std::string("拖拽能力初始化失败：") + e.what());
        _log("DND 调试：arch=" + _get_dnd_arch() + ", dnd_ready=False");
        _log("DND 调试：候选路径=" + candidate_list_text(_last_tkdnd_candidates));
    }
}

void TavrixTool::_update_drop_hint() {
    // Does nothing until _build_ui has made the variable, so a language switch on a window built
    // in part skips it.
    if (!drop_hint_var.exists()) return;
    struct Look {
        const char* key;
        const char* icon;
        const char* label;
    };
    // There are three looks: registered (green), drop support present but registration failed
    // (amber icon, darker label), and no drop support at all (grey). For example, DND_AVAILABLE
    // true with DND_FILES set and dnd_ready false gives drop.register_failed.
    const Look look = dnd_ready                        ? Look{"drop.enabled", "#16A34A", "#16A34A"}
                      : (DND_AVAILABLE && DND_FILES)   ? Look{"drop.register_failed", "#F59E0B", "#B45309"}
                                                       : Look{"drop.disabled", "#9CA3AF", "#6B7280"};
    // The text goes through t(), so calling this again after a language switch re-words the hint.
    drop_hint_var.set(t(look.key));
    tk->call({drop_hint_icon, "configure", "-foreground", look.icon, "-text", "●"});
    tk->call({drop_hint_label, "configure", "-foreground", look.label});
}

}  // namespace tavrix
