/*
 * Tests the text colour check. It walks text blocks, lines and spans in order and reports the
 * first visible span whose colour counts as chromatic. On a hit the detail is logged once with the
 * "检测到彩色文字：" prefix; a miss returns block and span counts and logs nothing. check_content extracts
 * real pages from generated PDFs through PageContent. find_colored_text is given hand-built
 * TextBlock listings to cover non-text blocks, empty lines and missing fonts. The tests also cover
 * sample trimming and cutting, subset-prefix removal from font names, and how a failure inside the
 * check becomes a miss.
 */
#include "detect/page_content.h"
#include "detect/text_color_check.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavrix::detect {
namespace {

using test::LogRecorder;

ColorCheckResult check_content(const std::string& content, LogRecorder& log) {
    // Builds a fixture PDF from the content stream and hands its page to the callback, so the
    // check runs while the document is open.
    return test::on_fixture_page(content, [&](const pdf::Page& page) { return check_text_color(PageContent::of_page(page), log.sink()); });
}

TEST(TextColorCheck, RedTextHitsWithFullEvidence) {
    LogRecorder log;
    const ColorCheckResult result = check_content("BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red text) Tj ET", log);
    const std::string detail =
        "block=0, line=0, span=0, text_len=8, sample='Red text', color=#FF0000, size=12.0, font='Helvetica', "
        "bbox=(10.0, 87.0999984741211, 54.6879997253418, 103.58799743652344)";
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(result.detail, detail);
    EXPECT_EQ(log.lines, std::vector<std::string>{"检测到彩色文字：" + detail});
}

TEST(TextColorCheck, ColourlessTextMissesWithoutLogging) {
    const struct {
        const char* name;
        const char* rg;
    } cases[] = {
        {"black", "0 0 0"},
        {"white", "1 1 1"},
        {"grey 128", "0.502 0.502 0.502"},
        {"pale 220,200,200", "0.8628 0.7844 0.7844"},
    };
    // Black, white, mid grey and a pale pink (about 220,200,200) all miss. Each one still counts
    // as one visible, inspected span.
    for (const auto& c : cases) {
        LogRecorder log;
        const ColorCheckResult result =
            check_content(std::string("BT /F1 12 Tf ") + c.rg + " rg 10 100 Td (Some text) Tj ET", log);
        EXPECT_FALSE(result.hit) << c.name;
        EXPECT_EQ(result.detail,
                  "未命中文本彩色特征：blocks=1, spans=1, visible_spans=1, empty_spans=0, inspected_spans=1")
            << c.name;
        EXPECT_TRUE(log.lines.empty()) << c.name;
    }
}

// 0.16 × 255 = 40.8 shows as 0x28 = 40, so the hex drops the fraction. The bytes 40,20,20 are
// listed as not coloured in DecidesSinglePixels, yet this text hits, so the text verdict does not
// follow is_colored_pixel on the printed bytes.
TEST(TextColorCheck, DarkRedTextHits) {
    LogRecorder log;
    const ColorCheckResult result =
        check_content("BT /F1 12 Tf 0.16 0.081 0.081 rg 10 100 Td (Dark) Tj ET", log);
    EXPECT_TRUE(result.hit);
    EXPECT_NE(result.detail.find("color=#281414"), std::string::npos) << result.detail;
}

TEST(TextColorCheck, PageWithoutTextMissesWithZeroCounts) {
    LogRecorder log;
    // A filled rectangle is not text, so even the block count is zero.
    const ColorCheckResult result = check_content("1 0 0 rg 20 20 60 40 re f", log);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "未命中文本彩色特征：blocks=0, spans=0, visible_spans=0, empty_spans=0, inspected_spans=0");
}

