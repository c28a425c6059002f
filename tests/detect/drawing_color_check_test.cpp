/*
 * Drives check_drawing_color over one-page fixtures and hand-built display lists. A hit's detail
 * names the first chromatic record in drawing order with its index, role, hex colour, paints, item
 * count, closure and rectangle, and the same text is logged with a prefix. A miss reports how many
 * drawings there were and how many were inspected. A fill followed by a stroke with equal items
 * becomes one record. component_value, which gives the integers the hex colour is built from, is
 * tested alongside.
 */
#include "detect/drawing_color_check.h"
#include "detect/page_content.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace tavrix::detect {
namespace {

using test::LogRecorder;

// Each call builds a fresh fixture page from the content, and the recorder keeps every line the
// check logs.
ColorCheckResult check_content(const std::string& content, LogRecorder& log) {
    return test::on_fixture_page(content, [&](const pdf::Page& page) { return check_drawing_color(PageContent::of_page(page), log.sink()); });
}

TEST(DrawingColorCheck, RedFillHitsWithFullEvidence) {
    LogRecorder log;
    // The black text is not a path, so the red rectangle is path 0; its PDF span y 20..60 shows as
    // 140..180, flipped on this fixture's page.
    const ColorCheckResult result = check_content("0 g BT /F1 12 Tf 10 150 Td (text) Tj ET 1 0 0 rg 20 20 60 40 re f", log);
    const std::string detail =
        "path=0, role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0), stroke=None, items=1, closePath=True, "
        "rect=Rect(20.0, 140.0, 80.0, 180.0)";
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(result.detail, detail);
    EXPECT_EQ(log.lines, std::vector<std::string>{"检测到彩色矢量图形：" + detail});
}

TEST(DrawingColorCheck, FillIsTestedBeforeStrokeOfTheSamePath) {
    LogRecorder log;
    // With a black fill and a red stroke, the fill is not chromatic, so the stroke decides and the
    // role reads color. With a red fill, the fill wins even though the blue stroke is chromatic
    // too.
    EXPECT_EQ(check_content("1 0 0 RG 0 g 4 w 20 20 60 40 re B", log).detail,
              "path=0, role=color, color=#FF0000, fill=(0.0, 0.0, 0.0), stroke=(1.0, 0.0, 0.0), items=1, "
              "closePath=True, rect=Rect(20.0, 140.0, 80.0, 180.0)");
    EXPECT_EQ(check_content("0 0 1 RG 1 0 0 rg 20 20 60 40 re B", log).detail,
              "path=0, role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0), stroke=(0.0, 0.0, 1.0), items=1, "
              "closePath=True, rect=Rect(20.0, 140.0, 80.0, 180.0)");
}

TEST(DrawingColorCheck, StrokeOnlyRecordShowsNoFill) {
    LogRecorder log;
    // Two line segments make items=2, and with no h or rectangle closePath is False.
    EXPECT_EQ(check_content("1 0 0 RG 10 10 m 100 10 l 100 60 l S", log).detail,
              "path=0, role=color, color=#FF0000, fill=None, stroke=(1.0, 0.0, 0.0), items=2, closePath=False, "
              "rect=Rect(10.0, 140.0, 100.0, 190.0)");
}

TEST(DrawingColorCheck, StrokeMergesOnlyIntoAFillWithEqualItems) {
    LogRecorder log;
    // The fill and the equal stroke merge, but the second stroke stays apart: 2 drawings. A stroke
    // one point taller does not merge, and neither do two strokes alone.
    EXPECT_EQ(check_content("0 g 20 20 60 40 re f 0 G 20 20 60 40 re S 0 G 20 20 60 40 re S", log).detail,
              "未命中矢量彩色特征：drawings=2, inspected=2");
    EXPECT_EQ(check_content("0 g 20 20 60 40 re f 0 G 20 20 60 41 re S", log).detail,
              "未命中矢量彩色特征：drawings=2, inspected=2");
    EXPECT_EQ(check_content("0 G 20 20 60 40 re S 0 G 20 20 60 40 re S", log).detail,
              "未命中矢量彩色特征：drawings=2, inspected=2");
    // A merged fill keeps its first stroke; a later red stroke of the same
    // path is a record of its own and still seen.
    EXPECT_EQ(check_content("0 g 0 G 20 20 60 40 re B 1 0 0 RG 20 20 60 40 re S", log).detail.substr(0, 33),
              "path=1, role=color, color=#FF0000");
}

// 0.999 * 255 = 254.745 truncates to 254, hence #FE0000, and the fill prints the float's own
// digits. CMYK, separation, indexed and DeviceN paints are all judged as RGB, and the red fill
// under /Clear is still reported.
TEST(DrawingColorCheck, PaintsOfEveryColourSpaceAreConvertedToRgb) {
    const struct {
        const char* name;
        const char* content;
        const char* verdict;
    } cases[] = {
        {"gray", "0.5 g 20 20 60 40 re f", "未命中矢量彩色特征：drawings=1, inspected=1"},
        {"rgb 0.999", "0.999 0 0 rg 20 20 60 40 re f", "color=#FE0000, fill=(0.9990000128746033, 0.0, 0.0)"},
        {"cmyk fill", "0 1 1 0 k 20 20 60 40 re f", "role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0)"},
        {"cmyk black stroke", "0 0 0 1 K 10 10 m 100 10 l S", "未命中矢量彩色特征：drawings=1, inspected=1"},
        {"separation", "/Spot cs 1 scn 20 20 60 40 re f", "role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0)"},
        {"separation none", "/Spot cs 0 scn 20 20 60 40 re f", "未命中矢量彩色特征：drawings=1, inspected=1"},
        {"indexed", "/Pal cs 1 sc 20 20 60 40 re f", "role=fill, color=#FF0000, fill=(1.0, 0.0, 0.0)"},
        {"devicen", "/Duo cs 0 1 scn 20 20 60 40 re f", "role=fill, color=#FF00FF, fill=(1.0, 0.0, 1.0)"},
        {"transparent", "/Clear gs 1 0 0 rg 20 20 60 40 re f", "role=fill, color=#FF0000"},
    };
    for (const auto& c : cases) {
        LogRecorder log;
        const ColorCheckResult result = check_content(c.content, log);
        EXPECT_NE(result.detail.find(c.verdict), std::string::npos) << c.name << ": " << result.detail;
    }
}

TEST(DrawingColorCheck, FirstChromaticPathInDrawingOrderDecides) {
    LogRecorder log;
    // Black path 0 is skipped; blue path 1 is the first chromatic one and decides before red path
    // 2.
    const ColorCheckResult result = check_content(
        "0 g 10 10 20 20 re f 0 0 1 rg 40 10 20 20 re f 1 0 0 rg 70 10 20 20 re f", log);
    EXPECT_EQ(result.detail.substr(0, 32), "path=1, role=fill, color=#0000FF");
}

TEST(DrawingColorCheck, PageWithoutPathsMisses) {
    LogRecorder log;
    // Red text alone gives no path, so both counts are zero and a miss logs nothing.
    const ColorCheckResult result = check_content("BT /F1 12 Tf 1 0 0 rg 10 100 Td (text only) Tj ET", log);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "未命中矢量彩色特征：drawings=0, inspected=0");
    EXPECT_TRUE(log.lines.empty());
}

