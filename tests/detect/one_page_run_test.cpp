// The page decision interprets the page once for its three tests; every
// verdict, detail and log line must be what each test gives when it runs on
// the page alone, content outside clips included.

#include "detect/drawing_color_check.h"
#include "detect/page_content.h"
#include "detect/page_decision.h"
#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "detect/text_color_check.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>

namespace tavrix::detect {
namespace {

using test::LogRecorder;

// Everything one test run shows: verdict, detail or error, and log lines.
struct Outcome {
    bool hit = false;
    std::string detail;
    std::vector<std::string> lines;
    // Defaulted equality lets whole outcomes, and vectors of them, be compared in one EXPECT_EQ.
    bool operator==(const Outcome&) const = default;
};

template <class Test>
Outcome outcome_of(Test test) {
    LogRecorder log;
    Outcome o;
    // An exception becomes the detail, with hit left false. The log lines are kept either way, so
    // lines logged before a failure are compared too.
    try {
        const ColorCheckResult r = test(log.sink());
        o.hit = r.hit;
        o.detail = r.detail;
    } catch (const std::exception& e) {
        o.detail = std::string("error: ") + e.what();
    }
    o.lines = log.lines;
    return o;
}

// Each test on its own, or all of them over one run of the page.
template <class Source>
std::vector<Outcome> each_test(const Source& source) {
    // The order is text, drawing, pixels at 72 dpi and pixels at 36 dpi, and the test indices in
    // failure messages follow it. The pixel check takes no log, so its lines stay empty.
    return {
        outcome_of([&](const LogSink& log) { return check_text_color(source, log); }),
        outcome_of([&](const LogSink& log) { return check_drawing_color(source, log); }),
        outcome_of([&](const LogSink&) { return check_pixel_color(source, 72, 0.1); }),
        outcome_of([&](const LogSink&) { return check_pixel_color(source, 36, 0.1); }),
    };
}

// Each lambda runs its check on the page's own content, and decide_color combines them. The
// verdict is wrapped with an empty detail, so hit, reason and log lines are what is compared.
Outcome decision_on_page_itself(const pdf::Page& page, std::optional<std::string>& reason) {
    const PageContent content = PageContent::of_page(page);
    return outcome_of([&](const LogSink& log) {
        const PageTests tests{
            [&] { return check_text_color(content, log); },
            [&] { return check_drawing_color(content, log); },
            [&] { return check_pixel_color(content, 72, 0.1); },
        };
        return ColorCheckResult{decide_color(tests, 72, 0.1, 4, log, reason), ""};
    });
}

// Given the same arguments as decision_on_page_itself, detect_color must reach the same verdict,
// reason and log lines.
Outcome one_run_decision(const pdf::Page& page, std::optional<std::string>& reason) {
    return outcome_of([&](const LogSink& log) {
        return ColorCheckResult{detect_color(page, 72, 0.1, 4, log, reason), ""};
    });
}

std::vector<test::PageSpec> fixture_pages() {
    // The pages hold black, red, blank, grey and dark-red text, paints in several colour spaces,
    // photos and broken content streams whose errors must also match. Some put colour wholly
    // outside a clip.
    const char* contents[] = {
        "",
        "BT /F1 12 Tf 0 g 10 100 Td (Black text) Tj ET",
        "BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red text) Tj ET",
        "BT /F1 12 Tf 1 0 0 rg 10 100 Td (     ) Tj ET",
        "BT /F1 12 Tf 0.502 0.502 0.502 rg 10 100 Td (grey) Tj ET",
        "BT /F1 12 Tf 0.16 0.081 0.081 rg 10 100 Td (dark red) Tj ET",
        "BT /F1 12 Tf 3 Tr 1 0 0 rg 10 100 Td (invisible) Tj ET",
        "BT /F1 12 Tf 1 0 0 rg 190 100 Td (WXYZ) Tj ET BT /F1 12 Tf 1 0 0 rg 300 10 Td (off) Tj ET",
        "BT /F2 12 Tf 0 g 10 100 Td (Broken font) Tj ET",
        "BT /F1 12 Tf 0 g 10 150 Td (Black text) Tj ET 1 0 0 rg 20 20 60 40 re f",
        "1 0 0 RG 0 g 4 w 20 20 60 40 re B",
        "0 0 1 RG 1 0 0 rg 20 20 60 40 re B",
        "/Clear gs 1 0 0 rg 20 20 60 40 re f",
        "0 1 1 0 k 20 20 60 40 re f 0 0 0 1 K 10 10 m 100 10 l S",
        "/Spot cs 1 scn 20 20 60 40 re f",
        "/Duo cs 0 1 scn 20 20 60 40 re f",
        "0 g 1 0 0 rg 10 10 m 10 10 l f 0.5 G 0 w 5 5 m 195 5 l S",
        "q 10 10 180 180 re W n 1 0 0 rg 0 0 200 200 re f Q",
        "BT /F1 12 Tf 0 g 10 180 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /Photo Do Q",
        "q 180 0 0 140 10 10 cm /GrayPhoto Do Q",
        "q 1 0 0 1 0 0 cm 1 0 0 rg 20 20 60 40 re f BT /F1 12 Tf (unterminated Tj",
        "0 g 20 20 60 40 re f \x01\xff garbage ] >> } 1 0 0 RG 10 10 m 100 100 l S",
        // Colour entirely outside a clip: text, a fill, a stroke, and a
        // fill clipped by a form's bounding box.
        "q 0 0 10 10 re W n BT /F1 12 Tf 1 0 0 rg 100 100 Td (Clipped) Tj ET Q",
        "q 0 0 10 10 re W n 0 0 1 rg 100 100 50 50 re f Q",
        "q 0 0 10 10 re W n 0 1 0 RG 4 w 100 100 m 180 180 l S Q BT /F1 12 Tf 0 g 10 150 Td (Black) Tj ET",
        "q 0 0 0 0 re W n q 180 0 0 140 10 10 cm /Photo Do Q Q",
        "q 50 50 m 60 50 l 55 60 l h W n BT /F1 12 Tf 7 Tr 0 0 1 rg 10 10 Td (Text clip) Tj ET "
        "1 0 0 rg 120 120 40 40 re f Q",
    };
    // The annotated page and the zero-size page come after the content pages, as the last two
    // indices.
    std::vector<test::PageSpec> pages;
    for (const char* c : contents) pages.push_back(test::PageSpec{c});
    test::PageSpec annotated;
    annotated.red_square_annotation = true;
    pages.push_back(annotated);
    test::PageSpec zero;
    zero.mediabox = fz_make_rect(0, 0, 0, 0);
    zero.content = "0 g 10 10 50 50 re f";
    pages.push_back(zero);
    return pages;
}

// Every fixture page gets all four checks twice: once on its own content and once through one
// PageRun.
TEST(OnePageRun, EveryTestGivesWhatItGivesOnThePageAlone) {
    const std::vector<test::PageSpec> pages = fixture_pages();
    const pdf::Document doc = test::open_pdf(test::make_pdf(pages));
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        const std::vector<Outcome> direct = each_test(PageContent::of_page(page));
        // Text, paths and display list are all gathered, so each check reads from the shared run
        // instead of the page.
        const PageRun run(PageContent::of_page(page), {.text = true, .paths = true, .display_list = true});
        const std::vector<Outcome> shared = each_test(run);
        // Compared field by field, so a failure names which of hit, detail or lines differs.
        for (size_t t = 0; t < direct.size(); ++t) {
            EXPECT_EQ(shared[t].hit, direct[t].hit) << "page " << i << ", test " << t;
            EXPECT_EQ(shared[t].detail, direct[t].detail) << "page " << i << ", test " << t;
            EXPECT_EQ(shared[t].lines, direct[t].lines) << "page " << i << ", test " << t;
        }
    }
}

TEST(OnePageRun, APagePastTheDisplayListBudgetIsDrawnItselfToTheSameOutcome) {
    const std::vector<test::PageSpec> pages = fixture_pages();
    const pdf::Document doc = test::open_pdf(test::make_pdf(pages));
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        const PageContent content = PageContent::of_page(page);
        const PageRun listed(content, {.text = true, .paths = true, .display_list = true});
        // A budget of 1 puts the page past the display-list budget, so the run draws the page
        // itself, and all four outcomes must match the listed run.
        const PageRun drawn_itself(content, {.text = true, .paths = true, .display_list = true,
                                             .display_list_call_budget = 1});
        EXPECT_EQ(each_test(drawn_itself), each_test(listed)) << "page " << i;
    }
}