TEST(TextColorCheck, RedSpacesAreEmptyButLaterRedTextHits) {
    LogRecorder log;
    // A span of only spaces is counted and inspected but marked empty rather than visible, so its
    // red colour is not a hit.
    const ColorCheckResult spaces_only = check_content("BT /F1 12 Tf 1 0 0 rg 10 100 Td (     ) Tj ET", log);
    EXPECT_FALSE(spaces_only.hit);
    EXPECT_EQ(spaces_only.detail,
              "未命中文本彩色特征：blocks=1, spans=1, visible_spans=0, empty_spans=1, inspected_spans=1");

    // Each BT…ET here becomes its own block, so the red word is reported from block 1 after the
    // empty block 0.
    const ColorCheckResult with_text = check_content(
        "BT /F1 12 Tf 1 0 0 rg 10 150 Td (     ) Tj ET BT /F1 12 Tf 1 0 0 rg 10 50 Td (Red) Tj ET", log);
    EXPECT_TRUE(with_text.hit);
    EXPECT_EQ(with_text.detail.rfind("block=1, line=0, span=0, text_len=3, sample='Red'", 0), 0u) << with_text.detail;
}

TEST(TextColorCheck, SpansSplitWhereColourOrSizeChangesWithinALine) {
    LogRecorder log;
    const ColorCheckResult result =
        check_content("BT /F1 12 Tf 0 g 10 100 Td (Black ) Tj 14 TL /F1 14 Tf (Big ) Tj 0 0 1 rg (blue) Tj ET", log);
    EXPECT_TRUE(result.hit);
    EXPECT_EQ(result.detail.rfind("block=0, line=0, span=2, text_len=4, sample='blue', color=#0000FF, size=14.0", 0), 0u)
        << result.detail;
}

// The string holds 24 letters between two pairs of spaces. text_len=24 counts the trimmed text,
// and the sample keeps its first 20 characters.
TEST(TextColorCheck, TrimsAndCutsTheSample) {
    LogRecorder log;
    const ColorCheckResult result =
        check_content("BT /F1 12 Tf 1 0 0 rg 10 100 Td (  abcdefghijklmnopqrstuvwx  ) Tj ET", log);
    EXPECT_TRUE(result.hit);
    EXPECT_NE(result.detail.find("text_len=24, sample='abcdefghijklmnopqrst', color="), std::string::npos)
        << result.detail;
}

TEST(TextColorCheck, QuoteInSampleIsNotEscaped) {
    LogRecorder log;
    const ColorCheckResult result = check_content("BT /F1 12 Tf 1 0 0 rg 10 100 Td (it's red) Tj ET", log);
    EXPECT_NE(result.detail.find("sample='it's red', color="), std::string::npos) << result.detail;
}

// Blocks are walked in content order, and the walk stops at blue in block 1, so red is never
// reached and only one line is logged.
TEST(TextColorCheck, FirstChromaticSpanInWalkingOrderIsReported) {
    LogRecorder log;
    const ColorCheckResult result = check_content(
        "BT /F1 12 Tf 0 g 10 180 Td (black) Tj ET BT /F1 12 Tf 0 0 1 rg 10 120 Td (blue) Tj ET "
        "BT /F1 12 Tf 1 0 0 rg 10 60 Td (red) Tj ET",
        log);
    EXPECT_EQ(result.detail.rfind("block=1, line=0, span=0, text_len=4, sample='blue', color=#0000FF", 0), 0u)
        << result.detail;
    EXPECT_EQ(log.lines.size(), 1u);
}

// Text starting at x 300 lies wholly past the 200-point page edge and forms no block. Text at 190
// keeps only the character that begins on the page.
TEST(TextColorCheck, CharactersOffThePageBelongToNoSpan) {
    LogRecorder log;
    const ColorCheckResult off_page = check_content("BT /F1 12 Tf 1 0 0 rg 300 100 Td (Red) Tj ET", log);
    EXPECT_EQ(off_page.detail,
              "未命中文本彩色特征：blocks=0, spans=0, visible_spans=0, empty_spans=0, inspected_spans=0");

    // "W" starts at 190 and reaches past the edge at 200; "XYZ" lie beyond it.
    const ColorCheckResult across = check_content("BT /F1 12 Tf 1 0 0 rg 190 100 Td (WXYZ) Tj ET", log);
    EXPECT_EQ(across.detail.rfind("block=0, line=0, span=0, text_len=1, sample='W'", 0), 0u) << across.detail;
}

