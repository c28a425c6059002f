/*
 * Turns a progress value and a canvas size into a fill width, a text centre, the percentage text
 * and its colour.
 */
#include "ui/progress_layout.h"

#include <cmath>
#include <cstdio>

namespace tavrix {

double clamp_progress(double value) {
    double m = value < 100 ? value : 100;
    return m > 0 ? m : 0;
}

ProgressLayout progress_layout(long long width, long long height, double value) {
    ProgressLayout layout;
    // Truncated, not rounded: a width of 301 at 45.2 gives 136.052, so the fill is 136 pixels.
    layout.bar_width = static_cast<long long>(std::trunc(static_cast<double>(width) * value / 100.0));
    layout.text_x = static_cast<double>(width) / 2.0;
    layout.text_y = static_cast<double>(height) / 2.0;
    if (value > 0) {
        // printf rounds exact halves to the even neighbour.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f%%", value);
        layout.text = buf;
        // The colour goes by the value, not by the rounded text: at 45.2 the text reads 45% in
        // white.
        layout.colour = value > 45 ? "white" : "#333";
    }
    return layout;
}

}  // namespace tavrix
