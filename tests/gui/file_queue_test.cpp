// The file queue on a real display: the add-file and add-folder buttons with
// their dialogs, duplicates, the rows the table shows, clearing, and names
// that must stay names.

#include "support/file_table.h"
#include "support/gui_app.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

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
using testing::table_rows;
using testing::tcl_list_of;
using testing::TempDir;
using testing::write_pdf;
using Names = std::vector<std::string>;

// The first press adds one file and shows no box. The second press returns a mix of files: two new
// ones, the already queued a.pdf, the same file again through a "./" path, and a text file that
// was never written. The test expects exactly one warning box, naming a.pdf only once, so the "./"
// path must count as the same file. The text file must not show up at all.
TEST(GuiFileQueue, FileDialogQueuesNewFilesAndReportsTheQueuedOneInABoxAndTheLog) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    // The first author is padded with blanks and the table is expected to show it trimmed; the
    // third name mixes non-ASCII characters with a space.
    const std::string a = write_pdf(dir, "a.pdf", "  Ada  "), b = write_pdf(dir, "B.pdf"),
                      c = write_pdf(dir, "报告 2024.pdf", "王小明");
    // Stands in for the Tcl command, so each call and its options can be read back and answered
    // without a real dialog opening.
    DialogStandIn box(tool, "tk_messageBox");
    // The answer is a Tcl list of paths, the form a dialog opened with -multiple returns.
    DialogStandIn open(tool, "tk_getOpenFile", tcl_list_of(tool, {a}));

    tool.tk->call({tool.btn_add_file, "invoke"});
    ASSERT_EQ(open.calls().size(), 1u);
    EXPECT_EQ(open.option(0, "-title"), "选择PDF文件");
    EXPECT_EQ(open.option(0, "-parent"), ".");
    EXPECT_EQ(open.option(0, "-multiple"), "1");
    // -filetypes is a Tcl list of {label patterns} entries; exactly one entry is expected, and its
    // first element is the label.
    const Names types = tool.tk->split_list(open.option(0, "-filetypes"));
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(tool.tk->split_list(types[0]).at(0), "PDF文件");
    EXPECT_TRUE(box.calls().empty());
    expect_table_matches_queue(tool);
    EXPECT_EQ(table_rows(tool)[0].values[2], "Ada");
    // Nineteen characters is the length of a full "YYYY-MM-DD HH:MM:SS" time.
    EXPECT_EQ(table_rows(tool)[0].values[3].size(), 19u);
    EXPECT_EQ(tool.status_var.get(), tool.t("status.selected_files", {{"count", 1}}));

    // Only log lines written after this mark are compared, so lines from the first press do not
    // count.
    const size_t mark = log_line_count(tool);
    open.set_answer(tcl_list_of(tool, {b, a, c, dir.path().string() + "/./a.pdf", (dir / "notes.txt").string()}));
    tool.tk->call({tool.btn_add_file, "invoke"});
    ASSERT_EQ(box.calls().size(), 1u);
    EXPECT_EQ(box.option(0, "-icon"), "warning");
    EXPECT_EQ(box.option(0, "-parent"), ".");
    EXPECT_EQ(box.option(0, "-title"), tool.t("msg.duplicate_title"));
    // The message is the duplicate text followed by one duplicate name per line.
    EXPECT_EQ(box.option(0, "-message"), tool.t("msg.duplicate_body") + "\na.pdf");
    // First a line counting the new files, here B.pdf and the non-ASCII name, then one line with
    // the duplicate names.
    EXPECT_EQ(log_messages_since(tool, mark), (Names{"文件选择导入成功：新增 2 个PDF文件", "文件选择导入发现重复文件：a.pdf"}));
    // New files are appended in the order the dialog returned them, and the earlier a.pdf keeps
    // its first place.
    EXPECT_EQ(queued_names(tool), (Names{"a.pdf", "B.pdf", "报告 2024.pdf"}));
    EXPECT_EQ(table_rows(tool)[2].values[2], "王小明");
    expect_table_matches_queue(tool);

    // Cancelled: nothing changes, nothing is logged.
    const size_t before_cancel = log_line_count(tool);
    // An empty string is what the open dialog returns when cancelled.
    open.set_answer("");
    tool.tk->call({tool.btn_add_file, "invoke"});
    EXPECT_EQ(log_messages_since(tool, before_cancel), Names{});
    EXPECT_EQ(queued_names(tool), (Names{"a.pdf", "B.pdf", "报告 2024.pdf"}));
    EXPECT_EQ(box.calls().size(), 1u);
}

