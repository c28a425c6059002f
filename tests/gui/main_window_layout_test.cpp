// The main window's layout on a real display: its size, its minimum size,
// and where extra width and height go.

#include "support/gui_app.h"
#include "ui/progress_bar_canvas.h"

#include <gtest/gtest.h>

#include <map>

namespace tavrix {
namespace {

using testing::app;

long long number(TavrixTool& tool, const std::string& what, const std::string& widget) {
    return std::stoll(tool.tk->call({"winfo", what, widget}));
}

void resize(TavrixTool& tool, const std::string& size) {
    tool.tk->call({"wm", "geometry", tool.root, size});
    tool.tk->call({"update"});
}

std::string parent_of(TavrixTool& tool, const std::string& widget) {
    return tool.tk->call({"winfo", "parent", widget});
}

TEST(GuiMainWindowLayout, OpensAt1024x720AndStopsShrinkingAt960x640) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    tool.tk->call({"update"});
    EXPECT_EQ(number(tool, "width", "."), 1024);
    EXPECT_EQ(number(tool, "height", "."), 720);
    resize(tool, "700x500");
    EXPECT_EQ(number(tool, "width", "."), 960);
    EXPECT_EQ(number(tool, "height", "."), 640);
}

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
    EXPECT_EQ(number(tool, "width", tool._out_entry), entry + 300);
    EXPECT_EQ(number(tool, "width", tool.progress_bar->path()), bar + 300);
    EXPECT_EQ(number(tool, "width", tool.btn_browse), browse);
    // The start and pause buttons keep to the right edge.
    EXPECT_EQ(number(tool, "rootx", tool._start_btn), start_x + 300);
    // The browse and open buttons end their row at its right edge.
    const std::string out_row = parent_of(tool, tool.btn_open_output);
    EXPECT_EQ(number(tool, "x", tool.btn_open_output) + number(tool, "width", tool.btn_open_output),
              number(tool, "width", out_row));
    // The option row keeps its widgets at the left.
    EXPECT_EQ(number(tool, "x", tool.mode_label), 0);
}

TEST(GuiMainWindowLayout, ExtraHeightGoesToTheFileListAlone) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    resize(tool, "1024x720");
    const std::string toolbar = parent_of(tool, parent_of(tool, tool.select_pdf_label));
    const std::string footer = parent_of(tool, parent_of(tool, parent_of(tool, tool.mode_label)));
    const std::vector<std::string> fixed{tool.header, toolbar, footer, ".status"};
    std::vector<long long> heights;
    for (const auto& widget : fixed) heights.push_back(number(tool, "height", widget));
    const long long list = number(tool, "height", tool.list_area);
    const long long tree = number(tool, "height", tool.file_tree);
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
    tool.tk->call({tool.progress_label, "configure", "-text", std::string(200, 'W') + " 报告.pdf"});
    tool.tk->call({"update"});
    EXPECT_EQ(number(tool, "width", text_box), 240);
    EXPECT_EQ(number(tool, "width", tool.progress_bar->path()), bar);
    EXPECT_EQ(number(tool, "width", "."), 1024);
}

TEST(GuiMainWindowLayout, TheTableShowsFiveHeadedColumnsAndNoTreeColumn) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    EXPECT_EQ(tool.tk->call({tool.file_tree, "cget", "-show"}), "headings");
    EXPECT_EQ(tool.tk->call({tool.file_tree, "cget", "-columns"}), "check name author modified path");
    const char* keys[] = {"table.check", "table.name", "table.author", "table.modified", "table.path"};
    const char* ids[] = {"check", "name", "author", "modified", "path"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", ids[i], "-text"}), tool.t(keys[i])) << ids[i];
    }
}

}  // namespace
}  // namespace tavrix
