// The program as a process: a start that cannot open its window.

#include "support/process.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// Each search restarts one byte past the previous match, so overlapping occurrences are counted
// too.
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(StartupProcess, AFailedStartAppendsOneRecordPerStartAndExitsOne) {
    testing::TempDir dir;
    // The program is copied into the temporary folder, since its start-up log lands next to the
    // executable.
    const auto program = testing::place_program(TAVRIX_PROGRAM, dir.path());
    const auto log = dir / "startup_error.log";
    // A display that names no X server: the root window cannot be made.
    const std::map<std::string, std::string> env{{"DISPLAY", ":987654"}};

    const testing::ProcessResult first = testing::run_program(program, env);
    // A start that fails exits with status 1 and writes the Tcl error to stderr.
    EXPECT_EQ(first.exit_status, 1);
    EXPECT_NE(first.err.find("tavrix::TclError: couldn't connect to display"), std::string::npos) << first.err;
    const std::string after_first = testing::read_file(log);
    EXPECT_EQ(count(after_first, "] Startup error\n"), 1u);
    EXPECT_NE(after_first.find("Runtime environment snapshot\ntime: "), std::string::npos);
    EXPECT_NE(after_first.find("tavrix::TclError: couldn't connect to display"), std::string::npos);
    // A record ends with a blank line, so the log's last two bytes are newlines.
    EXPECT_EQ(after_first.substr(after_first.size() - 2), "\n\n");

    const testing::ProcessResult second = testing::run_program(program, env);
    EXPECT_EQ(second.exit_status, 1);
    const std::string after_second = testing::read_file(log);
    EXPECT_EQ(count(after_second, "] Startup error\n"), 2u);
    // The second start appends: the whole content after the first start stays as an unchanged
    // prefix.
    EXPECT_EQ(after_second.substr(0, after_first.size()), after_first);
}

TEST(StartupProcess, WithoutAnyDisplayTheStartFailsTheSameWay) {
    testing::TempDir dir;
    const auto program = testing::place_program(TAVRIX_PROGRAM, dir.path());
    // An empty DISPLAY must fail like an unreachable one: exit status 1 and exactly one record.
    const testing::ProcessResult result = testing::run_program(program, {{"DISPLAY", ""}});
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(count(testing::read_file(dir / "startup_error.log"), "] Startup error\n"), 1u);
}

}  // namespace
}  // namespace tavrix
