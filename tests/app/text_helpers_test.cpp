#include "app/precision_map.h"
#include "app/tavrix_tool.h"
#include "text/text_strip.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

std::string repeat(const std::string& unit, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += unit;
    return s;
}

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
    for (const char* other : {"低精度(快速)", " 标准", "高精度 ", "High accuracy", ""}) {
        EXPECT_EQ(precision_dpi(other), std::nullopt) << other;
    }
}

TEST(StripSpace, RemovesUnicodeWhiteSpaceOnlyAtTheEnds) {
    EXPECT_EQ(strip_space(" \t\r\n a b \u3000\u00A0\u2028"), "a b");
    EXPECT_EQ(strip_space("\u200Bx\u200B"), "\u200Bx\u200B");  // zero-width space is no white space
    EXPECT_EQ(strip_space("\u2000\u200A\u202F\u205F\u1680\u0085\x1C"), "");
    EXPECT_EQ(strip_space(""), "");
}

}  // namespace
}  // namespace tavrix
