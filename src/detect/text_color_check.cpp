/*
 * Finds the first chromatic text span in a page's text listing, or summarises what was walked when
 * there is none. find_colored_text goes through blocks, lines and spans in order, skipping
 * non-text blocks and spans whose trimmed text is empty, and stops at the first span whose colour
 * is_chromatic_color accepts, logging the evidence and returning it. check_text_color takes the
 * listing from a PageRun and wraps the walk in miss_on_failure with a failure prefix and the log.
 */
#include "detect/text_color_check.h"

#include "text/text_strip.h"
#include "text/text_truncate.h"
#include "detect/check_failure.h"
#include "detect/chromatic.h"
#include "detect/hex_text.h"
#include "detect/number_text.h"
#include "detect/page_run.h"

#include <exception>
#include <string>

namespace tavrix::detect {
namespace {

// The sample shown in a hit's detail is cut to this many code points.
constexpr size_t kSampleChars = 20;

std::string box_text(const Box& b) {
    return "(" + number_text(b.x0) + ", " + number_text(b.y0) + ", " + number_text(b.x1) + ", " +
           number_text(b.y1) + ")";
}

std::string hit_detail(size_t block, size_t line, size_t span_index, const TextSpan& span,
                       const std::string& trimmed, int r, int g, int b) {
    // block, line and span are indices into the listing; text_len counts the code points of the
    // trimmed text, not its bytes.
    return "block=" + std::to_string(block) + ", line=" + std::to_string(line) + ", span=" +
           std::to_string(span_index) + ", text_len=" + std::to_string(count_code_points(trimmed)) + ", sample='" +
           first_code_points(trimmed, kSampleChars) + "', color=#" + hex_rgb(r, g, b) +
           ", size=" + number_text(span.size) + ", font='" + span.font.value_or("N/A") +
           "', bbox=" + box_text(span.bbox);
}

}  // namespace

ColorCheckResult find_colored_text(const std::vector<TextBlock>& blocks, const LogSink& log) {
    // inspected_spans and total_text_spans rise together; on a miss, visible plus empty spans
    // equal total spans.
    long long inspected_spans = 0, total_text_spans = 0, empty_text_spans = 0, visible_text_spans = 0;
    for (size_t bi = 0; bi < blocks.size(); ++bi) {
        const TextBlock& block = blocks[bi];
        if (block.type != kTextBlock) continue;
        for (size_t li = 0; li < block.lines.size(); ++li) {
            const TextLine& line = block.lines[li];
            for (size_t si = 0; si < line.spans.size(); ++si) {
                const TextSpan& span = line.spans[si];
                ++inspected_spans;
                ++total_text_spans;
                // Unpacks 0xRRGGBB: 0xFF8000 gives r=255, g=128, b=0.
                const int r = (span.color >> 16) & 255;
                const int g = (span.color >> 8) & 255;
                const int b = span.color & 255;
                const std::string trimmed = strip_space(span.text);
                if (trimmed.empty()) {
                    ++empty_text_spans;
                    continue;
                }
                ++visible_text_spans;
                // Whitespace-only spans were skipped above, so an invisible coloured span never
                // hits.
                if (!is_chromatic_color(r, g, b)) continue;
                std::string detail = hit_detail(bi, li, si, span, trimmed, r, g, b);
                log("检测到彩色文字：" + detail);
                return {true, std::move(detail)};
            }
        }
    }
    return {false, "未命中文本彩色特征：blocks=" + std::to_string(blocks.size()) +
                       ", spans=" + std::to_string(total_text_spans) +
                       ", visible_spans=" + std::to_string(visible_text_spans) +
                       ", empty_spans=" + std::to_string(empty_text_spans) +
                       ", inspected_spans=" + std::to_string(inspected_spans)};
}

ColorCheckResult check_text_color(const PageRun& run, const LogSink& log) {
    return miss_on_failure("文本颜色检测失败：", log, [&] { return find_colored_text(run.text_blocks(), log); });
}

ColorCheckResult check_text_color(const PageContent& content, const LogSink& log) {
    // The run is asked only for text extraction, which is all the span test reads.
    return check_text_color(PageRun(content, {.text = true}), log);
}

}  // namespace tavrix::detect
