// The folders that the output row's browse and open buttons start from.

#include "support/temp_dir.h"
#include "ui/output_folder_choice.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(OutputFolderChoice, BrowseStartsInTheNamedFolderOrAtHome) {
    testing::TempDir dir;
    const std::string typed = (dir / "typed").string(), last = (dir / "last").string(), home = "/home/someone";
    std::filesystem::create_directories(typed);
    std::filesystem::create_directories(last);
    const std::string missing = (dir / "missing").string();
    const std::string file = dir.write("file.pdf", "x").string();
    const struct {
        std::string field, last, start;
    } cases[] = {
        {"", "", home},            // nothing named: home
        {typed, "", typed},        // a typed folder that exists
        {typed, last, typed},      // the field wins over the last output
        {"", last, last},          // the last output when the field is empty
        {missing, last, home},     // a typed folder that does not exist: home, not the last output
        {"", missing, home},       // a last output that was deleted meanwhile
        {file, "", home},          // a file is no folder
    };
    for (const auto& c : cases) {
        EXPECT_EQ(browse_start_folder(c.field, c.last, home), c.start) << c.field << " | " << c.last;
    }
}

TEST(OutputFolderChoice, OpenShowsOnlyAnExistingFolder) {
    testing::TempDir dir;
    const std::string typed = (dir / "typed").string(), last = (dir / "last").string();
    std::filesystem::create_directories(typed);
    std::filesystem::create_directories(last);
    const std::string missing = (dir / "missing").string();
    EXPECT_EQ(folder_to_open(typed, last), typed);
    EXPECT_EQ(folder_to_open("", last), last);
    EXPECT_EQ(folder_to_open("", ""), std::nullopt);
    EXPECT_EQ(folder_to_open(missing, last), std::nullopt);  // the typed folder is the one asked for
    EXPECT_EQ(folder_to_open("", missing), std::nullopt);
    EXPECT_EQ(folder_to_open(dir.write("f", "x").string(), ""), std::nullopt);
}

}  // namespace
}  // namespace tavrix
