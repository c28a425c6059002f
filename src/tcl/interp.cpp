/*
 * Wraps a Tcl interpreter with Tk loaded: create_tk starts both, sends background errors to
 * standard error and creates the ::tavrix namespace that holds the C++ commands. Each command is
 * built as an array of argument objects and run by eval_here, and call, split_list, get_var and
 * set_var pass through the post queue's run_sync. create_command turns C++ callbacks into Tcl
 * commands through command_proc, which turns exceptions into Tcl errors. An ExitRequest thrown in
 * a callback is kept in two atomics and thrown again by main_loop once the current event is done.
 */
#include "tcl/interp.h"

#include "tcl/errors.h"
#include "text/failure_report.h"
#include "tcl/post_queue.h"

#include <tk.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>

namespace tavrix::tcl {
namespace {

// note_exit_request writes the status before it raises the flag, and take_exit_request reads and
// clears the flag, so each request is delivered once.
std::atomic<bool> g_exit_pending{false};
std::atomic<int> g_exit_status{0};

std::string result_text(Tcl_Interp* interp) { return to_utf8(Tcl_GetObjResult(interp)); }

void set_result(Tcl_Interp* interp, const std::string& text) {
    Tcl_SetObjResult(interp, make_string(text).get());
}

// objv[0] is the command's own name, so only objv[1] onward become the arguments; the text that fn
// returns becomes the command's result.
int command_proc(ClientData data, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    auto* fn = static_cast<Command*>(data);
    try {
        std::vector<std::string> args;
        args.reserve(static_cast<size_t>(objc > 0 ? objc - 1 : 0));
        for (int i = 1; i < objc; ++i) args.push_back(to_utf8(objv[i]));
        set_result(interp, (*fn)(args));
        return TCL_OK;
    } catch (const ExitRequest& request) {
        note_exit_request(request.status);
        set_result(interp, "exit requested");
    } catch (const std::exception& e) {
        set_result(interp, e.what());
        // The failure report is added to errorInfo, so the background-error printout shows it
        // after the message.
        std::string report = "\n(" + format_failure_report(e) + ")";
        Tcl_AddErrorInfo(interp, report.c_str());
    } catch (...) {
        set_result(interp, "unknown error");
    }
    return TCL_ERROR;
}

// Tcl calls this when the command is deleted, freeing the Command that create_command allocated.
void delete_command(ClientData data) { delete static_cast<Command*>(data); }

// Background errors (from bindings, widget commands, timers) go to standard
// error with their trace; the event loop goes on.
int bgerror_proc(ClientData, Tcl_Interp* interp, int objc, Tcl_Obj* const objv[]) {
    // Once an exit is pending, the error that the interrupted command returns is not printed.
    if (exit_requested()) return TCL_OK;
    std::string text = "Exception in Tk callback\n";
    Tcl_Obj* info = nullptr;
    // objv[2] is the return-options dictionary, and its -errorinfo holds the trace; the message in
    // objv[1] is used only when that key is missing.
    if (objc >= 3) {
        Tcl_Obj* key = Tcl_NewStringObj("-errorinfo", -1);
        Tcl_IncrRefCount(key);
        Tcl_DictObjGet(interp, objv[2], key, &info);
        Tcl_DecrRefCount(key);
    }
    if (info) {
        text += to_utf8(info);
    } else if (objc >= 2) {
        text += to_utf8(objv[1]);
    }
    text += "\n";
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
    return TCL_OK;
}

void find_executable_once() {
    static std::once_flag once;
    std::call_once(once, [] { Tcl_FindExecutable(nullptr); });
}

}  // namespace

void note_exit_request(int status) {
    g_exit_status = status;
    g_exit_pending = true;
}

std::optional<int> take_exit_request() {
    // exchange clears the flag in the same step that reads it, so two callers can never both get
    // the same request.
    if (!g_exit_pending.exchange(false)) return std::nullopt;
    return g_exit_status.load();
}

bool exit_requested() { return g_exit_pending.load(); }

std::string tcl_version() {
    int major = 0, minor = 0, patch = 0, type = 0;
    Tcl_GetVersion(&major, &minor, &patch, &type);
    // Only major and minor are used; patch and type are read but left out of the text.
    return std::to_string(major) + "." + std::to_string(minor);
}

std::string tk_version() { return TK_VERSION; }

Interp* Interp::create_tk() {
    find_executable_once();
    post_queue().install();
    Tcl_Interp* raw = Tcl_CreateInterp();
    // The error message lives in the interpreter, so it is copied out before the half-made
    // interpreter is deleted.
    if (Tcl_Init(raw) != TCL_OK || Tk_Init(raw) != TCL_OK) {
        std::string message = result_text(raw);
        Tcl_DeleteInterp(raw);
        throw TclError(message);
    }
    // Under LANG=C the system encoding would be Latin-1 and file names would
    // come out garbled.
    Tcl_SetSystemEncoding(raw, "utf-8");
    auto* interp = new Interp(raw);
    Tcl_CreateObjCommand(raw, "::tavrix_bgerror", bgerror_proc, nullptr, nullptr);
    // Makes ::tavrix_bgerror the handler for this interpreter's background errors.
    interp->call({"interp", "bgerror", "", "::tavrix_bgerror"});
    // Creates the ::tavrix namespace, where create_command places its names.
    interp->call({"namespace", "eval", "::tavrix", ""});
    return interp;
}

void Interp::destroy() {
    Tcl_DeleteInterp(interp_);
    interp_ = nullptr;
}

Obj Interp::eval_here(const Args& words) {
    std::vector<Tcl_Obj*> objv;
    objv.reserve(words.size());
    for (const auto& word : words) {
        Tcl_Obj* obj = word.make();
        // Each word holds a reference during the evaluation so Tcl cannot free it midway, and that
        // reference is dropped afterwards whatever the outcome.
        Tcl_IncrRefCount(obj);
        objv.push_back(obj);
    }
    // TCL_EVAL_GLOBAL runs the command at global level, so any variable names in it refer to
    // globals.
    int code = Tcl_EvalObjv(interp_, static_cast<int>(objv.size()), objv.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj* obj : objv) Tcl_DecrRefCount(obj);
    if (code != TCL_OK) throw TclError(result_text(interp_));
    return Obj(Tcl_GetObjResult(interp_));
}

Obj Interp::eval(const Args& words) { return eval_here(words); }

std::string Interp::call(const Args& words) {
    // The result is turned into text inside the lambda, while it is still the interpreter's
    // current result.
    return post_queue().run_sync([&] { return to_utf8(eval_here(words).get()); });
}

bool Interp::try_call(const Args& words) {
    try {
        call(words);
        return true;
    } catch (const TclError&) {
        // Only TclError is swallowed; any other exception still propagates to the caller.
        return false;
    }
}

long long Interp::winfo_int(const std::string& option, const std::string& window) {
    // std::stoll throws std::invalid_argument or std::out_of_range when the reply is not an
    // integer that fits.
    return std::stoll(call({"winfo", option, window}));
}

std::vector<std::string> Interp::split_list(const std::string& text) {
    return post_queue().run_sync([&] {
        Obj list = make_string(text);
        int count = 0;
        Tcl_Obj** items = nullptr;
        // items point into the list object, so they are copied into strings before that object is
        // released at the end of the lambda.
        if (Tcl_ListObjGetElements(interp_, list.get(), &count, &items) != TCL_OK) {
            throw TclError(result_text(interp_));
        }
        std::vector<std::string> out;
        out.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) out.push_back(to_utf8(items[i]));
        return out;
    });
}

