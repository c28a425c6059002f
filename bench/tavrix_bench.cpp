// Judges every page of the given PDFs and, in the same run, renders each
// page with MuPDF alone at the same resolution, to compare the two.
//
//   tavrix-bench [--dpi N] [--only judge|render] FILE.pdf...
//   tavrix-bench [--dpi N] --verify FILE.pdf...
//   tavrix-bench --queue N [SAMPLE.pdf]     (the file queue; see queue_bench.cpp)
//   tavrix-bench --batch FILE.pdf...        (see batch_bench.cpp)
//
// --verify judges every page twice, once as the program does (a page proven
// grey is not rendered) and once rendering every page the pixel test
// reaches, and reports each page where the verdict, the deciding source, a
// log line or an error differs; it exits with 1 when any does.
//
// --only runs one side alone (its column of the other side reads 0), so that
// the peak memory of each can be measured by itself.
//
// One line per page: file, 1-based page, verdict, deciding source, judge ms,
// bare render ms, pixel-rule ms (the rule alone over the bare rendering).
// Each time is the fastest of kRepeats runs, judge and render alternating, so
// that both meet warm caches and a stray scheduling delay does not count.
// Then a summary: pages per second, judge / render ratios by deciding source,
// the pixel rule's share of the judge time of rendered pages, and peak
// resident memory.

#include "batch_bench.h"
#include "pdf/document.h"
#include "pdf/memory.h"
#include "detect/page_decision.h"
#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "queue_bench.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace tavrix;
using Clock = std::chrono::steady_clock;
constexpr int kRepeats = 3;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Totals {
    int pages = 0;
    double judge_ms = 0, render_ms = 0;
};

pdf::PixmapHandle bare_render(const pdf::Page& page, int dpi) {
    fz_context* ctx = page.ctx();
    fz_page* p = page.get();
    const float zoom = static_cast<float>(dpi / 72.0);
    fz_pixmap* pix = pdf::guard(ctx, [&] {
        return fz_new_pixmap_from_page(ctx, p, fz_scale(zoom, zoom), fz_device_rgb(ctx), 0);
    });
    return pdf::PixmapHandle(ctx, pix);
}

int usage() {
    std::fprintf(stderr,
                 "usage: tavrix-bench [--dpi N] [--only judge|render | --verify] FILE.pdf...\n"
                 "       tavrix-bench --queue N [SAMPLE.pdf]\n"
                 "       tavrix-bench --batch FILE.pdf...\n");
    return 2;
}

// Everything a decision shows: verdict, source, log lines, or its error.
struct Decision {
    std::string verdict;
    std::vector<std::string> lines;
    bool operator==(const Decision&) const = default;
};

Decision decide(const pdf::Page& page, int dpi, int index, bool grey_proof, bool& proven) {
    Decision d;
    try {
        const detect::PageRun run(detect::PageContent::of_page(page),
                                  {.text = true, .paths = true, .display_list = true, .grey_proof = grey_proof});
        proven = run.proven_grey();
        std::optional<std::string> reason;
        const bool colour = detect::decide_page(run, dpi, 0.1, index, [&](const std::string& line) {
            d.lines.push_back(line);
        }, reason);
        d.verdict = std::string(colour ? "colour " : "bw ") + reason.value_or("?");
    } catch (const std::exception& e) {
        d.verdict = std::string("error: ") + e.what();
    }
    return d;
}

