/*
 * Implements the pixel colour test: renders a page's drawing at dpi over white in horizontal
 * bands, counts clearly coloured pixels with scan_pixels, and judges their share against a
 * percentage threshold. count_rendered_pixels and count_unrendered_grey both produce a
 * RenderedCount sized as the whole rendering, so judge_count treats rendered and proven-grey pages
 * alike. check_pixel_color picks between them by whether the run proved the page grey, and
 * judge_pixels gives the same verdict over pixels already held.
 */
#include "detect/pixel_color_check.h"

#include "detect/hex_text.h"
#include "detect/number_text.h"
#include "detect/page_run.h"
#include "detect/pixel_rule.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavrix::detect {
namespace {

// Formats samples as "(x,y)=#rrggbb" joined by "; ", or "N/A" when there are none.
std::string samples_text(const std::vector<PixelSample>& samples) {
    if (samples.empty()) return "N/A";
    std::string text;
    for (const PixelSample& s : samples) {
        if (!text.empty()) text += "; ";
        text += "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")=#" + hex_rgb(s.r, s.g, s.b);
    }
    return text;
}

fz_matrix render_matrix(int dpi) {
    // PDF user space has 72 units per inch, so 144 dpi gives a zoom of 2.
    const float zoom = static_cast<float>(dpi / 72.0);
    return fz_scale(zoom, zoom);
}

// One band of the rendering, drawn as the whole page would be (a display
// list is replayed unculled, so that every pixel of the band is what a
// rendering of the whole page has there).
pdf::PixmapHandle render_band(const PageContent& drawing, fz_matrix ctm, fz_irect band) {
    fz_context* ctx = drawing.ctx();
    // The pixmap covers only the band's device rectangle while the full ctm is applied, so drawing
    // lands at whole-page positions and only the band's part is kept.
    fz_pixmap* pix =
        pdf::guard(ctx, [&] { return fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), band, nullptr, 0); });
    pdf::PixmapHandle pixmap(ctx, pix);
    // 255 in every component is white, the background the test renders over.
    pdf::guard(ctx, [&] { fz_clear_pixmap_with_value(ctx, pix, 255); });
    fz_device* dev = pdf::guard(ctx, [&] { return fz_new_draw_device(ctx, fz_identity, pix); });
    pdf::Device device(ctx, dev);
    drawing.run(dev, ctm);
    device.close();
    return pixmap;
}

}  // namespace

RenderedCount count_unrendered_grey(const PageContent& drawing, int dpi) {
    // Computed as count_rendered_pixels computes it, so a grey page reports the size its rendering
    // would have.
    const fz_irect bbox = fz_round_rect(fz_transform_rect(drawing.bounds(), render_matrix(dpi)));
    RenderedCount count;
    count.width = std::max(0, bbox.x1 - bbox.x0);
    count.height = std::max(0, bbox.y1 - bbox.y0);
    // What the draw device makes of an RGB pixmap without alpha.
    count.n = fz_colorspace_n(drawing.ctx(), fz_device_rgb(drawing.ctx()));
    return count;
}

