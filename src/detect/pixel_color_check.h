#pragma once

#include "detect/color_check_result.h"
#include "detect/pixel_scan.h"

#include <mupdf/fitz.h>

#include <cstddef>

namespace tavrix::detect {

class PageContent;
class PageRun;

// The pixel test: renders the content with its annotations at dpi over white
// and hits when the share of clearly coloured pixels exceeds threshold_pct
// per cent; a page proven to render grey is counted without rendering. Writes
// no log line. Rendering failures, and a rendering without pixels, are
// errors for the caller.
ColorCheckResult check_pixel_color(const PageContent& content, int dpi, double threshold_pct);
// The same over a run of the page that made its display list.
ColorCheckResult check_pixel_color(const PageRun& run, int dpi, double threshold_pct);

// At most this many bytes of pixels are rendered at a time: a page whose
// rendering is larger is rendered and counted in bands of whole rows (at
// least one row each).
inline constexpr size_t kBandBytes = size_t{64} << 20;

// The count over the drawing (a display list of the page, or the page)
// rendered at dpi as the pixel test renders it: the size of the whole
// rendering, its components per pixel, and the coloured pixels counted band
// by band, band_bytes of pixels at a time.
struct RenderedCount {
    int width = 0, height = 0, n = 0;
    PixelScan scan;
};
RenderedCount count_rendered_pixels(const PageContent& drawing, int dpi, size_t band_bytes = kBandBytes);

// The count of a page proven to render grey, without rendering it: no
// coloured pixel, over the size the rendering would have.
RenderedCount count_unrendered_grey(const PageContent& drawing, int dpi);

// The verdict over a counted rendering, from the n < 3 guard on; throws when
// width × height is 0.
ColorCheckResult judge_count(const RenderedCount& count, double threshold_pct);

// The verdict over rendered pixels held whole; the same as counting them and
// judging the count.
ColorCheckResult judge_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride,
                              double threshold_pct);

}  // namespace tavrix::detect
