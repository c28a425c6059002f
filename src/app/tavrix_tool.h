#pragma once
// The application object: the root window, every widget, the option
// variables, the file queue, the batch flags and the language packs.
//
// Its methods live in the .cpp files of their subsystems (src/app, src/detect,
// src/batch, src/queue, src/ui). Widgets are Tk path names, empty until the
// widget has been made. Exactly one object exists per process; it is never
// destroyed, because a detached worker may still use it while the process
// ends.

#include "app/event.h"
#include "app/language_pack.h"
#include "app/shared_value.h"
#include "tcl/interp.h"
#include "tcl/tk_var.h"
#include "detect/color_check_result.h"
#include "queue/pdf_metadata.h"
#include "queue/queue_model.h"
#include "queue/queued_file.h"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavrix {

namespace pdf {
class Page;
}
class ProgressBarCanvas;

// The last sort of the file table.
struct FileSortState {
    std::optional<std::string> column;  // none before the first sort
    bool reverse = false;
};

class TavrixTool {
public:
    TavrixTool();
    TavrixTool(const TavrixTool&) = delete;
    TavrixTool& operator=(const TavrixTool&) = delete;

    // --- Application object: construction, main loop and exit -------------
    tcl::Interp* _create_root();
    void run();
    void _on_main_close();
    void _finish_exit() noexcept;
    void _safe_destroy_root() noexcept;
    // True while the root window is stored and has not been destroyed; kept
    // in step by the window thread, read by any thread.
    bool root_exists() const { return root_alive_.load(); }

    // --- Drag-and-drop extension loader ----------------------------------
    bool _ensure_tkdnd_runtime(tcl::Interp& interp);
    static std::string _get_dnd_arch();

    // --- Program log and log window --------------------------------------
    void _log(const std::string& msg);
    void _append_log(const std::string& text);
    std::string _ensure_log_window();
    void _open_log_window();
    void _hide_log_window();
    void _copy_log();
    void _clear_logs();

    // --- Progress reporting ------------------------------------------------
    void _set_progress(double value);
    void _set_progress_text(const std::string& text);
    static std::string _truncate_progress_text(const std::string& text, size_t max_chars = 36);

    // --- Language packs and text lookup ------------------------------------
    void _init_i18n();
    void _load_language();
    LanguagePack _load_language_pack(const std::string& code) const;
    std::string t(std::string_view key, const NamedValues& values = {}) const;

    // --- Environment snapshot ----------------------------------------------
    void _log_startup_environment() noexcept;

    // --- Colour detection ----------------------------------------------------
    bool _detect_color(const pdf::Page& page, int dpi, double threshold_pct,
                       std::optional<int> page_num = std::nullopt);
    ColorCheckResult _check_text_color(const pdf::Page& page);
    ColorCheckResult _check_drawing_color(const pdf::Page& page);
    ColorCheckResult _check_pixel_color(const pdf::Page& page, int dpi, double threshold_pct);
    static bool _is_chromatic_color(long long r, long long g, long long b);

    // --- Batch control and options ----------------------------------------
    void _start();
    void _process_all(const std::vector<QueuedFile>& snapshot);
    void _toggle_pause();
    void _update_pause_button();
    void _set_processing_state(bool running);
    void _refresh_start_button_state();
    void _on_mode_change();
    void _on_speed_change();

    // --- File queue ----------------------------------------------------------
    void _update_status();
    void _apply_sort_indicator();
    static std::string _normalize_path(const std::string& path);
    static bool _is_pdf_file(const std::string& path);
    static std::vector<std::string> _collect_pdfs_from_folder(const std::string& folder);
    queue::AddResult _add_paths_to_queue(const std::vector<std::string>& paths);
    void _clear_files();
    void _add_files();
    void _add_folder();
    std::string _on_files_dropped(const std::string& data);
    std::string _drop_binding();
    void _refresh_file_table();
    static queue::PdfMetadata _get_pdf_metadata(const std::string& path);
    std::string _on_tree_click(int x, int y);
    std::string _tree_click_binding();
    void _toggle_row_checked(const std::string& item);
    void _toggle_all_checked();
    void _sort_files(const std::string& column);
    std::string _get_column_title(const std::string& column) const;
    void _on_tree_heading_click(const std::string& column);
    tcl::Arg _heading_command(const std::string& column);
    std::vector<std::string> _get_selected_or_checked_paths();
    void _delete_selected_files();

