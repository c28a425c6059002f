/*
 * Lists a page's fills and strokes by running its content through a MuPDF device whose only hooks,
 * fill_path and stroke_path, feed a PathCollector. For each painted path the collector converts
 * the paint to RGB and walks the path with ItemBuilder, which turns its commands into items in
 * page coordinates. It then either merges a stroke into the fill just before it, when that fill
 * has identical items and no stroke yet, or appends a new record with bounds and a close flag.
 * Failures inside collection are caught, kept as text and raised again from the hooks with
 * fz_throw.
 */
#include "detect/path_listing.h"

#include "detect/page_content.h"

#include <algorithm>
#include <exception>
#include <string>

namespace tavrix::detect {
namespace {

// Turns a path into items while MuPDF walks it. The callbacks are called by
// MuPDF, so nothing may be thrown from them: a failure is remembered instead.
struct ItemBuilder {
    // Maps path coordinates to page coordinates; every point passes through at() before it is
    // stored.
    fz_matrix ctm;
    std::vector<PathItem>* items;
    // current is the pen position; start is the first point of the current subpath, which
    // closepath goes back to.
    PathPoint current{}, start{};
    // Reflects only the last drawing command: closepath and rectto set it, lineto and curveto
    // clear it, and moveto leaves it as it was.
    bool closed = false;
    bool failed = false;

    PathPoint at(float x, float y) const {
        const fz_point p = fz_transform_point_xy(x, y, ctm);
        return {p.x, p.y};
    }
    // push_back can throw bad_alloc; catching it here keeps exceptions from crossing MuPDF's C
    // callbacks, and PathCollector::add turns failed back into bad_alloc after the walk.
    void add(PathItem item) noexcept {
        try {
            items->push_back(item);
        } catch (...) {
            failed = true;
        }
    }

    // arg is the &builder that PathCollector::add passes to fz_walk_path.
    static ItemBuilder& of(void* arg) { return *static_cast<ItemBuilder*>(arg); }
    static void moveto(fz_context*, void* arg, float x, float y) {
        ItemBuilder& b = of(arg);
        // A move draws nothing; it only begins a new subpath.
        b.current = b.start = b.at(x, y);
    }
    static void lineto(fz_context*, void* arg, float x, float y) {
        ItemBuilder& b = of(arg);
        const PathPoint to = b.at(x, y);
        b.add({PathItem::Kind::line, {b.current, to}});
        b.current = to;
        b.closed = false;
    }
    static void curveto(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
        ItemBuilder& b = of(arg);
        const PathPoint to = b.at(x3, y3);
        b.add({PathItem::Kind::curve, {b.current, b.at(x1, y1), b.at(x2, y2), to}});
        b.current = to;
        b.closed = false;
    }
    static void closepath(fz_context*, void* arg) {
        ItemBuilder& b = of(arg);
        // The closing segment is added only when the pen is away from the start: a triangle whose
        // last lineto already ends at its first point gets no zero-length line.
        if (!(b.current == b.start)) b.add({PathItem::Kind::line, {b.current, b.start}});
        b.current = b.start;
        b.closed = true;
    }
    static void rectto(fz_context*, void* arg, float x1, float y1, float x2, float y2) {
        ItemBuilder& b = of(arg);
        // Corners go (x1,y1), (x2,y1), (x2,y2), (x1,y2), each transformed separately, so under a
        // rotating ctm the four points form a turned quadrilateral.
        b.add({PathItem::Kind::rect, {b.at(x1, y1), b.at(x2, y1), b.at(x2, y2), b.at(x1, y2)}});
        b.current = b.start = b.at(x1, y1);
        b.closed = true;
    }
};

// The initialisers follow fz_path_walker's field order: moveto, lineto, curveto, closepath, three
// null curve shorthands, then rectto.
constexpr fz_path_walker kWalker = {
    ItemBuilder::moveto, ItemBuilder::lineto, ItemBuilder::curveto, ItemBuilder::closepath,
    nullptr, nullptr, nullptr, ItemBuilder::rectto,
};

// Uses 2 points for a line and all 4 for a curve or rectangle, so a curve's control points count
// and the box can exceed the drawn curve.
std::optional<PathRect> bounds_of(const std::vector<PathItem>& items) {
    if (items.empty()) return std::nullopt;
    // Seeded with the first point so that no infinities are needed; with a single line from (1,5)
    // to (3,2) the result is (1,2,3,5).
    PathRect r{items[0].p[0].x, items[0].p[0].y, items[0].p[0].x, items[0].p[0].y};
    for (const PathItem& item : items) {
        const int points = item.kind == PathItem::Kind::line ? 2 : 4;
        for (int i = 0; i < points; ++i) {
            r.x0 = std::min(r.x0, static_cast<double>(item.p[i].x));
            r.y0 = std::min(r.y0, static_cast<double>(item.p[i].y));
            r.x1 = std::max(r.x1, static_cast<double>(item.p[i].x));
            r.y1 = std::max(r.y1, static_cast<double>(item.p[i].y));
        }
    }
    return r;
}

class PathCollector {
public:
    std::vector<PathRecord> records;

