#pragma once
// The vector-path test's walk, made while the page runs: every fill and
// stroke forms a record in drawing order, and each record is judged as soon
// as it is complete, so that only the record in progress is kept.

#include "pdf/handles.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace tavrix::detect {

struct PathRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A paint converted to RGB: three components, or none when the paint has no
// colour space.
using RgbComponents = std::vector<double>;

// What the test reads of one fill or stroke, or of a fill and the stroke of
// the same path merged into one record.
struct PathRecord {
    std::optional<RgbComponents> fill;   // absent when the path was not filled
    std::optional<RgbComponents> color;  // the stroke; absent when the path was not stroked
    // The path's drawing commands: lines, cubic curves (quadratic ones are
    // raised to cubic) and rectangles.
    size_t item_count = 0;
    // Whether the path's last drawing command closes its subpath (a rectangle
    // does); none when a record has no such flag.
    std::optional<bool> close_path;
    // The bounds of the items' points in page coordinates; none for a path
    // without items.
    std::optional<PathRect> rect;
};

// The outcome of the walk: the first record with a chromatic colour (its
// detail text), or the error that ended the walk, or the counts of a miss.
struct PathFindings {
    std::optional<std::string> hit_detail;
    std::exception_ptr failure;
    long long drawings = 0;   // records formed
    long long inspected = 0;  // records judged
};

// Judges the records of the fills and strokes a device is given, converting
// paints to RGB with default colour parameters. A stroke whose items equal
// those of the record just before it, when that record is a fill not yet
// stroked, is merged into it. Once a record hits or the walk fails, later
// paths are passed over.
class PathJudge {
public:
    // A device that feeds this judge; closing it completes the last record.
    // The judge must outlive it.
    pdf::DeviceHandle new_device(fz_context* ctx);

    const PathFindings& findings() const noexcept { return findings_; }

    // MuPDF calls these through the device; they never throw.
    void add(fz_context* ctx, const fz_path* path, fz_matrix ctm, fz_colorspace* cs, const float* color,
             bool stroke) noexcept;
    void finish() noexcept;

private:
    struct Point {
        float x = 0, y = 0;
        bool operator==(const Point&) const = default;
    };
    // One drawing command in page coordinates: a line (2 points), a curve (4)
    // or a rectangle (its 4 corners).
    struct Item {
        int kind = 0;
        Point p[4]{};
        bool operator==(const Item&) const = default;
    };
    class ItemBuilder;

    void judge_pending();
    bool decided() const noexcept { return findings_.hit_detail || findings_.failure; }

    PathFindings findings_;
    std::optional<PathRecord> pending_;
    std::vector<Item> pending_items_;  // kept while the pending record may still take a stroke
    std::vector<Item> items_;          // the path being added
};

}  // namespace tavrix::detect
