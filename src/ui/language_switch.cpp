// The language switch: reloads the packs and re-texts the main window and
// the log window in the new language.

#include "app/tavrix_tool.h"
#include "ui/file_table_columns.h"
#include "ui/language_rules.h"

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
    const auto retext = [this](const std::string& widget, const char* key) {
        if (!widget.empty()) tk->call({widget, "configure", "-text", t(key)});
    };

    if (!root.empty() && tk->call({"winfo", "exists", root}) == "1") {
        tk->call({"wm", "title", root, t("app.full_title")});
    }
    retext(header_title, "app.header");
    retext(select_pdf_label, "toolbar.select_pdf");
    retext(btn_add_file, "toolbar.add_file");
    retext(btn_add_folder, "toolbar.add_folder");
    retext(btn_stats, "toolbar.stats");
    retext(btn_clear, "toolbar.clear");
    retext(btn_delete, "toolbar.delete");
    retext(btn_about, "toolbar.about");
    retext(btn_manual, "toolbar.manual");
    retext(btn_logs, "toolbar.logs");
    retext(lang_btn, "toolbar.lang");
    retext(mode_label, "mode.label");
    retext(mode_single_rb, "mode.single");
    retext(mode_double_rb, "mode.double");
    retext(speed_label, "speed.label");
    retext(speed_high_rb, "speed.high");
    retext(speed_low_rb, "speed.low");
    retext(output_label, "output.label");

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

    retext(btn_browse, "output.browse");
    retext(btn_open_output, "output.open");
    retext(progress_text_label, "progress.label");
    retext(_start_btn, "button.start");
    retext(_pause_btn, paused ? "button.resume" : "button.pause");

    if (!file_tree.empty()) {
        for (const auto& column : kFileTableColumns) {
            tk->call({file_tree, "heading", column.id, "-text", t(column.heading_key), "-command",
                      _heading_command(column.id)});
        }
        _apply_sort_indicator();
    }

    if (drop_hint_var.exists()) _update_drop_hint();
    if (status_var.exists()) _update_status();
    // A running batch writes both lines again at its next step.
    if (current_state_var.exists()) current_state_var.set(t("status.ready"));
    if (current_file_var.exists()) current_file_var.set(t("status.current_file", {{"name", "-"}}));

    if (!log_window.empty() && tk->call({"winfo", "exists", log_window}) == "1") {
        tk->call({"wm", "title", log_window, t("toolbar.logs")});
    }
    retext(log_title_label, "log.title");
    retext(log_copy_btn, "log.copy");
}

}  // namespace tavrix
