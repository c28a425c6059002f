// Creating an output folder that survives a power cut: missing parents are
// made (each flushed into its parent), folders that exist are fine, and a
// file in the way is an error.

#include "platform/durable_folders.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(CreateFolders, MakesMissingParentsAcceptsExistingFoldersAndFailsOnAFileInTheWay) {
    TempDir dir;
    dir.write("taken", "a file");
    fs::create_directory(dir / "there");
    struct Case {
        std::string folder;
        bool made;  // false: the call throws
    } cases[] = {
        {"a/b/c", true},
        {"a/b/c", true},  // all there now
        {"a/b/d/", true},
        {"there", true},
        {"there/new", true},
        {"taken", false},
        {"taken/below", false},
        {"a/b/c/../../e", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = dir / c.folder;
        if (c.made) {
            EXPECT_NO_THROW(platform::create_folders(folder));
            EXPECT_TRUE(fs::is_directory(folder));
        } else {
            EXPECT_THROW(platform::create_folders(folder), fs::filesystem_error);
        }
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "taken")) << "the file in the way is left alone";
    EXPECT_TRUE(fs::is_directory(dir / "a" / "e"));
}

TEST(FlushFolder, AFolderThatIsNotThereIsAnError) {
    TempDir dir;
    EXPECT_NO_THROW(platform::flush_folder(dir.path()));
    EXPECT_THROW(platform::flush_folder(dir / "missing"), std::system_error);
}

}  // namespace
}  // namespace tavrix
