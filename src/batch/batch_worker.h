#pragma once
// The worker of one batch: judges every page of every queued file, writes
// the colour and black-and-white outputs, and ends with the batch summary.
// It reaches the window only through a BatchSink.

#include "app/event.h"
#include "batch/batch_sink.h"
#include "pdf/document.h"
#include "queue/queued_file.h"

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrix::batch {

// The flags through which the window thread steers a running batch.
struct BatchFlags {
    std::atomic<bool>& processing;
    std::atomic<bool>& paused;
    std::atomic<bool>& cancel;
    Event& pause_event;  // set: run; cleared: wait
};

// Judges one page (0-based index) and leaves the deciding test in reason;
// true for a colour page.
using PageJudge = std::function<bool(const pdf::Page& page, int dpi, double threshold_pct, int page_index,
                                     std::optional<std::string>& reason)>;

// Runs the whole batch over files on the calling thread and leaves the flags
// idle when it returns, whatever failed on the way. Never throws.
void run_batch(const std::vector<QueuedFile>& files, BatchFlags flags, BatchSink& sink, const PageJudge& judge);

}  // namespace tavrix::batch
