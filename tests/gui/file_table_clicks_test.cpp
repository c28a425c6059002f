// Presses on the file table at real coordinates: check boxes, heading sorts
// and their arrows, and deleting selected or ticked files.

#include "support/file_table.h"
#include "support/gui_app.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::app;
using testing::cell_point;
using testing::click_table;
using testing::DialogStandIn;
using testing::expect_table_matches_queue;
using testing::heading_point;
using testing::log_line_count;
using testing::log_messages_since;
using testing::queued_names;
using testing::table_rows;
using testing::TempDir;
using testing::write_pdf;
using Names = std::vector<std::string>;

// Writes each PDF into dir, queues all of them in one call, then runs "update" so the table has
// its rows laid out before any coordinates are read.
void queue_pdfs(TavrixTool& tool, const TempDir& dir, const Names& names) {
    Names paths;
    for (const auto& name : names) paths.push_back(write_pdf(dir, name));
    tool._add_paths_to_queue(paths);
    tool.tk->call({"update"});
}

// Presses the table at the centre point that heading_point reports for the column's heading.
void click_heading(TavrixTool& tool, const std::string& column) {
    const auto [x, y] = heading_point(tool, column);
    click_table(tool, x, y);
}

// A row counts as ticked only when its check cell holds U+2611; any other text counts as unticked.
std::vector<bool> ticks(TavrixTool& tool) {
    std::vector<bool> out;
    for (const auto& row : table_rows(tool)) out.push_back(row.values[0] == "\u2611");
    return out;
}

// Returns the heading text as shown, sort arrow included.
std::string heading(TavrixTool& tool, const std::string& column) {
    return tool.tk->call({tool.file_tree, "heading", column, "-text"});
}

// Sets both the access and modification times to sec plus nsec nanoseconds. AT_FDCWD resolves a
// relative path from the working directory, and flags 0 follow symlinks.
void set_mtime(const std::string& path, std::time_t sec, long nsec) {
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A press on any cell of row 1 flips its tick, and a second press flips it back. Keyboard focus
// must not go to the table. No log line is written.
TEST(GuiCheckBoxes, APressOnAnyCellTogglesItsRowWithoutSelectingIt) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    queue_pdfs(tool, dir, {"a.pdf", "b.pdf", "c.pdf"});
    const size_t mark = log_line_count(tool);
    for (const char* column : {"check", "name", "author", "modified", "path"}) {
        const auto [x, y] = cell_point(tool, 1, column);
        click_table(tool, x, y);
        EXPECT_EQ(ticks(tool), (std::vector<bool>{false, true, false})) << column;
        // Focus staying off the table shows the press did not act as a row selection.
        EXPECT_NE(tool.tk->call({"focus"}), tool.file_tree);
        expect_table_matches_queue(tool);
        click_table(tool, x, y);
        EXPECT_EQ(ticks(tool), (std::vector<bool>{false, false, false})) << column;
    }
    EXPECT_EQ(log_messages_since(tool, mark), Names{});

    // Below the last row: not the check boxes' business.
    const int height = std::stoi(tool.tk->call({"winfo", "height", tool.file_tree}));
    // The press lands 5 px above the table's bottom edge, which the test takes to be below the
    // third row.
    click_table(tool, cell_point(tool, 0, "name").first, height - 5);
    EXPECT_EQ(ticks(tool), (std::vector<bool>{false, false, false}));
}

// On an empty queue the check heading does nothing. With some rows ticked, the first press ticks
// all and the second unticks all, logging one line each time.
TEST(GuiCheckBoxes, TheCheckHeadingTicksAllThenUnticksAll) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    size_t mark = log_line_count(tool);
    click_heading(tool, "check");  // empty queue: nothing at all
    EXPECT_EQ(log_messages_since(tool, mark), Names{});

    TempDir dir;
    queue_pdfs(tool, dir, {"a.pdf", "b.pdf", "c.pdf"});
    // Ticking one row first shows that a mixed state counts as "not all ticked", so the next press
    // ticks all.
    const auto [x, y] = cell_point(tool, 2, "name");
    click_table(tool, x, y);
    mark = log_line_count(tool);
    click_heading(tool, "check");
    EXPECT_EQ(ticks(tool), (std::vector<bool>{true, true, true}));
    click_heading(tool, "check");
    EXPECT_EQ(ticks(tool), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(log_messages_since(tool, mark), (Names{"复选框状态已全选", "复选框状态已取消全选"}));
    // The check heading never gets a sort arrow.
    EXPECT_EQ(heading(tool, "check"), tool.t("table.check"));
    expect_table_matches_queue(tool);
}

