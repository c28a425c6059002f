// The application object on a real display: construction, the log and its
// window, progress posting, and the exit path.

#include "app/entry.h"
#include "tcl/post_queue.h"
#include "support/gui_app.h"
#include "support/text_lines.h"
#include "ui/progress_bar_canvas.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <regex>
#include <sstream>
#include <thread>

namespace tavrix {
namespace {

using testing::lines_of;

using testing::app;
using testing::log_content;
using testing::pump;

// The title is checked against both the translation key and its literal Chinese text. The literal
// pins which language `t()` starts in: if the default language changed, the key comparison would
// still pass but this one would not.
TEST(GuiShell, ConstructionShowsTheReadyWindowWithItsHiddenLogWindow) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    EXPECT_EQ(tool.tk->call({"wm", "title", "."}), tool.t("app.full_title"));
    EXPECT_EQ(tool.tk->call({"wm", "title", "."}), "Tavrix 彩色/黑白页面分离工具");
    EXPECT_EQ(tool.status_var.get(), tool.t("status.ready"));
    EXPECT_EQ(tool.tk->call({"wm", "state", "."}), "normal");
    // `withdrawn` means the log toplevel already exists after construction but is not mapped. The
    // close-box test below relies on it staying in that state.
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "withdrawn");
    EXPECT_EQ(tool.tk->call({"wm", "title", tool.log_window}), tool.t("toolbar.logs"));
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-text"}), tool.t("button.start"));
    EXPECT_EQ(tool.tk->call({tool._pause_btn, "cget", "-text"}), tool.t("button.pause"));
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-state"}), "normal");
    // `wm geometry` answers `WxH+X+Y`. Taking the first 8 characters keeps only the size, so where
    // the window manager placed the window cannot fail the check.
    EXPECT_EQ(tool.tk->call({"wm", "geometry", "."}).substr(0, 8), "1024x720");
    // `wm minsize` answers the two numbers separated by one space.
    EXPECT_EQ(tool.tk->call({"wm", "minsize", "."}), "960 640");
}

// The runtime snapshot is queued during construction, not written into the log text. It shows up
// only when `pump` runs the loop, and it comes before anything logged later.
TEST(GuiShell, StartUpLinesWaitForTheMainLoopAndComeInOrder) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // Construction processed idle work only: nothing has been appended yet.
    EXPECT_EQ(log_content(tool), "");
    // This is logged before the loop has run, so it must land after the snapshot that construction
    // queued.
    tool._log("after construction");
    pump(tool);
    const std::vector<std::string> lines = lines_of(log_content(tool));
    ASSERT_FALSE(lines.empty());
    // Every entry begins with a bracketed stamp: date, time with three-digit milliseconds, then
    // one space.
    const std::regex stamp(R"(^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}\] )");
    EXPECT_TRUE(std::regex_search(lines.front(), stamp)) << lines.front();
    EXPECT_NE(lines.front().find("Runtime environment snapshot"), std::string::npos) << lines.front();
    // The snapshot is one entry: its 22 further lines carry no stamp.
    ASSERT_GE(lines.size(), 24u);
    // `rfind(prefix, 0) == 0` is a starts-with test. The second line is the first unstamped line
    // of the snapshot.
    EXPECT_EQ(lines[1].rfind("time: ", 0), 0u);
    // Index 22 is the last of the 22 continuation lines (indices 1 to 22), so the snapshot must
    // end with the array library field.
    EXPECT_EQ(lines[22].rfind("array_library_version: N/A", 0), 0u);
    // Searching for `] ` plus the text checks that the message was stamped. `back()` checks that
    // it is the last entry.
    EXPECT_NE(lines.back().find("] after construction"), std::string::npos);
}

