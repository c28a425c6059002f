#include "batch/batch_worker.h"

#include "app/precision_map.h"
#include "batch/batch_plan.h"
#include "batch/written_outputs.h"
#include "pdf/memory.h"
#include "pdf/output_document.h"
#include "platform/durable_folders.h"
#include "tcl/errors.h"
#include "text/text_truncate.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

namespace tavrix::batch {
namespace {

namespace fs = std::filesystem;
using SteadyClock = std::chrono::steady_clock;
using SystemClock = std::chrono::system_clock;

constexpr size_t kProgressTextLimit = 36;

fs::path path_of(const std::string& utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

std::string text_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string cut(const std::string& text) { return truncate_text(text, kProgressTextLimit); }

std::int64_t count_pages(const std::string& path) {
    try {
        return pdf::Document::open(path).page_count();
    } catch (const std::exception&) {
        return 0;  // reported when the file's turn comes
    }
}

// How the per-file work for one file ended, when it did not fail.
enum class FileEnd { completed, skipped_empty, stopped };

class BatchRun {
public:
    BatchRun(const std::vector<QueuedFile>& files, BatchFlags flags, BatchSink& sink, const PageJudge& judge)
        : files_(files), flags_(flags), sink_(sink), judge_(judge) {}

    void run() noexcept;

private:
    void set_up();
    void log_opening_lines();
    // False when a stop request ends the file loop.
    bool process_file(const QueuedFile& entry);
    FileEnd judge_and_write(const QueuedFile& entry, std::unique_ptr<pdf::Document>& doc);
    // Writes the file's outputs, closes doc and reports the file completed;
    // stopped when a stop request comes while it waits for free names.
    FileEnd write_outputs(const QueuedFile& entry, std::unique_ptr<pdf::Document>& doc,
                          const std::vector<bool>& colour_flags, const ReasonCounts& page_reasons);
    // The names of a file's two outputs in out_dir, neither of them a file
    // this batch has written; none when a stop request ends the wait.
    std::optional<OutputNames> free_output_names(const fs::path& out_dir, const std::string& base,
                                                 const std::string& mode);
    // Waits until the clock has left the second of since; false when a stop
    // request comes first.
    bool wait_for_next_second(SystemClock::time_point since);
    void show_status();
    // Tests the stop request, waits while paused, tests it again; false
    // when the batch must stop.
    bool may_go_on();
    void summarise();
    void return_to_idle() noexcept;
    std::string status_text() const;

    const std::vector<QueuedFile>& files_;
    BatchFlags flags_;
    BatchSink& sink_;
    const PageJudge& judge_;

    SteadyClock::time_point t0_{};
    BatchOptions options_;
    int dpi_ = 72;
    // A page tree may claim any page count: the sums must not wrap.
    std::int64_t total_pages_ = 0;
    int ok_ = 0;
    int fail_ = 0;
    std::vector<FileSummary> result_summary_;
    ReasonCounts batch_reasons_;
    std::int64_t pages_done_ = 0;
    WrittenOutputs written_;
};

void BatchRun::run() noexcept {
    try {
        set_up();
        log_opening_lines();
        for (const QueuedFile& entry : files_) {
            if (!process_file(entry)) break;
        }
        summarise();
    } catch (const WindowGone&) {
        // The window closed: nobody is left to tell.
    } catch (const std::exception& e) {
        try {
            sink_.log(std::string("批处理异常结束: ") + e.what());
        } catch (...) {
        }
    } catch (...) {
        try {
            sink_.log("批处理异常结束: 未知错误");
        } catch (...) {
        }
    }
    return_to_idle();
}

void BatchRun::set_up() {
    t0_ = SteadyClock::now();
    options_ = sink_.read_options();
    dpi_ = precision_dpi(options_.precision).value_or(72);
    for (const QueuedFile& entry : files_) total_pages_ += count_pages(entry.path);
    if (total_pages_ <= 0) total_pages_ = static_cast<std::int64_t>(files_.size());
}

void BatchRun::log_opening_lines() {
    char threshold[64];
    std::snprintf(threshold, sizeof threshold, "%.1f", options_.threshold_pct);
    sink_.log(sink_.text("status.processing") + " " + std::to_string(files_.size()) + " " +
              sink_.text("toolbar.stats") + " 文件");
    sink_.log(sink_.text("mode.label") + " " + (is_single_sided(options_.mode) ? "单页" : "双页") +
              " | 精度: " + options_.precision + " | 阈值: " + threshold + "%");
    sink_.log("本批次预计总页数: " + std::to_string(total_pages_) + " 页");
    sink_.log(rule_line());
    sink_.set_progress(0);
    sink_.set_progress_text(cut("准备处理 0/" + std::to_string(total_pages_) + " 页"));
}

bool BatchRun::may_go_on() {
    if (flags_.cancel) return false;
    flags_.pause_event.wait();
    return !flags_.cancel;
}

bool BatchRun::process_file(const QueuedFile& entry) {
    if (flags_.cancel) {
        sink_.log("处理已取消");
        return false;
    }
    flags_.pause_event.wait();
    if (flags_.cancel) return false;
    sink_.log("正在处理: " + entry.name);

    // A failed file shows its status like a completed one; an empty one
    // shows nothing.
    FileEnd end = FileEnd::completed;
    std::unique_ptr<pdf::Document> doc;
    try {
        end = judge_and_write(entry, doc);
    } catch (const WindowGone&) {
        throw;
    } catch (const std::exception& e) {
        ++fail_;
        sink_.log(std::string("  失败: ") + e.what());
    } catch (...) {
        ++fail_;
        sink_.log("  失败: 未知错误");
    }
    doc.reset();
    // Decoded images and fonts of a finished file would otherwise stay
    // cached for the rest of the batch.
    pdf::release_cached_memory();
    if (end == FileEnd::completed) show_status();
    return end != FileEnd::stopped;
}

// The per-file work whose failures count against the file; the caller
// closes doc on every path.
FileEnd BatchRun::judge_and_write(const QueuedFile& entry, std::unique_ptr<pdf::Document>& doc) {
    sink_.set_progress_text("正在打开：" + entry.name);
    sink_.set_current_file("当前文件：" + entry.name);
    sink_.set_current_state(sink_.text("status.processing"));
    doc = std::make_unique<pdf::Document>(pdf::Document::open(entry.path));
    const int n_pages = doc->page_count();
    if (n_pages == 0) {
        sink_.log("  跳过：文件没有页面");
        ++fail_;
        return FileEnd::skipped_empty;
    }

    std::vector<bool> colour_flags;
    ReasonCounts page_reasons;
    for (int pi = 0; pi < n_pages; ++pi) {
        if (!may_go_on()) break;
        const std::string page_state =
            sink_.text("status.processing_page", {{"current", pi + 1}, {"total", n_pages}});
        sink_.set_current_state(page_state);
        sink_.set_progress_text(page_state + " | " + entry.name);

        std::optional<std::string> reason;
        {
            const pdf::Page page = doc->load_page(pi);
            colour_flags.push_back(judge_(page, dpi_, options_.threshold_pct, pi, reason));
        }
        const std::string label = reason.value_or("");
        page_reasons.add(label);
        batch_reasons_.add(label);

        ++pages_done_;
        sink_.set_progress(static_cast<double>(pages_done_) / total_pages_ * 100);
        sink_.set_progress_text(sink_.text("status.processing_done") + " " + std::to_string(pages_done_) + "/" +
                                std::to_string(total_pages_) + " | " + entry.name);
    }
    if (!may_go_on()) return FileEnd::stopped;

    return write_outputs(entry, doc, colour_flags, page_reasons);
}

FileEnd BatchRun::write_outputs(const QueuedFile& entry, std::unique_ptr<pdf::Document>& doc,
                                const std::vector<bool>& colour_flags, const ReasonCounts& page_reasons) {
    const PageLists lists = assign_pages(colour_flags, options_.mode);

    const fs::path out_dir = options_.output_base.empty() ? path_of(entry.path).parent_path()
                                                          : path_of(options_.output_base);
    platform::create_folders(out_dir);
    sink_.set_last_output_dir(text_of(out_dir));

    const std::optional<OutputNames> names = free_output_names(out_dir, output_base_name(entry.name), options_.mode);
    if (!names) return FileEnd::stopped;
    const auto write = [&](const std::vector<int>& pages, const std::string& name) {
        if (pages.empty()) return;
        const fs::path target = out_dir / path_of(name);
        pdf::write_pages(*doc, pages, target);
        written_.add(target);
    };
    write(lists.colour, names->colour);
    write(lists.black_white, names->black_white);
    doc.reset();

    ++ok_;
    sink_.set_current_state("当前文件完成：" + entry.name);
    sink_.set_current_file("当前文件：" + entry.name);
    sink_.set_progress_text(cut("文件完成：" + entry.name));
    sink_.log("  完成: " + entry.name);
    sink_.log("  来源统计: " + page_reasons.text());
    result_summary_.push_back(
        {entry.name, static_cast<int>(lists.colour.size()), static_cast<int>(lists.black_white.size())});
    return FileEnd::completed;
}

std::optional<OutputNames> BatchRun::free_output_names(const fs::path& out_dir, const std::string& base,
                                                       const std::string& mode) {
    // Both names come from one time stamp, and a pair is taken as a whole:
    // two sources of one display name finishing in one second would
    // otherwise share a stamp, the later one replacing the earlier's files
    // or standing beside them as if it were their other half.
    for (;;) {
        const SystemClock::time_point now = SystemClock::now();
        OutputNames names = output_names(base, mode_word(mode), file_timestamp(now));
        if (!written_.holds(out_dir / path_of(names.colour)) && !written_.holds(out_dir / path_of(names.black_white))) {
            return names;
        }
        if (!wait_for_next_second(now)) return std::nullopt;
    }
}

bool BatchRun::wait_for_next_second(SystemClock::time_point since) {
    using namespace std::chrono;
    const auto second = floor<seconds>(since);
    // In short steps, so that closing the window is not kept waiting. A clock
    // set back ends the wait too; the caller checks the new names again.
    while (floor<seconds>(SystemClock::now()) == second) {
        if (flags_.cancel) return false;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return !flags_.cancel;
}

std::string BatchRun::status_text() const {
    const std::string pages = sink_.text("result.total_pages", {{"done", pages_done_}, {"total", total_pages_}});
    return sink_.text("result.status", {{"state", sink_.text(fail_ == 0 ? "result.ok" : "result.fail")},
                                        {"pages", pages}});
}

void BatchRun::show_status() { sink_.set_progress_text(cut(status_text())); }

void BatchRun::summarise() {
    const double elapsed = std::chrono::duration<double>(SteadyClock::now() - t0_).count();
    const std::string summary_text = elapsed_text(elapsed);
    const PageTotals totals = page_totals(result_summary_);
    const std::string stats_text = std::to_string(totals.colour) + sink_.text("result.color") + "/" +
                                   std::to_string(totals.black_white) + sink_.text("result.black");
    const int total_processed = ok_ + fail_;
    std::vector<std::string> lines = stats_lines(result_summary_);

    sink_.log(rule_line());
    sink_.log("处理完成!");
    sink_.log("处理文件总数: " + std::to_string(total_processed) + " 个");
    sink_.log("成功: " + std::to_string(ok_) + " 个, 失败: " + std::to_string(fail_) + " 个");
    sink_.log("总耗时: " + summary_text);
    sink_.log("本批次命中统计: " + batch_reasons_.text());
    for (const std::string& line : lines) sink_.log("  ✔ " + line);

    std::string summary = batch_summary_text(total_processed, summary_text, totals);
    sink_.store_stats(std::move(lines), std::move(summary));
    try {
        sink_.show_result(total_processed, summary_text, stats_text);
    } catch (...) {
        // The box is a courtesy; the batch ends the same without it.
    }
    sink_.set_progress(100);
    sink_.set_progress_text(status_text());
    sink_.set_current_state(sink_.text("status.processing_done"));
}

void BatchRun::return_to_idle() noexcept {
    // Also after a failure above: a batch that ended in any way must not
    // leave Start disabled. processing goes last: once it reads false a new
    // Start may set the flags for its own batch, and this one must not touch
    // them after that, or it would undo the new batch's pause or stop.
    flags_.paused = false;
    flags_.cancel = false;
    flags_.pause_event.set();
    flags_.processing = false;
    try {
        sink_.refresh_buttons();
    } catch (...) {
    }
}

}  // namespace

void run_batch(const std::vector<QueuedFile>& files, BatchFlags flags, BatchSink& sink, const PageJudge& judge) {
    BatchRun(files, flags, sink, judge).run();
}

}  // namespace tavrix::batch