TEST(GuiSorting, HeadingClicksSortStablyAndTheArrowFollows) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    queue_pdfs(tool, dir, {"b.pdf", "x/a.pdf", "B2.pdf", "a10.pdf", "a9.pdf", "y/A.pdf"});
    // A ticked file keeps its tick in its new row.
    const auto [x, y] = cell_point(tool, 0, "path");
    // Row 0 is b.pdf; pressing its path cell ticks it before any sorting.
    click_table(tool, x, y);

    const size_t mark = log_line_count(tool);
    click_heading(tool, "name");
    EXPECT_EQ(queued_names(tool), (Names{"a.pdf", "A.pdf", "a10.pdf", "a9.pdf", "b.pdf", "B2.pdf"}));
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25B2");
    click_heading(tool, "name");
    EXPECT_EQ(queued_names(tool), (Names{"B2.pdf", "b.pdf", "a9.pdf", "a10.pdf", "a.pdf", "A.pdf"}));
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25BC");
    click_heading(tool, "name");
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25B2");
    // Sorting by another column takes the arrow off name, and the new column starts ascending.
    click_heading(tool, "path");
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name"));
    EXPECT_EQ(heading(tool, "path"), tool.t("table.path") + " \u25B2");
    // Coming back to name starts ascending again rather than flipping the earlier direction.
    click_heading(tool, "name");
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25B2");
    EXPECT_EQ(log_messages_since(tool, mark),
              (Names{"已按" + tool.t("table.name") + "排序（升序）", "已按" + tool.t("table.name") + "排序（降序）",
                     "已按" + tool.t("table.name") + "排序（升序）", "已按" + tool.t("table.path") + "排序（升序）",
                     "已按" + tool.t("table.name") + "排序（升序）"}));
    expect_table_matches_queue(tool);
    // After the final name sort b.pdf sits at index 4 and still carries its tick.
    EXPECT_EQ(ticks(tool), (std::vector<bool>{false, false, false, false, true, false}));
    for (const char* other : {"check", "author", "modified"}) EXPECT_EQ(heading(tool, other), tool.t(std::string("table.") + other));
}

// Files added while the queue is sorted descending are appended at the end, not sorted in, and the
// arrow stays.
TEST(GuiSorting, FilesAddedAfterADescendingSortGoToTheEndUnderTheSameArrow) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    queue_pdfs(tool, dir, {"b.pdf", "c.pdf", "a.pdf"});
    click_heading(tool, "name");
    click_heading(tool, "name");
    ASSERT_EQ(queued_names(tool), (Names{"c.pdf", "b.pdf", "a.pdf"}));
    queue_pdfs(tool, dir, {"d.pdf", "0.pdf"});
    EXPECT_EQ(queued_names(tool), (Names{"c.pdf", "b.pdf", "a.pdf", "d.pdf", "0.pdf"}));
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25BC");
    expect_table_matches_queue(tool);
}

