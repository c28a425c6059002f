#pragma once

#include "detect/color_check_result.h"
#include "detect/pixel_scan.h"

#include <cstddef>

namespace tavrix::detect {

class PageContent;

// The pixel test: renders the content with its annotations at dpi over white
// and hits when the share of clearly coloured pixels exceeds threshold_pct
// per cent. Writes no log line. Rendering failures, and a rendering without
// pixels, are errors for the caller.
ColorCheckResult check_pixel_color(const PageContent& content, int dpi, double threshold_pct);

// The verdict over rendered pixels, from the n < 3 guard on; throws when
// width × height is 0.
ColorCheckResult judge_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride,
                              double threshold_pct);

}  // namespace tavrix::detect
