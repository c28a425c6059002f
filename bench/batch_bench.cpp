// Batch mode of the benchmark.
//
//   tavrix-bench --batch FILE.pdf...
//
// In one run, over the same files, at the default speed's 150 dpi:
//   1. detection alone: every page judged, its log lines counted;
//   2. writing alone: each file's single-sided outputs from the verdicts of
//      step 1, and their size against the source's;
//   3. the batch worker without a window (judging, writing, every text);
//   4. with a display: the batch as the program runs it, Start pressed on
//      the real window, with a 20 ms timer whose longest gap between two
//      ticks tells how long the window went without answering.
// Steps 1 and 3 run twice, alternating, and each keeps its faster run.

#include "batch_bench.h"

#include "app/tavrix_tool.h"
#include "batch/batch_plan.h"
#include "batch/batch_worker.h"
#include "detect/page_decision.h"
#include "pdf/output_document.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

using namespace tavrix;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
// Resolution that detect_only hands to detect_color and that the report header prints; the
// headless and window runs take their resolution from the worker's options instead.
constexpr int kDpi = 150;

// Elapsed wall time in seconds, as a double, from the steady clock, so a system clock change
// cannot skew it.
double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A sink that only counts what the worker hands it.
class CountingSink final : public batch::BatchSink {
public:
    // Handed back to the worker by read_options; headless_batch fills it before the run starts.
    batch::BatchOptions options;
    // Counts calls to the five progress and log methods, so that each report still costs a call
    // while nothing is drawn.
    size_t calls = 0;
    batch::BatchOptions read_options() override { return options; }
    void set_current_file(const std::string&) override { ++calls; }
    void set_current_state(const std::string&) override { ++calls; }
    void log(const std::string&) override { ++calls; }
    void set_progress(double) override { ++calls; }
    void set_progress_text(const std::string&) override { ++calls; }
    // Results, buttons, last folder and stats are dropped, since no window exists to take them.
    void show_result(int, const std::string&, const std::string&) override {}
    void refresh_buttons() override {}
    void set_last_output_dir(const std::string&) override {}
    void store_stats(std::vector<std::string>, std::string) override {}
    // Texts are still built through lookup_text, so the headless run pays for every message the
    // worker formats.
    std::string text(std::string_view key, const NamedValues& values) const override {
        return lookup_text({}, {}, key, values);
    }
};

struct Detection {
    int pages = 0;
    double seconds = 0;
    // One vector per file, in the order of files, with one flag per page (true for colour); the
    // writing step reads verdicts[f] for files[f].
    std::vector<std::vector<bool>> verdicts;  // per file
};

// The timer covers opening each file, loading every page and judging it at kDpi with threshold
// 0.1; log lines go to a sink that drops them.
Detection detect_only(const std::vector<std::string>& files) {
    Detection d;
    const detect::LogSink sink = [](const std::string&) {};
    const auto start = Clock::now();
    for (const std::string& file : files) {
        // The file's vector is added before the document is opened, so its index matches the
        // file's.
        std::vector<bool>& flags = d.verdicts.emplace_back();
        const pdf::Document doc = pdf::Document::open(file);
        for (int i = 0; i < doc.page_count(); ++i) {
            const pdf::Page page = doc.load_page(i);
            std::optional<std::string> reason;
            flags.push_back(detect::detect_color(page, kDpi, 0.1, i, sink, reason));
            ++d.pages;
        }
    }
    d.seconds = seconds_since(start);
    return d;
}

// Sums only the entries directly inside folder, without descending into subfolders;
// directory_iterator throws if the folder cannot be read.
uintmax_t folder_bytes(const fs::path& folder) {
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder)) total += entry.file_size();
    return total;
}

// Adapts detect_color to the worker's judge signature by passing it a log sink that drops every
// line.
const batch::PageJudge kEngine = [](const pdf::Page& page, int dpi, double threshold, int index,
                                    std::optional<std::string>& reason) {
    return detect::detect_color(page, dpi, threshold, index, [](const std::string&) {}, reason);
};

