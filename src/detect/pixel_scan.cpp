#include "detect/pixel_scan.h"

#include "detect/pixel_rule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tavrix::detect {
namespace {

constexpr size_t kSamples = 3;

bool colored_at(const unsigned char* p) {
    return is_colored_pixel(std::max({p[0], p[1], p[2]}), std::min({p[0], p[1], p[2]}));
}

// Counts the coloured pixels of one row; N is the number of components when
// known at compile time (0: given by n), so that the common RGB rendering
// gets a loop the compiler can unroll and vectorise.
template <int N>
long long count_row(const unsigned char* p, int width, int n) {
    const int step = N ? N : n;
    long long count = 0;
    for (int x = 0; x < width; ++x, p += step) {
        const unsigned r = p[0], g = p[1], b = p[2];
        const unsigned max = std::max(r, std::max(g, b));
        const unsigned min = std::min(r, std::min(g, b));
        const unsigned delta = max - min;
        count += (max >= 21) & (delta >= 21) & (25 * delta > 3 * max);
    }
    return count;
}

// Grey pixels (red = green = blue) are never coloured, and they make up
// nearly every pixel of a black-and-white page. Eight RGB pixels (24 bytes)
// are grey when every byte equals the next one within its pixel: the XOR of
// the block with itself shifted by one byte, masked to the within-pixel
// pairs, is zero.
struct GreyBlockMasks {
    std::uint64_t word[3];
    GreyBlockMasks() {
        for (int w = 0; w < 3; ++w) {
            std::array<unsigned char, 8> bytes{};
            for (int j = 0; j < 8; ++j) bytes[j] = (w * 8 + j) % 3 == 2 ? 0x00 : 0xFF;
            std::memcpy(&word[w], bytes.data(), 8);
        }
    }
};

std::uint64_t load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Counts the coloured pixels of an RGB row, skipping grey blocks of eight.
long long count_rgb_row(const unsigned char* p, int width) {
    static const GreyBlockMasks masks;
    long long count = 0;
    int x = 0;
    // Each block reads 25 bytes: 24 and the one after them.
    for (; x + 8 < width; x += 8, p += 24) {
        const std::uint64_t diff = ((load64(p) ^ load64(p + 1)) & masks.word[0]) |
                                   ((load64(p + 8) ^ load64(p + 9)) & masks.word[1]) |
                                   ((load64(p + 16) ^ load64(p + 17)) & masks.word[2]);
        if (diff == 0) continue;
        count += count_row<3>(p, 8, 3);
    }
    return count + count_row<3>(p, width - x, 3);
}

}  // namespace

PixelScan scan_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride) {
    PixelScan scan;
    const size_t row_bytes = static_cast<size_t>(width) * static_cast<size_t>(n);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = samples + y * stride;
        // A row of one repeated byte (white, black or one grey) has no
        // colour; most rows of a page are such, and memcmp checks them fast.
        if (row_bytes > 1 && std::memcmp(row, row + 1, row_bytes - 1) == 0) continue;
        const long long row_count = n == 3 ? count_rgb_row(row, width) : count_row<0>(row, width, n);
        // Rows with colour are few on most pages; their first coloured
        // pixels are found in a second pass so that the counting loop only
        // counts.
        if (row_count && scan.first.size() < kSamples) {
            const unsigned char* p = row;
            for (int x = 0; x < width && scan.first.size() < kSamples; ++x, p += n) {
                if (colored_at(p)) scan.first.push_back({x, y, p[0], p[1], p[2]});
            }
        }
        scan.color_pixels += row_count;
    }
    return scan;
}

}  // namespace tavrix::detect
