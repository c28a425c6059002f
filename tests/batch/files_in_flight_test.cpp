// The temporary files of saves in progress, which the end of the process
// removes.

#include "pdf/files_in_flight.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace tavrix {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

TEST(FilesInFlight, TheEndRemovesTheFilesStillInFlightAndAllowsNoNewOne) {
    TempDir dir;
    pdf::FilesInFlight files;
    const fs::path writing = files.reserve(dir.path());
    const fs::path renamed = files.reserve(dir.path());
    EXPECT_NE(writing, renamed);
    EXPECT_EQ(writing.parent_path(), dir.path());
    EXPECT_TRUE(writing.filename().string().starts_with(".tavrix-"));
    EXPECT_NE(writing.extension(), ".pdf");
    std::ofstream(writing) << "half an output";
    // Renamed into place, the file is no longer the list's business.
    fs::rename(renamed, dir / "done.pdf");
    files.release(renamed);
    fs::path other = dir / "other.part";
    std::ofstream(other) << "not ours";

    files.remove_all();
    std::vector<fs::path> left = entries(dir.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<fs::path>{dir / "done.pdf", other}));
    EXPECT_THROW(files.reserve(dir.path()), std::system_error);
    EXPECT_EQ(entries(dir.path()).size(), 2u) << "a refused reservation makes no file";
}

}  // namespace
}  // namespace tavrix
