/*
 * Pure rules of a batch that the worker calls in turn: assign_pages splits each file's per-page
 * colour verdicts into two ascending page lists, output_base_name, mode_word and file_timestamp
 * feed output_names, ReasonCounts tallies which test decided each page, and stats_lines,
 * page_totals and batch_summary_text turn the completed files' summaries into log and summary
 * texts. No function keeps state between calls.
 */
#include "batch/batch_plan.h"

#include "detect/detect_reason.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace tavrix::batch {

bool is_single_sided(std::string_view mode) { return mode == "single"; }

PageLists assign_pages(const std::vector<bool>& colour_flags, std::string_view mode) {
    PageLists lists;
    const int count = static_cast<int>(colour_flags.size());
    // A sheet is the unit that travels whole to one output: one page single-sided, two pages
    // otherwise.
    const int sheet = is_single_sided(mode) ? 1 : 2;
    // Double-sided flags {false, true, false} give sheet 0–1 with a colour page, so colour = {0,
    // 1}, then page 2 alone, so black_white = {2}; empty flags give two empty lists.
    for (int first = 0; first < count; first += sheet) {
        const int end = std::min(first + sheet, count);
        bool colour = false;
        for (int i = first; i < end; ++i) colour = colour || colour_flags[static_cast<size_t>(i)];
        std::vector<int>& target = colour ? lists.colour : lists.black_white;
        for (int i = first; i < end; ++i) target.push_back(i);
    }
    return lists;
}

std::string output_base_name(std::string_view display_name) {
    const size_t first_other = display_name.find_first_not_of('.');
    const size_t last_dot = display_name.rfind('.');
    // No dot, an all-dot name, or a last dot among the leading dots keeps the name whole:
    // ".profile" has last_dot 0 below first_other 1; "a.b.pdf" becomes "a.b".
    if (first_other == std::string_view::npos || last_dot == std::string_view::npos || last_dot < first_other) {
        return std::string(display_name);
    }
    return std::string(display_name.substr(0, last_dot));
}

std::string mode_word(std::string_view mode) { return is_single_sided(mode) ? "单面" : "双面"; }

std::string file_timestamp(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm tm{};
#ifdef _WIN32
    // The reentrant forms fill the caller's tm, so worker threads share no static buffer.
    localtime_s(&tm, &seconds);
#else
    localtime_r(&seconds, &tm);
#endif
    char text[32];
    // Fourteen digits and the terminator fit easily in 32 bytes.
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    return text;
}

OutputNames output_names(std::string_view base, std::string_view mode_word, std::string_view timestamp) {
    std::string stem(base);
    stem.append("_").append(mode_word).append("_").append(timestamp);
    return {stem + "_彩色.pdf", stem + "_黑白.pdf"};
}

std::string elapsed_text(double seconds) {
    char text[64];
    // For 75.3 seconds, minutes is 1 and the rest 15.3, giving "1分15.3秒".
    if (seconds >= 60) {
        const double minutes = std::floor(seconds / 60);
        std::snprintf(text, sizeof text, "%.0f分%.1f秒", minutes, seconds - 60 * minutes);
    } else {
        std::snprintf(text, sizeof text, "%.1f秒", seconds);
    }
    return text;
}

// The four known reasons start at zero so text() always prints all four, in this order, even when
// no page used them.
ReasonCounts::ReasonCounts()
    : counts_{{detect::kReasonText, 0}, {detect::kReasonVector, 0}, {detect::kReasonPixel, 0},
              {detect::kReasonBlackWhite, 0}} {}

void ReasonCounts::add(const std::string& reason) {
    for (auto& [label, count] : counts_) {
        if (label == reason) {
            ++count;
            return;
        }
    }
    // An unknown label, such as "" from a page whose judge set no reason, gets its own entry after
    // the four.
    counts_.emplace_back(reason, 1);
}

int ReasonCounts::count(std::string_view reason) const {
    for (const auto& [label, count] : counts_) {
        if (label == reason) return count;
    }
    return 0;
}

std::string ReasonCounts::text() const {
    using namespace detect;
    return std::string(kReasonText) + std::to_string(count(kReasonText)) + "页, " + kReasonVector +
           std::to_string(count(kReasonVector)) + "页, " + kReasonPixel + std::to_string(count(kReasonPixel)) +
           "页, " + kReasonBlackWhite + std::to_string(count(kReasonBlackWhite)) + "页";
}

std::vector<std::string> stats_lines(const std::vector<FileSummary>& summary) {
    std::vector<std::string> lines;
    lines.reserve(summary.size());
    for (const FileSummary& file : summary) {
        lines.push_back(file.name + ": " + std::to_string(file.colour_pages) + "彩/" +
                        std::to_string(file.black_white_pages) + "黑");
    }
    return lines;
}

// Only completed files are in summary, so failed or skipped files add no pages here.
PageTotals page_totals(const std::vector<FileSummary>& summary) {
    PageTotals totals;
    for (const FileSummary& file : summary) {
        totals.colour += file.colour_pages;
        totals.black_white += file.black_white_pages;
    }
    return totals;
}

std::string batch_summary_text(int files_processed, std::string_view elapsed, PageTotals totals) {
    std::string text = "处理文件：" + std::to_string(files_processed) + "个，执行耗时：";
    text.append(elapsed);
    text += "，" + std::to_string(totals.colour) + "彩/" + std::to_string(totals.black_white) + "黑";
    return text;
}

std::string rule_line() { return std::string(52, '='); }

}  // namespace tavrix::batch
