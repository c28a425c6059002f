#pragma once
// Log lines: "[%Y-%m-%d %H:%M:%S.mmm] message", date, time and milliseconds
// from one reading of the local clock, the milliseconds cut, not rounded.

#include <chrono>
#include <string>
#include <string_view>

namespace tavrix {

using LogClock = std::chrono::system_clock;

std::string format_log_line(LogClock::time_point when, std::string_view message);

// "%Y-%m-%d %H:%M:%S" of the local time at when.
std::string format_local_time(LogClock::time_point when);

}  // namespace tavrix
