#pragma once

#include "pdf/document.h"
#include "detect/color_check_result.h"
#include "detect/log_sink.h"

#include <functional>
#include <optional>
#include <string>

namespace tavrix::detect {

// The three page tests as the decision calls them, cheapest first.
struct PageTests {
    std::function<ColorCheckResult()> text;
    std::function<ColorCheckResult()> drawing;
    std::function<ColorCheckResult()> pixel;
};

// The log prefix of a decision: "第N页" for the 0-based page_num N - 1, or
// "当前页" without one.
std::string page_prefix(std::optional<int> page_num);

// Runs the tests in order up to the first hit and logs every step. Sets
// reason to the deciding source when the decision is made, before its lines
// are logged; returns true for a colour page. Catches nothing: an error of a
// test or of log ends the call, and reason keeps its value when it comes
// before the decision.
bool decide_color(const PageTests& tests, int dpi, double threshold_pct, std::optional<int> page_num,
                  const LogSink& log, std::optional<std::string>& reason);

class PageRun;

// Decides the page of a run made with text, paths and the display list, as
// detect_color does.
bool decide_page(const PageRun& run, int dpi, double threshold_pct, std::optional<int> page_num, const LogSink& log,
                 std::optional<std::string>& reason);

// Decides one page. Its content is interpreted once, feeding the text, the
// path judgement and the display list of the three tests together, and only
// a page that neither text nor paths decide is rendered.
bool detect_color(const pdf::Page& page, int dpi, double threshold_pct, std::optional<int> page_num,
                  const LogSink& log, std::optional<std::string>& reason);

}  // namespace tavrix::detect
