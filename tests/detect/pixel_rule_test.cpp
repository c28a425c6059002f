/*
 * Tests the pixel colour rule, the scanner that applies it across an image, and the verdict built
 * on the scan. is_colored_pixel decides from a pixel's largest and smallest byte only. The tests
 * check this against a float HSV computation for all 65536 pairs. scan_pixels counts coloured
 * pixels over rows with a given stride and component count, and keeps the first three in row-major
 * order. judge_pixels compares the coloured share with a percentage threshold, writes the hit or
 * miss detail, treats fewer than three components as a miss, and throws on an empty image.
 */
#include "detect/pixel_color_check.h"
#include "detect/pixel_rule.h"
#include "detect/pixel_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace tavrix::detect {
namespace {

// The rule as the thresholds define it, in 32-bit floats over byte / 255.
bool by_float_quantities(unsigned char rb, unsigned char gb, unsigned char bb) {
    // Reference form: bytes scaled to 0..1 as 32-bit floats. It computes saturation s = delta/max,
    // value = max and chroma delta = max − min. A pixel is coloured only when all three reach
    // their thresholds.
    const float r = static_cast<float>(rb) / 255.0f;
    const float g = static_cast<float>(gb) / 255.0f;
    const float b = static_cast<float>(bb) / 255.0f;
    const float maxc = std::max({r, g, b});
    const float minc = std::min({r, g, b});
    const float delta = maxc - minc;
    // Black has max 0, so saturation is taken as 0 instead of dividing by zero, and black is never
    // coloured.
    const float s = maxc > 0 ? delta / maxc : 0.0f;
    return s >= static_cast<float>(kSaturationThreshold) && maxc >= static_cast<float>(kBrightnessThreshold) &&
           delta >= static_cast<float>(kChromaThreshold);
}

// Since only max and min matter, every pixel reduces to a pair (a, b). Checking all 256×256 pairs
// shows the byte form matches the float form at every boundary.
TEST(PixelRule, ByteFormEqualsFloatComputationForEveryPair) {
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const auto A = static_cast<unsigned char>(a), B = static_cast<unsigned char>(b);
            const bool expected = by_float_quantities(A, B, B);
            ASSERT_EQ(is_colored_pixel(std::max(a, b), std::min(a, b)), expected) << a << "," << b;
            // The middle component plays no part.
            const auto mid = static_cast<unsigned char>((a + b) / 2);
            ASSERT_EQ(by_float_quantities(A, mid, B), expected) << a << "," << b;
        }
    }
}

