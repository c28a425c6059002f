/*
 * Checks the text forms of numbers. number_text writes a double with the fewest digits that read
 * back to it. It adds .0 to whole values and uses exponent form below 1e-4 and from 1e16, with at
 * least two exponent digits. hex_component writes uppercase hex with a minus before the magnitude.
 */
#include "detect/hex_text.h"
#include "detect/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace tavrix::detect {
namespace {

TEST(NumberText, WritesShortestRoundTripDigitsInFixedOrExponentForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {11.0, "11.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {0.5, "0.5"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {0.000012345, "1.2345e-05"},
        {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"},
        {123456789012345.0, "123456789012345.0"},
        {9999999999999998.0, "9999999999999998.0"},
        {1e16, "1e+16"},
        {-1e16, "-1e+16"},
        {1.2345e20, "1.2345e+20"},
        {1e100, "1e+100"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
    };
    for (const auto& c : cases) EXPECT_EQ(number_text(c.value), c.text) << c.text;
}

// Floats widen to double, so 10.98f shows the digits of the nearest float, not 10.98.
TEST(NumberText, SinglePrecisionValuesShowEveryDigitOfTheirDouble) {
    EXPECT_EQ(number_text(10.98f), "10.979999542236328");
    EXPECT_EQ(number_text(0.8f), "0.800000011920929");
    EXPECT_EQ(number_text(87.1f), "87.0999984741211");
    EXPECT_EQ(number_text(12.0f), "12.0");
}

TEST(HexText, WritesComponentsAsTwoDigitsOrMoreWithSignedMagnitude) {
    const struct {
        long long value;
        const char* text;
    } cases[] = {
        {0, "00"},     {5, "05"},   {255, "FF"},  {171, "AB"},  {256, "100"},
        {306, "132"},  {-25, "-19"}, {-1, "-1"},  {-255, "-FF"},
        {LLONG_MIN, "-8000000000000000"},
    };
    // LLONG_MIN must print its magnitude 2^63 as 8000000000000000, a value no positive long long
    // holds.
    for (const auto& c : cases) EXPECT_EQ(hex_component(c.value), c.text) << c.text;
    EXPECT_EQ(hex_rgb(255, 0, 0), "FF0000");
    // Components are joined as they are, so 306, -25 and 1 read 132-1901.
    EXPECT_EQ(hex_rgb(306, -25, 1), "132-1901");
}

}  // namespace
}  // namespace tavrix::detect
