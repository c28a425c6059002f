#pragma once
// The text and vector tests never fail outward: an error ends the test as a
// miss whose detail is the failure text, logged once by the test itself.

#include "detect/color_check_result.h"
#include "detect/log_sink.h"

#include <exception>
#include <string>

namespace tavrix::detect {

template <class Check>
ColorCheckResult miss_on_failure(const char* failure_prefix, const LogSink& log, Check&& check) {
    try {
        return check();
    } catch (const std::exception& e) {
        std::string text = failure_prefix + std::string(e.what());
        log(text);
        return {false, std::move(text)};
    }
}

}  // namespace tavrix::detect
