// The application object's construction, main loop and single exit path.

#include "app/tavrix_tool.h"

#include "app/dnd_config.h"
#include "tcl/post_queue.h"
#include "ui/progress_bar_canvas.h"

namespace tavrix {

TavrixTool::TavrixTool() {
    // The interpreter comes first, because every step after it calls into Tk.
    tk = _create_root();
    root = ".";
    root_alive_ = true;
    // Keeps root_exists() in step with the window for threads that ask, and
    // closes the post queue with the window: a call posted for a window that
    // is gone would only fail inside Tk.
    tk->call({"bind", root, "<Destroy>",
              tcl::Arg(std::vector<std::string>{tk->create_command("root_destroyed",
                                                                   [this](const std::vector<std::string>& args) {
                                                                       // A binding on the root toplevel also fires for each
                                                                       // widget inside it, so only a %W equal to "." marks
                                                                       // the root as gone.
                                                                       if (!args.empty() && args[0] == ".") {
                                                                           root_alive_ = false;
                                                                           tcl::post_queue().close();
                                                                       }
                                                                       return std::string();
                                                                   }),
                                                "%W"})});
    // Hidden while the interface is built, and shown again at the end of the constructor.
    tk->call({"wm", "withdraw", root});
    tk->call({"wm", "protocol", root, "WM_DELETE_WINDOW", command("on_main_close", [this] { _on_main_close(); })});
    tk->call({"wm", "geometry", root, "830x790"});
    tk->call({"wm", "minsize", root, 760, 700});
    tk->call({"update", "idletasks"});

    _init_i18n();

    files.clear();
    processing = false;
    paused = false;
    cancel_flag = false;
    // Set means not paused: a worker waiting on pause_event runs on.
    pause_event.set();
    last_output_dir.set("");

    _setup_styles();
    _build_ui();
    _log_startup_environment();
    _update_status();
    _refresh_start_button_state();
    // A second refresh, queued to run on the window thread once the event loop takes posted calls.
    post([this] { _refresh_start_button_state(); });

    tk->call({"wm", "deiconify", root});
    tk->call({"raise", root});
    tk->call({"focus", "-force", root});
}

tcl::Interp* TavrixTool::_create_root() {
    tcl::Interp* interp = nullptr;
    if (DND_AVAILABLE) {
        try {
            interp = tcl::Interp::create_tk();
            // Any failure, including a missing tkdnd package, throws away this interpreter and
            // falls back to a plain one below.
            interp->call({"package", "require", "tkdnd"});
        } catch (const std::exception&) {
            // Falls back to a plain root window, silently.
            if (interp) interp->destroy();
            interp = nullptr;
        }
    }
    if (!interp) interp = tcl::Interp::create_tk();
    // Called for both kinds of interpreter; it returns false at once when the build has no
    // drag-and-drop.
    _ensure_tkdnd_runtime(*interp);
    return interp;
}

void TavrixTool::run() {
    tk->main_loop([this] { return root_exists(); });
    // Also done here for a loop that ends without the root's Destroy binding having run.
    root_alive_ = false;
    tcl::post_queue().close();
}

void TavrixTool::_on_main_close() { _finish_exit(); }

void TavrixTool::_finish_exit() noexcept {
    if (processing) {
        try {
            cancel_flag = true;
            // Unpausing wakes a paused worker so that it can see cancel_flag.
            paused = false;
            pause_event.set();
        } catch (...) {
        }
    }
    _safe_destroy_root();
}

void TavrixTool::_safe_destroy_root() noexcept {
    try {
        // Skipped when the root is already gone, so a second exit does not destroy it twice.
        if (!root.empty() && tk && tk->call({"winfo", "exists", root}) == "1") {
            tk->call({"destroy", root});
        }
    } catch (...) {
    }
}

std::string TavrixTool::command(const std::string& hint, std::function<void()> fn) {
    // The Tcl arguments are ignored, and the command's result is always empty.
    return tk->create_command(hint, [fn = std::move(fn)](const std::vector<std::string>&) {
        fn();
        return std::string();
    });
}

void TavrixTool::post(std::function<void()> fn) { tcl::post_queue().post(std::move(fn)); }

}  // namespace tavrix
