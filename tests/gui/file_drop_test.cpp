// Drops onto the file table, fed through the <<Drop>> binding the way tkdnd
// runs it, with the data tkdnd really hands over.

#include "pdf/document.h"
#include "support/file_table.h"
#include "support/gui_app.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::app;
using testing::DialogStandIn;
using testing::expect_table_matches_queue;
using testing::log_line_count;
using testing::log_messages_since;
using testing::queued_names;
using testing::run_drop_binding;
using testing::tcl_list_of;
using testing::TempDir;
using testing::write_pdf;
using Names = std::vector<std::string>;

// "file://" URIs with every byte outside unreserved ASCII percent-encoded,
// one a line, as file managers offer them.
std::string uri_list(const Names& paths) {
    std::string out;
    for (const auto& path : paths) {
        out += "file://";
        for (unsigned char c : path) {
            // Letters, digits and "/.-_" pass through; every other byte is written as "%" and two
            // upper-case hex digits. "my docs/a b.pdf" becomes "my%20docs/a%20b.pdf", and each
            // byte of a multi-byte UTF-8 character is encoded on its own.
            if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
                out += static_cast<char>(c);
            } else {
                char hex[4];
                // Three characters and the terminating NUL fill the four-byte buffer exactly.
                std::snprintf(hex, sizeof hex, "%%%02X", c);
                out += hex;
            }
        }
        out += "\r\n";
    }
    return out;
}

TEST(GuiFileDrop, TableAndListAreaTakeDropsOnceRegistered) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    ASSERT_TRUE(tool.dnd_ready);
    TempDir dir;
    const std::string spaced = write_pdf(dir, "my docs/a b.pdf");
    DialogStandIn box(tool, "tk_messageBox");

    size_t mark = log_line_count(tool);
    // tcl_list_of braces the path because it holds a space, which is why the logged raw data reads
    // '{...}'. The binding must return "break" so no later binding sees the drop.
    EXPECT_EQ(run_drop_binding(tool, tool.file_tree, tcl_list_of(tool, {spaced})), "break");
    const Names lines = log_messages_since(tool, mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "拖拽事件收到：raw='{" + spaced + "}'");
    EXPECT_EQ(lines[1], "拖拽解析路径：('" + spaced + "',)");
    EXPECT_EQ(lines[2], "拖拽导入成功：新增 1 个PDF文件");
    EXPECT_EQ(queued_names(tool), Names{"a b.pdf"});

    // The frame around the table takes the same drop; the file is queued.
    mark = log_line_count(tool);
    // The same file comes again, along with the folder that holds it, so nothing is new. One
    // warning box lists the duplicate's name after the message body, following a newline.
    EXPECT_EQ(run_drop_binding(tool, tool.list_area, tcl_list_of(tool, {spaced, (dir / "my docs").string()})), "break");
    const Names again = log_messages_since(tool, mark);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[2], "拖拽导入发现重复文件：a b.pdf");
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.option(0, "-message"), tool.t("msg.duplicate_body") + "\na b.pdf");
    expect_table_matches_queue(tool);
}

TEST(GuiFileDrop, ChineseNamesFromAFileManagerAreRepairedAndOpen) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    ASSERT_TRUE(tool.dnd_ready);
    TempDir dir;
    const std::string report = write_pdf(dir, "报告 2024.pdf", "作者");
    const std::string nested = write_pdf(dir, "文件夹/子 目录/说明.pdf");
    // What tkdnd makes of the file manager's URI list.
    const std::string data =
        tool.tk->call({"tkdnd::xdnd::_normalise_data", "text/uri-list", uri_list({report, (dir / "文件夹").string()})});
    ASSERT_NE(data.find("\u00e6\u008a\u00a5"), std::string::npos) << "tkdnd no longer garbles: " << data;

    const size_t mark = log_line_count(tool);
    EXPECT_EQ(run_drop_binding(tool, tool.file_tree, data), "break");
    // The dropped folder is searched into its subfolder "子 目录", and the files keep the order in
    // which they were dropped.
    EXPECT_EQ(queued_names(tool), (Names{"报告 2024.pdf", "说明.pdf"}));
    EXPECT_EQ(tool.files[0].path, report);
    EXPECT_EQ(tool.files[1].path, nested);
    // The repaired path must open as a PDF, not merely match as a string.
    EXPECT_EQ(pdf::Document::open(tool.files[0].path).page_count(), 1);
    const Names lines = log_messages_since(tool, mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "拖拽解析路径：('" + report + "', '" + (dir / "文件夹").string() + "')");
    expect_table_matches_queue(tool);
    // The text passed to write_pdf reappears in the row's third column.
    EXPECT_EQ(testing::table_rows(tool)[0].values[2], "作者");
}