TEST(OnePageRun, DecisionLogsWhatTheTestsOnThePageAloneLog) {
    const std::vector<test::PageSpec> pages = fixture_pages();
    const pdf::Document doc = test::open_pdf(test::make_pdf(pages));
    std::vector<std::string> reasons;
    // Each page's shared decision and reason must equal the one built from separate tests; a page
    // without a reason records none.
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        std::optional<std::string> direct_reason, shared_reason;
        const Outcome direct = decision_on_page_itself(page, direct_reason);
        const Outcome shared = one_run_decision(page, shared_reason);
        EXPECT_EQ(shared, direct) << "page " << i;
        EXPECT_EQ(shared_reason, direct_reason) << "page " << i;
        reasons.push_back(shared_reason.value_or("none"));
    }
    // The fixtures reach every outcome.
    for (const char* reason : {"文本", "矢量", "像素", "黑白"})
        EXPECT_NE(std::find(reasons.begin(), reasons.end(), reason), reasons.end()) << reason;
}

TEST(OnePageRun, ColourOutsideEveryClipIsSeenByTheTextAndPathTests) {
    const struct {
        const char* content;
        const char* reason;
        const char* evidence;
    } cases[] = {
        {"q 0 0 10 10 re W n BT /F1 12 Tf 1 0 0 rg 100 100 Td (Clipped) Tj ET Q", "文本", "sample='Clipped'"},
        {"q 0 0 10 10 re W n 0 0 1 rg 100 100 50 50 re f Q", "矢量", "role=fill, color=#0000FF"},
        {"q 0 0 10 10 re W n 0 1 0 RG 4 w 100 100 m 180 180 l S Q", "矢量", "role=color, color=#00FF00"},
    };
    // The colour lies wholly outside the clip, so no pixel shows it; the text or path test must
    // still report colour and name the reason.
    for (const auto& c : cases) {
        LogRecorder log;
        std::optional<std::string> reason;
        const bool colour = test::on_fixture_page(
            c.content, [&](const pdf::Page& page) { return detect_color(page, 72, 0.1, 0, log.sink(), reason); });
        EXPECT_TRUE(colour) << c.content;
        EXPECT_EQ(reason, c.reason) << c.content;
        // The evidence is looked for in the second-to-last log line, which needs at least two
        // lines.
        ASSERT_GE(log.lines.size(), 2u);
        EXPECT_NE(log.lines[log.lines.size() - 2].find(c.evidence), std::string::npos) << log.lines[log.lines.size() - 2];
    }
}

}  // namespace
}  // namespace tavrix::detect
