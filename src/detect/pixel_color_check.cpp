#include "detect/pixel_color_check.h"

#include "detect/hex_text.h"
#include "detect/number_text.h"
#include "detect/page_content.h"
#include "detect/pixel_rule.h"

#include <stdexcept>
#include <string>

namespace tavrix::detect {
namespace {

std::string samples_text(const std::vector<PixelSample>& samples) {
    if (samples.empty()) return "N/A";
    std::string text;
    for (const PixelSample& s : samples) {
        if (!text.empty()) text += "; ";
        text += "(" + std::to_string(s.x) + "," + std::to_string(s.y) + ")=#" + hex_rgb(s.r, s.g, s.b);
    }
    return text;
}

// The page's display list drawn at dpi into an RGB pixmap without alpha,
// cleared to white first.
pdf::PixmapHandle render(const PageContent& content, int dpi) {
    fz_context* ctx = content.ctx();
    pdf::DisplayListHandle list_handle = content.display_list();
    fz_display_list* list = list_handle.get();
    const float zoom = static_cast<float>(dpi / 72.0);
    const fz_matrix ctm = fz_scale(zoom, zoom);
    fz_pixmap* pix = pdf::guard(ctx, [&] {
        const fz_irect bbox = fz_round_rect(fz_transform_rect(fz_bound_display_list(ctx, list), ctm));
        return fz_new_pixmap_with_bbox(ctx, fz_device_rgb(ctx), bbox, nullptr, 0);
    });
    pdf::PixmapHandle pixmap(ctx, pix);
    pdf::guard(ctx, [&] { fz_clear_pixmap_with_value(ctx, pix, 255); });
    fz_device* dev = pdf::guard(ctx, [&] { return fz_new_draw_device(ctx, fz_identity, pix); });
    pdf::Device device(ctx, dev);
    pdf::guard(ctx, [&] { fz_run_display_list(ctx, list, dev, ctm, fz_infinite_rect, nullptr); });
    device.close();
    return pixmap;
}

}  // namespace

ColorCheckResult judge_pixels(const unsigned char* samples, int width, int height, int n, std::ptrdiff_t stride,
                              double threshold_pct) {
    if (n < 3) {
        return {false, "页面像素格式不足以进行彩色检测：n=" + std::to_string(n) + ", width=" + std::to_string(width) +
                           ", height=" + std::to_string(height)};
    }
    const PixelScan scan = scan_pixels(samples, width, height, n, stride);
    const long long total_pixels = static_cast<long long>(width) * height;
    if (total_pixels == 0) {
        throw std::domain_error("division by zero: the page rendered to no pixels (width=" + std::to_string(width) +
                                ", height=" + std::to_string(height) + ")");
    }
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

ColorCheckResult check_pixel_color(const PageContent& content, int dpi, double threshold_pct) {
    const pdf::PixmapHandle pixmap = render(content, dpi);
    fz_context* ctx = content.ctx();
    fz_pixmap* pix = pixmap.get();
    return judge_pixels(fz_pixmap_samples(ctx, pix), fz_pixmap_width(ctx, pix), fz_pixmap_height(ctx, pix),
                        fz_pixmap_components(ctx, pix), fz_pixmap_stride(ctx, pix), threshold_pct);
}

}  // namespace tavrix::detect
