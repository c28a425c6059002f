/*
 * Turns each fill and stroke a MuPDF device receives into a PathRecord for the vector test. The
 * device callbacks forward to PathJudge::add. add converts the paint to RGB and walks the path
 * into Items through ItemBuilder. It then either merges a stroke into the pending fill of the same
 * items, or judges the pending record and starts a new one. Closing the device judges the last
 * pending record. A caught failure is stored in the findings, after which later paths are ignored.
 */
#include "detect/path_judge.h"

#include "detect/drawing_color_check.h"

#include <algorithm>
#include <new>

namespace tavrix::detect {

// Turns a path into items while MuPDF walks it. The callbacks are called by
// MuPDF, so nothing may be thrown from them: a failure is remembered instead.
class PathJudge::ItemBuilder {
public:
    // Item kinds: add reads two points of a line and four of a curve or rectangle.
    enum { line, curve, rect };

    ItemBuilder(fz_matrix ctm, std::vector<Item>& items) : ctm_(ctm), items_(items) {}
    bool closed() const noexcept { return closed_; }
    bool failed() const noexcept { return failed_; }

    static const fz_path_walker walker;

private:
    Point at(float x, float y) const {
        const fz_point p = fz_transform_point_xy(x, y, ctm_);
        return {p.x, p.y};
    }
    // A failed push only sets failed_; add turns it into bad_alloc after the walk, because the
    // walk callbacks must not throw.
    void add(Item item) noexcept {
        try {
            items_.push_back(item);
        } catch (...) {
            failed_ = true;
        }
    }

    static ItemBuilder& of(void* arg) { return *static_cast<ItemBuilder*>(arg); }
    static void moveto(fz_context*, void* arg, float x, float y) {
        ItemBuilder& b = of(arg);
        b.current_ = b.start_ = b.at(x, y);
    }
    static void lineto(fz_context*, void* arg, float x, float y) {
        ItemBuilder& b = of(arg);
        const Point to = b.at(x, y);
        b.add({line, {b.current_, to}});
        b.current_ = to;
        b.closed_ = false;
    }
    static void curveto(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
        ItemBuilder& b = of(arg);
        const Point to = b.at(x3, y3);
        b.add({curve, {b.current_, b.at(x1, y1), b.at(x2, y2), to}});
        b.current_ = to;
        b.closed_ = false;
    }
    static void closepath(fz_context*, void* arg) {
        ItemBuilder& b = of(arg);
        // Closing a subpath that already ends at its start adds no item; otherwise the closing
        // edge back to the start becomes a line.
        if (!(b.current_ == b.start_)) b.add({line, {b.current_, b.start_}});
        b.current_ = b.start_;
        b.closed_ = true;
    }
    static void rectto(fz_context*, void* arg, float x1, float y1, float x2, float y2) {
        ItemBuilder& b = of(arg);
        b.add({rect, {b.at(x1, y1), b.at(x2, y1), b.at(x2, y2), b.at(x1, y2)}});
        // A rectangle leaves the pen at its first corner, which also starts the next subpath.
        b.current_ = b.start_ = b.at(x1, y1);
        b.closed_ = true;
    }

    fz_matrix ctm_;
    std::vector<Item>& items_;
    Point current_{}, start_{};
    bool closed_ = false;
    bool failed_ = false;
};

// The three null entries leave quadratic and shorthand curves to be reported through curveto.
const fz_path_walker PathJudge::ItemBuilder::walker = {
    moveto, lineto, curveto, closepath, nullptr, nullptr, nullptr, rectto,
};

namespace {

// The judge pointer sits right after the fz_device base, so a device allocated at
// sizeof(JudgeDevice) can be cast back from fz_device*.
struct JudgeDevice {
    fz_device base;
    PathJudge* judge;
};

PathJudge& judge_of(fz_device* dev) { return *reinterpret_cast<JudgeDevice*>(dev)->judge; }

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float, fz_color_params) {
    judge_of(dev).add(ctx, path, ctm, cs, color, false);
}

void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state*, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float, fz_color_params) {
    judge_of(dev).add(ctx, path, ctm, cs, color, true);
}

