#pragma once

#include "detect/log_sink.h"

#include <string>
#include <vector>

namespace tavrix::test {

// A log sink that keeps the lines it is given.
struct LogRecorder {
    std::vector<std::string> lines;
    detect::LogSink sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

}  // namespace tavrix::test
