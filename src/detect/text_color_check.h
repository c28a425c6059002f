#pragma once

#include "detect/color_check_result.h"
#include "detect/log_sink.h"
#include "detect/text_listing.h"

#include <vector>

namespace tavrix::detect {

class PageContent;
class PageRun;

// The text-span test: hits at the first span, in listing order, whose trimmed
// text is not empty and whose colour is chromatic. Logs the evidence of a hit
// and the text of a failure; a failure is a miss, never an error.
ColorCheckResult check_text_color(const PageContent& content, const LogSink& log);
// The same over a run of the page that extracted its text.
ColorCheckResult check_text_color(const PageRun& run, const LogSink& log);

// The walk over a listing, as check_text_color does it once the listing is
// made; throws what building the detail or logging throws.
ColorCheckResult find_colored_text(const std::vector<TextBlock>& blocks, const LogSink& log);

}  // namespace tavrix::detect
