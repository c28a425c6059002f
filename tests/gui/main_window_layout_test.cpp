// The main window's layout on a real display: its size, its minimum size,
// and where extra width and height go.

#include "support/gui_app.h"
#include "ui/progress_bar_canvas.h"
#include "text/text_truncate.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrix {
namespace {

using testing::app;

// winfo answers width, height, rootx, ismapped and the like as decimal text. std::stoll throws if
// the answer is not a number, which fails the test instead of letting it compare a wrong value.
long long number(TavrixTool& tool, const std::string& what, const std::string& widget) {
    return std::stoll(tool.tk->call({"winfo", what, widget}));
}

// wm geometry only asks for the size. The update runs the event loop so the geometry managers
// finish the new layout before any size is read; without it, readings would show the old layout.
void resize(TavrixTool& tool, const std::string& size) {
    tool.tk->call({"wm", "geometry", tool.root, size});
    tool.tk->call({"update"});
}

std::string parent_of(TavrixTool& tool, const std::string& widget) {
    return tool.tk->call({"winfo", "parent", widget});
}

// widget and every widget inside it.
std::vector<std::string> with_descendants(TavrixTool& tool, const std::string& widget) {
    // Depth-first and pre-order: the widget comes first, then each child's whole subtree in the
    // order winfo children lists them.
    std::vector<std::string> all{widget};
    for (const std::string& child : tool.tk->split_list(tool.tk->call({"winfo", "children", widget}))) {
        const auto below = with_descendants(tool, child);
        all.insert(all.end(), below.begin(), below.end());
    }
    return all;
}

// The footer: the frame that holds the option row's frame.
std::string footer_of(TavrixTool& tool) { return parent_of(tool, parent_of(tool, parent_of(tool, tool.mode_label))); }

// The window should open at 1024 by 720, and a request for 700 by 500 should be held at 960 by 640
// in both dimensions.
TEST(GuiMainWindowLayout, OpensAt1024x720AndStopsShrinkingAt960x640) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // Lets the window reach its first geometry before the sizes are read.
    tool.tk->call({"update"});
    EXPECT_EQ(number(tool, "width", "."), 1024);
    EXPECT_EQ(number(tool, "height", "."), 720);
    resize(tool, "700x500");
    EXPECT_EQ(number(tool, "width", "."), 960);
    EXPECT_EQ(number(tool, "height", "."), 640);
}

// Runs for both languages because the two label sets differ in length, so either one may hold the
// widest widget. The loop ends with English switched on.
TEST(GuiMainWindowLayout, AtTheMinimumSizeTheFooterAndTheStatusBarKeepTheirFullSize) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    for (const char* language : {"zh", "en"}) {
        tool._switch_language(language);
        // Resizes after the switch because new labels can change what each widget requests.
        resize(tool, "960x640");
        ASSERT_EQ(number(tool, "height", "."), 640);
        std::vector<std::string> shown = with_descendants(tool, footer_of(tool));
        shown.push_back(".status");
        for (const std::string& widget : shown) {
            SCOPED_TRACE(std::string(language) + " " + widget);
            // ismapped is 1 only when the widget and all its ancestors are shown. A widget
            // squeezed out by its geometry manager would read 0.
            EXPECT_EQ(number(tool, "ismapped", widget), 1);
            // A width at or above reqwidth means the widget got at least the room it asked for.
            EXPECT_GE(number(tool, "width", widget), number(tool, "reqwidth", widget));
            EXPECT_GE(number(tool, "height", widget), number(tool, "reqheight", widget));
            // Inside the window, not cut off at its right or bottom edge.
            EXPECT_LE(number(tool, "rootx", widget) + number(tool, "width", widget),
                      number(tool, "rootx", ".") + 960);
            EXPECT_LE(number(tool, "rooty", widget) + number(tool, "height", widget),
                      number(tool, "rooty", ".") + 640);
        }
        // The status bar still runs along the bottom edge, under the footer.
        EXPECT_EQ(number(tool, "y", ".status") + number(tool, "height", ".status"), 640);
        // The status bar's top must not rise above the footer's bottom, so the two never overlap.
        EXPECT_GE(number(tool, "rooty", ".status"),
                  number(tool, "rooty", footer_of(tool)) + number(tool, "height", footer_of(tool)));
    }
}