    // Records one fill or stroke; false, with error() set, when that failed.
    bool add(fz_context* ctx, const fz_path* path, fz_matrix ctm, fz_colorspace* cs, const float* color,
             bool stroke) noexcept {
        try {
            // Stays an empty vector when the paint has no colour space, which differs from an
            // absent fill or color (path not painted that way).
            RgbComponents rgb;
            if (cs) {
                float out[FZ_MAX_COLORS] = {};
                pdf::guard(ctx, [&] {
                    fz_convert_color(ctx, cs, color, fz_device_rgb(ctx), out, nullptr, fz_default_color_params);
                });
                // Only the first three converted components are kept, the RGB ones.
                rgb = {out[0], out[1], out[2]};
            }
            std::vector<PathItem> items;
            ItemBuilder builder{ctm, &items};
            pdf::guard(ctx, [&] { fz_walk_path(ctx, path, &kWalker, &builder); });
            // Turns a memory failure remembered during the walk into an exception, so the catch
            // below records its message.
            if (builder.failed) throw std::bad_alloc();

            // A fill followed by a stroke of the same path becomes one record holding both paints;
            // a second stroke of those items starts a new record, because color is then already
            // set.
            if (stroke && !records.empty()) {
                PathRecord& last = records.back();
                if (last.fill && !last.color && last.items == items) {
                    last.color = std::move(rgb);
                    return true;
                }
            }
            PathRecord& record = records.emplace_back();
            (stroke ? record.color : record.fill) = std::move(rgb);
            record.rect = bounds_of(items);
            // Set for every record made here, so close_path is never empty in this listing.
            record.close_path = builder.closed;
            record.items = std::move(items);
            return true;
        } catch (const std::exception& e) {
            error_ = e.what();
        } catch (...) {
            error_ = "unknown error while recording a path";
        }
        return false;
    }

    const std::string& error() const noexcept { return error_; }

private:
    std::string error_;
};

// base must stay the first member: MuPDF passes the fz_device* to the hooks, and collector_of
// reinterprets it as this struct.
struct RecorderDevice {
    fz_device base;
    PathCollector* collector;
};

PathCollector& collector_of(fz_device* dev) { return *reinterpret_cast<RecorderDevice*>(dev)->collector; }

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float, fz_color_params) {
    PathCollector& c = collector_of(dev);
    // The message goes through "%s" so that a '%' inside it is not read as a format directive.
    if (!c.add(ctx, path, ctm, cs, color, false)) fz_throw(ctx, FZ_ERROR_GENERIC, "%s", c.error().c_str());
}

void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state*, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float, fz_color_params) {
    PathCollector& c = collector_of(dev);
    if (!c.add(ctx, path, ctm, cs, color, true)) fz_throw(ctx, FZ_ERROR_GENERIC, "%s", c.error().c_str());
}

}  // namespace

std::vector<PathRecord> list_path_records(const PageContent& content) {
    fz_context* ctx = content.ctx();
    PathCollector collector;
    // Allocated with the size of RecorderDevice so that the collector pointer lives in the same
    // block as the device.
    fz_device* dev = pdf::guard(ctx, [&] { return fz_new_device_of_size(ctx, sizeof(RecorderDevice)); });
    pdf::Device device(ctx, dev);
    auto* recorder = reinterpret_cast<RecorderDevice*>(dev);
    recorder->collector = &collector;
    // Only these two hooks are set, so clips, text, images and shadings reach no recorder code.
    recorder->base.fill_path = fill_path;
    recorder->base.stroke_path = stroke_path;
    content.run(dev);
    // Runs only after a run that did not throw; the records are moved out only after the device is
    // closed.
    device.close();
    return std::move(collector.records);
}

}  // namespace tavrix::detect