// The -filetypes given to the dialog are run through Tk's own dialog filter. Only PDF names in any
// letter case may pass. A .pdf.bak file, a .txt file and a folder named like a PDF must not.
TEST(GuiFileQueue, TheFileTypeListsEveryFileTheQueueTakesAsTksOwnDialogFiltersIt) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    // Empty files are enough here, because only the names are filtered.
    for (const char* name : {"a.pdf", "SCAN.PDF", "notes.Pdf", "x.txt", "a.pdf.bak"}) dir.write(name, "");
    fs::create_directories(dir / "folder.pdf");
    // Answering with an empty string cancels the dialog but leaves its options recorded for the
    // filter below.
    DialogStandIn open(tool, "tk_getOpenFile", "");
    tool.tk->call({tool.btn_add_file, "invoke"});
    ASSERT_EQ(open.calls().size(), 1u);

    // What Tk's file dialog lists in a folder for the chosen type: the file
    // types as it reads them, the type's patterns as its filter, and its glob
    // over the folder's files (its own procedures, loaded as the dialog loads
    // them).
    const std::string listed = tool.tk->call(
        {"apply",
         tcl::Arg(Names{"dir types", "auto_load ::tk::dialog::file::Update\n"
                                     "set type [lindex [::tk::FDGetFileTypes $types] 0]\n"
                                     "set data(filter) [lindex $type 1]\n"
                                     "::tk::dialog::file::GlobFiltered $dir {f b c l p s}"}),
         dir.path().string(), open.option(0, "-filetypes")});
    // GlobFiltered gets every glob type except d, so the folder named folder.pdf is left out. The
    // list is sorted because glob order depends on the file system.
    Names names = tool.tk->split_list(listed);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (Names{"SCAN.PDF", "a.pdf", "notes.Pdf"}));
}

// A folder pick walks subfolders, including one whose own name ends in .pdf, and queues only PDF
// names. A second pick of the same folder adds nothing and reports all four files as duplicates.
TEST(GuiFileQueue, FolderDialogWalksNestedFoldersAndASecondTimeFindsOnlyDuplicates) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    write_pdf(dir, "docs/REPORT.PDF");
    write_pdf(dir, "docs/notes.Pdf");
    // A folder named x.pdf must be walked into, not queued as a file.
    write_pdf(dir, "docs/x.pdf/inner.pdf");
    write_pdf(dir, "docs/x.pdf/deeper/last.pdf");
    dir.write("docs/a.txt", "text");
    dir.write("docs/a.pdf.bak", "old");
    DialogStandIn box(tool, "tk_messageBox");
    DialogStandIn choose(tool, "tk_chooseDirectory", (dir / "docs").string());

    size_t mark = log_line_count(tool);
    tool.tk->call({tool.btn_add_folder, "invoke"});
    EXPECT_EQ(choose.option(0, "-title"), "选择包含PDF文件的文件夹");
    EXPECT_EQ(choose.option(0, "-parent"), ".");
    EXPECT_EQ(log_messages_since(tool, mark), Names{"文件夹导入成功：新增 4 个PDF文件"});
    // The folder's own files come before those of its subfolders.
    const Names names = queued_names(tool);
    ASSERT_EQ(names.size(), 4u);
    const Names own(names.begin(), names.begin() + 2);
    // The order of the two files directly in docs is not fixed, so either order passes.
    EXPECT_TRUE(own == (Names{"REPORT.PDF", "notes.Pdf"}) || own == (Names{"notes.Pdf", "REPORT.PDF"}));
    // Inside x.pdf its own file comes before the file in its deeper subfolder.
    EXPECT_EQ(Names(names.begin() + 2, names.end()), (Names{"inner.pdf", "last.pdf"}));
    EXPECT_TRUE(box.calls().empty());
    expect_table_matches_queue(tool);

    mark = log_line_count(tool);
    tool.tk->call({tool.btn_add_folder, "invoke"});
    ASSERT_EQ(box.calls().size(), 1u);
    // The duplicates are listed in byte order, not walk order: upper-case REPORT.PDF comes before
    // inner.pdf.
    EXPECT_EQ(box.option(0, "-message"), tool.t("msg.duplicate_body") + "\nREPORT.PDF\ninner.pdf\nlast.pdf\nnotes.Pdf");
    EXPECT_EQ(log_messages_since(tool, mark),
              Names{"文件夹导入发现重复文件：REPORT.PDF, inner.pdf, last.pdf, notes.Pdf"});
    EXPECT_EQ(tool.files.size(), 4u);

    mark = log_line_count(tool);
    // An empty answer is a cancelled folder dialog, so there is no log line and no box.
    choose.set_answer("");
    tool.tk->call({tool.btn_add_folder, "invoke"});
    EXPECT_EQ(log_messages_since(tool, mark), Names{});
    EXPECT_EQ(box.calls().size(), 1u);
}

