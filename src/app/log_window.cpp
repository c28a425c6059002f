// The program log: time-stamped lines from any thread, appended on the window
// thread to a read-only text area in a window of its own.

#include "app/log_line.h"
#include "app/tavrix_tool.h"
#include "text/text_strip.h"
#include "tcl/post_queue.h"
#include "text/window_geometry.h"
#include "ui/message_box.h"
#include "ui/widget_texts.h"

#include <cstdio>
#include <mutex>

namespace tavrix {
namespace {

// Lines waiting for the window thread. Lines that come while an append is
// already waiting join it, so that a busy worker costs the log area one
// insertion per turn of the event loop instead of one per line.
struct PendingLines {
    // Guards text and append_posted; it is taken by _log on any thread and by the posted append on
    // the window thread.
    std::mutex mutex;
    // Lines joined by line feeds, waiting for the posted append.
    std::string text;
    // True from a successful post until the posted append takes the text.
    bool append_posted = false;
};

PendingLines& pending_lines() {
    static auto* pending = new PendingLines();  // never destroyed: workers may log while the process ends
    return *pending;
}

}  // namespace

void TavrixTool::_log(const std::string& msg) {
    std::string line = format_log_line(LogClock::now(), msg);
    // Posted also on the window thread: a line never shows before the running
    // handler has returned to the event loop.
    if (root_exists()) {
        PendingLines& pending = pending_lines();
        std::lock_guard lock(pending.mutex);
        // An append is already queued: the line joins its text and needs no post of its own.
        if (pending.append_posted) {
            pending.text += "\n" + line;
            return;
        }
        // The mutex stays held while posting, so no second line can post before append_posted is
        // set below.
        const bool posted = tcl::post_queue().post([this] {
            std::string text;
            {
                std::lock_guard taken(pending_lines().mutex);
                // Swapping under the lock takes every line gathered so far and leaves the text
                // empty for the next batch.
                text.swap(pending_lines().text);
                pending_lines().append_posted = false;
            }
            _append_log(text);
        });
        // When the queue refuses the post, the line falls through to standard output below.
        if (posted) {
            pending.text = line;
            pending.append_posted = true;
            return;
        }
    }
    line += "\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void TavrixTool::_append_log(const std::string& text) {
    // A disabled Tk text widget ignores insertions, so the area is opened for the insert and
    // locked again afterwards.
    tk->call({log_text, "configure", "-state", "normal"});
    tk->call({log_text, "insert", "end", text + "\n"});
    tk->call({log_text, "see", "end"});
    tk->call({log_text, "configure", "-state", "disabled"});
}

std::string TavrixTool::_ensure_log_window() {
    // Built once and reused while the window exists; the close button only withdraws it, so its
    // log text survives.
    if (!log_window.empty() && tk->call({"winfo", "exists", log_window}) == "1") return log_window;

    log_window = tk->call({"toplevel", ".log"});
    tk->call({"wm", "title", log_window, t("toolbar.logs")});
    tk->call({"wm", "geometry", log_window, "760x460"});
    tk->call({"wm", "minsize", log_window, 640, 380});
    // Starts withdrawn; _open_log_window shows and places it.
    tk->call({"wm", "withdraw", log_window});
    tk->call({"wm", "protocol", log_window, "WM_DELETE_WINDOW", command("hide_log_window", [this] { _hide_log_window(); })});

    const std::string frame = tk->call({"ttk::frame", log_window + ".frame", "-padding", 10});
    tk->call({"pack", frame, "-fill", "both", "-expand", 1});
    tk->call({"grid", "columnconfigure", frame, 0, "-weight", 1});
    // Row 1, the text area, takes all extra height.
    tk->call({"grid", "rowconfigure", frame, 1, "-weight", 1});

    const std::string top = tk->call({"ttk::frame", frame + ".top"});
    tk->call({"grid", top, "-row", 0, "-column", 0, "-sticky", "ew", "-pady", tcl::Arg(std::vector<std::string>{"0", "8"})});
    log_title_label = tk->call({"ttk::label", top + ".title", "-text",
                                widget_text(*this, &TavrixTool::log_title_label), "-font",
                                tcl::Arg(std::vector<std::string>{"Microsoft YaHei UI", "12", "bold"})});
    tk->call({"pack", log_title_label, "-side", "left"});
    log_copy_btn = tk->call(
        {"ttk::button", top + ".copy", "-text", widget_text(*this, &TavrixTool::log_copy_btn), "-command",
         command("copy_log", [this] { _copy_log(); })});
    tk->call({"pack", log_copy_btn, "-side", "right"});

    // A text area with its vertical scroll bar at its right.
    const std::string area = tk->call({"frame", frame + ".area"});
    const std::string scroll = area + ".scroll";
    // The text area and the scroll bar point at each other: the text reports its view through the
    // bar's set, and the bar moves the text through yview.
    log_text = tk->call({"text", area + ".text", "-font", tcl::Arg(std::vector<std::string>{"Consolas", "9"}), "-wrap",
                         "word", "-state", "disabled", "-yscrollcommand",
                         tcl::Arg(std::vector<std::string>{scroll, "set"})});
    tk->call({"scrollbar", scroll, "-orient", "vertical", "-command", tcl::Arg(std::vector<std::string>{log_text, "yview"})});
    tk->call({"pack", scroll, "-side", "right", "-fill", "y"});
    tk->call({"pack", log_text, "-side", "left", "-fill", "both", "-expand", 1});
    tk->call({"grid", area, "-row", 1, "-column", 0, "-sticky", "nsew"});
    return log_window;
}

void TavrixTool::_open_log_window() {
    const std::string win = _ensure_log_window();
    tk->call({"wm", "deiconify", win});
    // Lets Tk lay out the window, so that winfo gives its real width and height for placing it.
    tk->call({"update", "idletasks"});
    const long long width = tk->winfo_int("width", win);
    const long long height = tk->winfo_int("height", win);
    const long long root_x = tk->winfo_int("rootx", root);
    const long long root_y = tk->winfo_int("rooty", root);
    const long long root_w = tk->winfo_int("width", root);
    const long long screen_w = tk->winfo_int("screenwidth", win);
    const long long screen_h = tk->winfo_int("screenheight", win);
    // The position comes from place_log_window, which gets the log window's size, the root's
    // position and width, and the screen size.
    const Point p = place_log_window(root_x, root_y, root_w, width, height, screen_w, screen_h);
    tk->call({"wm", "geometry", win, geometry_text(width, height, p.x, p.y)});
    tk->call({"raise", win});
    // -force takes the focus even when another application holds it.
    tk->call({"focus", "-force", win});
}

void TavrixTool::_hide_log_window() {
    if (!log_window.empty() && tk->call({"winfo", "exists", log_window}) == "1") {
        tk->call({"wm", "withdraw", log_window});
    }
}

void TavrixTool::_copy_log() {
    try {
        // end-1c leaves out the final newline that a Tk text widget always holds.
        const std::string content = strip_space(tk->call({log_text, "get", "1.0", "end-1c"}));
        if (content.empty()) {
            // With nothing to copy, an information box is shown instead of filling the clipboard
            // with an empty text.
            message_box(*tk, root, "info", t("msg.title.info"), t("msg.log_empty"));
            return;
        }
        tk->call({"clipboard", "clear", "-displayof", root});
        tk->call({"clipboard", "append", "-displayof", root, "--", content});
        tk->call({"update", "idletasks"});
        message_box(*tk, root, "info", t("msg.title.info"), t("msg.log_copied"));
    } catch (const std::exception& e) {
        // Any Tk failure during the copy is shown in an error box rather than passed on.
        message_box(*tk, root, "error", t("msg.title.error"), std::string("复制日志失败: ") + e.what());
    }
}

void TavrixTool::_clear_logs() {
    // Nothing to clear before the log window has been built.
    if (log_text.empty()) return;
    tk->call({log_text, "configure", "-state", "normal"});
    tk->call({log_text, "delete", "1.0", "end"});
    tk->call({log_text, "configure", "-state", "disabled"});
}

}  // namespace tavrix
