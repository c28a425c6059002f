// File names that are not UTF-8, as an archive made on Windows unpacks them
// on Linux: the folder walk finds them, and every row stands for its own
// file whatever Tk makes of the bytes.

#include "pdf/document.h"
#include "support/file_table.h"
#include "support/gui_app.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::app;
using testing::cell_point;
using testing::click_table;
using testing::DialogStandIn;
using testing::expect_table_matches_queue;
using testing::log_line_count;
using testing::log_messages_since;
using testing::table_rows;
using testing::TempDir;
using Names = std::vector<std::string>;

// 报告 and 报表 in GBK: no byte of either forms UTF-8, so both show as four
// replacement characters.
const std::string kReport = "\xB1\xA8\xB8\xE6.pdf";
const std::string kSheet = "\xB1\xA8\xB1\xED.pdf";
const std::string kShown = "\uFFFD\uFFFD\uFFFD\uFFFD.pdf";

test::PageSpec colour_page() { return {"1 0 0 rg 20 20 80 80 re f"}; }
test::PageSpec black_page() { return {"BT /F1 12 Tf 10 100 Td (x) Tj ET"}; }

const QueuedFile* queued(const TavrixTool& tool, const fs::path& path) {
    for (const QueuedFile& file : tool.files) {
        if (file.path == path.string()) return &file;
    }
    return nullptr;
}

void run_batch(TavrixTool& tool) {
    tool.tk->call({tool._start_btn, "invoke"});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (tool.processing && std::chrono::steady_clock::now() < end) {
        tool.tk->call({"after", 5, "set ::tavrix_test_tick 1"});
        tool.tk->call({"vwait", "::tavrix_test_tick"});
    }
    ASSERT_FALSE(tool.processing);
    testing::pump(tool);
}

// The one output of a kind whose name starts with prefix, and its page count.
int output_pages(const fs::path& folder, const std::string& prefix, const std::string& kind) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(kind)) found.push_back(entry.path());
    }
    EXPECT_EQ(found.size(), 1u) << prefix << "*" << kind;
    return found.size() == 1 ? pdf::Document::open(found[0].string()).page_count() : -1;
}

TEST(GuiUndecodableNames, RowsTickDeleteClearAndSplitTheirOwnFiles) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const fs::path report = dir / ("docs/" + kReport), sheet = dir / ("docs/" + kSheet),
                   utf8 = dir / "docs/报告.pdf";
    fs::create_directories(dir / "docs");
    test::write_file(report.string(), test::make_pdf_by("Ada", {colour_page(), colour_page(), black_page()}));
    test::write_file(sheet.string(), test::make_pdf_by("Bo", {black_page()}));
    test::write_file(utf8.string(), test::make_pdf_by("Cy", {colour_page(), black_page(), black_page()}));
    DialogStandIn boxes(tool, "tk_messageBox", "yes");
    DialogStandIn choose(tool, "tk_chooseDirectory", (dir / "docs").string());

    tool.tk->call({tool.btn_add_folder, "invoke"});
    ASSERT_EQ(tool.files.size(), 3u);
    tool._sort_files("path");  // by bytes: 报表, 报告 (GBK), then 报告 in UTF-8
    ASSERT_EQ(tool.files[0].path, sheet.string());
    ASSERT_EQ(tool.files[1].path, report.string());
    ASSERT_EQ(tool.files[1].name, kReport);
    expect_table_matches_queue(tool);
    const auto rows = table_rows(tool);
    EXPECT_EQ(rows[0].values[1], kShown);
    EXPECT_EQ(rows[1].values[1], kShown);
    EXPECT_EQ(rows[2].values[1], "报告.pdf");
    EXPECT_EQ(rows[1].values[4], (dir / "docs").string() + "/" + kShown);
    // Author and time are read from the file itself.
    EXPECT_EQ(rows[1].values[2], "Ada");
    EXPECT_EQ(rows[1].values[3].size(), 19u);

    // A press on the second row ticks 报告, not 报表 that shows the same.
    testing::pump(tool);
    const auto [x, y] = cell_point(tool, 1, "name");
    click_table(tool, x, y);
    EXPECT_EQ(tool.file_checked.at(report.string()), true);
    EXPECT_EQ(tool.file_checked.at(sheet.string()), false);
    expect_table_matches_queue(tool);

    // Deleting the selected first row takes 报表 out, and names only it.
    tool.tk->call({tool.file_tree, "selection", "set", table_rows(tool)[0].id});
    const size_t mark = log_line_count(tool);
    tool.tk->call({tool.btn_delete, "invoke"});
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.option(0, "-message"), tool.t("msg.delete_confirm") + "\n\n" + kShown);
    EXPECT_EQ(log_messages_since(tool, mark), Names{"已删除待处理文件：" + kShown});
    EXPECT_EQ(queued(tool, sheet), nullptr);
    ASSERT_NE(queued(tool, report), nullptr);
    ASSERT_NE(queued(tool, utf8), nullptr);
    EXPECT_EQ(tool.file_checked.at(report.string()), true);
    expect_table_matches_queue(tool);

    // The batch opens each file by its bytes and names the outputs from them.
    const fs::path out = dir / "out";
    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    tool.tk->call({tool._out_entry, "insert", 0, out.string()});
    tool.tk->call({tool.mode_single_rb, "invoke"});
    run_batch(tool);
    // Its log lines (the batch clears the log first) show the name as the
    // table does.
    const Names batch_lines = log_messages_since(tool, 0);
    EXPECT_NE(std::find(batch_lines.begin(), batch_lines.end(), "正在处理: " + kShown), batch_lines.end());
    const std::string report_base = kReport.substr(0, kReport.size() - 4) + "_单面_";
    EXPECT_EQ(output_pages(out, report_base, "_彩色.pdf"), 2);
    EXPECT_EQ(output_pages(out, report_base, "_黑白.pdf"), 1);
    EXPECT_EQ(output_pages(out, "报告_单面_", "_彩色.pdf"), 1);
    EXPECT_EQ(output_pages(out, "报告_单面_", "_黑白.pdf"), 2);

    tool.tk->call({tool.btn_clear, "invoke"});
    EXPECT_TRUE(tool.files.empty());
    EXPECT_TRUE(tool.file_rows.empty());
    expect_table_matches_queue(tool);
}

}  // namespace
}  // namespace tavrix
