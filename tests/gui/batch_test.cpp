// Whole batches on a real display: Start, the worker's lines and texts,
// pause and resume, the outputs on disk, and closing the window mid-batch.

#include "app/entry.h"
#include "pdf/document.h"
#include "support/gui_app.h"
#include "support/held_flush.h"
#include "support/page_labels.h"
#include "support/pdf_fixtures.h"
#include "support/temp_dir.h"
#include "support/text_lines.h"
#include "tcl/post_queue.h"
#include "ui/progress_bar_canvas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <regex>
#include <thread>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::app;
using testing::DialogStandIn;
using testing::lines_of;
using testing::log_content;
using testing::pump;
using testing::TempDir;
using Clock = std::chrono::steady_clock;

QueuedFile queue_pdf(const TempDir& dir, const std::string& name, const std::vector<unsigned char>& bytes) {
    const fs::path path = dir / name;
    test::write_file(path.string(), bytes);
    return {name, path.string()};
}

void set_output_dir(TavrixTool& tool, const std::string& folder) {
    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    tool.tk->call({tool._out_entry, "insert", 0, folder});
}

// Runs the event loop until cond holds; false after the time limit. Checks
// every few milliseconds: `update` alone would not return while a busy
// worker keeps posting.
bool pump_until(TavrixTool& tool, const std::function<bool()>& cond, std::chrono::milliseconds limit) {
    const auto end = Clock::now() + limit;
    while (!cond()) {
        if (Clock::now() > end) return false;
        tool.tk->call({"after", 2, "set ::tavrix_test_tick 1"});
        tool.tk->call({"vwait", "::tavrix_test_tick"});
    }
    return true;
}

void pump_for(TavrixTool& tool, std::chrono::milliseconds span) {
    pump_until(tool, [] { return false; }, span);
}

void finish_batch(TavrixTool& tool) {
    // A hang guard only: a sanitised build on a slow machine takes a quarter
    // second a page of the pause test.
    ASSERT_TRUE(pump_until(tool, [&] { return !tool.processing; }, std::chrono::seconds(300)));
    pump(tool);
}

std::string cget(TavrixTool& tool, const std::string& widget, const std::string& option) {
    return tool.tk->call({widget, "cget", option});
}

// The log's messages without their time stamps.
std::vector<std::string> log_messages(TavrixTool& tool) {
    std::vector<std::string> messages;
    for (const std::string& line : lines_of(log_content(tool))) {
        const size_t end = line.find("] ");
        messages.push_back(line.rfind("[", 0) == 0 && end != std::string::npos ? line.substr(end + 2) : line);
    }
    return messages;
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

fs::path the_output(const fs::path& folder, const std::string& prefix, const std::string& kind) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.ends_with(kind)) found.push_back(entry.path());
    }
    EXPECT_EQ(found.size(), 1u) << prefix << "*" << kind;
    return found.empty() ? fs::path() : found[0];
}

