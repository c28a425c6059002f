/*
 * Placement rules on plain integers: where the log window opens beside the main window, where a
 * window centred on an area stands, and how Tk writes a geometry.
 */
#include "text/window_geometry.h"

#include <algorithm>

namespace tavrix {

Point place_log_window(long long root_x, long long root_y, long long root_w, long long width, long long height,
                       long long screen_w, long long screen_h) {
    Point p{root_x + root_w + 8, root_y};
    // Example: root_x 100, root_w 800, width 400 and screen_w 1280 give 908 + 400 > 1280, so x
    // becomes max(0, 100 - 400 - 8) = 0.
    if (p.x + width > screen_w) p.x = std::max(0LL, root_x - width - 8);
    if (p.y + height > screen_h) p.y = std::max(0LL, screen_h - height - 40);
    return p;
}

namespace {

// Rounds toward negative infinity, unlike C++ division: -5 gives -3, not -2.
long long floor_half(long long n) { return n >= 0 ? n / 2 : -((-n + 1) / 2); }

}  // namespace

Point centre_on(long long area_x, long long area_y, long long area_w, long long area_h, long long width,
                long long height) {
    // Example: an area at 0,0 of 1001x600 and a window of 720x560 give x 500 - 360 = 140 and y 300
    // - 280 = 20.
    return {area_x + floor_half(area_w) - floor_half(width), area_y + floor_half(area_h) - floor_half(height)};
}

std::string geometry_text(long long width, long long height, long long x, long long y) {
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

}  // namespace tavrix