// Neighbouring rows of cases sit one byte either side of a boundary, for example 21,0,0 against
// 20,0,0. In 40,20,20 the saturation is 0.5 but delta is only 20/255 ≈ 0.078, so a dark strong
// tint can still fail the chroma test.
TEST(PixelRule, DecidesSinglePixels) {
    const struct {
        int r, g, b;
        bool colored;
    } cases[] = {
        {255, 0, 0, true},      {21, 0, 0, true},       {20, 0, 0, false},      {200, 180, 180, false},
        {255, 224, 224, true},  {255, 225, 225, false}, {175, 153, 153, true},  {175, 154, 154, false},
        {200, 176, 176, false}, {225, 198, 198, false}, {250, 220, 220, false}, {0, 0, 0, false},
        {255, 255, 255, false}, {128, 128, 128, false}, {40, 20, 20, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(is_colored_pixel(std::max({c.r, c.g, c.b}), std::min({c.r, c.g, c.b})), c.colored)
            << c.r << "," << c.g << "," << c.b;
}

// A white RGB image whose pixels can be set one by one.
struct Image {
    // Pixels are packed row by row with n components each, so a row takes width*n bytes with no
    // padding. Every sample starts at 255, giving white.
    int width, height, n;
    std::vector<unsigned char> samples;
    Image(int w, int h, int components = 3)
        : width(w), height(h), n(components), samples(static_cast<size_t>(w) * h * components, 255) {}
    void set(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        // Offset (y*width + x)*n, computed in size_t. For example, (5,0) in an 8-wide, 4-component
        // image starts at byte 20.
        unsigned char* p = &samples[(static_cast<size_t>(y) * width + x) * n];
        p[0] = r, p[1] = g, p[2] = b;
    }
    ColorCheckResult judge(double threshold_pct) const {
        // The stride passed is width*n, matching the packed layout the constructor builds.
        return judge_pixels(samples.data(), width, height, n, static_cast<std::ptrdiff_t>(width) * n, threshold_pct);
    }
};

// The pixels are set out of order, but the samples come back in row-major order: (5,0), (0,1),
// (6,1). The fourth coloured pixel (7,2) is counted but not sampled. The fourth component stays
// 255 and has no effect.
TEST(PixelScan, SamplesFirstThreeInRowMajorOrder) {
    Image image(8, 3, 4);  // a fourth component is ignored
    image.set(0, 1, 0, 0, 255);
    image.set(5, 0, 255, 0, 0);
    image.set(7, 2, 0, 128, 0);
    image.set(6, 1, 0, 200, 0);
    const PixelScan scan =
        scan_pixels(image.samples.data(), image.width, image.height, image.n, image.width * image.n);
    EXPECT_EQ(scan.color_pixels, 4);
    ASSERT_EQ(scan.first.size(), 3u);
    EXPECT_EQ(scan.first[0].x, 5);
    EXPECT_EQ(scan.first[0].y, 0);
    EXPECT_EQ(scan.first[1].x, 0);
    EXPECT_EQ(scan.first[1].y, 1);
    EXPECT_EQ(scan.first[2].x, 6);
    EXPECT_EQ(scan.first[2].y, 1);
}

// The widths sit on and around multiples of 8, so a single odd pixel is placed at every position,
// including the leftover tail of a row. Row 0 is grey 90 apart from the tint. Row 1 is white apart
// from the tint at the mirrored position, so a hit count must be exactly 2.
TEST(PixelScan, CountsEveryPositionOfWideRowsLikeThePixelRule) {
    // Rows of mostly grey pixels with single non-grey pixels at every
    // position: coloured ones, and tints just short of colour.
    const unsigned char tints[][3] = {{255, 0, 0}, {21, 0, 0}, {175, 154, 154}, {0, 0, 1}, {200, 200, 230}};
    for (int width : {1, 7, 8, 9, 16, 17, 41}) {
        for (const auto& tint : tints) {
            for (int x = 0; x < width; ++x) {
                Image image(width, 2);
                for (int i = 0; i < width; ++i) image.set(i, 0, 90, 90, 90);
                image.set(x, 0, tint[0], tint[1], tint[2]);
                image.set(width - 1 - x, 1, tint[0], tint[1], tint[2]);
                // The expected outcome comes from the single-pixel rule, so this case never has to
                // state which tints count as colour.
                const bool colored = is_colored_pixel(std::max({tint[0], tint[1], tint[2]}),
                                                      std::min({tint[0], tint[1], tint[2]}));
                const PixelScan scan = scan_pixels(image.samples.data(), width, 2, 3, width * 3);
                ASSERT_EQ(scan.color_pixels, colored ? 2 : 0) << width << " " << x;
                if (colored) {
                    EXPECT_EQ(scan.first[0].x, x);
                    EXPECT_EQ(scan.first[1].x, width - 1 - x);
                    EXPECT_EQ(scan.first[1].y, 1);
                }
            }
        }
    }
}

// In blue, the 200 of the coloured pixel continues into the next pixel's grey 200s. In red, the
// grey 200s end just where the coloured pixel's red 200 begins. Only the one pixel may count. x
// runs from 1 to 39 so both neighbours exist, and the stride is 41*3 = 123.
TEST(PixelScan, SeesColourHiddenBetweenMatchingNeighbours) {
    // Each coloured pixel differs from grey in one component only, and its
    // neighbours repeat that component's value across the pixel borders.
    for (int x = 1; x + 1 < 41; ++x) {
        Image blue(41, 1), red(41, 1);
        for (int i = 0; i < 41; ++i) blue.set(i, 0, 90, 90, 90), red.set(i, 0, 90, 90, 90);
        blue.set(x, 0, 90, 90, 200);
        blue.set(x + 1, 0, 200, 200, 200);
        red.set(x - 1, 0, 200, 200, 200);
        red.set(x, 0, 200, 90, 90);
        EXPECT_EQ(scan_pixels(blue.samples.data(), 41, 1, 3, 123).color_pixels, 1) << x;
        EXPECT_EQ(scan_pixels(red.samples.data(), 41, 1, 3, 123).color_pixels, 1) << x;
    }
}

TEST(PixelScan, AgreesWithPixelByPixelCountOnNoisyImages) {
    unsigned state = 12345;
    // A fixed-seed linear congruential generator, so every run sees the same images. Each call
    // returns bits 16..23 of the new state, a value from 0 to 255.
    auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) & 0xFF; };
    for (int round = 0; round < 20; ++round) {
        const int width = 13 + round * 7, height = 9;
        Image image(width, height);
        long long expected = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const auto grey = static_cast<unsigned char>(next());
                unsigned char r = grey, g = grey, b = grey;
                // About 40 in 256 pixels get random red and blue over a grey green, giving a mix
                // of coloured and near-grey pixels.
                if (next() < 40) r = static_cast<unsigned char>(next()), b = static_cast<unsigned char>(next());
                image.set(x, y, r, g, b);
                expected += is_colored_pixel(std::max({r, g, b}), std::min({r, g, b}));
            }
        }
        EXPECT_EQ(scan_pixels(image.samples.data(), width, height, 3, width * 3).color_pixels, expected) << round;
    }
}

