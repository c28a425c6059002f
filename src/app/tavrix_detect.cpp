// The colour detection methods of the application object: thin calls into
// the engine, logging through _log.

#include "app/tavrix_tool.h"
#include "detect/chromatic.h"
#include "detect/drawing_color_check.h"
#include "detect/page_content.h"
#include "detect/page_decision.h"
#include "detect/pixel_color_check.h"
#include "detect/text_color_check.h"

namespace tavrix {

// The engine gets _last_detect_reason as well as a callback that sends each message through _log,
// which can be called from any thread.
bool TavrixTool::_detect_color(const pdf::Page& page, int dpi, double threshold_pct, std::optional<int> page_num) {
    return detect::detect_color(page, dpi, threshold_pct, page_num, [this](const std::string& msg) { _log(msg); },
                                _last_detect_reason);
}

// Builds the page content view from the page and logs through _log, the same way
// _check_drawing_color does.
ColorCheckResult TavrixTool::_check_text_color(const pdf::Page& page) {
    return detect::check_text_color(detect::PageContent::of_page(page), [this](const std::string& msg) { _log(msg); });
}

ColorCheckResult TavrixTool::_check_drawing_color(const pdf::Page& page) {
    return detect::check_drawing_color(detect::PageContent::of_page(page),
                                       [this](const std::string& msg) { _log(msg); });
}

// Unlike the text and drawing checks, the pixel check gets no logging callback.
ColorCheckResult TavrixTool::_check_pixel_color(const pdf::Page& page, int dpi, double threshold_pct) {
    return detect::check_pixel_color(detect::PageContent::of_page(page), dpi, threshold_pct);
}

// Forwards the three channel values unchanged to the engine.
bool TavrixTool::_is_chromatic_color(long long r, long long g, long long b) {
    return detect::is_chromatic_color(r, g, b);
}

}  // namespace tavrix
