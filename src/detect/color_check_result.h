#pragma once

#include <string>

namespace tavrix {

// The result of one page test: whether it found colour, and the evidence (on
// a hit), an account of what was inspected (on a miss) or the failure text.
struct ColorCheckResult {
    bool hit = false;
    std::string detail;
};

}  // namespace tavrix
