/*
 * Builds a MuPDF device whose every callback forwards the same arguments to a list of target
 * devices, so one interpretation of the page content feeds all of them. Each target carries its
 * own call counter and outcome. to_each skips a target once it has failed or gone over its budget.
 * Afterwards run_through_devices closes only the targets still in good standing, or gives them the
 * run's own failure. The targets vector lives on run_through_devices' stack, and the callbacks
 * reach it through a pointer stored beside the base device.
 */
#include "detect/device_fanout.h"

namespace tavrix::detect {
namespace {

// One target's running state: the device and budget as given, what has become of it so far, and
// how many calls it has been offered, including the one that went over the budget.
struct Target {
    FedDevice fed;
    FeedOutcome outcome;
    long long calls = 0;
};

// base must stay the first member, because each callback receives the fz_device* and casts it back
// to FanoutDevice* to find targets. The device is allocated with sizeof(FanoutDevice) so that
// targets has room behind it.
struct FanoutDevice {
    fz_device base;
    std::vector<Target>* targets;
};

// Hands one device call to every target still working. MuPDF calls this,
// so a target's error is caught here and kept, never passed on.
template <class Call>
void to_each(fz_context* ctx, fz_device* dev, const Call& call) noexcept {
    for (Target& target : *reinterpret_cast<FanoutDevice*>(dev)->targets) {
        // A target that has failed or gone over budget gets no further calls, so a device is never
        // fed again after an error.
        if (target.outcome.failure || target.outcome.over_budget) continue;
        // The counter rises before the call is passed on. With a budget of 3, the first three
        // calls go through; the fourth makes calls 4, marks the target over budget and is not
        // delivered. A budget of 0 skips this check.
        if (target.fed.call_budget && ++target.calls > target.fed.call_budget) {
            target.outcome.over_budget = true;
            continue;
        }
        fz_device* d = target.fed.dev;
        // An empty result leaves the target working; a stored failure stops every later call to it
        // at the check above.
        target.outcome.failure = pdf::failure_of(ctx, [&] { call(d); });
    }
}

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_fill_path(ctx, d, path, even_odd, ctm, cs, color, alpha, params); });
}
void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_stroke_path(ctx, d, path, stroke, ctm, cs, color, alpha, params); });
}
void clip_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor) {
    to_each(ctx, dev, [&](fz_device* d) { fz_clip_path(ctx, d, path, even_odd, ctm, scissor); });
}
void clip_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor) {
    to_each(ctx, dev, [&](fz_device* d) { fz_clip_stroke_path(ctx, d, path, stroke, ctm, scissor); });
}
void fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_fill_text(ctx, d, text, ctm, cs, color, alpha, params); });
}
void stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_stroke_text(ctx, d, text, stroke, ctm, cs, color, alpha, params); });
}
void clip_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
    to_each(ctx, dev, [&](fz_device* d) { fz_clip_text(ctx, d, text, ctm, scissor); });
}
void clip_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor) {
    to_each(ctx, dev, [&](fz_device* d) { fz_clip_stroke_text(ctx, d, text, stroke, ctm, scissor); });
}
void ignore_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
    to_each(ctx, dev, [&](fz_device* d) { fz_ignore_text(ctx, d, text, ctm); });
}
void fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
                fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_fill_shade(ctx, d, shade, ctm, alpha, params); });
}
void fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
                fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_fill_image(ctx, d, image, ctm, alpha, params); });
}
void fill_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                     const float* color, float alpha, fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_fill_image_mask(ctx, d, image, ctm, cs, color, alpha, params); });
}
void clip_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor) {
    to_each(ctx, dev, [&](fz_device* d) { fz_clip_image_mask(ctx, d, image, ctm, scissor); });
}
void pop_clip(fz_context* ctx, fz_device* dev) {
    to_each(ctx, dev, [&](fz_device* d) { fz_pop_clip(ctx, d); });
}
void begin_mask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
                fz_color_params params) {
    to_each(ctx, dev, [&](fz_device* d) { fz_begin_mask(ctx, d, area, luminosity, cs, bc, params); });
}
void end_mask(fz_context* ctx, fz_device* dev) {
    to_each(ctx, dev, [&](fz_device* d) { fz_end_mask(ctx, d); });
}
void begin_group(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                 int blendmode, float alpha) {
    to_each(ctx, dev, [&](fz_device* d) { fz_begin_group(ctx, d, area, cs, isolated, knockout, blendmode, alpha); });
}
void end_group(fz_context* ctx, fz_device* dev) {
    to_each(ctx, dev, [&](fz_device* d) { fz_end_group(ctx, d); });
}
// A device may answer that it has the tile cached and needs no content; none
// of the devices fed here caches tiles, and the content is always sent, so
// that each of them gets it.
int begin_tile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
               int id) {
    to_each(ctx, dev, [&](fz_device* d) { fz_begin_tile_id(ctx, d, area, view, xstep, ystep, ctm, id); });
    return 0;
}
void end_tile(fz_context* ctx, fz_device* dev) {
    to_each(ctx, dev, [&](fz_device* d) { fz_end_tile(ctx, d); });
}
void render_flags(fz_context* ctx, fz_device* dev, int set, int clear) {
    to_each(ctx, dev, [&](fz_device* d) { fz_render_flags(ctx, d, set, clear); });
}
void set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* spaces) {
    to_each(ctx, dev, [&](fz_device* d) { fz_set_default_colorspaces(ctx, d, spaces); });
}
void begin_layer(fz_context* ctx, fz_device* dev, const char* name) {
    to_each(ctx, dev, [&](fz_device* d) { fz_begin_layer(ctx, d, name); });
}
void end_layer(fz_context* ctx, fz_device* dev) {
    to_each(ctx, dev, [&](fz_device* d) { fz_end_layer(ctx, d); });
}

}  // namespace