// Paths are judged as they complete, keeping only the record in progress:
// records far apart in drawing order must still count, merge and hit as a
// list of all of them would.
TEST(DrawingColorCheck, ManyPathsAreCountedMergedAndJudgedInDrawingOrder) {
    std::string grey_paths;
    // Each repeat adds a B rectangle, which is one record with fill and stroke, and a filled line.
    // So 20000 repeats give 40000 grey drawings, and the next path is index 40000.
    for (int i = 0; i < 20000; ++i) grey_paths += "0.5 g 0 G 1 1 2 2 re B 0 g 3 3 m 4 4 l f ";
    LogRecorder log;
    EXPECT_EQ(check_content(grey_paths, log).detail, "未命中矢量彩色特征：drawings=40000, inspected=40000");
    // The red stroke of the black B is record 40000 and decides. In the next case the stroke is 41
    // tall, so its rect starts at 139.
    EXPECT_EQ(check_content(grey_paths + "1 0 0 RG 0 g 20 20 60 40 re B 0 0 1 rg 1 1 2 2 re f", log).detail,
              "path=40000, role=color, color=#FF0000, fill=(0.0, 0.0, 0.0), stroke=(1.0, 0.0, 0.0), items=1, "
              "closePath=True, rect=Rect(20.0, 140.0, 80.0, 180.0)");
    // A fill whose stroke comes separately, with other items, stays apart.
    EXPECT_EQ(check_content(grey_paths + "0 g 20 20 60 40 re f 1 0 0 RG 20 20 60 41 re S", log).detail,
              "path=40001, role=color, color=#FF0000, fill=None, stroke=(1.0, 0.0, 0.0), items=1, "
              "closePath=True, rect=Rect(20.0, 139.0, 80.0, 180.0)");
}

