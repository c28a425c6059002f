/*
 * Tests the page colour decision. It runs a text check, then a vector check, then a pixel check,
 * and stops at the first hit. Each step writes a fixed sequence of log lines headed by a one-based
 * page label. decide_page drives detect_color on a generated one-page PDF. ScriptedTests feeds
 * decide_color preset results to pin down call order, how failures and exceptions travel, and when
 * the reason out-parameter is set compared with logging. The expected logs show the generated page
 * is 200 by 200 points, so at 72 dpi the pixel check sees 40000 pixels.
 */
#include "detect/page_decision.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrix::detect {
namespace {

using test::LogRecorder;
using Lines = std::vector<std::string>;

// Everything one detect_color call produces: the verdict, the reason written through the
// out-parameter, and every line sent to the log sink, in order.
struct Decision {
    bool colour = false;
    std::optional<std::string> reason;
    Lines lines;
};

// Builds a one-page PDF from a raw content stream and judges its first page. The 0.1 threshold is
// a percentage, as the logged "阈值=0.10%" shows. With the default page_num of 0, the log lines
// start with "第1页".
Decision decide_page(const std::string& content, int dpi = 72, std::optional<int> page_num = 0) {
    const pdf::Document doc = test::open_pdf(test::make_pdf(content));
    const pdf::Page page = doc.load_page(0);
    Decision d;
    LogRecorder log;
    d.colour = detect_color(page, dpi, 0.1, page_num, log.sink(), d.reason);
    // Copied after the call returns, so the lines include the final verdict.
    d.lines = log.lines;
    return d;
}

// The label is one-based: 0 gives page 1 and 11 gives page 12. The INT_MAX case expects
// 2147483648, so adding one must not overflow int. No page number gives the current-page wording.
TEST(PageDecision, PrefixNamesThePageOrTheCurrentPage) {
    EXPECT_EQ(page_prefix(0), "第1页");
    EXPECT_EQ(page_prefix(11), "第12页");
    EXPECT_EQ(page_prefix(std::nullopt), "当前页");
    EXPECT_EQ(page_prefix(2147483647), "第2147483648页");
}

TEST(PageDecision, RedTextDecidesByText) {
    // With dpi 150 and page index 11, the header reads "第12页 … dpi=150". The text hit ends the
    // decision, so no vector or pixel lines follow.
    const Decision d = decide_page("BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red text) Tj ET", 150, 11);
    // The bbox digits are float values printed at double precision, as 10.98f printing as
    // 10.979999542236328 shows further on.
    const std::string detail =
        "block=0, line=0, span=0, text_len=8, sample='Red text', color=#FF0000, size=12.0, font='Helvetica', "
        "bbox=(10.0, 87.0999984741211, 54.6879997253418, 103.58799743652344)";
    EXPECT_TRUE(d.colour);
    EXPECT_EQ(d.reason, "文本");
    EXPECT_EQ(d.lines, (Lines{
                           "第12页 开始颜色检测：dpi=150，阈值=0.10%",
                           "检测到彩色文字：" + detail,
                           "第12页 命中原因链：文本命中 | 文本命中详情：" + detail,
                           "第12页 最终判定：彩色（来源=文本）",
                       }));
}

// Black text misses, so the red rectangle decides. "20 20 60 40 re" covers y 20..60 in PDF space;
// flipped on the 200-point-high page it becomes 140..180, as in the expected Rect.
TEST(PageDecision, BlackTextAndRedFillDecideByPaths) {
    const Decision d = decide_page("BT /F1 12 Tf 0 g 10 150 Td (Black text) Tj ET 1 0 0 rg 20 20 60 40 re f");
    const std::string detail =
        "path=0, role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0), stroke=None, items=1, closePath=True, "
        "rect=Rect(20.0, 140.0, 80.0, 180.0)";
    EXPECT_TRUE(d.colour);
    EXPECT_EQ(d.reason, "矢量");
    EXPECT_EQ(d.lines, (Lines{
                           "第1页 开始颜色检测：dpi=72，阈值=0.10%",
                           "第1页 文本检测未命中：未命中文本彩色特征：blocks=1, spans=1, visible_spans=1, "
                           "empty_spans=0, inspected_spans=1",
                           "检测到彩色矢量图形：" + detail,
                           "第1页 命中原因链：文本未命中 -> 矢量命中 | 矢量命中详情：" + detail,
                           "第1页 最终判定：彩色（来源=矢量）",
                       }));
}

// The image is drawn by a Do operator, not path operators, so the vector check reports drawings=0.
// The first sample (10,50) is the image's top-left corner: x 10, and y = 200 − (10 + 140) = 50.
TEST(PageDecision, BlackTextAndColourPhotoDecideByPixels) {
    const Decision d =
        decide_page("BT /F1 12 Tf 0 g 10 180 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /Photo Do Q");
    EXPECT_TRUE(d.colour);
    EXPECT_EQ(d.reason, "像素");
    EXPECT_EQ(d.lines, (Lines{
                           "第1页 开始颜色检测：dpi=72，阈值=0.10%",
                           "第1页 文本检测未命中：未命中文本彩色特征：blocks=1, spans=1, visible_spans=1, "
                           "empty_spans=0, inspected_spans=1",
                           "第1页 矢量检测未命中：未命中矢量彩色特征：drawings=0, inspected=0",
                           "第1页 命中原因链：文本未命中 -> 矢量未命中 -> 像素命中 | 像素级检测到彩色内容："
                           "color_pixels=24826/40000，占比62.07% > 阈值0.10%，HSV阈值(s>=0.12, v>=0.08, "
                           "delta>=0.08)，sample=(10,50)=#FF0000; (11,50)=#FF0000; (12,50)=#FF0000",
                           "第1页 最终判定：彩色（来源=像素）",
                       }));
}

// An empty content stream gives zero counts for every check. Only the black-and-white outcome adds
// the "判为黑白" line before the final verdict.
TEST(PageDecision, BlankPageIsBlackAndWhite) {
    const Decision d = decide_page("", 72, std::nullopt);
    EXPECT_FALSE(d.colour);
    EXPECT_EQ(d.reason, "黑白");
    EXPECT_EQ(d.lines, (Lines{
                           "当前页 开始颜色检测：dpi=72，阈值=0.10%",
                           "当前页 文本检测未命中：未命中文本彩色特征：blocks=0, spans=0, visible_spans=0, "
                           "empty_spans=0, inspected_spans=0",
                           "当前页 矢量检测未命中：未命中矢量彩色特征：drawings=0, inspected=0",
                           "当前页 命中原因链：文本未命中 -> 矢量未命中 -> 像素未命中 | 像素级未达到彩色阈值："
                           "color_pixels=0/40000，占比0.00% <= 阈值0.10%，sample=N/A",
                           "当前页 判为黑白：未检测到彩色文字、彩色矢量图形或足够比例的彩色像素",
                           "当前页 最终判定：黑白",
                       }));
}

// A grey image fails the pixel rule, so a page with only black text and grey pixels stays black
// and white.
TEST(PageDecision, GreyImageWithBlackTextIsBlackAndWhite) {
    const Decision d = decide_page("BT /F1 12 Tf 0 g 10 180 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /GrayPhoto Do Q");
    EXPECT_FALSE(d.colour);
    EXPECT_EQ(d.reason, "黑白");
}

// A red square annotation on an otherwise empty page is found by the vector check. So annotation
// graphics are inspected along with the page's own drawings.
TEST(PageDecision, ColourAnnotationOnBlankPageIsColour) {
    std::vector<test::PageSpec> pages{test::PageSpec{}};
    pages[0].red_square_annotation = true;
    const pdf::Document doc = test::open_pdf(test::make_pdf(pages));
    const pdf::Page page = doc.load_page(0);
    std::optional<std::string> reason;
    LogRecorder log;
    EXPECT_TRUE(detect_color(page, 72, 0.1, 0, log.sink(), reason));
    EXPECT_EQ(reason, "矢量");
}

// Stand-in tests that record the order in which they ran.
struct ScriptedTests {
    // The names of the checks in the order decide_color called them.
    std::vector<std::string> ran;
    // By default each check misses with a one-letter detail. The detail shows up verbatim in the
    // miss lines, for example "文本检测未命中：t".
    ColorCheckResult text{false, "t"}, drawing{false, "d"}, pixel{false, "p"};
    bool pixel_throws = false;

