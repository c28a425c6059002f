#pragma once
// Whether a page can only render grey, known without rendering it: the draw
// device turns each colour into the space it paints into with the same
// integer steps for every channel, over a white backdrop, so when every
// paint is exactly neutral in that space, every pixel comes out with red =
// green = blue and none counts as coloured.

#include "pdf/handles.h"

#include <vector>

namespace tavrix::detect {

// Watches the paints of a run. The page is proven grey when the device was
// closed and every fill, stroke, text and stencil-mask colour, converted as
// the draw device converts it (default colour spaces applied, into the page's
// or the current transparency group's blending space), has equal components
// there (red = green = blue, or cyan = magenta = yellow); every image has a
// grey colour space and so has every shading. Soft-mask contents only make
// transparency and are passed over; Type 3 glyphs pass only as masks that
// take the text colour. Anything else leaves the page unproven, and it is
// rendered.
class GreyProof {
public:
    GreyProof() = default;
    ~GreyProof();
    GreyProof(const GreyProof&) = delete;
    GreyProof& operator=(const GreyProof&) = delete;

    // A device that feeds this proof; the proof must outlive it.
    pdf::DeviceHandle new_device(fz_context* ctx);
    bool proven() const noexcept { return closed_ && !broken_; }

    // MuPDF calls these through the device; they never throw.
    void paint(fz_context* ctx, fz_colorspace* cs, const float* color, fz_color_params params) noexcept;
    void paint_text(fz_context* ctx, const fz_text* text, fz_colorspace* cs, const float* color,
                    fz_color_params params) noexcept;
    void paint_grey_only(fz_context* ctx, fz_colorspace* cs) noexcept;
    void begin_group(fz_context* ctx, fz_colorspace* cs) noexcept;
    void end_group() noexcept;
    void begin_mask() noexcept { ++mask_depth_; }
    void end_mask() noexcept {
        if (mask_depth_ > 0) --mask_depth_;
    }
    void set_defaults(fz_context* ctx, fz_default_colorspaces* defaults) noexcept;
    void close() noexcept { closed_ = true; }

private:
    fz_colorspace* substituted(fz_context* ctx, fz_colorspace* cs) const;
    fz_colorspace* model(fz_context* ctx) const;

    fz_context* ctx_ = nullptr;
    fz_default_colorspaces* defaults_ = nullptr;
    std::vector<fz_colorspace*> groups_;  // the blending space of each open group
    int mask_depth_ = 0;
    bool broken_ = false;
    bool closed_ = false;
};

}  // namespace tavrix::detect
