// A large page is rendered and counted in bands of rows; the count, the
// total and the first coloured pixels must be those of the whole rendering.
// One exception is MuPDF's own: its rasterizer clips a slanted edge at the
// border of the pixmap it draws into, which moves that edge's anti-aliased
// pixels by up to one coverage step, so a band border across a slanted edge
// may change a few of them. Pages that fit one band are rendered whole.

#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavrix::detect {
namespace {

// Pages whose content no band border changes: text, images, rectangles
// at whole and fractional positions, a bordered annotation; and one taller
// than a band whose height no band height below divides.
std::vector<test::PageSpec> band_invariant_pages() {
    std::vector<test::PageSpec> pages;
    for (const char* content : {
             "BT /F1 12 Tf 0 g 10 100 Td (Black text) Tj ET",
             "BT /F1 30 Tf 1 0 0 rg 10 100 Td (Red text) Tj ET BT /F1 9 Tf 0 0 1 rg 12.3 40.7 Td (blue) Tj ET",
             "BT /F1 12 Tf 0 g 10 180 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /Photo Do Q",
             "q 180 0 0 140 10 10 cm /GrayPhoto Do Q q 0.5 0 0 0.5 0 0 cm /Clear gs 1 0 0 rg 0 0 90 90 re f Q",
             "0 1 1 0 k 20 20.4 60 40.3 re f /Spot cs 1 scn 120 120 30 30 re f",
         }) {
        pages.push_back(test::PageSpec{content});
    }
    test::PageSpec annotated;
    annotated.red_square_annotation = true;
    pages.push_back(annotated);
    test::PageSpec tall{"1 0 0 rg 0 0 200 500.2 re f 0 0 1 rg 50 600 100 100 re f"};
    tall.mediabox = fz_make_rect(0, 0, 200, 1000.3f);
    pages.push_back(tall);
    return pages;
}

void expect_same_count(const RenderedCount& banded, const RenderedCount& whole, const std::string& where) {
    EXPECT_EQ(banded.width, whole.width) << where;
    EXPECT_EQ(banded.height, whole.height) << where;
    EXPECT_EQ(banded.n, whole.n) << where;
    EXPECT_EQ(banded.scan.color_pixels, whole.scan.color_pixels) << where;
    ASSERT_EQ(banded.scan.first.size(), whole.scan.first.size()) << where;
    for (size_t i = 0; i < whole.scan.first.size(); ++i) {
        const PixelSample& b = banded.scan.first[i];
        const PixelSample& w = whole.scan.first[i];
        EXPECT_TRUE(b.x == w.x && b.y == w.y && b.r == w.r && b.g == w.g && b.b == w.b)
            << where << ", sample " << i << ": (" << b.x << "," << b.y << ") against (" << w.x << "," << w.y << ")";
    }
}

RenderedCount whole_rendering(const PageRun& run, int dpi) {
    const RenderedCount whole = count_rendered_pixels(run.drawing(), dpi);
    EXPECT_LT(size_t(whole.width) * whole.height * 3, kBandBytes) << "the fixture fits one band";
    return whole;
}

RenderedCount in_bands_of(const PageRun& run, int dpi, int width, int rows) {
    return count_rendered_pixels(run.drawing(), dpi, size_t(width) * 3 * rows);
}

TEST(BandedPixels, EveryBandHeightCountsWhatTheWholeRenderingHolds) {
    const pdf::Document doc = test::open_pdf(test::make_pdf(band_invariant_pages()));
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        const PageRun run(PageContent::of_page(page), {.display_list = true});
        for (int dpi : {36, 72, 150}) {
            const RenderedCount whole = whole_rendering(run, dpi);
            if (i != 0 && i != 3) {
                EXPECT_GT(whole.scan.color_pixels, 0) << "page " << i;
            }
            for (int rows : {7, 64, 333}) {
                expect_same_count(in_bands_of(run, dpi, whole.width, rows), whole,
                                  "page " + std::to_string(i) + " at " + std::to_string(dpi) + " dpi, " +
                                      std::to_string(rows) + " rows a band");
            }
        }
    }
}

TEST(BandedPixels, SlantedEdgesOnBandBordersMoveOnlyAFewAntialiasedPixels) {
    test::PageSpec tall{"1 0 0 rg 0 0 m 200 1000.3 l 0 1000.3 l f 0 0 1 RG 0.7 w 3 997 m 197 3 l S"};
    tall.mediabox = fz_make_rect(0, 0, 200, 1000.3f);
    const pdf::Document doc = test::open_pdf(test::make_pdf({tall}));
    const pdf::Page page = doc.load_page(0);
    const PageRun run(PageContent::of_page(page), {.display_list = true});
    for (int dpi : {36, 150}) {
        const RenderedCount whole = whole_rendering(run, dpi);
        for (int rows : {7, 64}) {
            const RenderedCount banded = in_bands_of(run, dpi, whole.width, rows);
            const long long borders = whole.height / rows;
            EXPECT_EQ(banded.width, whole.width);
            EXPECT_EQ(banded.height, whole.height);
            // Two slanted edges cross every border; each may move a pixel
            // or two there.
            EXPECT_LE(std::llabs(banded.scan.color_pixels - whole.scan.color_pixels), 4 * borders)
                << dpi << " dpi, " << rows << " rows: " << banded.scan.color_pixels << " against "
                << whole.scan.color_pixels;
            EXPECT_GT(banded.scan.color_pixels, whole.width * whole.height / 3);
        }
    }
}

TEST(BandedPixels, APageOfAMillionPointsStaysWithinItsBands) {
    // Whole, its rendering would take 150 MB at 36 dpi, three bands' worth;
    // its samples come from the band where the colour lies.
    test::PageSpec huge{"1 0 0 rg 500000 10 20 20 re f"};
    huge.mediabox = fz_make_rect(0, 0, 1000000, 200);
    const pdf::Document doc = test::open_pdf(test::make_pdf({huge}));
    const pdf::Page page = doc.load_page(0);
    const ColorCheckResult result = check_pixel_color(PageContent::of_page(page), 36, 0.1);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail.substr(0, result.detail.find("，占比")),
              "像素级未达到彩色阈值：color_pixels=100/50000000");
    EXPECT_NE(result.detail.find("sample=(250000,85)=#FF0000; (250001,85)=#FF0000; (250002,85)=#FF0000"),
              std::string::npos)
        << result.detail;
}

}  // namespace
}  // namespace tavrix::detect
