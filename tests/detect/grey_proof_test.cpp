// A page proven to render grey skips the rendering; the pixel test must give
// exactly what the rendering gives, and the proof must refuse every page
// that renders any colour, even where each paint alone converts to grey.

#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <exception>
#include <map>

namespace tavrix::detect {
namespace {

// Folds hit, miss and exception into one string, so a proven run and a rendered run are compared
// even where the check fails.
std::string pixel_outcome(const PageRun& run, int dpi) {
    try {
        const ColorCheckResult r = check_pixel_color(run, dpi, 0.1);
        return (r.hit ? "hit: " : "miss: ") + r.detail;
    } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
    }
}

// The two runs differ only in grey_proof; both keep the display list.
PageRun run_of(const pdf::Page& page, bool grey_proof) {
    return PageRun(PageContent::of_page(page), {.display_list = true, .grey_proof = grey_proof});
}

TEST(GreyProof, ProvenPagesAreThoseThatRenderGreyAndTheOutcomeIsTheRenderedOne) {
    // at() throws for a fixture without an entry here, so every standard fixture needs one.
    const std::map<std::string, bool> proven = {
        {"black_text", true},           {"blank", true},
        {"grey_paints", true},          {"red_text", false},
        {"red_fill", false},            {"black_fill_red_stroke", false},
        {"cmyk_fill", false},           {"spot_fill", false},
        {"photo", false},               {"annotation", false},
        {"indexed_rgb_image", false},   {"rich_black_half_over_grey", false},
        {"rich_black_difference", false},  {"cyan_separation_in_cmyk_group", false},
    };
    for (const test::NamedFixture& fixture : test::standard_fixtures()) {
        const pdf::Document doc = test::open_pdf(fixture.bytes);
        const pdf::Page page = doc.load_page(0);
        const PageRun proof = run_of(page, true);
        const PageRun render = run_of(page, false);
        EXPECT_EQ(proof.proven_grey(), proven.at(fixture.name)) << fixture.name;
        // Without grey_proof the run must not claim a proof.
        EXPECT_FALSE(render.proven_grey()) << fixture.name;
        // Whatever the proof decides, the pixel outcome at each dpi must equal the rendered one.
        for (int dpi : {36, 72, 150})
            EXPECT_EQ(pixel_outcome(proof, dpi), pixel_outcome(render, dpi)) << fixture.name << " at " << dpi;
    }
}

// Besides the standard fixtures, these are degenerate boxes and paints that reach no pixel; the
// proof must still leave the pixel outcome unchanged.
TEST(GreyProof, EdgePagesKeepTheRenderedOutcome) {
    test::PageSpec zero{"0 g 10 10 50 50 re f"};
    zero.mediabox = fz_make_rect(0, 0, 0, 0);
    test::PageSpec flat{"0 g 10 10 50 50 re f"};
    flat.mediabox = fz_make_rect(0, 0, 200, 0.2f);
    // By index: 0 has an empty box, 1 is 0.2 points tall, 2 clips its red away, 3 uses invisible
    // text mode 3, 4 paints red under /Clear, 5 uses palette entry 0, 6 mixes CMYK paints, and 7
    // and 8 show /T3 glyphs.
    const std::vector<test::PageSpec> pages = {
        zero,
        flat,
        {"q 0 0 10 10 re W n 1 0 0 rg 50 50 100 100 re f Q"},
        {"BT /F1 12 Tf 3 Tr 1 0 0 rg 10 100 Td (invisible red) Tj ET"},
        {"/Clear gs 1 0 0 rg 20 20 60 40 re f"},
        {"/Pal cs 0 sc 20 20 60 40 re f"},
        {"0 0 0 1 k 20 20 60 40 re f 0.2 0.2 0.2 0 k 30 30 10 10 re f"},
        {"BT /T3 12 Tf 0 g 10 100 Td (aaaa) Tj ET"},
        {"BT /T3 12 Tf 0 g 10 100 Td (bbbb) Tj ET"},
    };
    const pdf::Document doc = test::open_pdf(test::make_pdf(pages));
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        const PageRun proof = run_of(page, true);
        const PageRun render = run_of(page, false);
        for (int dpi : {36, 72})
            EXPECT_EQ(pixel_outcome(proof, dpi), pixel_outcome(render, dpi)) << "page " << i << " at " << dpi;
        // Pages 7 and 8 differ only in the glyph codes shown with /T3, and only page 8 must render
        // colour.
        if (i == 7) {
            EXPECT_TRUE(proof.proven_grey()) << "black mask glyphs of a Type 3 font";
        }
        if (i == 8) {
            EXPECT_FALSE(proof.proven_grey()) << "a coloured Type 3 glyph";
            EXPECT_EQ(pixel_outcome(proof, 72).substr(0, 4), "hit:");
        }
    }
}

}  // namespace
}  // namespace tavrix::detect