std::vector<FeedOutcome> run_through_devices(const PageContent& content, const std::vector<FedDevice>& devices) {
    std::vector<Target> targets;
    targets.reserve(devices.size());
    // Outcomes start empty and counters at zero. targets keeps the order of devices, which is also
    // the order of the returned outcomes.
    for (const FedDevice& fed : devices) targets.push_back({fed, {}});

    fz_context* ctx = content.ctx();
    fz_device* d = pdf::guard(ctx, [&] { return fz_new_device_of_size(ctx, sizeof(FanoutDevice)); });
    // The new device is put under a DeviceHandle at once, before any of its fields are set.
    const pdf::DeviceHandle fanout(ctx, d);
    auto* dev = reinterpret_cast<FanoutDevice*>(d);
    // targets lives until this function returns, which is after content.run, so the pointer stays
    // valid for every callback.
    dev->targets = &targets;
    fz_device& base = dev->base;
    // The callbacks are pointed at the forwarders above. There is no close_device here, because
    // the targets are closed one by one below, each with its own outcome.
    base.fill_path = fill_path;
    base.stroke_path = stroke_path;
    base.clip_path = clip_path;
    base.clip_stroke_path = clip_stroke_path;
    base.fill_text = fill_text;
    base.stroke_text = stroke_text;
    base.clip_text = clip_text;
    base.clip_stroke_text = clip_stroke_text;
    base.ignore_text = ignore_text;
    base.fill_shade = fill_shade;
    base.fill_image = fill_image;
    base.fill_image_mask = fill_image_mask;
    base.clip_image_mask = clip_image_mask;
    base.pop_clip = pop_clip;
    base.begin_mask = begin_mask;
    base.end_mask = end_mask;
    base.begin_group = begin_group;
    base.end_group = end_group;
    base.begin_tile = begin_tile;
    base.end_tile = end_tile;
    base.render_flags = render_flags;
    base.set_default_colorspaces = set_default_colorspaces;
    base.begin_layer = begin_layer;
    base.end_layer = end_layer;

    std::exception_ptr run_failure;
    // A failure of the run is caught and kept rather than passed on, so that every target still
    // gets an outcome.
    try {
        content.run(d);
    } catch (...) {
        run_failure = std::current_exception();
    }
    std::vector<FeedOutcome> outcomes;
    outcomes.reserve(targets.size());
    for (Target& target : targets) {
        FeedOutcome& outcome = target.outcome;
        // Only targets still in good standing are handled here; a failed or over-budget target
        // keeps its outcome and is not closed.
        if (!outcome.failure && !outcome.over_budget) {
            fz_device* t = target.fed.dev;
            // If the run failed, a working target takes that failure and is not closed. Otherwise
            // it is closed now, and an error while closing becomes its failure.
            outcome.failure = run_failure ? run_failure : pdf::failure_of(ctx, [&] { fz_close_device(ctx, t); });
        }
        outcomes.push_back(outcome);
    }
    return outcomes;
}

}  // namespace tavrix::detect