    // The lambdas capture this and read the result fields when they are called. The ScriptedTests
    // must outlive the returned PageTests, and fields changed after tests() still take effect.
    PageTests tests() {
        return PageTests{
            [this] { ran.push_back("text"); return text; },
            [this] { ran.push_back("drawing"); return drawing; },
            [this]() -> ColorCheckResult {
                ran.push_back("pixel");
                if (pixel_throws) throw std::runtime_error("render failed");
                return pixel;
            },
        };
    }
};

// A text hit runs nothing else. A drawing hit runs text and drawing but never the pixel check.
TEST(PageDecision, StopsAtTheFirstHit) {
    ScriptedTests s;
    s.text = {true, "x"};
    std::optional<std::string> reason;
    LogRecorder log;
    EXPECT_TRUE(decide_color(s.tests(), 72, 0.1, 0, log.sink(), reason));
    EXPECT_EQ(s.ran, (Lines{"text"}));

    ScriptedTests v;
    v.drawing = {true, "x"};
    EXPECT_TRUE(decide_color(v.tests(), 72, 0.1, 0, log.sink(), reason));
    EXPECT_EQ(v.ran, (Lines{"text", "drawing"}));
}

// A failure detail from the text check is logged as an ordinary miss. The scripted drawing check
// writes no line of its own, so the chain line comes straight after.
TEST(PageDecision, FailedTextTestIsAMissAndTheVectorTestRuns) {
    ScriptedTests s;
    s.text = {false, "文本颜色检测失败：boom"};
    s.drawing = {true, "path=0"};
    std::optional<std::string> reason;
    LogRecorder log;
    EXPECT_TRUE(decide_color(s.tests(), 72, 0.1, 0, log.sink(), reason));
    EXPECT_EQ(log.lines[1], "第1页 文本检测未命中：文本颜色检测失败：boom");
    EXPECT_EQ(log.lines[2], "第1页 命中原因链：文本未命中 -> 矢量命中 | 矢量命中详情：path=0");
}

// The pixel check's exception leaves decide_color unchanged. The reason keeps its previous value
// because it is assigned only after the pixel check returns. Page index 3 yields "第4页".
TEST(PageDecision, PixelErrorEndsTheCallAndKeepsTheLastReason) {
    ScriptedTests s;
    s.pixel_throws = true;
    std::optional<std::string> reason = "文本";
    LogRecorder log;
    EXPECT_THROW(decide_color(s.tests(), 72, 0.1, 3, log.sink(), reason), std::runtime_error);
    EXPECT_EQ(reason, "文本");
    EXPECT_EQ(log.lines, (Lines{"第4页 开始颜色检测：dpi=72，阈值=0.10%", "第4页 文本检测未命中：t",
                                "第4页 矢量检测未命中：d"}));
}

// At dpi 0 the rendered page has no pixels. judge_pixels then throws domain_error, which reaches
// the caller after three lines: start, text miss and vector miss.
TEST(PageDecision, RenderingWithoutPixelsReachesTheCaller) {
    const pdf::Document doc = test::open_pdf(test::make_pdf(""));
    const pdf::Page page = doc.load_page(0);
    std::optional<std::string> reason = "像素";
    LogRecorder log;
    EXPECT_THROW(detect_color(page, 0, 0.1, 0, log.sink(), reason), std::domain_error);
    EXPECT_EQ(reason, "像素");
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(PageDecision, ReasonIsSetBeforeTheDecisionIsLogged) {
    for (bool hit : {true, false}) {
        ScriptedTests s;
        s.pixel = {hit, "p"};
        std::optional<std::string> reason;
        std::vector<std::optional<std::string>> seen;
        const LogSink log = [&](const std::string&) { seen.push_back(reason); };
        decide_color(s.tests(), 72, 0.1, 0, log, reason);
        ASSERT_GE(seen.size(), 4u);
        EXPECT_FALSE(seen[2].has_value()) << "not before the pixel test ran";
        EXPECT_EQ(seen[3], hit ? "像素" : "黑白");
    }
}

// The start line is logged before any check runs. A sink that throws on it therefore ends the call
// with no check run and no reason set.
TEST(PageDecision, LogFailureEndsTheCall) {
    ScriptedTests s;
    s.text = {true, "x"};
    std::optional<std::string> reason;
    const LogSink failing = [](const std::string&) { throw std::runtime_error("no log"); };
    EXPECT_THROW(decide_color(s.tests(), 72, 0.1, 0, failing, reason), std::runtime_error);
    EXPECT_TRUE(s.ran.empty());
    EXPECT_FALSE(reason.has_value());
}

}  // namespace
}  // namespace tavrix::detect