// Values are component * 255 truncated toward zero and not clamped: 0.999 gives 254, 1.2 gives
// 306, -0.1 gives -25 and -0.001 gives 0. NaN and infinity raise domain_error, and 1e30, too large
// for long long, raises range_error.
TEST(ComponentValue, TruncatesTowardZeroWithoutClamping) {
    const struct {
        double component;
        long long value;
    } cases[] = {
        {1.0, 255}, {0.999, 254}, {0.5, 127}, {1.2, 306}, {-0.1, -25}, {0.0, 0}, {-0.001, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(component_value(c.component), c.value) << c.component;
    EXPECT_THROW(component_value(std::nan("")), std::domain_error);
    EXPECT_THROW(component_value(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(component_value(1e30), std::range_error);
}

// A plain function, so it can serve as the deleter template argument of pdf::Handle.
void drop_path(fz_context* ctx, fz_path* path) { fz_drop_path(ctx, path); }

// A display list of one 10 x 10 square filled with the given paint, for
// paints that no PDF page hands over: MuPDF clamps a page's colour operands.
pdf::DisplayListHandle square_filled_with(fz_colorspace* cs, const float* color) {
    fz_context* ctx = pdf::context();
    fz_display_list* l = pdf::guard(ctx, [&] { return fz_new_display_list(ctx, fz_make_rect(0, 0, 100, 100)); });
    pdf::DisplayListHandle list(ctx, l);
    fz_device* d = pdf::guard(ctx, [&] { return fz_new_list_device(ctx, l); });
    pdf::Device dev(ctx, d);
    fz_path* path = pdf::guard(ctx, [&] { return fz_new_path(ctx); });
    pdf::Handle<fz_path, drop_path> path_handle(ctx, path);
    pdf::guard(ctx, [&] {
        fz_rectto(ctx, path, 0, 0, 10, 10);
        // The identity transform leaves the expected rect at 0,0,10,10, with no flip as in the
        // page fixtures.
        fz_fill_path(ctx, d, path, 0, fz_identity, cs, color, 1, fz_default_color_params);
    });
    // Closing the device before the list is returned ends the recording, so the check reads the
    // finished list.
    dev.close();
    return list;
}

TEST(DrawingColorCheck, PaintWithoutColourSpaceIsSkippedButCounted) {
    LogRecorder log;
    // With no colour space there is nothing to convert, yet the path still counts among drawings
    // and inspected.
    const pdf::DisplayListHandle list = square_filled_with(nullptr, nullptr);
    const ColorCheckResult result =
        check_drawing_color(PageContent::of_display_list(list.ctx(), list.get()), log.sink());
    EXPECT_EQ(result.detail, "未命中矢量彩色特征：drawings=1, inspected=1");
}

TEST(DrawingColorCheck, ComponentsOutsideZeroToOneKeepTheirDigits) {
    LogRecorder log;
    // 1.2 * 255 = 306 is 132 in hex, and -0.1 gives -25, written -19, so the colour reads
    // #132-1900.
    const float color[3] = {1.2f, -0.1f, 0.0f};
    const pdf::DisplayListHandle list = square_filled_with(fz_device_rgb(pdf::context()), color);
    const ColorCheckResult result =
        check_drawing_color(PageContent::of_display_list(list.ctx(), list.get()), log.sink());
    EXPECT_EQ(result.detail,
              "path=0, role=fill, color=#132-1900, fill=(1.2000000476837158, -0.10000000149011612, 0.0), "
              "stroke=None, items=1, closePath=True, rect=Rect(0.0, 0.0, 10.0, 10.0)");
}

TEST(DrawingColorCheck, NonFiniteComponentFailsTheTest) {
    LogRecorder log;
    // A NaN component makes the check fail as a miss whose failure text is also its only log line.
    const float color[3] = {std::numeric_limits<float>::quiet_NaN(), 0, 0};
    const pdf::DisplayListHandle list = square_filled_with(fz_device_rgb(pdf::context()), color);
    const ColorCheckResult result =
        check_drawing_color(PageContent::of_display_list(list.ctx(), list.get()), log.sink());
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "矢量颜色检测失败：colour component is not a finite number: nan");
    EXPECT_EQ(log.lines, std::vector<std::string>{result.detail});
}

}  // namespace
}  // namespace tavrix::detect