// A `_log` made on the window's own thread is not written at once. It stays absent until the next
// `pump`, which proves the append is deferred work.
TEST(GuiShell, ALineLoggedInAHandlerAppearsOnlyAfterTheHandlerReturns) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // This first `pump` drains the start-up lines, so only the new line is pending afterwards.
    pump(tool);
    tool._log("from the window thread");
    EXPECT_EQ(log_content(tool).find("from the window thread"), std::string::npos);
    pump(tool);
    EXPECT_NE(log_content(tool).find("from the window thread"), std::string::npos);
}

// A worker interleaves 400 log lines with progress updates. The test then checks that all lines
// arrived in order and that the bar ended clamped to 100.
TEST(GuiShell, LinesAndProgressFromAWorkerArriveInOrder) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);
    // Clearing first makes the line count equal `kLines` exactly.
    tool._clear_logs();
    constexpr int kLines = 400;
    std::thread worker([&] {
        for (int i = 0; i < kLines; ++i) {
            tool._log("worker line " + std::to_string(i));
            // Values run from 0 to 99.75 in steps of 0.25.
            tool._set_progress(i * 100.0 / kLines);
        }
        // 150 is above the bar's range. The bar later reads 100, so larger values are clamped.
        tool._set_progress(150);
        tool._set_progress_text("done | 报告.pdf");
        // A worker writes the status lines itself, waiting for the window.
        tool.current_file_var.set("当前文件：报告.pdf");
    });
    while (tool.current_file_var.get() != "当前文件：报告.pdf") tool.tk->call({"update"});
    worker.join();
    // This flushes log appends still queued after the worker finished.
    pump(tool);
    const std::vector<std::string> lines = lines_of(log_content(tool));
    // `ASSERT` stops the test before the loop could index past a short list.
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i) {
        EXPECT_NE(lines[i].find("] worker line " + std::to_string(i)), std::string::npos) << lines[i];
    }
    EXPECT_EQ(tool.progress_bar->value(), 100);
    EXPECT_EQ(tool.tk->call({tool.progress_label, "cget", "-text"}), "done | 报告.pdf");
}

// An exception from a posted closure and one from a Tcl command run by `after idle` must both
// reach stderr. Neither may stop later queued work, which the `still running` line shows.
TEST(GuiShell, FailuresInPostedCallsAndHandlersAreReportedAndTheLoopGoesOn) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // `create_command` returns the Tcl name under which the handler can be invoked.
    const std::string failing = tool.tk->create_command("failing", [](const std::vector<std::string>&) -> std::string {
        throw std::runtime_error("handler failed");
    });
    ::testing::internal::CaptureStderr();
    tcl::post_queue().post([] { throw std::runtime_error("posted call failed"); });
    tool.tk->call({"after", "idle", failing});
    tool._log("still running");
    pump(tool);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("posted call failed"), std::string::npos) << err;
    EXPECT_NE(err.find("handler failed"), std::string::npos) << err;
    EXPECT_NE(log_content(tool).find("still running"), std::string::npos);
}

// The text holds brackets, braces, `$`, a backslash, a quote, a semicolon and a non-BMP emoji. If
// any step pasted it into a Tcl script, the brackets and `$` would be substituted instead of
// shown.
TEST(GuiShell, DataWithTclSyntaxIsShownAsIs) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);
    tool._clear_logs();
    const std::string nasty = "[exec rm -rf ~].pdf {x}$y.pdf \\ \" ; 😀";
    tool._log(nasty);
    tool._set_progress_text(nasty);
    pump(tool);
    // `] ` before the text checks that it directly follows the stamp, unaltered.
    EXPECT_NE(log_content(tool).find("] " + nasty), std::string::npos);
    EXPECT_EQ(tool.tk->call({tool.progress_label, "cget", "-text"}), nasty);
}