TEST(GuiFileDrop, AFileWhoseNameIsNoUtf8IsQueuedByItsOwnBytes) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    ASSERT_TRUE(tool.dnd_ready);
    TempDir dir;
    const std::string gbk = "\xB1\xA8\xB8\xE6.pdf";  // 报告 in GBK, as an archive made on Windows unpacks
    const std::string report = write_pdf(dir, gbk, "作者");
    const std::string data = tool.tk->call({"tkdnd::xdnd::_normalise_data", "text/uri-list", uri_list({report})});

    EXPECT_EQ(run_drop_binding(tool, tool.file_tree, data), "break");
    ASSERT_EQ(tool.files.size(), 1u);
    // The queue keeps the raw bytes of the name, which are not valid UTF-8, so the path still
    // opens on disk.
    EXPECT_EQ(tool.files[0].path, report);
    EXPECT_EQ(tool.files[0].name, gbk);
    expect_table_matches_queue(tool);
    // Only the table's display replaces each of the four invalid bytes with U+FFFD.
    EXPECT_EQ(testing::table_rows(tool)[0].values[1], "\uFFFD\uFFFD\uFFFD\uFFFD.pdf");
    EXPECT_EQ(testing::table_rows(tool)[0].values[2], "作者");
}

TEST(GuiFileDrop, HostileNamesAreQueuedAndNothingRuns) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const std::string before = fs::current_path().string();
    // Working inside the temporary folder means a relative "touch pwned", if Tcl ran it, would
    // create a file that the later check finds.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    const Names names{"[exec touch pwned].pdf", "{x}$y.pdf", "a} {b.pdf", "$env(HOME).pdf", "back\\slash.pdf"};
    Names paths;
    for (const auto& name : names) paths.push_back(write_pdf(dir, name));
    EXPECT_EQ(run_drop_binding(tool, tool.file_tree, tcl_list_of(tool, paths)), "break");
    // The old working directory is restored before the checks, so a failing assertion cannot leave
    // later tests in the temporary folder.
    ASSERT_EQ(chdir(before.c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    // Brackets, braces, dollar signs and backslashes must come back as literal text and in the
    // order they were dropped.
    EXPECT_EQ(queued_names(tool), names);
    expect_table_matches_queue(tool);
}

TEST(GuiFileDrop, MalformedEmptyAndUselessDropsAreLoggedAndAddNothing) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const std::string text = dir.write("notes.txt", "x").string();
    DialogStandIn box(tool, "tk_messageBox");
    struct Case {
        std::string data;
        Names lines;
    };
    // An unclosed brace stops at the parse error after two lines. An empty drop parses to an empty
    // list, and "{}" parses to a single empty path. Both of these, like a lone text file, end with
    // the line saying nothing could be added.
    const Case cases[] = {
        {"{unclosed " + text, {"拖拽事件收到：raw='{unclosed " + text + "'", "拖拽路径解析失败：unmatched open brace in list"}},
        {"", {"拖拽事件收到：raw=''", "拖拽解析路径：[]", "拖拽导入未发现可添加的PDF文件或文件夹"}},
        {text, {"拖拽事件收到：raw='" + text + "'", "拖拽解析路径：('" + text + "',)", "拖拽导入未发现可添加的PDF文件或文件夹"}},
        {"{}", {"拖拽事件收到：raw='{}'", "拖拽解析路径：('',)", "拖拽导入未发现可添加的PDF文件或文件夹"}},
    };
    for (const Case& c : cases) {
        const size_t mark = log_line_count(tool);
        EXPECT_EQ(run_drop_binding(tool, tool.file_tree, c.data), "break") << c.data;
        EXPECT_EQ(log_messages_since(tool, mark), c.lines) << c.data;
    }
    // None of the cases queues a file or opens a box.
    EXPECT_TRUE(tool.files.empty());
    EXPECT_TRUE(box.calls().empty());
}

