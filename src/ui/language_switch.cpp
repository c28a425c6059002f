// The language switch: reloads the packs and re-texts the main window and
// the log window in the new language.

#include "app/tavrix_tool.h"
#include "ui/file_table_columns.h"
#include "ui/language_rules.h"
#include "ui/table_column_room.h"
#include "ui/widget_texts.h"

namespace tavrix {

void TavrixTool::_switch_language(const std::string& code) {
    if (code == lang) return;
    lang = code;
    _load_language();
    _refresh_all_texts();
}

void TavrixTool::_refresh_all_texts() {
    // Each step runs only for a widget or variable that has been made, so a
    // window built in part still switches as far as it goes.
    if (!root.empty() && tk->call({"winfo", "exists", root}) == "1") {
        tk->call({"wm", "title", root, t("app.full_title")});
    }
    retext_widgets(*this, &TavrixTool::header_title, &TavrixTool::output_label);

    // A field that names a folder keeps it, and keeps the placeholder it
    // would go back to.
    if (!_out_entry.empty()) {
        const std::string new_placeholder = t("output.placeholder");
        if (field_shows_placeholder(tk->call({_out_entry, "get"}), _out_placeholder, new_placeholder)) {
            _out_placeholder = new_placeholder;
            tk->call({_out_entry, "delete", 0, "end"});
            tk->call({_out_entry, "insert", 0, _out_placeholder});
            _set_entry_foreground(_out_entry, "gray");
        }
    }

    retext_widgets(*this, &TavrixTool::btn_browse, &TavrixTool::_start_btn);
    if (!_pause_btn.empty()) tk->call({_pause_btn, "configure", "-text", t(paused ? "button.resume" : "button.pause")});

    if (!file_tree.empty()) {
        for (const auto& column : kFileTableColumns) {
            tk->call({file_tree, "heading", column.id, "-text", t(column.heading_key), "-command",
                      _heading_command(column.id)});
        }
        _apply_sort_indicator();
        fit_file_table_columns(*this);
    }

    if (drop_hint_var.exists()) _update_drop_hint();
    if (status_var.exists()) _update_status();
    // A running batch writes both lines again at its next step.
    if (current_state_var.exists()) current_state_var.set(t("status.ready"));
    if (current_file_var.exists()) current_file_var.set(t("status.current_file", {{"name", "-"}}));

    if (!log_window.empty() && tk->call({"winfo", "exists", log_window}) == "1") {
        tk->call({"wm", "title", log_window, t("toolbar.logs")});
    }
    retext_widgets(*this, &TavrixTool::log_title_label, &TavrixTool::log_copy_btn);
}

}  // namespace tavrix
