#include "detect/pixel_scan.h"

#include "detect/pixel_rule.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace tavrix::detect {
namespace {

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
        const int r = p[0], g = p[1], b = p[2];
        count += is_colored_pixel(std::max(r, std::max(g, b)), std::min(r, std::min(g, b)));
    }
    return count;
}

// Grey pixels (red = green = blue) are never coloured, and they make up
// nearly every pixel of a black-and-white page. Sixteen RGB pixels (48 bytes)
// are grey when every byte equals the next one within its pixel: the XOR of
// the block with itself shifted by one byte, masked to the within-pixel
// pairs, is zero. Vectors of 16 bytes keep this at a few instructions per
// block.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

Bytes16 load16(const unsigned char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

struct GreyBlockMasks {
    Bytes16 part[3];
    GreyBlockMasks() {
        for (int v = 0; v < 3; ++v) {
            std::array<unsigned char, 16> bytes{};
            for (int j = 0; j < 16; ++j) bytes[j] = (v * 16 + j) % 3 == 2 ? 0x00 : 0xFF;
            std::memcpy(&part[v], bytes.data(), sizeof part[v]);
        }
    }
};

bool all_zero(Bytes16 v) {
    std::uint64_t half[2];
    std::memcpy(half, &v, sizeof half);
    return (half[0] | half[1]) == 0;
}

// Counts the coloured pixels of an RGB row, skipping grey blocks of sixteen.
long long count_rgb_row(const unsigned char* p, int width) {
    static const GreyBlockMasks masks;
    long long count = 0;
    int x = 0;
    // Each block reads 49 bytes: its 48 and the one after them.
    for (; x + 16 < width; x += 16, p += 48) {
        const Bytes16 diff = ((load16(p) ^ load16(p + 1)) & masks.part[0]) |
                             ((load16(p + 16) ^ load16(p + 17)) & masks.part[1]) |
                             ((load16(p + 32) ^ load16(p + 33)) & masks.part[2]);
        if (all_zero(diff)) continue;
        count += count_row<3>(p, 16, 3);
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
        if (row_count && scan.first.size() < kFirstSamples) {
            const unsigned char* p = row;
            for (int x = 0; x < width && scan.first.size() < kFirstSamples; ++x, p += n) {
                if (colored_at(p)) scan.first.push_back({x, y, p[0], p[1], p[2]});
            }
        }
        scan.color_pixels += row_count;
    }
    return scan;
}

}  // namespace tavrix::detect
