#pragma once
// The embedded Tcl/Tk interpreter.
//
// Every command is issued as a list of argument objects, never as script
// text with data pasted in. Calls made from another thread than the window
// thread are carried out on the window thread while the caller waits.

#include "tcl/obj.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavrix::tcl {

// A C++ callback as a Tcl command: receives the words after the command name
// and returns the command's result. An exception that leaves it becomes a Tcl
// error with the exception's message; Tk then reports it on standard error
// and the main loop goes on.
using Command = std::function<std::string(const std::vector<std::string>& args)>;

class Interp {
public:
    // Creates a new interpreter with Tk loaded (root window "."), its system
    // encoding set to UTF-8 and background errors reported on standard error.
    // Throws TclError when Tk cannot start (for example without a display).
    static Interp* create_tk();

    Interp(const Interp&) = delete;
    Interp& operator=(const Interp&) = delete;

    // Deletes the interpreter; only for a root window that is given up
    // during start-up.
    void destroy();

    Tcl_Interp* raw() const { return interp_; }

    // Runs one command; returns its result as text. Any thread.
    std::string call(const Args& words);
    // Runs one command; returns its result as a Tcl value. Window thread.
    Obj eval(const Args& words);
    // True when the command succeeds; its error is swallowed. Any thread.
    bool try_call(const Args& words);

    // An integer that `winfo` reports for a window (width, rootx, ...).
    long long winfo_int(const std::string& option, const std::string& window);

    // The elements of a Tcl list text; throws TclError when it is no list.
    std::vector<std::string> split_list(const std::string& text);

    // Creates a Tcl command that calls fn and returns its name. Window
    // thread. The hint makes the name readable in traces.
    std::string create_command(const std::string& hint, Command fn);

    // Global variables (window thread for Obj access; text access any thread).
    std::string get_var(const std::string& name);
    void set_var(const std::string& name, const Arg& value);

    // Runs the event loop until keep_running() is false or every Tk main
    // window is gone. Throws ExitRequest when a callback asked to exit.
    void main_loop(const std::function<bool()>& keep_running);

private:
    explicit Interp(Tcl_Interp* interp) : interp_(interp) {}
    Obj eval_here(const Args& words);

    Tcl_Interp* interp_;
    unsigned next_command_ = 0;
};

// The versions of the Tcl and Tk libraries in use, as "major.minor".
std::string tcl_version();
std::string tk_version();

// Exit requests raised inside callbacks, carried to the main loop.
void note_exit_request(int status);
std::optional<int> take_exit_request();
bool exit_requested();

}  // namespace tavrix::tcl