// 8×3 = 24 pixels with 2 coloured gives 2/24 = 8.33%, a hit at 0.1% and a miss at 50%. Samples
// print as (x,y)=#RRGGBB joined by "; ", and an image with no coloured pixel prints N/A.
TEST(PixelVerdict, WritesHitAndMissDetails) {
    Image image(8, 3);
    image.set(5, 0, 255, 0, 0);
    image.set(0, 1, 0, 0, 255);
    EXPECT_EQ(image.judge(0.1).detail,
              "像素级检测到彩色内容：color_pixels=2/24，占比8.33% > 阈值0.10%，HSV阈值(s>=0.12, v>=0.08, "
              "delta>=0.08)，sample=(5,0)=#FF0000; (0,1)=#0000FF");
    EXPECT_TRUE(image.judge(0.1).hit);
    const ColorCheckResult miss = image.judge(50);
    EXPECT_FALSE(miss.hit);
    EXPECT_EQ(miss.detail, "像素级未达到彩色阈值：color_pixels=2/24，占比8.33% <= 阈值50.00%，sample=(5,0)=#FF0000; (0,1)=#0000FF");
    EXPECT_EQ(Image(4, 4).judge(0.1).detail, "像素级未达到彩色阈值：color_pixels=0/16，占比0.00% <= 阈值0.10%，sample=N/A");
}

// 1000 of 1000000 pixels is exactly 0.1%, which does not exceed the threshold. 1001 is 0.1001%,
// which still prints as 0.10% but is a hit, so the comparison uses the unrounded share with strict
// greater-than.
TEST(PixelVerdict, ShareMustExceedThresholdStrictly) {
    Image image(1000, 1000);
    for (int i = 0; i < 1000; ++i) image.set(i, 0, 255, 0, 0);
    const ColorCheckResult at = image.judge(0.1);
    EXPECT_FALSE(at.hit);
    EXPECT_NE(at.detail.find("color_pixels=1000/1000000，占比0.10% <= 阈值0.10%"), std::string::npos) << at.detail;
    image.set(0, 1, 255, 0, 0);
    const ColorCheckResult above = image.judge(0.1);
    EXPECT_TRUE(above.hit);
    EXPECT_NE(above.detail.find("color_pixels=1001/1000000，占比0.10% > 阈值0.10%"), std::string::npos) << above.detail;
}

// A one-component image is reported as a miss with its format, not scanned.
TEST(PixelVerdict, FewerThanThreeComponentsIsAMiss) {
    const std::vector<unsigned char> gray(6 * 4, 0);
    const ColorCheckResult result = judge_pixels(gray.data(), 6, 4, 1, 6, 0.1);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "页面像素格式不足以进行彩色检测：n=1, width=6, height=4");
}

// A zero width or zero height throws domain_error instead of giving a share over zero pixels.
TEST(PixelVerdict, NoPixelsIsAnError) {
    const unsigned char none[3] = {};
    EXPECT_THROW(judge_pixels(none, 0, 10, 3, 0, 0.1), std::domain_error);
    EXPECT_THROW(judge_pixels(none, 10, 0, 3, 30, 0.1), std::domain_error);
}

}  // namespace
}  // namespace tavrix::detect
