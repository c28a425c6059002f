/*
 * Decides whether a page is colour or black-and-white. It runs three tests in order (text, vector
 * paths, pixels) and stops at the first hit. Each test adds a 命中 or 未命中 step to a chain, and the
 * final log lines show that chain. detect_color makes one PageRun of the page with text, paths and
 * the display list. decide_page binds the tests to that run, and decide_color then walks them.
 */
#include "detect/page_decision.h"

#include "detect/detect_reason.h"
#include "detect/drawing_color_check.h"
#include "detect/number_text.h"
#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "detect/text_color_check.h"

#include <vector>

namespace tavrix::detect {
namespace {

// Joins the steps with " -> ": {"a", "b"} gives "a -> b", and an empty chain gives an empty text.
std::string join_chain(const std::vector<std::string>& chain) {
    std::string text;
    for (const std::string& step : chain) {
        if (!text.empty()) text += " -> ";
        text += step;
    }
    return text;
}

// The lambdas hold run and log by reference, so the returned tests may be called only while both
// still live, as they do inside decide_page.
PageTests tests_over(const PageRun& run, int dpi, double threshold_pct, const LogSink& log) {
    return PageTests{
        [&run, &log] { return check_text_color(run, log); },
        [&run, &log] { return check_drawing_color(run, log); },
        [&run, dpi, threshold_pct] { return check_pixel_color(run, dpi, threshold_pct); },
    };
}

}  // namespace

std::string page_prefix(std::optional<int> page_num) {
    if (!page_num) return "当前页";
    // The page number is widened before adding one, so INT_MAX does not overflow; page 0 gives
    // 第1页.
    return "第" + std::to_string(static_cast<long long>(*page_num) + 1) + "页";
}

bool decide_color(const PageTests& tests, int dpi, double threshold_pct, std::optional<int> page_num,
                  const LogSink& log, std::optional<std::string>& reason) {
    const std::string prefix = page_prefix(page_num);
    std::vector<std::string> chain;
    log(prefix + " 开始颜色检测：dpi=" + std::to_string(dpi) + "，阈值=" + two_decimals(threshold_pct) + "%");

    // The text and path tests report alike; each source names its own lines.
    const auto settles = [&](const ColorCheckResult& result, const std::string& source) {
        chain.push_back(source + (result.hit ? "命中" : "未命中"));
        if (!result.hit) {
            log(prefix + " " + source + "检测未命中：" + result.detail);
            return false;
        }
        reason = source;
        log(prefix + " 命中原因链：" + join_chain(chain) + " | " + source + "命中详情：" + result.detail);
        log(prefix + " 最终判定：彩色（来源=" + source + "）");
        return true;
    };
    if (settles(tests.text(), kReasonText)) return true;
    if (settles(tests.drawing(), kReasonVector)) return true;

    // Unlike the text and path tests, the pixel detail is logged as it stands, without a source
    // name, whether the test hits or misses.
    const ColorCheckResult pixel = tests.pixel();
    chain.push_back(std::string(kReasonPixel) + (pixel.hit ? "命中" : "未命中"));
    if (pixel.hit) {
        reason = kReasonPixel;
        log(prefix + " 命中原因链：" + join_chain(chain) + " | " + pixel.detail);
        log(prefix + " 最终判定：彩色（来源=像素）");
        return true;
    }
    reason = kReasonBlackWhite;
    log(prefix + " 命中原因链：" + join_chain(chain) + " | " + pixel.detail);
    log(prefix + " 判为黑白：未检测到彩色文字、彩色矢量图形或足够比例的彩色像素");
    log(prefix + " 最终判定：黑白");
    return false;
}

bool decide_page(const PageRun& run, int dpi, double threshold_pct, std::optional<int> page_num, const LogSink& log,
                 std::optional<std::string>& reason) {
    return decide_color(tests_over(run, dpi, threshold_pct, log), dpi, threshold_pct, page_num, log, reason);
}

bool detect_color(const pdf::Page& page, int dpi, double threshold_pct, std::optional<int> page_num,
                  const LogSink& log, std::optional<std::string>& reason) {
    const PageRun run(PageContent::of_page(page), {.text = true, .paths = true, .display_list = true});
    return decide_page(run, dpi, threshold_pct, page_num, log, reason);
}

}  // namespace tavrix::detect
