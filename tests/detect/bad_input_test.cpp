/*
 * Feeds damaged, locked, oddly sized and malformed PDFs to colour detection and checks that each
 * is refused or judged sensibly. judge_every_page opens each page, runs detect_color at 72 dpi
 * with a 0.1 threshold, and keeps the reason it fills in plus the log lines. Tests compare those
 * reasons, and pick single log lines by index. Other tests call check_pixel_color directly, with
 * grey proof off, to force rendering. One helper captures standard error to prove that image
 * decoding prints nothing.
 */
#include "pdf/memory.h"
#include "pdf/pdf_error.h"
#include "detect/page_content.h"
#include "detect/page_decision.h"
#include "detect/page_run.h"
#include "detect/pixel_color_check.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace tavrix::detect {
namespace {

using test::LogRecorder;

// What detect_color left for one page: the colour flag, the reason passed back through its
// out-parameter (empty if it set none), and every log line it wrote.
struct PageVerdict {
    bool colour = false;
    std::optional<std::string> reason;
    std::vector<std::string> lines;
};

// Each page gets its own LogRecorder, so an index such as lines[3] points into that page's log
// alone.
std::vector<PageVerdict> judge_every_page(const pdf::Document& doc) {
    std::vector<PageVerdict> verdicts;
    for (int i = 0; i < doc.page_count(); ++i) {
        const pdf::Page page = doc.load_page(i);
        PageVerdict v;
        LogRecorder log;
        v.colour = detect_color(page, 72, 0.1, i, log.sink(), v.reason);
        v.lines = log.lines;
        verdicts.push_back(std::move(v));
    }
    return verdicts;
}

// Page 0 draws red text and page 1 a red filled rectangle, so a correct reading finds colour on
// both; the options let tests encrypt the same pages.
std::vector<unsigned char> two_coloured_pages(const test::PdfOptions& options = {}) {
    return test::make_pdf({{"BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red) Tj ET"}, {"1 0 0 rg 10 10 50 50 re f"}}, options);
}

TEST(BadInput, UnreadableBytesFailToOpen) {
    const std::vector<unsigned char> good = two_coloured_pages();
    const std::string garbage = "this is not a pdf at all";
    // An empty buffer, plain text, and only the first 100 bytes of a valid file; the size is
    // streamed so a failure shows which input opened.
    const std::vector<std::vector<unsigned char>> inputs = {
        {},
        {garbage.begin(), garbage.end()},
        {good.begin(), good.begin() + 100},
    };
    for (const auto& bytes : inputs)
        EXPECT_THROW(pdf::Document::open_memory(bytes.data(), bytes.size()), PdfError) << bytes.size();
}

TEST(BadInput, TruncatedFileIsRepairedAndEveryPageJudged) {
    const std::vector<unsigned char> good = two_coloured_pages();
    // The cut keeps enough for MuPDF to repair the file and find both pages, but not their
    // content, so both come out black-and-white.
    const std::vector<unsigned char> half(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    const pdf::Document doc = test::open_pdf(half);
    const std::vector<PageVerdict> verdicts = judge_every_page(doc);
    ASSERT_EQ(verdicts.size(), 2u);
    for (const PageVerdict& v : verdicts) EXPECT_EQ(v.reason, "黑白") << "the pages' content lay in the lost half";
}

TEST(BadInput, DocumentNeedingAUserPasswordFailsToOpenFromMemoryAndFile) {
    const std::vector<unsigned char> bytes = two_coloured_pages({.user_password = "secret", .owner_password = ""});
    const testing::TempDir dir;
    const std::string file = (dir / "locked.pdf").string();
    test::write_file(file, bytes);
    // The same locked bytes go through both open paths, which must fail with the same message.
    const std::function<void()> opens[] = {
        [&] { test::open_pdf(bytes); },
        [&] { pdf::Document::open(file); },
    };
    for (const auto& open : opens) {
        try {
            open();
            ADD_FAILURE() << "a document that needs a password opened";
        } catch (const PdfError& e) {
            EXPECT_STREQ(e.what(), "PDF 需要密码");
        }
    }
}

TEST(BadInput, OwnerPasswordAloneOpensAndIsJudgedAsUsual) {
    // An empty user password lets the file open without one, and the pages are judged as if
    // unencrypted: red text and red vector shapes.
    const pdf::Document doc = test::open_pdf(two_coloured_pages({.user_password = "", .owner_password = "only-the-owner"}));
    const std::vector<PageVerdict> verdicts = judge_every_page(doc);
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(verdicts[0].reason, "文本");
    EXPECT_EQ(verdicts[1].reason, "矢量");
}

// Captures what the process writes to standard error while f runs.
template <class F>
std::string standard_error_of(F&& f) {
    const testing::TempDir dir;
    const std::string file = (dir / "stderr.txt").string();
    // Flushing first sends output buffered before the capture to the real standard error, not into
    // the file.
    std::fflush(stderr);
    // The saved descriptor is what puts standard error back after f runs.
    const int saved = dup(2);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    close(fd);
    f();
    // Output f left buffered must reach the file before descriptor 2 is restored, or it would
    // appear on the terminal instead.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    return testing::read_file(file);
}

TEST(BadInput, ImageLibraryWarningsStayOffStandardError) {
    const pdf::Document doc = test::open_pdf(test::make_pdf("q 100 0 0 100 10 10 cm /CorruptJpeg Do Q"));
    std::vector<PageVerdict> verdicts;
    std::optional<ColorCheckResult> rendered;
    const std::string err = standard_error_of([&] {
        verdicts = judge_every_page(doc);
        // A page of grey images is judged without decoding them; rendered,
        // the image is decoded.
        const pdf::Page page = doc.load_page(0);
        // With grey proof off, the page is rendered and the image decoded, which is the step that
        // could print a library warning.
        rendered = check_pixel_color(PageRun(PageContent::of_page(page), {.display_list = true, .grey_proof = false}),
                                     72, 0.1);
    });
    EXPECT_EQ(err, "");
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0].reason, "黑白");
    ASSERT_TRUE(rendered);
    // The stray bytes must not stop the grey image from being read; if it were decoded as colour,
    // hit would be true.
    EXPECT_FALSE(rendered->hit) << "the grey image is read despite the stray bytes: " << rendered->detail;
}

