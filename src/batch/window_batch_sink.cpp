/*
 * Implements BatchSink for the main window by forwarding each call to the TavrixTool it holds by
 * reference. Reading the options runs as a task on the window's post queue and waits for its
 * result. The result box and the button refresh are posted without waiting. The other calls go
 * straight to the tool's variables and helpers.
 */
#include "batch/window_batch_sink.h"

#include "app/tavrix_tool.h"
#include "tcl/post_queue.h"
#include "ui/message_box.h"

namespace tavrix::batch {

BatchOptions WindowBatchSink::read_options() {
    // run_sync hands back the lambda's value, so all four settings are read together in one queued
    // task and returned as one BatchOptions.
    return tcl::post_queue().run_sync([this] {
        BatchOptions options;
        options.mode = tool_.mode_var.get();
        options.precision = tool_.precision_var.get();
        options.threshold_pct = tool_.threshold_var.get_double();
        options.output_base = tool_._get_output_dir();
        return options;
    });
}

void WindowBatchSink::set_current_file(const std::string& text) { tool_.current_file_var.set(text); }

void WindowBatchSink::set_current_state(const std::string& text) { tool_.current_state_var.set(text); }

void WindowBatchSink::log(const std::string& message) { tool_._log(message); }

void WindowBatchSink::set_progress(double value) { tool_._set_progress(value); }

void WindowBatchSink::set_progress_text(const std::string& text) { tool_._set_progress_text(text); }

void WindowBatchSink::show_result(int total, const std::string& elapsed, const std::string& stats) {
    TavrixTool& tool = tool_;
    // post does not wait, so the counts and texts are captured by value; elapsed and stats are
    // references that may be gone by the time the task runs. Only the tool is captured by
    // reference.
    tcl::post_queue().post([&tool, total, elapsed, stats] {
        // When root_exists reports no root, the task does nothing and no box is shown.
        if (!tool.root_exists()) return;
        message_box(*tool.tk, tool.root, "info", tool.t("result.title"),
                    tool.t("result.summary", {{"total", total}, {"elapsed", elapsed}, {"stats", stats}}));
    });
}

void WindowBatchSink::refresh_buttons() {
    TavrixTool& tool = tool_;
    // These are two separate tasks posted in this order: the processing state is cleared before
    // the pause button is updated.
    tcl::post_queue().post([&tool] { tool._set_processing_state(false); });
    tcl::post_queue().post([&tool] { tool._update_pause_button(); });
}

void WindowBatchSink::set_last_output_dir(const std::string& folder) { tool_.last_output_dir.set(folder); }

void WindowBatchSink::store_stats(std::vector<std::string> lines, std::string summary) {
    tool_.last_batch_stats_lines.set(std::move(lines));
    tool_.last_batch_stats_summary.set(std::move(summary));
}

std::string WindowBatchSink::text(std::string_view key, const NamedValues& values) const {
    return tool_.t(key, values);
}

}  // namespace tavrix::batch
