#pragma once

namespace tavrix::detect {

// The rendered-pixel thresholds: saturation, value (brightness) and chroma.
// The rule compares against them as 32-bit floats.
inline constexpr double kSaturationThreshold = 0.12;
inline constexpr double kBrightnessThreshold = 0.08;
inline constexpr double kChromaThreshold = 0.08;

// Whether a rendered pixel is clearly coloured, from the largest (max) and
// smallest (min) of its red, green and blue bytes. This is the byte form of
// s >= 0.12, v >= 0.08 and delta >= 0.08 computed in 32-bit floats over
// byte / 255; it is exact for every byte pair, and costs no division. The
// strict comparison is the float rounding at a saturation of exactly 0.12,
// which falls one step below the threshold.
// The three comparisons are combined without branches, so that a loop over
// a row of pixels can be vectorised.
constexpr bool is_colored_pixel(int max, int min) {
    const int delta = max - min;
    return (max >= 21) & (delta >= 21) & (25 * delta > 3 * max);
}

}  // namespace tavrix::detect