void close_device(fz_context*, fz_device* dev) { judge_of(dev).finish(); }

}  // namespace

pdf::DeviceHandle PathJudge::new_device(fz_context* ctx) {
    fz_device* dev = pdf::guard(ctx, [&] { return fz_new_device_of_size(ctx, sizeof(JudgeDevice)); });
    pdf::DeviceHandle handle(ctx, dev);
    auto* judge_device = reinterpret_cast<JudgeDevice*>(dev);
    judge_device->judge = this;
    judge_device->base.fill_path = fill_path;
    judge_device->base.stroke_path = stroke_path;
    judge_device->base.close_device = close_device;
    return handle;
}

void PathJudge::add(fz_context* ctx, const fz_path* path, fz_matrix ctm, fz_colorspace* cs, const float* color,
                    bool stroke) noexcept {
    if (decided()) return;
    try {
        RgbComponents rgb;
        // A paint without a colour space leaves rgb empty.
        if (cs) {
            float out[FZ_MAX_COLORS] = {};
            pdf::guard(ctx, [&] {
                fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), out, nullptr, fz_default_color_params);
            });
            rgb = {out[0], out[1], out[2]};
        }
        // items_ is reused for each path, so it is cleared first; the pending fill's items are
        // kept apart in pending_items_.
        items_.clear();
        ItemBuilder builder(ctm, items_);
        pdf::guard(ctx, [&] { fz_walk_path(ctx, path, &ItemBuilder::walker, &builder); });
        if (builder.failed()) throw std::bad_alloc();

        // A fill and then a stroke of the same rectangle yield one record with both fill and
        // color. A stroke after an already stroked fill, or a stroke of different items, starts
        // its own record.
        if (stroke && pending_ && pending_->fill && !pending_->color && pending_items_ == items_) {
            pending_->color = std::move(rgb);
            judge_pending();
            return;
        }
        // Any other paint completes the pending record first; judging it may set hit_detail, which
        // ends the walk before a new record is formed.
        judge_pending();
        if (decided()) return;

        PathRecord& record = pending_.emplace();
        ++findings_.drawings;
        (stroke ? record.color : record.fill) = std::move(rgb);
        record.item_count = items_.size();
        record.close_path = builder.closed();
        if (!items_.empty()) {
            // The bounds start at the first point and widen over both points of a line and all
            // four of a curve or rectangle. A line from (10,5) to (2,8) gives x 2..10 and y 5..8.
            PathRect r{items_[0].p[0].x, items_[0].p[0].y, items_[0].p[0].x, items_[0].p[0].y};
            for (const Item& item : items_) {
                const int points = item.kind == ItemBuilder::line ? 2 : 4;
                for (int i = 0; i < points; ++i) {
                    r.x0 = std::min(r.x0, static_cast<double>(item.p[i].x));
                    r.y0 = std::min(r.y0, static_cast<double>(item.p[i].y));
                    r.x1 = std::max(r.x1, static_cast<double>(item.p[i].x));
                    r.y1 = std::max(r.y1, static_cast<double>(item.p[i].y));
                }
            }
            record.rect = r;
        }
        // Only a fill can still take the stroke of the same path.
        if (stroke)
            judge_pending();
        else
            pending_items_.swap(items_);
    } catch (...) {
        // The error is kept in the findings, and decided() then makes every later path be passed
        // over.
        findings_.failure = std::current_exception();
    }
}

void PathJudge::finish() noexcept {
    if (decided()) return;
    try {
        judge_pending();
    } catch (...) {
        findings_.failure = std::current_exception();
    }
}

void PathJudge::judge_pending() {
    if (!pending_) return;
    const PathRecord record = std::move(*pending_);
    pending_.reset();
    pending_items_.clear();
    // inspected counts the record before its detail is computed, so the index passed on is the
    // record's 0-based position among the judged records.
    const long long index = findings_.inspected++;
    findings_.hit_detail = colored_path_detail(index, record);
}

}  // namespace tavrix::detect
