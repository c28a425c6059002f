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
    const float r = static_cast<float>(rb) / 255.0f;
    const float g = static_cast<float>(gb) / 255.0f;
    const float b = static_cast<float>(bb) / 255.0f;
    const float maxc = std::max({r, g, b});
    const float minc = std::min({r, g, b});
    const float delta = maxc - minc;
    const float s = maxc > 0 ? delta / maxc : 0.0f;
    return s >= static_cast<float>(kSaturationThreshold) && maxc >= static_cast<float>(kBrightnessThreshold) &&
           delta >= static_cast<float>(kChromaThreshold);
}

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
    int width, height, n;
    std::vector<unsigned char> samples;
    Image(int w, int h, int components = 3)
        : width(w), height(h), n(components), samples(static_cast<size_t>(w) * h * components, 255) {}
    void set(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        unsigned char* p = &samples[(static_cast<size_t>(y) * width + x) * n];
        p[0] = r, p[1] = g, p[2] = b;
    }
    ColorCheckResult judge(double threshold_pct) const {
        return judge_pixels(samples.data(), width, height, n, static_cast<std::ptrdiff_t>(width) * n, threshold_pct);
    }
};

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

TEST(PixelVerdict, FewerThanThreeComponentsIsAMiss) {
    const std::vector<unsigned char> gray(6 * 4, 0);
    const ColorCheckResult result = judge_pixels(gray.data(), 6, 4, 1, 6, 0.1);
    EXPECT_FALSE(result.hit);
    EXPECT_EQ(result.detail, "页面像素格式不足以进行彩色检测：n=1, width=6, height=4");
}

TEST(PixelVerdict, NoPixelsIsAnError) {
    const unsigned char none[3] = {};
    EXPECT_THROW(judge_pixels(none, 0, 10, 3, 0, 0.1), std::domain_error);
    EXPECT_THROW(judge_pixels(none, 10, 0, 3, 30, 0.1), std::domain_error);
}

}  // namespace
}  // namespace tavrix::detect
