/*
 * Builds a MuPDF device that watches what a page paints and sets broken_ as soon as any painting
 * cannot be shown to come out neutral grey. Solid colours from paths, text and image masks are
 * converted into the current target space and must come out with equal components. That space is
 * RGB at the top and the group's own space inside a transparency group. Shades and images pass
 * only with a grey colour space. Device spaces are first replaced by the defaults last given
 * through set_default_colorspaces. Nothing is judged while mask_depth_ is above zero, and once
 * broken_ is set every later paint returns at once.
 */
#include "detect/grey_proof.h"

namespace tavrix::detect {
namespace {

// base must stay the first member, since proof_of casts the fz_device* that MuPDF passes back into
// ProofDevice* to reach proof.
struct ProofDevice {
    fz_device base;
    GreyProof* proof;
};

GreyProof& proof_of(fz_device* dev) { return *reinterpret_cast<ProofDevice*>(dev)->proof; }

void fill_path(fz_context* ctx, fz_device* dev, const fz_path*, int, fz_matrix, fz_colorspace* cs, const float* color,
               float, fz_color_params params) {
    proof_of(dev).paint(ctx, cs, color, params);
}
void stroke_path(fz_context* ctx, fz_device* dev, const fz_path*, const fz_stroke_state*, fz_matrix,
                 fz_colorspace* cs, const float* color, float, fz_color_params params) {
    proof_of(dev).paint(ctx, cs, color, params);
}
void fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix, fz_colorspace* cs,
               const float* color, float, fz_color_params params) {
    proof_of(dev).paint_text(ctx, text, cs, color, params);
}
void stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state*, fz_matrix,
                 fz_colorspace* cs, const float* color, float, fz_color_params params) {
    proof_of(dev).paint_text(ctx, text, cs, color, params);
}
void fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix, float, fz_color_params) {
    // Shades and images carry their own colours, so only their colour space is judged.
    proof_of(dev).paint_grey_only(ctx, shade->colorspace);
}
void fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix, float, fz_color_params) {
    proof_of(dev).paint_grey_only(ctx, image->colorspace);
}
void fill_image_mask(fz_context* ctx, fz_device* dev, fz_image*, fz_matrix, fz_colorspace* cs, const float* color,
                     float, fz_color_params params) {
    proof_of(dev).paint(ctx, cs, color, params);
}
void begin_mask(fz_context*, fz_device* dev, fz_rect, int, fz_colorspace*, const float*, fz_color_params) {
    proof_of(dev).begin_mask();
}
void end_mask(fz_context*, fz_device* dev) { proof_of(dev).end_mask(); }
void begin_group(fz_context* ctx, fz_device* dev, fz_rect, fz_colorspace* cs, int, int, int, float) {
    proof_of(dev).begin_group(ctx, cs);
}
void end_group(fz_context*, fz_device* dev) { proof_of(dev).end_group(); }
void set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* defaults) {
    proof_of(dev).set_defaults(ctx, defaults);
}
void close_device(fz_context*, fz_device* dev) { proof_of(dev).close(); }

// Exactly neutral in the space being painted into.
bool neutral(fz_context* ctx, fz_colorspace* model, const float* c) {
    // Gray is always neutral. For RGB and CMYK the first three components must be equal, and K is
    // not compared, so (0.2, 0.2, 0.2, 0.7) counts as neutral. Any other kind of space, such as
    // Lab or indexed, counts as not neutral.
    switch (fz_colorspace_type(ctx, model)) {
    case FZ_COLORSPACE_GRAY:
        return true;
    case FZ_COLORSPACE_RGB:
    case FZ_COLORSPACE_CMYK:
        return c[0] == c[1] && c[1] == c[2];
    default:
        return false;
    }
}

}  // namespace

// defaults_ is set only through the device made by new_device, which has already stored ctx_ for
// this drop.
GreyProof::~GreyProof() {
    if (defaults_) fz_drop_default_colorspaces(ctx_, defaults_);
}

pdf::DeviceHandle GreyProof::new_device(fz_context* ctx) {
    fz_device* dev = pdf::guard(ctx, [&] { return fz_new_device_of_size(ctx, sizeof(ProofDevice)); });
    pdf::DeviceHandle handle(ctx, dev);
    auto* proof_device = reinterpret_cast<ProofDevice*>(dev);
    proof_device->proof = this;
    fz_device& base = proof_device->base;
    base.fill_path = fill_path;
    base.stroke_path = stroke_path;
    base.fill_text = fill_text;
    base.stroke_text = stroke_text;
    base.fill_shade = fill_shade;
    base.fill_image = fill_image;
    base.fill_image_mask = fill_image_mask;
    // Inside a GreyProof member, the bare names begin_mask, end_mask, begin_group and end_group
    // would find the member functions, so the free callbacks are named with detect::.
    base.begin_mask = detect::begin_mask;
    base.end_mask = detect::end_mask;
    base.begin_group = detect::begin_group;
    base.end_group = detect::end_group;
    base.set_default_colorspaces = set_default_colorspaces;
    base.close_device = close_device;
    ctx_ = ctx;
    return handle;
}

