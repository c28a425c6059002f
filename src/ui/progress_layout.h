#pragma once
// The progress bar's drawing, as plain arithmetic.

#include <optional>
#include <string>

namespace tavrix {

struct ProgressLayout {
    long long bar_width = 0;            // fill from x 0 to here
    double text_x = 0, text_y = 0;      // centre of the percentage text
    std::string text;                   // "" at 0
    std::optional<std::string> colour;  // none: leave the text colour as it is
};

// value limited to 0..100.
double clamp_progress(double value);

// The layout of a canvas width x height showing value (already limited): the
// fill width truncated, the text centred, the percentage rounded half to even,
// white text above 45 and "#333" up to it.
ProgressLayout progress_layout(long long width, long long height, double value);

}  // namespace tavrix
