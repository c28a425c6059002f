// The file table's columns show their texts whole in the fonts Tk really
// draws with: the full modification time, and each heading in either
// language.

#include "support/file_table.h"
#include "support/gui_app.h"
#include "support/pack_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace tavrix {
namespace {

using testing::app;
using testing::table_rows;
using testing::TempDir;

// A cell's text sits 4 px in from either side of its column; a heading's
// within its 1 px border and the table style's 8 px padding on either side.
constexpr int kCellRoom = 2 * 4;
constexpr int kHeadingRoom = 2 * (1 + 8);

int width(TavrixTool& tool, const std::string& column) {
    return std::stoi(tool.tk->call({tool.file_tree, "column", column, "-width"}));
}

int text_width(TavrixTool& tool, const std::string& style, const std::string& text) {
    const std::string font = tool.tk->call({"ttk::style", "lookup", style, "-font"});
    return std::stoi(tool.tk->call({"font", "measure", font, text}));
}

std::map<std::string, int> widths(TavrixTool& tool) {
    std::map<std::string, int> out;
    for (const std::string& id : tool.file_columns) out[id] = width(tool, id);
    return out;
}

TEST(GuiFileTableColumns, TheModifiedColumnShowsAWholeTimeAndTheOthersKeepTheirWidths) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    tool._add_paths_to_queue({testing::write_pdf(dir, "a.pdf")});
    const std::string shown = table_rows(tool).at(0).values[3];
    ASSERT_EQ(shown.size(), 19u);
    const int time_width = text_width(tool, "Treeview", "0000-00-00 00:00:00");
    EXPECT_GE(width(tool, "modified") - kCellRoom, text_width(tool, "Treeview", shown));
    // The column is as wide as the window asks where that is enough.
    EXPECT_EQ(width(tool, "modified"), std::max(150, time_width + kCellRoom));
    EXPECT_EQ(width(tool, "check"), 70);
    EXPECT_EQ(width(tool, "author"), 120);
    for (const std::string& id : tool.file_columns) {
        const std::string heading = tool.tk->call({tool.file_tree, "heading", id, "-text"});
        EXPECT_GE(width(tool, id) - kHeadingRoom, text_width(tool, "Treeview.Heading", heading)) << id;
    }
}

TEST(GuiFileTableColumns, AHeadingTooLongForItsColumnWidensItAtALanguageSwitch) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    testing::PackFileGuard en_file("en");
    LanguagePack en = testing::read_pack("en");
    en["table.author"] = "Author of the document";
    en_file.write(en);
    const std::map<std::string, int> before = widths(tool);

    tool.tk->call({tool.lang_btn, "invoke"});
    ASSERT_EQ(tool.lang, "en");
    // Wide enough for the title with either sort arrow a click would give it.
    const int needed = std::max(text_width(tool, "Treeview.Heading", "Author of the document \u25B2"),
                                text_width(tool, "Treeview.Heading", "Author of the document \u25BC")) +
                       kHeadingRoom;
    EXPECT_EQ(width(tool, "author"), needed);
    tool._sort_files("author");
    EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", "author", "-text"}), "Author of the document \u25B2");
    // The other fixed columns keep their widths (the stretching ones give up
    // what the window no longer has).
    for (const char* id : {"check", "modified"}) EXPECT_EQ(width(tool, id), before.at(id)) << id;

    // Back in Chinese the column keeps its room.
    const int widened = width(tool, "author");
    tool.tk->call({tool.lang_btn, "invoke"});
    EXPECT_EQ(width(tool, "author"), widened);
}

}  // namespace
}  // namespace tavrix
