#pragma once
// Window placement rules, as plain arithmetic.

#include <string>

namespace tavrix {

struct Point {
    long long x = 0;
    long long y = 0;
};

// Where the log window opens: 8 pixels right of the main window with tops
// aligned; 8 pixels left of it (not past the screen's left edge) when it
// would leave the screen on the right; moved up so that 40 pixels stay free
// at the bottom (not above the top edge) when it would leave it at the bottom.
Point place_log_window(long long root_x, long long root_y, long long root_w, long long width, long long height,
                       long long screen_w, long long screen_h);

// Where a window of width x height stands when centred on an area whose top
// left corner is (area_x, area_y): each size is halved by itself, rounding
// down, before the subtraction, so an odd size loses its half pixel the same
// way every time and a window larger than the area gets negative offsets.
Point centre_on(long long area_x, long long area_y, long long area_w, long long area_h, long long width,
                long long height);

// Tk's geometry form "WxH+X+Y"; a negative offset follows its plus sign
// ("720x560+-40+12").
std::string geometry_text(long long width, long long height, long long x, long long y);

}  // namespace tavrix