// Author and time are read from the files each time a sort runs, so changes made on disk after
// queueing take effect.
TEST(GuiSorting, AuthorAndTimeKeysAreReadFromTheFilesAtEachSort) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const Names paths{write_pdf(dir, "1.pdf", "bob"), write_pdf(dir, "2.pdf", ""), write_pdf(dir, "3.pdf", "Alice"),
                      dir.write("4.pdf", "not a PDF").string(), write_pdf(dir, "5.pdf", "Ärger")};
    tool._add_paths_to_queue(paths);
    tool._sort_files("author");
    // An empty author and an unreadable file both sort first, in queue order. Ärger comes after
    // bob, since its first UTF-8 byte is above every ASCII byte.
    EXPECT_EQ(queued_names(tool), (Names{"2.pdf", "4.pdf", "3.pdf", "1.pdf", "5.pdf"}));

    // The same whole second, told apart by the fraction; a file gone from the
    // disk counts as the start of the epoch.
    set_mtime(paths[0], 1700000000, 700000000);
    set_mtime(paths[1], 1700000000, 200000000);
    set_mtime(paths[2], 1600000000, 0);
    set_mtime(paths[3], 1700000001, 0);
    fs::remove(paths[4]);
    // Ascending times: removed 5 at 0, then 3 at 1600000000, 2 at .2 s, 1 at .7 s into 1700000000,
    // and 4 at 1700000001.
    tool._sort_files("modified");
    EXPECT_EQ(queued_names(tool), (Names{"5.pdf", "3.pdf", "2.pdf", "1.pdf", "4.pdf"}));
    // Sorting the same column again reverses the order exactly.
    tool._sort_files("modified");
    EXPECT_EQ(queued_names(tool), (Names{"4.pdf", "1.pdf", "2.pdf", "3.pdf", "5.pdf"}));
    expect_table_matches_queue(tool);

    // Sorting an empty queue still stores, shows and logs.
    tool._clear_files();
    const size_t mark = log_line_count(tool);
    // The heading-click handler is called directly on an empty queue.
    tool._on_tree_heading_click("path");
    EXPECT_EQ(heading(tool, "path"), tool.t("table.path") + " \u25B2");
    EXPECT_EQ(log_messages_since(tool, mark), Names{"已按" + tool.t("table.path") + "排序（升序）"});
    // The check column sorts nothing; an unknown id is its own title.
    tool._sort_files("check");
    // Still one line: sorting by the check column writes no log line.
    EXPECT_EQ(log_messages_since(tool, mark).size(), 1u);
    EXPECT_EQ(tool._get_column_title("size"), "size");
}

// After a switch to English the descending arrow stays. A click on the same heading flips it to
// ascending, and the check heading still ticks all rows.
TEST(GuiSorting, AfterALanguageSwitchTheArrowStaysAndHeadingsStillSort) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    queue_pdfs(tool, dir, {"a.pdf", "b.pdf"});
    click_heading(tool, "name");
    click_heading(tool, "name");
    tool.tk->call({tool.lang_btn, "invoke"});
    EXPECT_EQ(tool.lang, "en");
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25BC");
    click_heading(tool, "name");
    EXPECT_EQ(queued_names(tool), (Names{"a.pdf", "b.pdf"}));
    EXPECT_EQ(heading(tool, "name"), tool.t("table.name") + " \u25B2");
    click_heading(tool, "check");
    EXPECT_EQ(ticks(tool), (std::vector<bool>{true, true}));
    // A second press returns to the language the test started in.
    tool.tk->call({tool.lang_btn, "invoke"});
}

// The message box answers "yes" unless changed. tick presses a row's check cell. press_delete
// invokes the delete button, then calls testing::pump before the caller checks anything.
struct DeleteFixture {
    TavrixTool& tool = app();
    TempDir dir;
    DialogStandIn box{tool, "tk_messageBox", "yes"};

    void tick(size_t row) {
        const auto [x, y] = cell_point(tool, row, "check");
        click_table(tool, x, y);
    }
    void press_delete() {
        tool.tk->call({tool.btn_delete, "invoke"});
        pump();
    }
    void pump() { testing::pump(tool); }
};