double headless_batch(const std::vector<QueuedFile>& queue, const fs::path& out) {
    // The worker starts as if Start had been pressed: processing, not paused, not cancelled.
    std::atomic<bool> processing{true}, paused{false}, cancel{false};
    Event pause_event;
    // The event is set so the worker never blocks on a pause.
    pause_event.set();
    CountingSink sink;
    // Mode "single", threshold 0.1 and out as the output folder; the second field is passed as
    // given.
    sink.options = {"single", "高精度", 0.1, out.string()};
    // Only run_batch is timed, not the setup above.
    const auto start = Clock::now();
    batch::run_batch(queue, {processing, paused, cancel, pause_event}, sink, kEngine);
    return seconds_since(start);
}

struct WindowRun {
    double seconds = 0;
    double longest_gap_ms = 0;
    int ticks = 0;
    // Measured with CLOCK_THREAD_CPUTIME_ID on the thread that runs the Tk event loop.
    double window_cpu_seconds = 0;  // the window thread's own processor time
};

// The program's own road: the window, the post queue and the worker thread.
WindowRun window_batch(const std::vector<QueuedFile>& queue, const fs::path& out) {
    TavrixTool& tool = *new TavrixTool();  // kept, as the program keeps it
    // The window is drawn once before anything is timed.
    tool.tk->call({"update"});
    const std::string quiet = tool.tk->create_command("quiet_box", [](const std::vector<std::string>&) {
        return std::string("ok");
    });
    // Renaming to the empty string deletes the original command, freeing its name for the quiet
    // one.
    tool.tk->call({"rename", "::tk_messageBox", ""});
    tool.tk->call({"rename", quiet, "::tk_messageBox"});
    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    tool.tk->call({tool._out_entry, "insert", 0, out.string()});
    tool.files = queue;

    WindowRun run;
    // A default time point means no tick yet, so the first tick records no gap.
    Clock::time_point last_tick{};
    Clock::time_point start{};
    std::string tick_name;
    // tick_name is captured by reference and assigned here, so the callback can reschedule itself
    // under its own name.
    tick_name = tool.tk->create_command("tick", [&](const std::vector<std::string>&) {
        const auto now = Clock::now();
        if (last_tick != Clock::time_point{}) {
            const double gap = std::chrono::duration<double, std::milli>(now - last_tick).count();
            run.longest_gap_ms = std::max(run.longest_gap_ms, gap);
        }
        last_tick = now;
        ++run.ticks;
        // Once processing is false the batch has finished: the elapsed time is stored and
        // ::bench_done is set, which ends the vwait below; the end is seen only at a tick, so the
        // time can run late by up to one gap.
        if (!tool.processing) {
            run.seconds = std::chrono::duration<double>(now - start).count();
            tool.tk->call({"set", "::bench_done", 1});
        } else {
            tool.tk->call({"after", 20, tick_name});
        }
        return std::string();
    });
    start = Clock::now();
    // Invoking the button runs the program's own start path, including whatever it queues for the
    // worker thread.
    tool.tk->call({tool._start_btn, "invoke"});
    tool.tk->call({"after", 20, tick_name});
    timespec cpu_start{}, cpu_end{};
    // CPU time is read around vwait only, so it counts the event loop's work during the batch.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_start);
    tool.tk->call({"vwait", "::bench_done"});
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu_end);
    // Example: 5 s 200000000 ns at start and 7 s 100000000 ns at end give 2 + (-100000000)/1e9 =
    // 1.9 s.
    run.window_cpu_seconds =
        static_cast<double>(cpu_end.tv_sec - cpu_start.tv_sec) + (cpu_end.tv_nsec - cpu_start.tv_nsec) / 1e9;
    return run;
}

}  // namespace

