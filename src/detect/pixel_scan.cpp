#include "detect/pixel_scan.h"

#include "detect/pixel_rule.h"

#include <algorithm>

namespace tavrix::detect {

PixelScan scan_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride) {
    constexpr size_t kSamples = 3;
    PixelScan scan;
    for (int y = 0; y < height; ++y) {
        const unsigned char* p = samples + y * stride;
        long long row_count = 0;
        for (int x = 0; x < width; ++x, p += n) {
            const int max = std::max({p[0], p[1], p[2]});
            const int min = std::min({p[0], p[1], p[2]});
            row_count += is_colored_pixel(max, min);
        }
        // Rows with colour are few on most pages; find their first pixels in
        // a second pass so that the hot loop only counts.
        if (row_count && scan.first.size() < kSamples) {
            p = samples + y * stride;
            for (int x = 0; x < width && scan.first.size() < kSamples; ++x, p += n) {
                if (is_colored_pixel(std::max({p[0], p[1], p[2]}), std::min({p[0], p[1], p[2]})))
                    scan.first.push_back({x, y, p[0], p[1], p[2]});
            }
        }
        scan.color_pixels += row_count;
    }
    return scan;
}

}  // namespace tavrix::detect
