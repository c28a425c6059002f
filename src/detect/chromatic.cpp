#include "detect/chromatic.h"

#include <algorithm>

namespace tavrix::detect {

bool is_chromatic_color(long long r, long long g, long long b) {
    // The integer form of brightness >= 20, range >= 18 and range / max >= 0.1;
    // 128-bit, so that sums and differences of any long long fit.
    const __int128 R = r, G = g, B = b;
    const __int128 max = std::max({R, G, B});
    const __int128 min = std::min({R, G, B});
    const __int128 range = max - min;
    return R + G + B >= 60 && range >= 18 && 10 * range >= max;
}

}  // namespace tavrix::detect