int run_batch_bench(const std::vector<std::string>& files) {
    // The process id keeps the work folder apart from other runs at the same time.
    const fs::path work = fs::temp_directory_path() / ("tavrix-bench-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::vector<QueuedFile> queue;
    uintmax_t source_bytes = 0;
    for (const std::string& file : files) {
        // Each queued entry pairs the bare file name with its absolute path.
        queue.push_back({fs::path(file).filename().string(), fs::absolute(file).string()});
        source_bytes += fs::file_size(file);
    }

    // Detection and batch alternate, detect, batch, detect, batch, and each keeps the faster of
    // its two runs; each batch run writes into its own folder.
    Detection detection = detect_only(files);
    double batch_seconds = headless_batch(queue, work / "batch1");
    const Detection again = detect_only(files);
    detection.seconds = std::min(detection.seconds, again.seconds);
    batch_seconds = std::min(batch_seconds, headless_batch(queue, work / "batch2"));

    // Writing alone, from the verdicts above.
    const fs::path written = work / "written";
    fs::create_directories(written);
    double write_seconds = 0;
    // Stays -1 when no file's ratio exceeds 0, and the report then prints "-".
    int largest_ratio_file = -1;
    double largest_ratio = 0;
    for (size_t f = 0; f < files.size(); ++f) {
        const fs::path folder = written / std::to_string(f);
        fs::create_directories(folder);
        const pdf::Document doc = pdf::Document::open(files[f]);
        // The verdicts from the detection step are split by the "single" rule into colour and
        // black-and-white page lists.
        const batch::PageLists lists = batch::assign_pages(detection.verdicts[f], "single");
        // Only the writing is timed, not opening the document or splitting the pages.
        const auto start = Clock::now();
        // An empty list writes no file, so a folder may hold one output or none.
        if (!lists.colour.empty()) pdf::write_pages(doc, lists.colour, folder / "colour.pdf");
        if (!lists.black_white.empty()) pdf::write_pages(doc, lists.black_white, folder / "bw.pdf");
        write_seconds += seconds_since(start);
        // Ratio of this file's outputs to its source; for example 3 MB of outputs from a 2 MB
        // source gives 1.5.
        const double ratio = static_cast<double>(folder_bytes(folder)) / static_cast<double>(fs::file_size(files[f]));
        if (ratio > largest_ratio) {
            largest_ratio = ratio;
            largest_ratio_file = static_cast<int>(f);
        }
    }
    uintmax_t output_bytes = 0;
    // The recursive walk counts every output file under written across all per-file folders.
    for (const auto& entry : fs::recursive_directory_iterator(written)) {
        if (entry.is_regular_file()) output_bytes += entry.file_size();
    }

    const int pages = detection.pages;
    std::printf("batch benchmark at %d dpi: %zu files, %d pages, %.1f MB of source\n", kDpi, files.size(), pages,
                static_cast<double>(source_bytes) / 1e6);
    std::printf("detection only:          %8.1f pages/s (%.3f s)\n", pages / detection.seconds, detection.seconds);
    std::printf("batch, no window:        %8.1f pages/s (%.3f s), %.2f x detection\n", pages / batch_seconds,
                batch_seconds, detection.seconds / batch_seconds);
    std::printf("writing alone:           %.3f s, %.1f %% of the batch time\n", write_seconds,
                100 * write_seconds / batch_seconds);
    std::printf("outputs / source size:   %.2f overall, largest %.2f (%s)\n",
                static_cast<double>(output_bytes) / static_cast<double>(source_bytes), largest_ratio,
                largest_ratio_file >= 0 ? files[static_cast<size_t>(largest_ratio_file)].c_str() : "-");

    const char* display = std::getenv("DISPLAY");
    // The window run needs a display, so an unset or empty DISPLAY skips it.
    if (display && *display) {
        const WindowRun run = window_batch(queue, work / "window");
        std::printf("batch, in the window:    %8.1f pages/s (%.3f s), %.2f x detection\n", pages / run.seconds,
                    run.seconds, detection.seconds / run.seconds);
        std::printf("window: longest gap between two ticks of a 20 ms timer: %.1f ms (%d ticks)\n",
                    run.longest_gap_ms, run.ticks);
        std::printf("window thread busy:      %.3f s of processor time, %.2f ms per page\n", run.window_cpu_seconds,
                    1000 * run.window_cpu_seconds / pages);
    } else {
        std::printf("no DISPLAY: the window run is left out\n");
    }
    // The error_code overload keeps a cleanup failure from throwing past the printed report.
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return 0;
}
