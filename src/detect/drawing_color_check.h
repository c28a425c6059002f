#pragma once

#include "detect/color_check_result.h"
#include "detect/log_sink.h"
#include "detect/path_listing.h"

#include <vector>

namespace tavrix::detect {

class PageContent;

// The vector-path test: hits at the first chromatic fill or stroke colour in
// drawing order (each record's fill before its stroke). Logs the evidence of
// a hit and the text of a failure; a failure is a miss, never an error.
ColorCheckResult check_drawing_color(const PageContent& content, const LogSink& log);

// The walk over the records, as check_drawing_color does it once they are
// listed; throws on a component that cannot be converted, and what building
// the detail or logging throws.
ColorCheckResult find_colored_path(const std::vector<PathRecord>& records, const LogSink& log);

// A colour component as the test's integer: times 255, the fraction cut off
// toward zero, not clamped (1.2 gives 306, -0.1 gives -25). Throws for a
// value that is not finite or whose integer is out of range.
long long component_value(double component);

}  // namespace tavrix::detect
