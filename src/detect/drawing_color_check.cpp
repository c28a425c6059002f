/*
 * Turns the path findings of a PageRun into the vector-path test's result, and supplies the
 * helpers that build its evidence text. component_value scales a colour component to an integer.
 * colored_path_detail checks a record's fill and then its stroke with is_chromatic_color and
 * formats the hit. Absent values print as None and booleans as True or False.
 */
#include "detect/drawing_color_check.h"

#include "detect/check_failure.h"
#include "detect/chromatic.h"
#include "detect/hex_text.h"
#include "detect/number_text.h"
#include "detect/page_run.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

namespace tavrix::detect {
namespace {

std::string components_text(const std::optional<RgbComponents>& components) {
    if (!components) return "None";
    std::string text = "(";
    for (size_t i = 0; i < components->size(); ++i) {
        if (i) text += ", ";
        text += number_text((*components)[i]);
    }
    return text + ")";
}

std::string rect_text(const std::optional<PathRect>& rect) {
    if (!rect) return "None";
    return "Rect(" + number_text(rect->x0) + ", " + number_text(rect->y0) + ", " + number_text(rect->x1) + ", " +
           number_text(rect->y1) + ")";
}

std::string close_path_text(const std::optional<bool>& close_path) {
    if (!close_path) return "None";
    return *close_path ? "True" : "False";
}

}  // namespace

long long component_value(double component) {
    if (!std::isfinite(component))
        throw std::domain_error("colour component is not a finite number: " + number_text(component));
    // For example, 0.5 gives trunc(127.5) = 127.
    const double value = std::trunc(component * 255.0);
    // 2^63 is the first magnitude a long long cannot hold.
    if (!(std::fabs(value) < 9223372036854775808.0))
        throw std::range_error("colour component out of range: " + number_text(component));
    return static_cast<long long>(value);
}

std::optional<std::string> colored_path_detail(long long index, const PathRecord& record) {
    const std::pair<const char*, const std::optional<RgbComponents>*> roles[] = {{"fill", &record.fill},
                                                                                {"color", &record.color}};
    for (const auto& [role, field] : roles) {
        // A missing colour, or one with fewer than three components, is skipped rather than
        // failed; components past the third are ignored.
        if (!*field || (*field)->size() < 3) continue;
        const RgbComponents& c = **field;
        const long long r = component_value(c[0]);
        const long long g = component_value(c[1]);
        const long long b = component_value(c[2]);
        // A non-chromatic fill falls through to the stroke; nothing is returned only when both
        // miss.
        if (!is_chromatic_color(r, g, b)) continue;
        return "path=" + std::to_string(index) + ", role=" + role + ", color=#" + hex_rgb(r, g, b) +
               ", fill=" + components_text(record.fill) + ", stroke=" + components_text(record.color) +
               ", items=" + std::to_string(record.item_count) + ", closePath=" + close_path_text(record.close_path) +
               ", rect=" + rect_text(record.rect);
    }
    return std::nullopt;
}

ColorCheckResult check_drawing_color(const PageRun& run, const LogSink& log) {
    return miss_on_failure("矢量颜色检测失败：", log, [&]() -> ColorCheckResult {
        const PathFindings& found = run.paths();
        // A failure stored in the findings is rethrown, so that miss_on_failure logs it and turns
        // it into a miss like any thrown error.
        if (found.failure) std::rethrow_exception(found.failure);
        if (found.hit_detail) {
            log("检测到彩色矢量图形：" + *found.hit_detail);
            return {true, *found.hit_detail};
        }
        return {false, "未命中矢量彩色特征：drawings=" + std::to_string(found.drawings) +
                           ", inspected=" + std::to_string(found.inspected)};
    });
}

ColorCheckResult check_drawing_color(const PageContent& content, const LogSink& log) {
    // Runs the page with only path judging enabled, then reads those findings.
    return check_drawing_color(PageRun(content, {.paths = true}), log);
}

}  // namespace tavrix::detect