RenderedCount count_rendered_pixels(const PageContent& drawing, int dpi, size_t band_bytes) {
    fz_context* ctx = drawing.ctx();
    const fz_matrix ctm = render_matrix(dpi);
    const fz_irect bbox = fz_round_rect(fz_transform_rect(drawing.bounds(), ctm));
    RenderedCount count;
    count.width = std::max(0, bbox.x1 - bbox.x0);
    count.height = std::max(0, bbox.y1 - bbox.y0);
    // Three bytes per pixel: RGB without alpha, as render_band allocates.
    const size_t row_bytes = static_cast<size_t>(count.width) * 3;
    // Rows per band: a width of 1000 gives 3000 bytes per row and 64 MiB / 3000 = 22369 rows, then
    // clamped to between 1 and the height; a zero width yields SIZE_MAX, clamped to the whole
    // height.
    const int band_rows = static_cast<int>(
        std::clamp<size_t>(row_bytes ? band_bytes / row_bytes : SIZE_MAX, 1, std::max(count.height, 1)));
    // A rendering without pixels is still made once, so that it fails as it
    // would whole.
    int y = bbox.y0;
    do {
        // The last band is cut to the rows left, so bands never reach past bbox.y1.
        const fz_irect band{bbox.x0, y, bbox.x1, y + std::min(band_rows, bbox.y1 - y)};
        const pdf::PixmapHandle pixmap = render_band(drawing, ctm, band);
        fz_pixmap* pix = pixmap.get();
        count.n = fz_pixmap_components(ctx, pix);
        // With fewer than three components there is nothing to scan; judge_count then reports the
        // format as a miss.
        if (count.n < 3) return count;
        const PixelScan part = scan_pixels(fz_pixmap_samples(ctx, pix), fz_pixmap_width(ctx, pix),
                                           fz_pixmap_height(ctx, pix), count.n, fz_pixmap_stride(ctx, pix));
        count.scan.color_pixels += part.color_pixels;
        for (PixelSample sample : part.first) {
            if (count.scan.first.size() == kFirstSamples) break;
            // Scan rows start at 0 in each band, so adding y - bbox.y0 makes sample rows relative
            // to the whole rendering.
            sample.y += y - bbox.y0;
            count.scan.first.push_back(sample);
        }
        y = band.y1;
    } while (y < bbox.y1);
    return count;
}

ColorCheckResult judge_count(const RenderedCount& count, double threshold_pct) {
    const int width = count.width, height = count.height;
    // Too few components make a miss with a message rather than an error.
    if (count.n < 3) {
        return {false, "页面像素格式不足以进行彩色检测：n=" + std::to_string(count.n) +
                           ", width=" + std::to_string(width) + ", height=" + std::to_string(height)};
    }
    const PixelScan& scan = count.scan;
    const long long total_pixels = static_cast<long long>(width) * height;
    if (total_pixels == 0) {
        throw std::domain_error("division by zero: the page rendered to no pixels (width=" + std::to_string(width) +
                                ", height=" + std::to_string(height) + ")");
    }
    // The comparison is strict: with a 1% threshold over 10000 pixels, 100 coloured pixels miss
    // and 101 hit.
    const double ratio = static_cast<double>(scan.color_pixels) / static_cast<double>(total_pixels);
    const double ratio_threshold = threshold_pct / 100;
    const std::string counts = std::to_string(scan.color_pixels) + "/" + std::to_string(total_pixels) + "，占比" +
                               two_decimals(ratio * 100);
    if (ratio > ratio_threshold) {
        return {true, "像素级检测到彩色内容：color_pixels=" + counts + "% > 阈值" + two_decimals(threshold_pct) +
                          "%，HSV阈值(s>=" + number_text(kSaturationThreshold) +
                          ", v>=" + number_text(kBrightnessThreshold) + ", delta>=" + number_text(kChromaThreshold) +
                          ")，sample=" + samples_text(scan.first)};
    }
    return {false, "像素级未达到彩色阈值：color_pixels=" + counts + "% <= 阈值" + two_decimals(threshold_pct) +
                       "%，sample=" + samples_text(scan.first)};
}

ColorCheckResult judge_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride,
                              double threshold_pct) {
    RenderedCount count{width, height, n, {}};
    if (n >= 3) count.scan = scan_pixels(samples, width, height, n, stride);
    return judge_count(count, threshold_pct);
}

ColorCheckResult check_pixel_color(const PageRun& run, int dpi, double threshold_pct) {
    const PageContent drawing = run.drawing();
    // A page proven grey is counted with no coloured pixels and never rendered.
    if (run.proven_grey()) return judge_count(count_unrendered_grey(drawing, dpi), threshold_pct);
    return judge_count(count_rendered_pixels(drawing, dpi), threshold_pct);
}

ColorCheckResult check_pixel_color(const PageContent& content, int dpi, double threshold_pct) {
    return check_pixel_color(PageRun(content, {.display_list = true}), dpi, threshold_pct);
}

}  // namespace tavrix::detect
