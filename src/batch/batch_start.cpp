// The Start button and the worker thread it starts.

#include "app/tavrix_tool.h"
#include "batch/batch_worker.h"
#include "batch/window_batch_sink.h"
#include "ui/message_box.h"
#include "ui/progress_bar_canvas.h"

#include <thread>

namespace tavrix {

void TavrixTool::_start() {
    if (processing) return;
    if (files.empty()) {
        message_box(*tk, root, "warning", t("msg.title.warn"), t("msg.add_pdf_first"));
        return;
    }
    processing = true;
    paused = false;
    cancel_flag = false;
    pause_event.set();
    _set_processing_state(true);
    _update_pause_button();
    current_state_var.set(t("status.processing"));
    current_file_var.set("当前文件：准备开始");
    _clear_logs();
    progress_bar->set(0);
    tk->call({progress_label, "configure", "-text", ""});
    _set_progress_text(_truncate_progress_text(t("status.processing")));

    // The batch works on its own copy: the window's queue stays free to
    // change while it runs.
    auto snapshot = files;
    try {
        std::thread([this, snapshot = std::move(snapshot)] { _process_all(snapshot); }).detach();
    } catch (...) {
        // No worker will ever end this batch.
        processing = false;
        _set_processing_state(false);
        _update_pause_button();
        throw;
    }
}

void TavrixTool::_process_all(const std::vector<QueuedFile>& snapshot) {
    batch::WindowBatchSink sink(*this);
    const batch::PageJudge judge = [this](const pdf::Page& page, int dpi, double threshold_pct, int page_index,
                                          std::optional<std::string>& reason) {
        const bool colour = _detect_color(page, dpi, threshold_pct, page_index);
        reason = _last_detect_reason;
        return colour;
    };
    batch::run_batch(snapshot, {processing, paused, cancel_flag, pause_event}, sink, judge);
}

}  // namespace tavrix
