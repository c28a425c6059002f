/*
 * Tests the log stamp: format_log_line writes the local time to the millisecond in brackets, one
 * space and the message, and format_local_time writes fixed-width date and time fields.
 */
#include "app/log_line.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tavrix {
namespace {

// Builds the reading from local calendar fields. tm_isdst = -1 lets mktime settle daylight saving,
// so the expected texts hold in any time zone.
LogClock::time_point local_time(int year, int month, int day, int hour, int min, int sec, long micros) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = min;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;
    return LogClock::from_time_t(std::mktime(&tm)) + std::chrono::microseconds(micros);
}

TEST(LogLine, StampsOneClockReadingWithMillisecondsCut) {
    // 999'900 µs shows .999 because milliseconds are cut, 500 µs shows .000, and only the first
    // line of a message gets a stamp.
    const struct {
        long micros;
        const char* message;
        const char* expected;
    } cases[] = {
        {999'900, "late", "[2024-01-31 08:05:09.999] late"},  // .9999 s is cut, not rounded up
        {7'000, "early", "[2024-01-31 08:05:09.007] early"},
        {0, "", "[2024-01-31 08:05:09.000] "},                  // empty message: stamp and one blank
        {500, "a\nb", "[2024-01-31 08:05:09.000] a\nb"},        // continuation lines carry no stamp
    };
    for (const auto& c : cases) {
        EXPECT_EQ(format_log_line(local_time(2024, 1, 31, 8, 5, 9, c.micros), c.message), c.expected);
    }
}

TEST(LogLine, LocalTimeHasFixedWidthFields) {
    // The 999'999 µs left over do not carry into the seconds, and single-digit months and days are
    // written with a leading zero.
    EXPECT_EQ(format_local_time(local_time(2031, 12, 1, 23, 59, 59, 999'999)), "2031-12-01 23:59:59");
}

}  // namespace
}  // namespace tavrix
