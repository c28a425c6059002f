/*
 * These tests check small text helpers by their exact output: progress-text truncation measured in
 * code points, the exact-match lookup from precision labels to DPI, Unicode white-space stripping
 * at the ends of a string, and UTF-8 repair that turns each broken byte sequence into U+FFFD.
 * Every case is a fixed input paired with its expected result.
 */
#include "app/precision_map.h"
#include "app/tavrix_tool.h"
#include "text/text_strip.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// Builds n copies of unit; an n of zero or less gives an empty string.
std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

// The limit is 36 code points. Text of 36 or fewer is kept, and longer text becomes its first 35
// code points plus "…", which is 36 in total. "处理 " is 3 code points, so 40 x's become 3 + 32 x's
// + "…". Multibyte characters such as 页 count as one each.
TEST(ProgressText, TruncatesToCodePoints) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {repeat("a", 36), repeat("a", 36)},
        {repeat("a", 37), repeat("a", 35) + "…"},
        {repeat("页", 36), repeat("页", 36)},
        {repeat("页", 40), repeat("页", 35) + "…"},
        {"处理 " + repeat("x", 40), "处理 " + repeat("x", 32) + "…"},
    };
    for (const auto& c : cases) EXPECT_EQ(TavrixTool::_truncate_progress_text(c.in), c.out) << c.in;
}

TEST(PrecisionMap, LooksLabelsUpByExactText) {
    EXPECT_EQ(precision_dpi("低精度（快速）"), 36);
    EXPECT_EQ(precision_dpi("标准"), 72);
    EXPECT_EQ(precision_dpi("高精度"), 150);
    // Matching is exact: ASCII parentheses instead of full-width ones, a leading or trailing
    // space, an English label, and the empty string all give nullopt.
    for (const char* other : {"低精度(快速)", " 标准", "高精度 ", "High accuracy", ""}) {
        EXPECT_EQ(precision_dpi(other), std::nullopt) << other;
    }
}

TEST(StripSpace, RemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    EXPECT_EQ(strip_space(" \t\r\n a b \u3000\u00A0\u2028"), "a b");
    EXPECT_EQ(strip_space("\u200Bx\u200B"), "\u200Bx\u200B");  // zero-width space is no white space
    // Every one of these code points counts as white space, including U+0085 and the control byte
    // 0x1C, so the whole string strips to nothing.
    EXPECT_EQ(strip_space("\u2000\u200A\u202F\u205F\u1680\u0085\x1C"), "");
    EXPECT_EQ(strip_space(""), "");
}

TEST(ValidUtf8, KeepsWellFormedTextAndShowsEachBrokenSequenceAsOneReplacementCharacter) {
    const std::string r = "\uFFFD";
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"a.pdf \u62A5\u544A \U0001F600 \u00E9", "a.pdf \u62A5\u544A \U0001F600 \u00E9"},
        // 报告 in GBK: every byte is a stray lead or continuation byte here.
        {"\xB1\xA8\xB8\xE6.pdf", r + r + r + r + ".pdf"},
        // A sequence cut short counts once, however far it got.
        {"x\xE6\x8A.pdf", "x" + r + ".pdf"},
        {"\xF0\x9F\x98", r},
        {"\xF0\x9F\x98x", r + "x"},
        // Overlong forms, surrogates and values above U+10FFFF are no UTF-8.
        {"\xC0\xAF", r + r},
        {"\xE0\x80\xAF", r + r + r},
        {"\xED\xA0\x80", r + r + r},
        {"\xF4\x90\x80\x80", r + r + r + r},
        {"\xFF\xFE", r + r},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    // An embedded NUL byte is valid UTF-8 and is kept, so the input must be handled by its length,
    // not as a C string.
    for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tavrix
