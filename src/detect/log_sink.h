#pragma once

#include <functional>
#include <string>

namespace tavrix::detect {

// Where the engine writes its log messages, one call per line (the
// application passes `_log`, which adds the time stamp).
using LogSink = std::function<void(const std::string&)>;

}  // namespace tavrix::detect
