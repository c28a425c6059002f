#pragma once
// Runs a program as a child process and collects what it wrote.

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace tavrix::testing {

struct ProcessResult {
    int exit_status = -1;  // -1 when the child did not exit normally
    std::string out;
    std::string err;
};

// Runs program with no arguments, its environment being this process's with
// the given variables set; kills it after timeout.
ProcessResult run_program(const std::filesystem::path& program, const std::map<std::string, std::string>& env,
                          std::chrono::seconds timeout = std::chrono::seconds(30));

// A copy of the program in folder (a hard link when possible), so that its
// program folder is folder.
std::filesystem::path place_program(const std::filesystem::path& program, const std::filesystem::path& folder);

}  // namespace tavrix::testing