TEST(GuiFileDrop, ADropOnAnUnregisteredTableIsRefusedWithAWarning) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const std::string pdf = write_pdf(dir, "a.pdf");
    DialogStandIn box(tool, "tk_messageBox");
    // With registration marked as failed, the binding refuses the drop before it parses anything.
    tool.dnd_ready = false;
    const size_t mark = log_line_count(tool);
    // Not split at all: a malformed list is no error here.
    EXPECT_EQ(run_drop_binding(tool, tool.file_tree, "{" + pdf), "break");
    EXPECT_EQ(log_messages_since(tool, mark),
              (Names{"拖拽事件收到：raw='{" + pdf + "'", "拖拽事件收到，但当前窗口尚未成功注册拖拽目标"}));
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.option(0, "-icon"), "warning");
    EXPECT_EQ(box.option(0, "-title"), tool.t("msg.title.warn"));
    EXPECT_EQ(box.option(0, "-message"), tool.t("drop.register_failed"));
    EXPECT_TRUE(tool.files.empty());
}

TEST(GuiFileDrop, WhenTheTableCannotRegisterTheFrameKeepsItsBindingButRefusesDrops) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const std::string pdf = write_pdf(dir, "a.pdf");
    // drop_target is wrapped so it fails for the table alone while other widgets still register
    // through the real command.
    tool.tk->call({"rename", "::tkdnd::drop_target", "::tkdnd::drop_target_real"});
    const std::string failing =
        tool.tk->create_command("failing_drop_target", [&tool](const std::vector<std::string>& args) {
            if (args.at(1) == tool.file_tree) throw std::runtime_error("no drop target here");
            tcl::Args words{"::tkdnd::drop_target_real"};
            for (const auto& arg : args) words.emplace_back(arg);
            return tool.tk->call(words);
        });
    tool.tk->call({"rename", failing, "::tkdnd::drop_target"});
    // The table's binding is cleared first, so the empty binding found afterwards shows that a
    // failed registration does not bind it again.
    tool.tk->call({"bind", tool.file_tree, "<<Drop>>", ""});

    size_t mark = log_line_count(tool);
    tool._register_drop_targets();
    // A single failing target is enough to mark drag and drop as unavailable for the whole window.
    EXPECT_FALSE(tool.dnd_ready);
    const Names lines = log_messages_since(tool, mark);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "拖拽能力初始化失败：no drop target here");
    EXPECT_EQ(lines[1], "DND 调试：arch=" + TavrixTool::_get_dnd_arch() + ", dnd_ready=False");
    // Only the start of the candidate-path line is compared, since the paths depend on the
    // machine.
    EXPECT_EQ(lines[2].rfind("DND 调试：候选路径=[", 0), 0u);
    EXPECT_EQ(tool.tk->call({"bind", tool.file_tree, "<<Drop>>"}), "");

    DialogStandIn box(tool, "tk_messageBox");
    mark = log_line_count(tool);
    EXPECT_EQ(run_drop_binding(tool, tool.list_area, tcl_list_of(tool, {pdf})), "break");
    // The frame's binding still runs and logs the raw data first, then refuses the drop with the
    // unregistered-target line and one warning box.
    EXPECT_EQ(log_messages_since(tool, mark).at(1), "拖拽事件收到，但当前窗口尚未成功注册拖拽目标");
    EXPECT_EQ(box.calls().size(), 1u);
    EXPECT_TRUE(tool.files.empty());
}

}  // namespace
}  // namespace tavrix