// Widens the window by 300 pixels. The test records the sizes and positions at 1024 first, then
// checks where the 300 went.
TEST(GuiMainWindowLayout, ExtraWidthGoesToNameAndPathColumnsFieldAndBar) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    resize(tool, "1024x720");
    const auto column_width = [&](const char* id) {
        return std::stoll(tool.tk->call({tool.file_tree, "column", id, "-width"}));
    };
    const char* fixed[] = {"check", "author", "modified"};
    std::map<std::string, long long> before;
    for (const char* id : {"check", "name", "author", "modified", "path"}) before[id] = column_width(id);
    const long long entry = number(tool, "width", tool._out_entry);
    const long long bar = number(tool, "width", tool.progress_bar->path());
    const long long browse = number(tool, "width", tool.btn_browse);
    const long long start_x = number(tool, "rootx", tool._start_btn);

    resize(tool, "1324x720");
    for (const char* id : fixed) EXPECT_EQ(column_width(id), before[id]) << id;
    EXPECT_EQ(column_width("name") + column_width("path"), before["name"] + before["path"] + 300);
    EXPECT_GT(column_width("name"), before["name"]);
    EXPECT_GT(column_width("path"), before["path"]);
    // The entry and the bar sit in different rows, so each one gains the full 300.
    EXPECT_EQ(number(tool, "width", tool._out_entry), entry + 300);
    EXPECT_EQ(number(tool, "width", tool.progress_bar->path()), bar + 300);
    EXPECT_EQ(number(tool, "width", tool.btn_browse), browse);
    // The start and pause buttons keep to the right edge.
    EXPECT_EQ(number(tool, "rootx", tool._start_btn), start_x + 300);
    // The browse and open buttons end their row at its right edge.
    const std::string out_row = parent_of(tool, tool.btn_open_output);
    // x is relative to the row, so this right edge equals the row's width when the button is flush
    // right.
    EXPECT_EQ(number(tool, "x", tool.btn_open_output) + number(tool, "width", tool.btn_open_output),
              number(tool, "width", out_row));
    // The option row keeps its widgets at the left.
    EXPECT_EQ(number(tool, "x", tool.mode_label), 0);
}

// Adds 200 pixels of height. Header, toolbar, footer and status bar must keep their heights, and
// the list area and table must each take all 200.
TEST(GuiMainWindowLayout, ExtraHeightGoesToTheFileListAlone) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    resize(tool, "1024x720");
    // The toolbar is the grandparent of the select label, one level less than the footer on the
    // next line.
    const std::string toolbar = parent_of(tool, parent_of(tool, tool.select_pdf_label));
    const std::string footer = parent_of(tool, parent_of(tool, parent_of(tool, tool.mode_label)));
    const std::vector<std::string> fixed{tool.header, toolbar, footer, ".status"};
    std::vector<long long> heights;
    for (const auto& widget : fixed) heights.push_back(number(tool, "height", widget));
    const long long list = number(tool, "height", tool.list_area);
    const long long tree = number(tool, "height", tool.file_tree);
    // At 1024 by 720 the header is expected to be exactly 72 pixels high.
    EXPECT_EQ(heights[0], 72);

    resize(tool, "1024x920");
    for (size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(number(tool, "height", fixed[i]), heights[i]) << fixed[i];
    EXPECT_EQ(number(tool, "height", tool.list_area), list + 200);
    EXPECT_EQ(number(tool, "height", tool.file_tree), tree + 200);
}