    // --- Main window and dialogs -------------------------------------------
    void _setup_styles();
    std::string _make_toolbar_button(const std::string& path, const std::string& text, const std::string& command,
                                     int width = 9);
    void _build_ui();
    void _register_drop_targets();
    void _build_footer(const std::string& body);
    void _update_drop_hint();
    void _set_entry_foreground(const std::string& entry, const std::string& color);
    void _entry_focus_in(const std::string& entry);
    void _entry_focus_out(const std::string& entry);
    std::string _get_output_dir();
    void _browse_output();
    void _open_output();
    void _switch_language(const std::string& code);
    void _refresh_all_texts();
    void _about();
    void _show_stats();
    void _open_manual();

    // --- State -----------------------------------------------------------------
    tcl::Interp* tk = nullptr;  // the root window's interpreter
    std::string root;           // "." once the root window is stored

    std::vector<QueuedFile> files;  // window thread only
    std::atomic<bool> processing{false};
    std::atomic<bool> paused{false};
    std::atomic<bool> cancel_flag{false};
    Event pause_event;
    SharedValue<std::string> last_output_dir;

    std::string lang;  // window thread only
    // Replaced whole by the window thread, read by any thread through t().
    SharedValue<std::shared_ptr<const LanguagePack>> lang_pack;
    SharedValue<std::shared_ptr<const LanguagePack>> _fallback_lang_pack;

    std::vector<std::string> _last_tkdnd_candidates;
    std::optional<std::string> _last_detect_reason;  // worker thread only

    // Log window.
    std::string log_window, log_title_label, log_copy_btn, log_text;

    // Main window: frame.
    std::string header, header_title, select_pdf_label;
    std::string btn_add_file, btn_add_folder, btn_stats, btn_clear, btn_delete;
    std::string lang_btn, btn_about, btn_manual, btn_logs;
    std::vector<std::string> file_columns;
    std::map<std::string, bool> file_checked;
    FileSortState file_sort_state;
    // The queue entry behind each row of the file table, by row id; made at
    // every rebuild, emptied with the rows. A row's shown path cannot name
    // its file: a name that is not UTF-8 comes back from Tk as other bytes.
    std::map<std::string, QueuedFile> file_rows;
    std::string file_tree, list_area;
    bool dnd_ready = false;
    tcl::TkVar drop_hint_var;
    std::string drop_hint_icon, drop_hint_label;

    // Main window: footer.
    tcl::TkVar mode_var, speed_var, current_file_var, current_state_var, status_var, precision_var, threshold_var;
    std::string mode_label, mode_single_rb, mode_double_rb, speed_label, speed_high_rb, speed_low_rb;
    std::string output_label, _out_entry, btn_browse, btn_open_output;
    std::string progress_text_label, progress_label, current_file_label, current_state_label;
    std::unique_ptr<ProgressBarCanvas> progress_bar;
    std::string _start_btn, _pause_btn;
    std::string _out_placeholder;

    // The last batch's statistics; none before the first batch ends.
    SharedValue<std::optional<std::vector<std::string>>> last_batch_stats_lines;
    SharedValue<std::optional<std::string>> last_batch_stats_summary;

private:
    // Binds a C++ member call as a Tcl command and returns its name.
    std::string command(const std::string& hint, std::function<void()> fn);
    void post(std::function<void()> fn);

    std::atomic<bool> root_alive_{false};
    std::string heading_click_command_;  // made once, shared by the five headings
};

}  // namespace tavrix
