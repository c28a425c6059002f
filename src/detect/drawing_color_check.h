#pragma once

#include "detect/color_check_result.h"
#include "detect/log_sink.h"
#include "detect/path_judge.h"

#include <optional>
#include <string>

namespace tavrix::detect {

class PageContent;
class PageRun;

// The vector-path test: hits at the first chromatic fill or stroke colour in
// drawing order (each record's fill before its stroke). Logs the evidence of
// a hit and the text of a failure; a failure is a miss, never an error.
ColorCheckResult check_drawing_color(const PageContent& content, const LogSink& log);
// The same over a run of the page that judged its paths.
ColorCheckResult check_drawing_color(const PageRun& run, const LogSink& log);

// The detail text of a record with a chromatic fill or stroke (the fill
// tested first), or none; index is its place in drawing order. Throws on a
// component that cannot be converted.
std::optional<std::string> colored_path_detail(long long index, const PathRecord& record);

// A colour component as the test's integer: times 255, the fraction cut off
// toward zero, not clamped (1.2 gives 306, -0.1 gives -25). Throws for a
// value that is not finite or whose integer is out of range.
long long component_value(double component);

}  // namespace tavrix::detect
