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

// Tk's geometry form "WxH+X+Y"; a negative offset follows its plus sign
// ("720x560+-40+12").
std::string geometry_text(long long width, long long height, long long x, long long y);

}  // namespace tavrix