// WCAG relative luminance of a Tk colour.
double luminance(TavrixTool& tool, const std::string& colour) {
    const std::vector<std::string> rgb = tool.tk->split_list(tool.tk->call({"winfo", "rgb", ".", colour}));
    double lum = 0;
    const double weights[] = {0.2126, 0.7152, 0.0722};
    for (int i = 0; i < 3; ++i) {
        const double c = std::stod(rgb[static_cast<size_t>(i)]) / 65535.0;
        lum += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return lum;
}

TEST(GuiBatch, BothModesEndToEndWithTheirLinesBoxesAndButtons) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);  // the start-up lines are in before the batch clears the log
    TempDir dir;
    const std::string odd_name = "{x} [y]$z.pdf";
    const std::vector<QueuedFile> files = {
        queue_pdf(dir, "a.pdf", test::labelled_pdf("bcbbc")),
        {"bad.pdf", dir.write("bad.pdf", "not a pdf").string()},
        queue_pdf(dir, odd_name, test::labelled_pdf("bbc")),
    };
    const std::string source_bytes = testing::read_file(files[0].path);
    DialogStandIn boxes(tool, "tk_messageBox");

    struct Run {
        std::string mode, word;
        std::vector<int> a_colour, a_black_white, odd_colour, odd_black_white;
    } runs[] = {
        {"single", "单面", {1, 4}, {0, 2, 3}, {2}, {0, 1}},
        {"double", "双面", {0, 1, 4}, {2, 3}, {2}, {0, 1}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.mode);
        const fs::path out = dir / ("out " + run.mode) / "new";
        set_output_dir(tool, out.string());
        tool.tk->call({run.mode == "single" ? tool.mode_single_rb : tool.mode_double_rb, "invoke"});
        tool.files = files;
        tool.tk->call({tool._start_btn, "invoke"});

        // Running: Start is disabled and grey, its label still readable.
        EXPECT_EQ(cget(tool, tool._start_btn, "-state"), "disabled");
        EXPECT_EQ(cget(tool, tool._start_btn, "-background"), "#9CA3AF");
        const double fg = luminance(tool, cget(tool, tool._start_btn, "-disabledforeground"));
        const double bg = luminance(tool, cget(tool, tool._start_btn, "-background"));
        EXPECT_GE((std::max(fg, bg) + 0.05) / (std::min(fg, bg) + 0.05), 3.0) << "disabled label contrast";
        EXPECT_EQ(tool.current_state_var.get(), "正在处理");
        EXPECT_EQ(tool.current_file_var.get(), "当前文件：准备开始");
        // A second press while it runs starts nothing.
        tool._start();
        finish_batch(tool);

        const std::vector<std::string> lines = log_messages(tool);
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[0], "正在处理 3 统计 文件") << "the log was cleared at Start; one worker only";
        EXPECT_EQ(lines[1], "打印方式： " + std::string(run.mode == "single" ? "单页" : "双页") +
                                " | 精度: 高精度 | 阈值: 0.1%");
        EXPECT_EQ(lines[2], "本批次预计总页数: 8 页");
        EXPECT_TRUE(has(lines, "第1页 开始颜色检测：dpi=150，阈值=0.10%"));
        EXPECT_TRUE(has(lines, "正在处理: bad.pdf"));
        EXPECT_TRUE(has(lines, "正在处理: " + odd_name)) << "the failing file does not stop the batch";
        EXPECT_TRUE(has(lines, "成功: 2 个, 失败: 1 个"));
        const std::string a_line = "  ✔ a.pdf: " + std::to_string(run.a_colour.size()) + "彩/" +
                                   std::to_string(run.a_black_white.size()) + "黑";
        EXPECT_TRUE(has(lines, a_line)) << a_line;

        EXPECT_EQ(test::page_labels(the_output(out, "a_" + run.word + "_", "_彩色.pdf")), test::labels_of(run.a_colour));
        EXPECT_EQ(test::page_labels(the_output(out, "a_" + run.word + "_", "_黑白.pdf")),
                  test::labels_of(run.a_black_white));
        EXPECT_EQ(test::page_labels(the_output(out, "{x} [y]$z_" + run.word + "_", "_彩色.pdf")),
                  test::labels_of(run.odd_colour));
        EXPECT_EQ(test::page_labels(the_output(out, "{x} [y]$z_" + run.word + "_", "_黑白.pdf")),
                  test::labels_of(run.odd_black_white));
        EXPECT_EQ(tool.last_output_dir.get(), out.string());

        // The result box, the final texts and the idle buttons.
        ASSERT_FALSE(boxes.calls().empty());
        const size_t last = boxes.calls().size() - 1;
        EXPECT_EQ(boxes.option(last, "-title"), "处理完成");
        EXPECT_EQ(boxes.option(last, "-parent"), ".");
        const int colour = static_cast<int>(run.a_colour.size() + run.odd_colour.size());
        const int bw = static_cast<int>(run.a_black_white.size() + run.odd_black_white.size());
        EXPECT_TRUE(std::regex_match(boxes.option(last, "-message"),
                                     std::regex("共处理 3 个文件，耗时 \\d+\\.\\d秒，共 " + std::to_string(colour) +
                                                "彩/" + std::to_string(bw) + "黑")))
            << boxes.option(last, "-message");
        EXPECT_EQ(cget(tool, tool.progress_label, "-text"), "部分文件失败，已检测 8/8 页");
        EXPECT_EQ(tool.progress_bar->value(), 100);
        EXPECT_EQ(tool.current_state_var.get(), "已处理");
        EXPECT_EQ(cget(tool, tool._start_btn, "-state"), "normal");
        EXPECT_EQ(cget(tool, tool._start_btn, "-background"), "#18A34A");
        EXPECT_EQ(cget(tool, tool._pause_btn, "-text"), tool.t("button.pause"));
        ASSERT_TRUE(tool.last_batch_stats_lines.get().has_value());
        EXPECT_EQ(tool.last_batch_stats_lines.get()->size(), 2u);
    }
    EXPECT_EQ(testing::read_file(files[0].path), source_bytes) << "the source is never modified";
}