TEST(BadInput, ZeroSizePageIsJudgedAtTheDefaultSize) {
    test::PageSpec zero{"0 g 10 10 50 50 re f"};
    zero.mediabox = fz_make_rect(0, 0, 0, 0);
    const pdf::Document doc = test::open_pdf(test::make_pdf({zero}));
    const std::vector<PageVerdict> verdicts = judge_every_page(doc);
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_NE(verdicts[0].lines[3].find("color_pixels=0/484704，"), std::string::npos) << verdicts[0].lines[3];
}

// Page 0 draws a red rectangle before an unterminated string. Page 1 has garbage between a grey
// fill and a red stroke. Page 2 uses a font that its resources lack.
TEST(BadInput, BrokenContentStreamsKeepWhatCanBeRead) {
    const pdf::Document doc = test::open_pdf(test::make_pdf({
        {"q 1 0 0 rg 20 20 60 40 re f BT /F1 12 Tf (unterminated Tj"},
        {"0 g 20 20 60 40 re f \x01\xff garbage ] >> } 1 0 0 RG 10 10 m 100 100 l S"},
        {"BT /F9 12 Tf 1 0 0 rg (missing font) Tj ET"},
    }));
    const std::vector<PageVerdict> verdicts = judge_every_page(doc);
    ASSERT_EQ(verdicts.size(), 3u);
    EXPECT_EQ(verdicts[0].reason, "矢量");
    EXPECT_EQ(verdicts[1].reason, "矢量");
    EXPECT_NE(verdicts[1].lines[2].find("path=1, role=color"), std::string::npos) << verdicts[1].lines[2];
    EXPECT_EQ(verdicts[2].reason, "文本");
    // Text in the missing font still counts, with an empty font name, its red colour and its
    // 12-point size.
    EXPECT_NE(verdicts[2].lines[1].find("sample='missing font', color=#FF0000, size=12.0, font=''"), std::string::npos)
        << verdicts[2].lines[1];
}

TEST(BadInput, A0PageRendersAt150Dpi) {
    test::PageSpec a0{"BT /F1 48 Tf 0 g 100 3000 Td (A0) Tj ET"};
    a0.mediabox = fz_make_rect(0, 0, 2384, 3370);
    const pdf::Document doc = test::open_pdf(test::make_pdf({a0}));
    const pdf::Page page = doc.load_page(0);
    // Black text alone would be proven grey and not rendered at all.
    const ColorCheckResult result =
        check_pixel_color(PageRun(PageContent::of_page(page), {.display_list = true, .grey_proof = false}), 150, 0.1);
    EXPECT_FALSE(result.hit);
    // 2384 by 3370 points at 150 dpi is about 4966.7 by 7020.8 pixels, counted as 4967 by 7021 =
    // 34873307 pixels; none is coloured, so the share is 0.00%.
    EXPECT_EQ(result.detail, "像素级未达到彩色阈值：color_pixels=0/34873307，占比0.00% <= 阈值0.10%，sample=N/A");
}

TEST(BadInput, ReleasingCachedMemoryLeavesOpenDocumentsUsable) {
    const pdf::Document doc = test::open_pdf(test::make_pdf({
        {"q 180 0 0 140 10 10 cm /Photo Do Q"},
        {"BT /F1 12 Tf 0 g 10 100 Td (Black text) Tj ET q 180 0 0 140 10 10 cm /GrayPhoto Do Q"},
    }));
    // Judged once before the release and once after, so any cached state the release drops has to
    // be rebuilt from the open document.
    const std::vector<PageVerdict> before = judge_every_page(doc);
    pdf::release_cached_memory();
    const std::vector<PageVerdict> after = judge_every_page(doc);
    ASSERT_EQ(after.size(), 2u);
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].reason, before[i].reason) << i;
        EXPECT_EQ(after[i].lines, before[i].lines) << i;
    }
    // Page 0's verdict comes from rendering its photo, so the comparison covers an image read
    // again after the release.
    EXPECT_EQ(after[0].reason, "像素");
}

}  // namespace
}  // namespace tavrix::detect