// A selection takes priority over ticks: the selected a.pdf and emoji file go, and the ticked
// b.pdf and d.pdf stay ticked.
TEST(GuiDeleting, SelectedRowsGoAndTickedFilesStayTicked) {
    TAVRIX_REQUIRE_DISPLAY();
    DeleteFixture f;
    // A name outside the Basic Multilingual Plane comes back from the table
    // as it went in.
    queue_pdfs(f.tool, f.dir, {"a.pdf", "b.pdf", "c.pdf", "d.pdf", "\U0001F600 e.pdf"});
    f.tick(1);
    f.tick(3);
    // "children" with the root item "" gives the top-level item ids in display order.
    const auto items = f.tool.tk->split_list(f.tool.tk->call({f.tool.file_tree, "children", ""}));
    // Selected last row first; the message and log still list the files in queue order.
    f.tool.tk->call({f.tool.file_tree, "selection", "set", tcl::Arg(Names{items[4], items[0]})});
    const size_t mark = log_line_count(f.tool);
    f.press_delete();
    ASSERT_EQ(f.box.calls().size(), 1u);
    EXPECT_EQ(f.box.option(0, "-icon"), "question");
    EXPECT_EQ(f.box.option(0, "-type"), "yesno");
    EXPECT_EQ(f.box.option(0, "-title"), f.tool.t("msg.delete_confirm"));
    EXPECT_EQ(f.box.option(0, "-message"), f.tool.t("msg.delete_confirm") + "\n\na.pdf\n\U0001F600 e.pdf");
    EXPECT_EQ(queued_names(f.tool), (Names{"b.pdf", "c.pdf", "d.pdf"}));
    EXPECT_EQ(ticks(f.tool), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(log_messages_since(f.tool, mark), Names{"已删除待处理文件：a.pdf, \U0001F600 e.pdf"});
    EXPECT_EQ(f.tool.status_var.get(), f.tool.t("status.selected_files", {{"count", 3}}));
    expect_table_matches_queue(f.tool);
}

// With no selection the ticked files are deleted. Two different files named same.pdf are both
// listed. The boxes that follow are numbered by call: declined confirm 0, accepted confirm 1, info
// 2, confirm 3, info 4.
TEST(GuiDeleting, WithoutASelectionTheTickedFilesGoInQueueOrder) {
    TAVRIX_REQUIRE_DISPLAY();
    DeleteFixture f;
    queue_pdfs(f.tool, f.dir, {"x/same.pdf", "b.pdf", "y/same.pdf", "d.pdf", "e.pdf"});
    f.tool._sort_files("path");
    // Two path sorts give descending path order: y/same, x/same, e, d, b, so rows 0 and 1 are the
    // two same.pdf files.
    f.tool._sort_files("path");
    f.tick(1);
    f.tick(0);
    // Declining the confirmation leaves all five files queued.
    f.box.set_answer("no");
    f.press_delete();
    EXPECT_EQ(f.tool.files.size(), 5u);
    f.box.set_answer("yes");
    const size_t mark = log_line_count(f.tool);
    f.press_delete();
    EXPECT_EQ(f.box.option(1, "-message"), f.tool.t("msg.delete_confirm") + "\n\nsame.pdf\nsame.pdf");
    EXPECT_EQ(log_messages_since(f.tool, mark), Names{"已删除待处理文件：same.pdf, same.pdf"});
    EXPECT_EQ(queued_names(f.tool), (Names{"e.pdf", "d.pdf", "b.pdf"}));
    // Deleting files keeps the sort state and its arrow.
    EXPECT_EQ(heading(f.tool, "path"), f.tool.t("table.path") + " \u25BC");
    expect_table_matches_queue(f.tool);

    // Nothing chosen, then nothing queued: an information box each.
    f.press_delete();
    EXPECT_EQ(f.box.option(2, "-icon"), "info");
    EXPECT_EQ(f.box.option(2, "-message"), f.tool.t("msg.select_delete"));
    f.tool.tk->call({f.tool.file_tree, "selection", "set",
                     tcl::Arg(f.tool.tk->split_list(f.tool.tk->call({f.tool.file_tree, "children", ""})))});
    // With every row selected, the confirmed delete empties the queue and resets the status, and
    // the arrow still stays.
    f.press_delete();
    EXPECT_TRUE(f.tool.files.empty());
    EXPECT_EQ(f.tool.status_var.get(), f.tool.t("status.ready"));
    EXPECT_EQ(heading(f.tool, "path"), f.tool.t("table.path") + " \u25BC");
    f.press_delete();
    EXPECT_EQ(f.box.option(4, "-message"), f.tool.t("msg.no_deletable"));
    EXPECT_EQ(f.box.calls().size(), 5u);
}

}  // namespace
}  // namespace tavrix