TEST(GuiBatch, WhileIdleStartWithAnEmptyQueueOnlyWarnsAndPauseDoesNothing) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    tool._log("earlier line");
    pump(tool);
    tool.files.clear();
    tool.tk->call({tool._start_btn, "invoke"});
    pump(tool);
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.option(0, "-icon"), "warning");
    EXPECT_EQ(boxes.option(0, "-title"), "警告");
    EXPECT_EQ(boxes.option(0, "-message"), "请先添加要处理的 PDF 文件。");
    EXPECT_EQ(boxes.option(0, "-parent"), ".");
    EXPECT_FALSE(tool.processing);
    EXPECT_TRUE(has(log_messages(tool), "earlier line"));
    EXPECT_EQ(cget(tool, tool._start_btn, "-state"), "normal");

    const std::vector<std::string> before = log_messages(tool);
    tool.tk->call({tool._pause_btn, "invoke"});
    pump(tool);
    EXPECT_EQ(log_messages(tool), before);
    EXPECT_FALSE(tool.paused);
    EXPECT_EQ(cget(tool, tool._pause_btn, "-text"), "暂停");
}

TEST(GuiBatch, PauseHoldsTheBatchAndResumeFinishesTheQueueItStartedWith) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);  // the start-up lines are in before the batch clears the log
    TempDir dir;
    DialogStandIn boxes(tool, "tk_messageBox");
    // Large pages that must be rendered, so that each takes a while.
    const int pages = 60;
    const QueuedFile big = queue_pdf(dir, "big.pdf", test::labelled_pdf(std::string(pages, 'r'), 1000));
    const QueuedFile late = queue_pdf(dir, "late.pdf", test::labelled_pdf("c"));
    set_output_dir(tool, (dir / "out").string());
    tool.files = {big};

    // Pause is pressed while page 3 is announced, the worker waiting for the
    // window: page 3 is the page in progress, whatever the machine's speed.
    const std::string total = std::to_string(pages);
    const std::string page_3 = "正在检测第 3/" + total + " 页";
    auto pressed = std::make_shared<bool>(false);  // the trace may outlive a failed test
    const std::string on_state =
        tool.tk->create_command("pause_on_page_3", [&tool, page_3, pressed](const std::vector<std::string>&) {
            if (!*pressed && tool.current_state_var.get() == page_3) {
                *pressed = true;
                tool.tk->call({tool._pause_btn, "invoke"});
            }
            return std::string();
        });
    tool.tk->call({"trace", "add", "variable", tool.current_state_var.name(), "write", on_state});
    tool.tk->call({tool._start_btn, "invoke"});
    const std::string held = "已处理 3/" + total + " | big.pdf";
    ASSERT_TRUE(pump_until(tool, [&] { return cget(tool, tool.progress_label, "-text") == held; },
                           std::chrono::seconds(30)));
    EXPECT_EQ(cget(tool, tool._pause_btn, "-text"), "继续");

    // The queue and the options change while paused: the batch keeps its own.
    tool.files.clear();
    tool.files.push_back(late);
    tool.tk->call({tool.mode_double_rb, "invoke"});

    pump_for(tool, std::chrono::milliseconds(300));
    EXPECT_EQ(cget(tool, tool.progress_label, "-text"), held) << "no page is judged while paused";
    EXPECT_EQ(tool.current_state_var.get(), page_3);
    EXPECT_TRUE(tool.processing);
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_TRUE(has(log_messages(tool), "暂停 正在处理"));

    tool.tk->call({tool._pause_btn, "invoke"});
    EXPECT_EQ(cget(tool, tool._pause_btn, "-text"), "暂停");
    finish_batch(tool);
    tool.tk->call({"trace", "remove", "variable", tool.current_state_var.name(), "write", on_state});
    const std::vector<std::string> lines = log_messages(tool);
    EXPECT_TRUE(has(lines, "继续..."));
    EXPECT_TRUE(has(lines, "处理文件总数: 1 个"));
    EXPECT_FALSE(has(lines, "正在处理: late.pdf"));
    EXPECT_EQ(test::page_labels(the_output(dir / "out", "big_单面_", "_黑白.pdf")).size(), static_cast<size_t>(pages));
    EXPECT_EQ(cget(tool, tool.progress_label, "-text"),
              "处理完成，已检测 " + std::to_string(pages) + "/" + std::to_string(pages) + " 页");
}