std::string Interp::create_command(const std::string& hint, Command fn) {
    // The counter makes every name unique: the hint "heading_click" gives
    // ::tavrix::heading_click_1, then ::tavrix::heading_click_2 on the next call.
    std::string name = "::tavrix::" + hint + "_" + std::to_string(++next_command_);
    // From here the heap copy of fn belongs to the command, and delete_command frees it when the
    // command is deleted.
    Tcl_CreateObjCommand(interp_, name.c_str(), command_proc, new Command(std::move(fn)), delete_command);
    return name;
}

std::string Interp::get_var(const std::string& name) {
    return post_queue().run_sync([&] {
        Tcl_Obj* value = Tcl_GetVar2Ex(interp_, name.c_str(), nullptr, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
        if (!value) throw TclError(result_text(interp_));
        return to_utf8(value);
    });
}

void Interp::set_var(const std::string& name, const Arg& value) {
    post_queue().run_sync([&] {
        Tcl_Obj* obj = value.make();
        Tcl_IncrRefCount(obj);
        Tcl_Obj* stored = Tcl_SetVar2Ex(interp_, name.c_str(), nullptr, obj, TCL_GLOBAL_ONLY | TCL_LEAVE_ERR_MSG);
        // The temporary reference is dropped right after the set; a null return means Tcl refused
        // the value and left its message as the result.
        Tcl_DecrRefCount(obj);
        if (!stored) throw TclError(result_text(interp_));
    });
}

void Interp::main_loop(const std::function<bool()>& keep_running) {
    // Tcl_DoOneEvent(0) waits for one event and handles it, so keep_running is checked only
    // between events; the loop ends without throwing when the last Tk main window closes.
    while (keep_running() && Tk_GetNumMainWindows() > 0) {
        Tcl_DoOneEvent(0);
        // The exit request is checked after every event, so a request raised inside a callback
        // ends the loop right after that event.
        if (auto status = take_exit_request()) throw ExitRequest{*status};
    }
}

}  // namespace tavrix::tcl
