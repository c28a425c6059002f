// Window placement, the progress bar's layout, the output field's rules and
// the drag-and-drop folder search, as plain functions.

#include "app/dnd_candidates.h"
#include "text/window_geometry.h"
#include "support/temp_dir.h"
#include "ui/output_dir_text.h"
#include "ui/progress_layout.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(LogWindowPlacement, OpensRightOfTheMainWindowOrLeftWhenItWouldLeaveTheScreen) {
    // Each row gives the main window's x, y and width, the log window's size, the screen's size
    // and the expected corner. 100 + 1024 + 8 = 1132 puts it right of the main window with an
    // 8-pixel gap, and 1132 + 760 = 1892 just fits. On a 1891 screen the left side would be 100 −
    // 8 − 760 < 0, so x is 0. At 900, left is 900 − 8 − 760 = 132. Below, y = 1080 − 460 − 40 =
    // 580 keeps 40 pixels free, and a window taller than the screen sits at 0.
    const struct {
        long long root_x, root_y, root_w, width, height, screen_w, screen_h, x, y;
    } cases[] = {
        {100, 50, 1024, 760, 460, 2000, 1200, 1132, 50},   // right of it, tops aligned
        {100, 50, 1024, 760, 460, 1892, 1200, 1132, 50},   // exactly reaching the edge stays right
        {100, 50, 1024, 760, 460, 1891, 1200, 0, 50},      // left of it would be negative: 0
        {900, 50, 1024, 760, 460, 1920, 1200, 132, 50},    // left of it, 8 pixels apart
        {100, 700, 1024, 760, 460, 2000, 1080, 1132, 580}, // moved up, 40 pixels free at the bottom
        {100, 700, 1024, 760, 1200, 2000, 1080, 1132, 0},  // never above the top
    };
    for (const auto& c : cases) {
        const Point p = place_log_window(c.root_x, c.root_y, c.root_w, c.width, c.height, c.screen_w, c.screen_h);
        EXPECT_EQ(p.x, c.x);
        EXPECT_EQ(p.y, c.y);
    }
    // A negative offset is expected to follow the plus sign, as "+-40".
    EXPECT_EQ(geometry_text(760, 460, 640, 120), "760x460+640+120");
    EXPECT_EQ(geometry_text(720, 560, -40, -40), "720x560+-40+-40");
}

TEST(ProgressLayout, DrawsTheTableOfValues) {
    // Bars are trunc(301 × value / 100): 45.2 gives 136 and 99.9 gives 300. Texts round half to
    // even, so 2.5 gives "2%" and 3.5 gives "4%". The colour goes by the value, so 45.2 is white
    // while its text reads "45%". 0.4 still shows "0%", while −5 clamps to 0 with no text and no
    // colour, and 150 clamps to 100.
    const struct {
        double set;
        long long width;
        long long bar;
        const char* text;
        const char* colour;  // nullptr: unchanged
    } cases[] = {
        {150, 301, 301, "100%", "white"}, {-5, 301, 0, "", nullptr},     {45, 301, 135, "45%", "#333"},
        {45.2, 301, 136, "45%", "white"}, {45.5, 301, 136, "46%", "white"}, {0.4, 301, 1, "0%", "#333"},
        {2.5, 301, 7, "2%", "#333"},      {3.5, 301, 10, "4%", "#333"},    {50, 301, 150, "50%", "white"},
        {99.9, 301, 300, "100%", "white"},
    };
    for (const auto& c : cases) {
        const double value = clamp_progress(c.set);
        const ProgressLayout layout = progress_layout(c.width, 24, value);
        EXPECT_EQ(layout.bar_width, c.bar) << c.set;
        EXPECT_EQ(layout.text, c.text) << c.set;
        EXPECT_EQ(layout.colour.has_value(), c.colour != nullptr) << c.set;
        if (c.colour && layout.colour) {
            EXPECT_EQ(*layout.colour, c.colour) << c.set;
        }
        // The centre depends only on the size: 301 / 2 = 150.5 and 24 / 2 = 12 in every row.
        EXPECT_DOUBLE_EQ(layout.text_x, 150.5);
        EXPECT_DOUBLE_EQ(layout.text_y, 12.0);
    }
}

// Spaces around the text are trimmed, and a blank or the bare placeholder means no folder. The
// placeholder with a character appended is expected back unchanged.
TEST(OutputDirText, PlaceholderAndBlankMeanBesideTheSource) {
    const std::string ph = "留空则输出到源文件所在目录";
    EXPECT_EQ(output_dir_from_text(ph, ph), "");
    EXPECT_EQ(output_dir_from_text("  " + ph + " ", ph), "");
    EXPECT_EQ(output_dir_from_text("   ", ph), "");
    EXPECT_EQ(output_dir_from_text("  /out dir/x  ", ph), "/out dir/x");
    EXPECT_EQ(output_dir_from_text(ph + "x", ph), ph + "x");
}

TEST(TkdndCandidates, FindsEachFolderOnceInTheOrderFound) {
    testing::TempDir dir;
    const auto p = dir.path();
    dir.write("tkdnd/win-x64/tkdnd.tcl", "");
    dir.write("tkdnd/win-x64/pkgIndex.tcl", "");
    // Only the tkdnd/win-x64 folder holds both files, so it alone is found, among a folder without
    // them, a missing one and an empty path.
    const auto found = find_tkdnd_candidates({p, p / "tkdnd", p / "tkdnd" / "win-x64", p / "tcl", ""}, "win-x64");
    EXPECT_EQ(found, std::vector<std::string>{(p / "tkdnd" / "win-x64").string()});
    EXPECT_TRUE(find_tkdnd_candidates({p / "missing"}, "win-x64").empty());
}

TEST(TkdndCandidates, ListTextQuotesLikeTheLogExpects) {
    EXPECT_EQ(candidate_list_text({}), "[]");
    // Quoting is single by default with backslashes doubled. A text holding a single quote and no
    // double quote gets double quotes, and one holding both keeps single quotes and escapes its
    // single quote.
    EXPECT_EQ(candidate_list_text({"/a b", "C:\\x"}), "['/a b', 'C:\\\\x']");
    EXPECT_EQ(candidate_list_text({"it's"}), "[\"it's\"]");
    EXPECT_EQ(candidate_list_text({"it's \"q\""}), "['it\\'s \"q\"']");
}

}  // namespace
}  // namespace tavrix
