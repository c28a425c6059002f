/*
 * FakeOpener and NoOpenerOnPath both point PATH at a private folder when built and put the old
 * value back, or unset it, when destroyed. FakeOpener also writes an xdg-open shell script there
 * that stores its arguments NUL-separated in a file, and wait_for_call polls for that file and
 * splits it. A separate check scans /proc for processes whose parent is this process, so a test
 * can wait for any opener it started to exit.
 */
#include "support/fake_opener.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace tavrix::testing {
namespace {

// An unset PATH comes back as nullopt, so restore_path can unset it again rather than set it to
// empty.
std::optional<std::string> replace_path(const std::filesystem::path& folder) {
    std::optional<std::string> old;
    if (const char* value = std::getenv("PATH")) old = value;
    setenv("PATH", folder.c_str(), 1);
    return old;
}

void restore_path(const std::optional<std::string>& old) {
    if (old) {
        setenv("PATH", old->c_str(), 1);
    } else {
        unsetenv("PATH");
    }
}

// The parent process id in /proc/<pid>/stat: the fourth field, after the
// command name in parentheses (which may itself hold blanks and parentheses).
long parent_of(const std::filesystem::path& stat_file) {
    const std::string stat = read_file(stat_file);
    // The last ')' is used because the command name may itself hold ')'. For "42 (a) b) S 7 …" the
    // scan after it reads state 'S' and parent 7.
    const auto close = stat.rfind(')');
    // -1 never equals a real process id, so an unreadable or vanished entry counts as no child.
    if (close == std::string::npos) return -1;
    char state = 0;
    long ppid = -1;
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld", &state, &ppid) != 2) return -1;
    return ppid;
}

bool has_child_process() {
    const long self = static_cast<long>(getpid());
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename().string();
        // Only all-digit names under /proc are processes; entries such as "self" are skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        if (parent_of(entry.path() / "stat") == self) return true;
    }
    return false;
}

}  // namespace

FakeOpener::FakeOpener(std::chrono::seconds linger) {
    // The arguments go to a temporary file first, so that a reader never
    // sees them half written. printf and mv are the shell's own or found by
    // their full paths: PATH names only this folder.
    const std::string record = (dir_ / "argv").string();
    const std::filesystem::path script =
        dir_.write("xdg-open", "#!/bin/sh\n"
                               "printf '%s\\0' \"$@\" > '" + record + ".part'\n"
                               "/bin/mv '" + record + ".part' '" + record + "'\n" +
                                   (linger.count() > 0 ? "/bin/sleep " + std::to_string(linger.count()) + "\n" : ""));
    // owner_all gives the script the execute bit it needs to run from PATH.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    old_path_ = replace_path(dir_.path());
}

FakeOpener::~FakeOpener() { restore_path(old_path_); }

std::optional<std::vector<std::string>> FakeOpener::wait_for_call(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const std::filesystem::path record = dir_ / "argv";
    // The record appears in one step through mv, so once it exists it is complete.
    while (!std::filesystem::exists(record)) {
        if (std::chrono::steady_clock::now() > deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> args;
    const std::string bytes = read_file(record);
    size_t start = 0;
    // Every argument ends with a NUL, so the last piece is taken at its own NUL; a start with no
    // arguments gives an empty file and an empty list.
    for (size_t nul = bytes.find('\0'); nul != std::string::npos; nul = bytes.find('\0', start)) {
        args.push_back(bytes.substr(start, nul - start));
        start = nul + 1;
    }
    return args;
}

NoOpenerOnPath::NoOpenerOnPath() : old_path_(replace_path(dir_.path())) {}

NoOpenerOnPath::~NoOpenerOnPath() { restore_path(old_path_); }

bool no_child_processes_within(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (has_child_process()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

}  // namespace tavrix::testing
