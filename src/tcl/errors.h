#pragma once
// Error types shared by every subsystem: the toolkit layer raises and
// passes these.
//
// An "ordinary error" is any exception derived from std::exception; guards
// catch those. An exit request is deliberately not derived from it, so that
// every guard lets it pass on its way to the process entry.

#include <stdexcept>
#include <string>

namespace tavrix {

// Asks the process to end with the given status.
struct ExitRequest {
    int status = 0;
};

// A Tcl command failed; the message is the interpreter's result.
class TclError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A call that had to run on the window thread could not, because the main
// loop has ended.
class WindowGone : public std::runtime_error {
public:
    WindowGone() : std::runtime_error("the main window is gone") {}
};

}  // namespace tavrix
