#pragma once

#include <cstddef>
#include <vector>

namespace tavrix::detect {

struct PixelSample {
    int x = 0, y = 0;
    unsigned char r = 0, g = 0, b = 0;
};

// How many of the first coloured pixels a scan keeps.
inline constexpr size_t kFirstSamples = 3;

struct PixelScan {
    long long color_pixels = 0;
    std::vector<PixelSample> first;  // the first three coloured pixels, row-major
};

// Counts the clearly coloured pixels of an 8-bit image of n >= 3 components
// per pixel (the first three red, green, blue), rows `stride` bytes apart.
PixelScan scan_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride);

}  // namespace tavrix::detect
