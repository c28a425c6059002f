// The environment snapshot, the failure report and the start-up error log.

#include "app/env_snapshot.h"
#include "text/failure_report.h"
#include "app/startup_log.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace tavrix {
namespace {

using testing::lines_of;

// The snapshot is built out of order on purpose. The output lists time, os_bits, is_packaged and
// dnd_available first, in that fixed order, and then the other keys in the order given, so extra_b
// comes before extra_a. Booleans print as "True" and "False", and integers print plainly.
TEST(EnvSnapshot, FormatsFixedKeysFirstThenTheOthers) {
    const RuntimeEnvSnapshot snapshot{{"extra_b", std::string("b")}, {"os_bits", std::string("64")},
                                      {"time", std::string("2024-01-01 00:00:00")}, {"extra_a", 7LL},
                                      {"is_packaged", false}, {"dnd_available", true}};
    EXPECT_EQ(_format_env_snapshot(snapshot),
              "Runtime environment snapshot\n"
              "time: 2024-01-01 00:00:00\n"
              "os_bits: 64\n"
              "is_packaged: False\n"
              "dnd_available: True\n"
              "extra_b: b\n"
              "extra_a: 7");
    // An empty snapshot formats to the header alone, with no trailing newline.
    EXPECT_EQ(_format_env_snapshot({}), "Runtime environment snapshot");
}

TEST(EnvSnapshot, TakesAll22KeysInOrder) {
    // This reads the real running environment, so the values checked below depend on the build and
    // the machine that run the test.
    const std::vector<std::string> lines = lines_of(_format_env_snapshot(_get_runtime_env_snapshot()));
    const char* keys[] = {"time", "platform", "system", "release", "version", "machine", "processor",
                          "runtime_version", "runtime_implementation", "runtime_bits", "os_bits", "is_packaged",
                          "executable", "program_path", "cwd", "tk_version", "tcl_version", "dnd_available",
                          "dnd_extension_available", "dnd_extension_version", "pdf_library_version",
                          "array_library_version"};
    // The output is one header line plus one line for each of the 22 keys.
    ASSERT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[0], "Runtime environment snapshot");
    // rfind with position 0 only matches at the start, so each line must begin with its own key
    // and ": ", in exactly this order.
    for (size_t i = 0; i < 22; ++i) EXPECT_EQ(lines[i + 1].rfind(std::string(keys[i]) + ": ", 0), 0u) << lines[i + 1];
    EXPECT_EQ(lines[10], "runtime_bits: 64");
    EXPECT_EQ(lines[11], "os_bits: 64");
    EXPECT_EQ(lines[12], "is_packaged: False");
    EXPECT_EQ(lines[16], "tk_version: 8.6");
    EXPECT_EQ(lines[17], "tcl_version: 8.6");
    EXPECT_EQ(lines[21], "pdf_library_version: 1.21.1");
    EXPECT_EQ(lines[22], "array_library_version: N/A");
}

// The inner exception is thrown and then wrapped by throw_with_nested. The report writes the
// innermost cause first, then the separating sentence, then the outer failure, each as "type:
// message".
TEST(FailureReport, ListsChainedFailuresFirst) {
    try {
        try {
            throw std::invalid_argument("inner cause");
        } catch (...) {
            std::throw_with_nested(std::runtime_error("outer failure"));
        }
    } catch (...) {
        const std::string report = format_failure_report(std::current_exception());
        EXPECT_EQ(report,
                  "std::invalid_argument: inner cause\n"
                  "\n"
                  "The above exception was the direct cause of the following exception:\n"
                  "\n"
                  "std::runtime_error: outer failure\n");
    }
}

// Each call makes a new exception_ptr, so both records in a test report the same text.
std::exception_ptr sample_error() { return std::make_exception_ptr(std::runtime_error("window build failed")); }

RuntimeEnvSnapshot small_snapshot() { return {{"time", std::string("2024-05-06 07:08:09")}}; }

// The file already has content before the calls. Each call must append one record without touching
// that earlier line or the previous record.
TEST(StartupErrorLog, AppendsOneFramedRecordPerCall) {
    testing::TempDir dir;
    const auto file = dir / "startup_error.log";
    { std::ofstream(file) << "earlier content\n"; }
    write_startup_error_record(file, sample_error(), small_snapshot);
    write_startup_error_record(file, sample_error(), small_snapshot);
    const std::vector<std::string> lines = lines_of(testing::read_file(file));
    const std::string equals(80, '=');
    // One earlier line plus two records of eight lines each gives 17. The eight lines are: a rule
    // of 80 '=', a time-stamp line, another '=' rule, the snapshot, a rule of 80 '-', the failure,
    // and a blank line.
    ASSERT_EQ(lines.size(), 1u + 2 * 8);
    EXPECT_EQ(lines[0], "earlier content");
    for (size_t r = 0; r < 2; ++r) {
        const size_t b = 1 + r * 8;
        EXPECT_EQ(lines[b], equals);
        // The stamp line comes from the clock at write time, not from the snapshot, so only its
        // shape is checked.
        EXPECT_TRUE(std::regex_match(lines[b + 1], std::regex(R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] Startup error)")))
            << lines[b + 1];
        EXPECT_EQ(lines[b + 2], equals);
        EXPECT_EQ(lines[b + 3], "Runtime environment snapshot");
        EXPECT_EQ(lines[b + 4], "time: 2024-05-06 07:08:09");
        EXPECT_EQ(lines[b + 5], std::string(80, '-'));
        EXPECT_EQ(lines[b + 6], "std::runtime_error: window build failed");
        EXPECT_EQ(lines[b + 7], "");
    }
}

// When the snapshot callback throws, the record keeps only its opening frame of rule, stamp line
// and rule. The exception does not reach the caller, because the test goes on to read the file.
TEST(StartupErrorLog, AFailingSnapshotLeavesTheFirstThreeLines) {
    testing::TempDir dir;
    const auto file = dir / "startup_error.log";
    write_startup_error_record(file, sample_error(), []() -> RuntimeEnvSnapshot { throw std::runtime_error("no"); });
    const std::vector<std::string> lines = lines_of(testing::read_file(file));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2], std::string(80, '='));
}

TEST(StartupErrorLog, AFileThatCannotBeOpenedIsIgnored) {
    testing::TempDir dir;
    // A folder in the log's place cannot be opened for appending, whatever
    // the rights of the user running the test.
    std::filesystem::create_directory(dir / "startup_error.log");
    // Writing must neither throw nor replace the folder that stands where the log should be.
    EXPECT_NO_THROW(write_startup_error_record(dir / "startup_error.log", sample_error(), small_snapshot));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "startup_error.log"));
}

// The log path is the folder of the running executable, read through /proc/self/exe, so this check
// depends on a Linux-style /proc.
TEST(StartupErrorLog, LiesInTheProgramFolder) {
    EXPECT_EQ(_get_startup_log_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "startup_error.log");
}

}  // namespace
}  // namespace tavrix