TEST(GuiMainWindowLayout, TheProgressTextAreaKeeps240PixelsWhateverItsText) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    resize(tool, "1024x720");
    const std::string text_box = parent_of(tool, tool.progress_label);
    EXPECT_EQ(number(tool, "width", text_box), 240);
    const long long bar = number(tool, "width", tool.progress_bar->path());
    // 200 W characters plus a CJK file name is far wider than 240 pixels. This checks that a long
    // text cannot widen the box, shrink the bar or widen the window.
    tool.tk->call({tool.progress_label, "configure", "-text", std::string(200, 'W') + " 报告.pdf"});
    tool.tk->call({"update"});
    EXPECT_EQ(number(tool, "width", text_box), 240);
    EXPECT_EQ(number(tool, "width", tool.progress_bar->path()), bar);
    EXPECT_EQ(number(tool, "width", "."), 1024);
}

TEST(GuiMainWindowLayout, AProgressTextCutToItsFullLengthShowsWholeWithoutMovingAnything) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    resize(tool, "1024x720");
    const std::string text_box = parent_of(tool, tool.progress_label);
    const std::string out_row = parent_of(tool, tool.btn_browse);
    const std::string bar = tool.progress_bar->path();
    // Measures y from the top of the column that holds the output row, so the window's position on
    // screen drops out.
    const auto y_in_column = [&](const std::string& widget) {
        return number(tool, "rooty", widget) - number(tool, "rooty", parent_of(tool, out_row));
    };
    // The bar and the lines under it stand where the spacing of 8 pixels
    // above the progress row and 6 below it put them around a bar-high row.
    const long long bar_top = y_in_column(bar);
    EXPECT_EQ(bar_top, y_in_column(out_row) + number(tool, "height", out_row) + 8);
    EXPECT_EQ(y_in_column(tool.current_file_label), bar_top + number(tool, "height", bar) + 6);
    const long long file_line = y_in_column(tool.current_file_label);
    // The requested height is kept so the loop can check that no cut text makes the window ask for
    // more room.
    const long long window_height = number(tool, "reqheight", ".");

    const char* texts[] = {
        "文件完成：二〇二六年度第三季度财务报表及审计意见汇总（最终版，已盖章）.pdf",
        "正在检测第 123/4567 页 | 二〇二六年度第三季度财务报表及审计意见汇总.pdf",
        "部分文件失败，已检测 12345/67890 页",
        "文件完成：Quarterly report with many words in its name, final.pdf",
    };
    for (const char* text : texts) {
        // Each text, mixing CJK and Latin, is cut by truncate_text at 36 and must then fit the
        // 240-pixel box in both directions without shifting the bar or the line under it.
        const std::string shown = truncate_text(text, 36);
        SCOPED_TRACE(shown);
        tool.tk->call({tool.progress_label, "configure", "-text", shown});
        tool.tk->call({"update"});
        EXPECT_LE(number(tool, "reqwidth", tool.progress_label), number(tool, "width", text_box));
        EXPECT_LE(number(tool, "reqheight", tool.progress_label), number(tool, "height", text_box));
        EXPECT_EQ(number(tool, "width", text_box), 240);
        EXPECT_EQ(y_in_column(bar), bar_top);
        EXPECT_EQ(y_in_column(tool.current_file_label), file_line);
        EXPECT_EQ(number(tool, "reqheight", "."), window_height);
    }
    // Clears the label again so the text set here does not stay on the window after the test.
    tool.tk->call({tool.progress_label, "configure", "-text", ""});
}

TEST(GuiMainWindowLayout, TheTableShowsFiveHeadedColumnsAndNoTreeColumn) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // "headings" alone hides the tree column, leaving only the five named columns.
    EXPECT_EQ(tool.tk->call({tool.file_tree, "cget", "-show"}), "headings");
    EXPECT_EQ(tool.tk->call({tool.file_tree, "cget", "-columns"}), "check name author modified path");
    const char* keys[] = {"table.check", "table.name", "table.author", "table.modified", "table.path"};
    const char* ids[] = {"check", "name", "author", "modified", "path"};
    // Each heading must match its translation key in the language now active.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", ids[i], "-text"}), tool.t(keys[i])) << ids[i];
    }
}

}  // namespace
}  // namespace tavrix