TEST(GuiBatch, TheResolutionFollowsTheSpeedTextStoredLast) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);  // the start-up lines are in before the batch clears the log
    TempDir dir;
    DialogStandIn boxes(tool, "tk_messageBox");
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("b"));
    set_output_dir(tool, dir.path().string());

    const auto run = [&] {
        tool.files = {file};
        tool.tk->call({tool._start_btn, "invoke"});
        finish_batch(tool);
        return log_messages(tool);
    };
    // English now, the speed untouched: the Chinese text stored before holds.
    tool.tk->call({tool.lang_btn, "invoke"});
    std::vector<std::string> lines = run();
    EXPECT_EQ(lines[1], "Print mode: 单页 | 精度: 高精度 | 阈值: 0.1%");
    EXPECT_TRUE(has(lines, "第1页 开始颜色检测：dpi=150，阈值=0.10%"));
    // Picking a speed stores the English text, which is no key: 72 dpi.
    tool.tk->call({tool.speed_low_rb, "invoke"});
    lines = run();
    EXPECT_EQ(lines[1], "Print mode: 单页 | 精度: Fast (low accuracy) | 阈值: 0.1%");
    EXPECT_TRUE(has(lines, "第1页 开始颜色检测：dpi=72，阈值=0.10%"));
    tool.tk->call({tool.lang_btn, "invoke"});
    tool.tk->call({tool.speed_low_rb, "invoke"});
    lines = run();
    EXPECT_TRUE(has(lines, "第1页 开始颜色检测：dpi=36，阈值=0.10%"));
}

// The worker looks texts up while the window thread replaces the packs; in
// the thread-checking build this is where a race would show.
TEST(GuiBatch, TheLanguageSwitchedOverAndOverDuringABatchLeavesTheBatchWhole) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    pump(tool);  // the start-up lines are in before the batch clears the log
    TempDir dir;
    DialogStandIn boxes(tool, "tk_messageBox");
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("c" + std::string(29, 'r')));
    const fs::path out = dir / "out";
    set_output_dir(tool, out.string());
    tool.files = {file};
    tool.tk->call({tool._start_btn, "invoke"});
    int switches = 0;
    ASSERT_TRUE(pump_until(
        tool,
        [&] {
            if (!tool.processing) return true;
            tool.tk->call({tool.lang_btn, "invoke"});
            ++switches;
            return false;
        },
        std::chrono::seconds(300)));
    pump(tool);
    EXPECT_GE(switches, 2);
    std::vector<int> black_white(29);
    for (int i = 0; i < 29; ++i) black_white[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(test::page_labels(the_output(out, "a_单面_", "_彩色.pdf")), test::labels_of({0}));
    EXPECT_EQ(test::page_labels(the_output(out, "a_单面_", "_黑白.pdf")), test::labels_of(black_white));
    EXPECT_TRUE(has(log_messages(tool), "成功: 1 个, 失败: 0 个"));
    ASSERT_EQ(boxes.calls().size(), 1u);
    const std::string title = boxes.option(0, "-title");
    EXPECT_TRUE(title == "处理完成" || title == "Done") << title;
}

// The program's own road: the main loop runs, Start is pressed, and the
// close box follows as soon as the second file's second page is announced,
// its first page judged. Exits with 3 when the batch was over before the
// close came.
[[noreturn]] void close_mid_batch(const std::vector<QueuedFile>& files, const fs::path& out) {
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    set_output_dir(tool, out.string());
    tool.files = files;
    bool was_running = false;
    const std::string press_start = tool.tk->create_command("press_start", [&](const std::vector<std::string>&) {
        tool.tk->call({tool._start_btn, "invoke"});
        return std::string();
    });
    const std::string press_close = tool.tk->create_command("press_close", [&](const std::vector<std::string>&) {
        was_running = tool.processing;
        testing::press_close_box(tool, ".");
        return std::string();
    });
    // Seen on the window thread while the worker waits for it, so no page can
    // slip by between two looks, however fast or slow the machine.
    const std::string second_page = "正在检测第 2/" + std::to_string(pdf::Document::open(files[1].path).page_count()) + " 页";
    bool closing = false;
    const std::string on_state = tool.tk->create_command("watch", [&](const std::vector<std::string>&) {
        if (!closing && tool.current_state_var.get() == second_page) {
            closing = true;
            tool.tk->call({"after", 0, press_close});
        }
        return std::string();
    });
    tool.tk->call({"trace", "add", "variable", tool.current_state_var.name(), "write", on_state});
    tool.tk->call({"after", 0, press_start});
    tool.run();
    finish_process(was_running ? 0 : 3);
}