TEST(TextColorCheck, SubsetPrefixIsDroppedFromFontNames) {
    LogRecorder log;
    // F2 uses a font that fails to load, yet its text is still read and the name appears as
    // 'Broken'.
    const ColorCheckResult result = check_content("BT /F2 12 Tf 1 0 0 rg 10 100 Td (Broken font) Tj ET", log);
    EXPECT_TRUE(result.hit) << "a font that fails to load falls back and its text is still read";
    EXPECT_NE(result.detail.find("font='Broken'"), std::string::npos) << result.detail;

    // A prefix is removed only when the name's seventh character, counted in code points, is '+'.
    // "ÄBCDEF" is seven bytes but six characters, so it is stripped. "AB+CDEF+" has 'F' in seventh
    // place and is kept. "ABCDEF+" leaves an empty name.
    const struct {
        const char* name;
        const char* stripped;
    } cases[] = {
        {"ABCDEF+Helvetica", "Helvetica"}, {"ABCDE+Helvetica", "ABCDE+Helvetica"},
        {"ABCDEFG+Helvetica", "ABCDEFG+Helvetica"}, {"AB+CDEF+Helvetica", "AB+CDEF+Helvetica"},
        {"\xC3\x84" "BCDEF+Times", "Times"},       {"Helvetica", "Helvetica"},
        {"ABCDEF+", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(strip_subset_prefix(c.name), c.stripped) << c.name;
}

// The sink throws on the first line, the hit log. The check catches this and returns a miss whose
// detail is the failure message. It then logs that message once through the same sink, which
// accepts the second line.
TEST(TextColorCheck, FailureIsAMissWithItsTextLoggedOnce) {
    std::vector<std::string> lines;
    const LogSink failing_on_hit = [&](const std::string& line) {
        lines.push_back(line);
        if (lines.size() == 1) throw std::runtime_error("log is full");
    };
    const pdf::Document doc = test::open_pdf(test::make_pdf("BT /F1 12 Tf 1 0 0 rg 10 100 Td (Red) Tj ET"));
    const pdf::Page page = doc.load_page(0);
    const ColorCheckResult result = check_text_color(PageContent::of_page(page), failing_on_hit);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "文本颜色检测失败：log is full");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "文本颜色检测失败：log is full");
}

// Listings MuPDF 1.21 does not produce (its text pages hold no image blocks
// here, and every character has a font) still walk as a listing should.
TextSpan span(int color, const std::string& text) {
    TextSpan s;
    s.color = color;
    s.text = text;
    // 10.98f is a float, so the detail prints it widened to double as 10.979999542236328.
    s.size = 10.98f;
    s.font = "Helvetica";
    s.bbox = Box{1, 2, 3, 4.5};
    return s;
}

TEST(TextSpanWalk, NonTextBlocksAreSkippedButCounted) {
    LogRecorder log;
    const std::vector<TextBlock> blocks = {
        TextBlock{kTextBlock, {TextLine{{span(0x000000, "black"), span(0xFF0000, " \u3000 ")}}}},
        TextBlock{1, {}},
        TextBlock{kTextBlock, {TextLine{}, TextLine{{span(0x808080, "grey"), span(0x00FF00, "\u200Bgreen\n")}}}},
    };
    const ColorCheckResult hit = find_colored_text(blocks, log.sink());
    EXPECT_EQ(hit.detail,
              "block=2, line=1, span=1, text_len=6, sample='\u200Bgreen', color=#00FF00, size=10.979999542236328, "
              "font='Helvetica', bbox=(1.0, 2.0, 3.0, 4.5)");

    std::vector<TextBlock> colourless = blocks;
    // Removing the green span leaves black, the empty span and grey, giving spans=3 with 2 visible
    // and 1 empty.
    colourless[2].lines[1].spans.pop_back();
    const ColorCheckResult miss = find_colored_text(colourless, log.sink());
    EXPECT_EQ(miss.detail, "未命中文本彩色特征：blocks=3, spans=3, visible_spans=2, empty_spans=1, inspected_spans=3");
}

TEST(TextSpanWalk, MissingFontIsShownAsNotAvailable) {
    LogRecorder log;
    TextSpan s = span(0xFF0000, "x");
    // A span with no font prints font='N/A'.
    s.font.reset();
    const ColorCheckResult hit = find_colored_text({TextBlock{kTextBlock, {TextLine{{s}}}}}, log.sink());
    EXPECT_NE(hit.detail.find("font='N/A', bbox="), std::string::npos) << hit.detail;
}

}  // namespace
}  // namespace tavrix::detect