int verify(const std::vector<std::string>& files, int dpi) {
    int pages = 0, proven_pages = 0, differences = 0, failures = 0;
    for (const std::string& file : files) {
        try {
            const pdf::Document doc = pdf::Document::open(file);
            const int count = doc.page_count();
            for (int i = 0; i < count; ++i) {
                const pdf::Page page = doc.load_page(i);
                bool proven = false, unused = false;
                const Decision fast = decide(page, dpi, i, true, proven);
                const Decision rendered = decide(page, dpi, i, false, unused);
                ++pages;
                proven_pages += proven;
                if (fast == rendered) continue;
                ++differences;
                std::printf("DIFFERENT\t%s\t%d\t%s\t%s\n", file.c_str(), i + 1, fast.verdict.c_str(),
                            rendered.verdict.c_str());
                for (size_t l = 0; l < std::max(fast.lines.size(), rendered.lines.size()); ++l) {
                    const std::string a = l < fast.lines.size() ? fast.lines[l] : "";
                    const std::string b = l < rendered.lines.size() ? rendered.lines[l] : "";
                    if (a != b) std::printf("  proof:  %s\n  render: %s\n", a.c_str(), b.c_str());
                }
            }
        } catch (const std::exception& e) {
            ++failures;
            std::printf("%s\terror\t%s\n", file.c_str(), e.what());
        }
        pdf::release_cached_memory();
    }
    std::printf("verified at %d dpi: %d pages, %d proven grey without rendering, %d different, %d files failed\n", dpi,
                pages, proven_pages, differences, failures);
    return differences ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--queue") return run_queue_bench(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--batch") return run_batch_bench({argv + 2, argv + argc});
    int dpi = 72;
    bool judge_pages = true, render_pages = true, verify_pages = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--dpi" && i + 1 < argc) {
            dpi = std::atoi(argv[++i]);
            if (dpi <= 0) return usage();
        } else if (arg == "--only" && i + 1 < argc) {
            const std::string side = argv[++i];
            if (side != "judge" && side != "render") return usage();
            judge_pages = side == "judge";
            render_pages = side == "render";
        } else if (arg == "--verify") {
            verify_pages = true;
        } else if (arg.rfind("--", 0) == 0) {
            return usage();
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return usage();
    if (verify_pages) return verify(files, dpi);

    std::map<std::string, Totals> by_source;
    Totals all;
    double rule_ms = 0, rendered_judge_ms = 0;
    int failures = 0;
    std::size_t log_lines = 0;
    const detect::LogSink sink = [&](const std::string&) { ++log_lines; };

    std::printf("file\tpage\tverdict\tsource\tjudge_ms\trender_ms\trule_ms\n");
    for (const std::string& file : files) {
        try {
            const pdf::Document doc = pdf::Document::open(file);
            const int count = doc.page_count();
            for (int i = 0; i < count; ++i) {
                const pdf::Page page = doc.load_page(i);
                // Warms MuPDF's caches (fonts, images) for every timed run.
                if (render_pages) bare_render(page, dpi);

                std::optional<std::string> reason;
                bool colour = false;
                double judge = judge_pages ? 1e300 : 0, render = render_pages ? 1e300 : 0,
                       rule = render_pages ? 1e300 : 0;
                for (int r = 0; r < kRepeats; ++r) {
                    auto start = Clock::now();
                    if (judge_pages) {
                        colour = detect::detect_color(page, dpi, 0.1, i, sink, reason);
                        judge = std::min(judge, ms_since(start));
                    }
                    if (!render_pages) continue;

                    start = Clock::now();
                    const pdf::PixmapHandle pixmap = bare_render(page, dpi);
                    render = std::min(render, ms_since(start));

                    fz_context* ctx = page.ctx();
                    fz_pixmap* pix = pixmap.get();
                    start = Clock::now();
                    detect::judge_pixels(fz_pixmap_samples(ctx, pix), fz_pixmap_width(ctx, pix),
                                         fz_pixmap_height(ctx, pix), fz_pixmap_components(ctx, pix),
                                         fz_pixmap_stride(ctx, pix), 0.1);
                    rule = std::min(rule, ms_since(start));
                }

                const std::string source = reason.value_or("?");
                std::printf("%s\t%d\t%s\t%s\t%.2f\t%.2f\t%.2f\n", file.c_str(), i + 1, colour ? "colour" : "bw",
                            source.c_str(), judge, render, rule);
                for (Totals* t : {&all, &by_source[source]}) {
                    ++t->pages;
                    t->judge_ms += judge;
                    t->render_ms += render;
                }
                if (source == "像素" || source == "黑白") {
                    rule_ms += rule;
                    rendered_judge_ms += judge;
                }
            }
        } catch (const std::exception& e) {
            ++failures;
            std::printf("%s\terror\t%s\n", file.c_str(), e.what());
        }
        // As the batch does after each file: what the file's pages cached
        // goes back before the next one.
        pdf::release_cached_memory();
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("\nsummary at %d dpi: %d pages, judge %.1f ms, bare render %.1f ms\n", dpi, all.pages, all.judge_ms,
                all.render_ms);
    if (all.judge_ms > 0) std::printf("judged pages per second: %.1f\n", all.pages * 1000.0 / all.judge_ms);
    if (all.render_ms > 0) std::printf("rendered pages per second: %.1f\n", all.pages * 1000.0 / all.render_ms);
    if (all.render_ms > 0) std::printf("judge / render, all pages: %.2f\n", all.judge_ms / all.render_ms);
    for (const auto& [source, t] : by_source) {
        if (t.render_ms > 0)
            std::printf("judge / render, decided by %s: %.2f over %d pages\n", source.c_str(), t.judge_ms / t.render_ms,
                        t.pages);
    }
    if (rendered_judge_ms > 0)
        std::printf("pixel rule share of the judge time of rendered pages: %.1f%%\n", 100 * rule_ms / rendered_judge_ms);
    std::printf("log lines: %zu (%d runs per page), files failed: %d\n", log_lines, kRepeats, failures);
    std::printf("peak resident memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return failures ? 1 : 0;
}
