#pragma once
// A stand-in for the desktop's opener (xdg-open): an executable script in a
// folder of its own that records the arguments it was started with. While
// the object lives, PATH names only that folder.

#include "support/temp_dir.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tavrix::testing {

class FakeOpener {
public:
    // linger: how long the script goes on after recording its arguments.
    explicit FakeOpener(std::chrono::seconds linger = std::chrono::seconds(0));
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // The arguments after the program name of the first start, once it has
    // recorded them; none when it was not started within timeout.
    std::optional<std::vector<std::string>> wait_for_call(
        std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) const;

private:
    TempDir dir_;
    std::optional<std::string> old_path_;
};

// A PATH with no opener on it, for as long as the object lives.
class NoOpenerOnPath {
public:
    NoOpenerOnPath();
    ~NoOpenerOnPath();
    NoOpenerOnPath(const NoOpenerOnPath&) = delete;
    NoOpenerOnPath& operator=(const NoOpenerOnPath&) = delete;

private:
    TempDir dir_;
    std::optional<std::string> old_path_;
};

// True when this process has no child process left, waiting until timeout
// for the last ones to go.
bool no_child_processes_within(std::chrono::milliseconds timeout);

}  // namespace tavrix::testing