// Clearing empties the queue, the ticks and the rows, but keeps the sort state. Sorting by name
// again after re-adding a file therefore flips to descending.
TEST(GuiFileQueue, ClearingEmptiesQueueTableAndTicksButKeepsTheArrow) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    // Two files are queued in one call, then sorted by name ascending and all ticked before the
    // clear.
    tool._add_paths_to_queue({write_pdf(dir, "b.pdf"), write_pdf(dir, "a.pdf")});
    tool._sort_files("name");
    tool._toggle_all_checked();
    const size_t mark = log_line_count(tool);
    tool.tk->call({tool.btn_clear, "invoke"});
    EXPECT_TRUE(tool.files.empty());
    EXPECT_TRUE(tool.file_checked.empty());
    EXPECT_TRUE(table_rows(tool).empty());
    EXPECT_EQ(tool.status_var.get(), tool.t("status.ready"));
    EXPECT_EQ(log_messages_since(tool, mark), Names{});
    EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", "name", "-text"}), tool.t("table.name") + " \u25B2");
    // The next click on that heading turns the direction round; the file
    // added again starts unticked.
    tool._add_paths_to_queue({(dir / "a.pdf").string()});
    tool._sort_files("name");
    EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", "name", "-text"}), tool.t("table.name") + " \u25BC");
    expect_table_matches_queue(tool);
    // A file queued again after a clear gets a fresh, unticked entry.
    EXPECT_FALSE(tool.file_checked.begin()->second);
}

// Names full of Tcl metacharacters must reach the table as plain text. A file that is not really a
// PDF and a password-protected PDF must still be queued, without an author.
TEST(GuiFileQueue, HostileAndBrokenFilesAreShownAsNamesAndNothingRuns) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    TempDir dir;
    const std::string before = fs::current_path().string();
    // The working directory moves into the temp folder, so any command run through a file name
    // would create "pwned" there, where it is checked for.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // The names carry Tcl command brackets, braces, a variable sign, quotes, a backslash, a
    // newline and unbalanced braces.
    const Names hostile{"[exec touch pwned].pdf", "{x}$y.pdf", "q\"u'o\\te.pdf", "line\nbreak.pdf", "a} {b.pdf"};
    Names paths;
    for (const auto& name : hostile) paths.push_back(write_pdf(dir, name, "Eve"));
    paths.push_back(dir.write("fake.pdf", "no PDF here").string());
    const std::string locked = (dir / "locked.pdf").string();
    test::PdfOptions options;
    options.user_password = "pw";
    // The locked file has an author set, but with a user password the table is expected to show no
    // author for it.
    test::write_file(locked, test::make_pdf_by("Hidden", {test::PageSpec{""}}, options));
    paths.push_back(locked);

    DialogStandIn open(tool, "tk_getOpenFile", tcl_list_of(tool, paths));
    tool.tk->call({tool.btn_add_file, "invoke"});
    // Sorting by name and by author, then ticking, send the names through further table updates
    // while the working directory is still the temp folder.
    tool._sort_files("name");
    tool._sort_files("author");
    tool._toggle_all_checked();
    // The old working directory is restored before the checks.
    ASSERT_EQ(chdir(before.c_str()), 0);

    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_EQ(tool.files.size(), paths.size());
    expect_table_matches_queue(tool);
    for (const auto& row : table_rows(tool)) {
        // values[1] is the name column, values[2] the author and values[3] the time.
        const bool by_eve = row.values[1] != "fake.pdf" && row.values[1] != "locked.pdf";
        EXPECT_EQ(row.values[2], by_eve ? "Eve" : "") << row.values[1];
        EXPECT_EQ(row.values[3].size(), 19u) << row.values[1];
    }
    // Removed from disk after queueing: still listed, with no author or time.
    fs::remove(paths[0]);
    // A file gone from disk sorts as the start of the epoch, so it comes first in ascending time
    // order.
    tool._sort_files("modified");
    const auto rows = table_rows(tool);
    EXPECT_EQ(rows[0].values[1], "[exec touch pwned].pdf");
    EXPECT_EQ(rows[0].values[2], "");
    EXPECT_EQ(rows[0].values[3], "");
    expect_table_matches_queue(tool);
}

}  // namespace
}  // namespace tavrix
