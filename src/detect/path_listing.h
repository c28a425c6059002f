#pragma once
// A page's vector paths as the vector-path test reads them: one record per
// fill or stroke, in drawing order.

#include <optional>
#include <vector>

namespace tavrix::detect {

class PageContent;

struct PathPoint {
    float x = 0, y = 0;
    bool operator==(const PathPoint&) const = default;
};

// One drawing command of a path, in page coordinates: a line (2 points), a
// cubic curve (4 points; quadratic ones are raised to cubic) or a rectangle
// (its 4 corners).
struct PathItem {
    enum class Kind { line, curve, rect } kind = Kind::line;
    PathPoint p[4]{};
    bool operator==(const PathItem&) const = default;
};

struct PathRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A paint converted to RGB: three components, or none when the paint has no
// colour space.
using RgbComponents = std::vector<double>;

struct PathRecord {
    std::optional<RgbComponents> fill;   // absent when the path was not filled
    std::optional<RgbComponents> color;  // the stroke; absent when the path was not stroked
    std::vector<PathItem> items;
    // Whether the path's last drawing command closes its subpath (a rectangle
    // does); none when a record has no such flag.
    std::optional<bool> close_path;
    // The bounds of the items' points; none for a path without items.
    std::optional<PathRect> rect;
};

// Records every fill and stroke of the content (clips, text, images and
// shadings are not listed), converting paints to RGB with default colour
// parameters. A stroke whose items equal those of the record just before it,
// when that record is a fill not yet stroked, is merged into it.
std::vector<PathRecord> list_path_records(const PageContent& content);

}  // namespace tavrix::detect