TEST(GuiShell, LogWindowOpensBesideTheMainWindowAndItsCloseBoxOnlyHidesIt) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    tool.tk->call({"wm", "geometry", ".", "1024x720+20+30"});
    // `update` applies the main window's placement before the log window is opened relative to it.
    tool.tk->call({"update"});
    tool._open_log_window();
    tool.tk->call({"update"});
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "normal");
    const std::string geometry = tool.tk->call({"wm", "geometry", tool.log_window});
    // Only the size part is compared; the position depends on the main window and the window
    // manager.
    EXPECT_EQ(geometry.substr(0, 7), "760x460") << geometry;

    // This is logged just before the close. After `pump`, it must still be in the text of the
    // withdrawn window.
    tool._log("while hidden");
    testing::press_close_box(tool, tool.log_window);
    pump(tool);
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "withdrawn");
    // `winfo exists` answering `1` shows that the close box withdrew the toplevel rather than
    // destroying it.
    EXPECT_EQ(tool.tk->call({"winfo", "exists", tool.log_window}), "1");
    EXPECT_NE(log_content(tool).find("while hidden"), std::string::npos);
}

TEST(GuiShell, CopyLogPutsTheTrimmedLogOnTheClipboard) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // `boxes` lists each `tk_messageBox` call and its options, read back by call index.
    testing::DialogStandIn boxes(tool, "tk_messageBox");
    pump(tool);
    tool._clear_logs();
    tool.tk->call({"clipboard", "clear"});
    // Seeding the clipboard lets the empty-log case prove that the clipboard was left as it was.
    tool.tk->call({"clipboard", "append", "before"});

    tool._copy_log();  // empty log: a box, the clipboard as it was
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.option(0, "-message"), tool.t("msg.log_empty"));
    EXPECT_EQ(boxes.option(0, "-parent"), ".");
    EXPECT_EQ(tool.tk->call({"clipboard", "get"}), "before");

    tool._log("first");
    tool._log("second");
    pump(tool);
    tool._copy_log();
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_EQ(boxes.option(1, "-title"), tool.t("msg.title.info"));
    EXPECT_EQ(boxes.option(1, "-message"), tool.t("msg.log_copied"));
    const std::string copied = tool.tk->call({"clipboard", "get"});
    // The copy equals the log text minus its last character. The next check shows that this
    // character was the trailing newline.
    EXPECT_EQ(copied, log_content(tool).substr(0, log_content(tool).size() - 1));
    EXPECT_NE(copied.back(), '\n');
}

TEST(GuiShell, CopyLogFailureShowsTheErrorBox) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    testing::DialogStandIn boxes(tool, "tk_messageBox");
    tool._log("something");
    pump(tool);
    // A clipboard command that fails stands for a clipboard that refuses.
    tool.tk->call({"rename", "::clipboard", "::real_clipboard"});
    // The new throwing command is renamed onto `::clipboard`, so any clipboard call made by
    // `_copy_log` fails.
    tool.tk->call({"rename", tool.tk->create_command("broken", [](const std::vector<std::string>&) -> std::string {
                       throw std::runtime_error("clipboard refused");
                   }),
                   "::clipboard"});
    tool._copy_log();
    // Renaming to an empty name deletes the throwing command. Tcl's `rename` refuses a target that
    // already exists, so this must come before the real command is restored.
    tool.tk->call({"rename", "::clipboard", ""});
    tool.tk->call({"rename", "::real_clipboard", "::clipboard"});
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.option(0, "-icon"), "error");
    EXPECT_EQ(boxes.option(0, "-title"), tool.t("msg.title.error"));
    // The message is the fixed prefix followed by the exception text.
    EXPECT_EQ(boxes.option(0, "-message"), "复制日志失败: clipboard refused");
}

