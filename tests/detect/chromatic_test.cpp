/*
 * Pins down is_chromatic_color from three sides. A table holds colours on either side of each
 * boundary. A reference built from real-number brightness, range and saturation must agree with it
 * over a grid that reaches outside 0..255. Extreme 64-bit components would overflow a naive sum or
 * difference. TavrixTool::_is_chromatic_color is then checked on three of the same boundaries.
 */
#include "app/tavrix_tool.h"
#include "detect/chromatic.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrix::detect {
namespace {

// Pairs straddle each boundary: 39,10,10 averages 19.67 and fails while 40,10,10 averages exactly
// 20; 100,90,83 has range 17 against the needed 18; 200,180,180 gives 20/200 = 0.1 but 201,181,181
// gives 0.0995.
TEST(ChromaticColor, DecidesTheTableOfBoundaries) {
    const struct {
        long long r, g, b;
        bool chromatic;
    } cases[] = {
        {0, 0, 0, false},       {39, 10, 10, false},    {40, 10, 10, true},     {40, 20, 20, true},
        {128, 128, 128, false}, {100, 90, 83, false},   {100, 90, 82, true},    {220, 200, 200, false},
        {200, 180, 180, true},  {201, 181, 181, false}, {255, 230, 230, false}, {255, 229, 229, true},
        {250, 250, 235, false}, {0, 0, 255, true},      {255, 255, 255, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_chromatic_color(c.r, c.g, c.b), c.chromatic) << c.r << "," << c.g << "," << c.b;
}

// The rule as defined over real numbers: brightness, range and relative
// saturation, each compared strictly.
bool by_real_quantities(long long r, long long g, long long b) {
    const long long max = std::max({r, g, b}), min = std::min({r, g, b});
    const double brightness = static_cast<double>(r + g + b) / 3;
    if (brightness < 20) return false;
    if (max - min < 18) return false;
    // Reached only with a mean brightness of at least 20, so max is at least 20 and the division
    // is never by zero or by a negative.
    return static_cast<double>(max - min) / static_cast<double>(max) >= 0.1;
}

TEST(ChromaticColor, EqualsTheRealNumberRuleAlsoOutsideTheByteRange) {
    for (long long r = -40; r <= 320; r += 3)
        for (long long g = -40; g <= 320; g += 7)
            for (long long b = -40; b <= 320; b += 11)
                ASSERT_EQ(is_chromatic_color(r, g, b), by_real_quantities(r, g, b)) << r << "," << g << "," << b;
}

TEST(ChromaticColor, HugeComponentsDoNotOverflow) {
    const long long big = 0x7fffffffffffffffLL;
    EXPECT_FALSE(is_chromatic_color(big, big, big));
    EXPECT_TRUE(is_chromatic_color(big, 0, 0));
    EXPECT_FALSE(is_chromatic_color(-big - 1, -big - 1, 0));
    EXPECT_TRUE(is_chromatic_color(big, -big - 1, big)) << "range beyond 64 bits";
}

TEST(ChromaticColor, ApplicationMethodIsTheEngineRule) {
    EXPECT_TRUE(TavrixTool::_is_chromatic_color(40, 10, 10));
    EXPECT_FALSE(TavrixTool::_is_chromatic_color(39, 10, 10));
    EXPECT_FALSE(TavrixTool::_is_chromatic_color(201, 181, 181));
}

}  // namespace
}  // namespace tavrix::detect
