/*
 * Formats local timestamps and log lines. format_log_line splits one time point into whole
 * seconds, printed by format_local_time, and a millisecond remainder.
 */
#include "app/log_line.h"

#include <cstdio>
#include <ctime>

namespace tavrix {
namespace {

std::tm local_tm(std::time_t seconds) {
    std::tm tm{};
    // localtime_r fills the caller's tm, so concurrent log calls share no static buffer.
    localtime_r(&seconds, &tm);
    return tm;
}

}  // namespace

std::string format_local_time(LogClock::time_point when) {
    std::tm tm = local_tm(LogClock::to_time_t(std::chrono::floor<std::chrono::seconds>(when)));
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::string format_log_line(LogClock::time_point when, std::string_view message) {
    auto whole = std::chrono::floor<std::chrono::seconds>(when);
    // Truncated, not rounded: 12:00:00.9996 gives 999 milliseconds, printed as ".999".
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(when - whole).count();
    char ms[8];
    std::snprintf(ms, sizeof ms, "%03d", static_cast<int>(millis));
    std::string line = "[" + format_local_time(whole) + "." + ms + "] ";
    line.append(message);
    return line;
}

}  // namespace tavrix