// A worker that keeps logging, posting and waiting on the window while the
// window closes: the process still ends at once with status 0.
void close_while_worker_runs() {
    // The tool is never deleted. The process ends through `finish_process`, so the detached thread
    // never sees it destroyed.
    auto* tool = new TavrixTool();
    // `processing` set to true makes the close take the running-batch path.
    tool->processing = true;
    std::thread([tool] {
        try {
            // This loops with no end until a call throws `WindowGone` after the window has closed.
            for (long i = 0;; ++i) {
                tool->_log("page " + std::to_string(i));
                tool->_set_progress(static_cast<double>(i % 100));
                tool->current_state_var.set("page " + std::to_string(i));
                if (tool->cancel_flag) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        } catch (const WindowGone&) {
            // The window is gone; a real worker would be inside a page now.
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }).detach();
    // After 200 ms, from inside the event loop, the close box of the main window is pressed.
    tool->tk->call({"after", 200, tool->tk->create_command("close", [tool](const std::vector<std::string>&) {
                        testing::press_close_box(*tool, ".");
                        return std::string();
                    })});
    tool->run();
    // The status is 3 if the close did not set `cancel_flag`, left the tool paused, or left
    // `pause_event` clear. The death test expects 0, so all three are required.
    if (!tool->cancel_flag || tool->paused || !tool->pause_event.is_set()) finish_process(3);
    finish_process(0);
}

// The threadsafe style re-runs the test binary in the child, so the forked process does not
// inherit the state of other threads.
TEST(GuiShellExit, ClosingTheWindowWhileAWorkerRunsEndsWithStatusZero) {
    TAVRIX_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(close_while_worker_runs(), ::testing::ExitedWithCode(0), "");
}

void close_without_a_batch() {
    auto* tool = new TavrixTool();
    tool->tk->call({"after", 100, tool->tk->create_command("close", [tool](const std::vector<std::string>&) {
                        testing::press_close_box(*tool, ".");
                        return std::string();
                    })});
    tool->run();
    // Without a batch, the close must leave `cancel_flag`, `paused` and `pause_event` as they
    // were, and the root must be gone once `run` returns.
    const bool untouched = !tool->cancel_flag && !tool->paused && tool->pause_event.is_set() && !tool->root_exists();
    tool->_safe_destroy_root();  // the window is gone: nothing happens
    tool->_finish_exit();
    // The exit status is 0 only if every condition in `untouched` held.
    finish_process(untouched ? 0 : 3);
}

TEST(GuiShellExit, ClosingWithoutABatchLeavesTheBatchFlagsAlone) {
    TAVRIX_REQUIRE_DISPLAY();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(close_without_a_batch(), ::testing::ExitedWithCode(0), "");
}

TEST(GuiShell, PauseTogglesOnlyWhileABatchRuns) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);
    tool._clear_logs();
    // While `processing` is false, the toggle changes nothing and logs nothing.
    tool._toggle_pause();  // idle: nothing at all
    pump(tool);
    EXPECT_EQ(log_content(tool), "");
    EXPECT_FALSE(tool.paused);

    tool.processing = true;
    tool._toggle_pause();
    EXPECT_TRUE(tool.paused);
    // `pause_event` is cleared while paused and set again on resume; set is the running state.
    EXPECT_FALSE(tool.pause_event.is_set());
    EXPECT_EQ(tool.tk->call({tool._pause_btn, "cget", "-text"}), tool.t("button.resume"));
    tool._toggle_pause();
    EXPECT_FALSE(tool.paused);
    EXPECT_TRUE(tool.pause_event.is_set());
    EXPECT_EQ(tool.tk->call({tool._pause_btn, "cget", "-text"}), tool.t("button.pause"));
    pump(tool);
    const std::vector<std::string> lines = lines_of(log_content(tool));
    // Exactly two entries: one for the pause, one for the resume.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("] 暂停 正在处理"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("] 继续..."), std::string::npos) << lines[1];

    tool._refresh_start_button_state();
    // While a batch runs, the start button is disabled and takes the other background colour.
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-state"}), "disabled");
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-background"}), "#9CA3AF");
    tool.processing = false;
    tool._refresh_start_button_state();
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-state"}), "normal");
    EXPECT_EQ(tool.tk->call({tool._start_btn, "cget", "-background"}), "#18A34A");
}

}  // namespace
}  // namespace tavrix