TEST(GuiBatchDeathTest, ClosingTheWindowMidBatchEndsAtOnceWithStatusZeroAndNoBrokenPdf) {
    TAVRIX_REQUIRE_DISPLAY();
    TempDir dir;
    const QueuedFile small = queue_pdf(dir, "small.pdf", test::labelled_pdf("cb"));
    const QueuedFile big = queue_pdf(dir, "big.pdf", test::labelled_pdf(std::string(300, 'r')));
    const fs::path out = dir / "out";
    EXPECT_EXIT(close_mid_batch({small, big}, out), ::testing::ExitedWithCode(0), "");
    // The first file's outputs lie complete under their final names; the
    // file in progress left nothing, not even a temporary file.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) names.push_back(entry.path().filename().string());
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(test::page_labels(the_output(out, "small_单面_", "_彩色.pdf")), test::labels_of({0}));
    EXPECT_EQ(test::page_labels(the_output(out, "small_单面_", "_黑白.pdf")), test::labels_of({1}));
}

// Runs the program's main loop with Start pressed as it begins; then watch
// is called every interval_ms until it returns true (having pressed the
// close box itself, which ends the loop).
void run_with_start_pressed(TavrixTool& tool, int interval_ms, const std::function<bool()>& watch) {
    std::string look;
    look = tool.tk->create_command("watch", [&](const std::vector<std::string>&) {
        if (!watch()) tool.tk->call({"after", interval_ms, look});
        return std::string();
    });
    tool.tk->call({"after", 0, tool.tk->create_command("press_start", [&](const std::vector<std::string>&) {
                       tool.tk->call({tool._start_btn, "invoke"});
                       tool.tk->call({"after", interval_ms, look});
                       return std::string();
                   })});
    tool.run();
}

// The worker has written the first output of the only file in full, under
// its temporary name, and is held just before the rename while the close
// box is pressed. The time of the press goes to press_time as nanoseconds
// of the steady clock. Exits with 3 when the batch ended without the hold.
[[noreturn]] void close_while_saving(const QueuedFile& file, const fs::path& out, const fs::path& press_time) {
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    set_output_dir(tool, out.string());
    tool.files = {file};
    bool held = false;
    testing::hold_next_temporary_flush([&tool, &held, press_time] {
        tcl::post_queue().post([&tool, &held, press_time] {
            held = true;
            std::ofstream(press_time) << Clock::now().time_since_epoch().count();
            testing::press_close_box(tool, ".");
        });
    });
    run_with_start_pressed(tool, 10, [&tool] {
        if (tool.processing) return false;
        testing::press_close_box(tool, ".");
        return true;
    });
    finish_process(held ? 0 : 3);
}

TEST(GuiBatchDeathTest, ClosingDuringASaveEndsAtOnceAndLeavesNoTemporaryFile) {
    TAVRIX_REQUIRE_DISPLAY();
    TempDir dir;
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("cb"));
    const fs::path out = dir / "out";
    const fs::path press_time = dir / "press_time";
    EXPECT_EXIT(close_while_saving(file, out, press_time), ::testing::ExitedWithCode(0), "");
    const auto ended = Clock::now();
    const auto pressed = Clock::time_point(Clock::duration(std::stoll(testing::read_file(press_time))));
    const auto close_ms = std::chrono::duration_cast<std::chrono::milliseconds>(ended - pressed).count();
    RecordProperty("close_ms", static_cast<int>(close_ms));
    // A close that waited for the save would never end: the save is held.
    EXPECT_LT(close_ms, 1000) << "the close took " << close_ms << " ms";
    EXPECT_TRUE(fs::is_directory(out));
    EXPECT_TRUE(fs::is_empty(out)) << "neither an output nor its temporary file";
}

// The result box is open, the real one, when the close box of the main
// window is pressed.
[[noreturn]] void close_with_the_result_box_open(const QueuedFile& file, const fs::path& out) {
    TavrixTool& tool = app();
    set_output_dir(tool, out.string());
    tool.files = {file};
    bool box_seen = false;
    run_with_start_pressed(tool, 2, [&tool, &box_seen] {
        // The box holds the grab while it waits for an answer.
        if (tool.tk->call({"grab", "current"}).empty()) return false;
        box_seen = true;
        testing::press_close_box(tool, ".");
        return true;
    });
    finish_process(box_seen ? 0 : 3);
}

TEST(GuiBatchDeathTest, ClosingWhileTheResultBoxIsOpenEndsQuietly) {
    TAVRIX_REQUIRE_DISPLAY();
    TempDir dir;
    const QueuedFile file = queue_pdf(dir, "a.pdf", test::labelled_pdf("cb"));
    EXPECT_EXIT(close_with_the_result_box_open(file, dir / "out"), ::testing::ExitedWithCode(0),
                ::testing::Not(::testing::AnyOf(::testing::HasSubstr("Exception"),
                                                ::testing::HasSubstr("application has been destroyed"))));
}

}  // namespace
}  // namespace tavrix