// The draw device paints DeviceGray, DeviceRGB and DeviceCMYK through the
// document's default colour spaces for them.
fz_colorspace* GreyProof::substituted(fz_context* ctx, fz_colorspace* cs) const {
    // Only the three device spaces are swapped; before any defaults arrive, or for any other
    // space, cs is used as given.
    if (!defaults_ || !cs) return cs;
    if (cs == fz_device_gray(ctx)) return fz_default_gray(ctx, defaults_);
    if (cs == fz_device_rgb(ctx)) return fz_default_rgb(ctx, defaults_);
    if (cs == fz_device_cmyk(ctx)) return fz_default_cmyk(ctx, defaults_);
    return cs;
}

fz_colorspace* GreyProof::model(fz_context* ctx) const {
    // Outside every group, paint is judged in RGB; inside groups, it is judged in the innermost
    // group's space.
    return groups_.empty() ? fz_device_rgb(ctx) : groups_.back();
}

void GreyProof::paint(fz_context* ctx, fz_colorspace* cs, const float* color, fz_color_params params) noexcept {
    if (broken_ || mask_depth_ > 0) return;
    fz_colorspace* from = substituted(ctx, cs);
    fz_colorspace* to = model(ctx);
    // A null colour space or colour leaves the painted result unknown, so the page is not proven
    // grey.
    if (!from || !to || !color) {
        broken_ = true;
        return;
    }
    // Into a CMYK space the draw device paints a spot colour whose colorants
    // are process ones (Cyan, Black, ...) straight onto those plates, never
    // through the alternate that fz_convert_color would take.
    if (fz_colorspace_is_device_n(ctx, from) && fz_colorspace_is_subtractive(ctx, to)) {
        broken_ = true;
        return;
    }
    float out[FZ_MAX_COLORS] = {};
    // A conversion error also breaks the proof. For example, an output of (0.5, 0.5, 0.5) in RGB
    // is neutral, while (0.5, 0.5, 0.6) is not.
    if (pdf::failure_of(ctx, [&] { fz_convert_color(ctx, from, color, to, out, nullptr, params); }) ||
        !neutral(ctx, to, out))
        broken_ = true;
}

void GreyProof::paint_text(fz_context* ctx, const fz_text* text, fz_colorspace* cs, const float* color,
                           fz_color_params params) noexcept {
    if (broken_ || mask_depth_ > 0) return;
    // A Type 3 glyph is drawn from its own content; it takes the text colour
    // only when it is a mask, which its flags tell.
    for (const fz_text_span* span = text ? text->head : nullptr; span; span = span->next) {
        const fz_font* font = span->font;
        // Only Type 3 fonts, which have t3procs, need the glyph flags; other spans go straight to
        // the colour check below.
        if (!font || !font->t3procs) continue;
        for (int i = 0; i < span->len; ++i) {
            const int gid = span->items[i].gid;
            if (gid < 0) continue;
            // Flags are kept only for gids below 256. A glyph beyond that, or a font without
            // t3flags, gets flags 0, fails the mask test below and breaks the proof.
            const int flags = gid < 256 && font->t3flags ? font->t3flags[gid] : 0;
            if (!(flags & FZ_DEVFLAG_MASK) || (flags & (FZ_DEVFLAG_COLOR | FZ_DEVFLAG_UNCACHEABLE))) {
                broken_ = true;
                return;
            }
        }
    }
    paint(ctx, cs, color, params);
}

void GreyProof::paint_grey_only(fz_context* ctx, fz_colorspace* cs) noexcept {
    if (broken_ || mask_depth_ > 0) return;
    fz_colorspace* from = substituted(ctx, cs);
    // The space is judged after substitution, so an RGB image breaks the proof even if its pixels
    // are grey.
    if (!from || fz_colorspace_type(ctx, from) != FZ_COLORSPACE_GRAY) broken_ = true;
}

void GreyProof::begin_group(fz_context* ctx, fz_colorspace* cs) noexcept {
    try {
        // A group without its own space repeats the current model, so the stack depth follows the
        // group nesting and end_group pops the matching entry. A failed push_back breaks the
        // proof.
        groups_.push_back(cs ? substituted(ctx, cs) : model(ctx));
    } catch (...) {
        broken_ = true;
    }
}

void GreyProof::end_group() noexcept {
    // An end_group without a matching begin_group is ignored.
    if (!groups_.empty()) groups_.pop_back();
}

void GreyProof::set_defaults(fz_context* ctx, fz_default_colorspaces* defaults) noexcept {
    if (defaults_) fz_drop_default_colorspaces(ctx, defaults_);
    // The previous defaults are dropped and the new ones kept, so only the latest set is held, and
    // the destructor releases it.
    defaults_ = fz_keep_default_colorspaces(ctx, defaults);
}

}  // namespace tavrix::detect
