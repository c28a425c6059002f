// The author and modification time shown for a queued file, and the author
// cache that must never show a value that is no longer on disk.

#include "queue/pdf_metadata.h"
#include "support/pdf_fixtures.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

namespace tavrix::queue {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string pdf_by(const TempDir& dir, const std::string& name, const std::string& author,
                   const std::string& password = "") {
    const std::string path = (dir / name).string();
    test::PdfOptions options;
    options.user_password = password;
    test::write_file(path, test::make_pdf_by(author, {test::PageSpec{"BT /F1 12 Tf 10 100 Td (x) Tj ET"}}, options));
    return path;
}

void set_mtime(const std::string& path, std::time_t sec, long nsec) {
    const timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

std::string local_text(std::time_t sec) {
    std::tm tm{};
    localtime_r(&sec, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

TEST(PdfMetadata, AuthorTrimmedAndEmptyWhereNoneCanBeRead) {
    TempDir dir;
    // A folder walk queues whatever ends in ".pdf"; opening a pipe would wait
    // for a writer that never comes, and a device would never end.
    const std::string pipe = (dir / "pipe.pdf").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.pdf");
    struct Case {
        std::string path;
        std::string author;
    };
    const Case cases[] = {
        {pdf_by(dir, "plain.pdf", "Ada Lovelace"), "Ada Lovelace"},
        {pdf_by(dir, "padded.pdf", " \t 王小明\u3000 "), "王小明"},
        {pdf_by(dir, "blank.pdf", "   "), ""},
        {pdf_by(dir, "none.pdf", ""), ""},
        {pdf_by(dir, "locked.pdf", "Secret Author", "pw"), ""},
        {dir.write("fake.pdf", "this is no PDF at all").string(), ""},
        {dir.write("empty.pdf", "").string(), ""},
        {pipe, ""},
        {(dir / "zero.pdf").string(), ""},
    };
    for (const Case& c : cases) {
        const PdfMetadata meta = read_pdf_metadata(c.path);
        EXPECT_EQ(meta.author, c.author) << c.path;
        // Every file that exists shows its time.
        EXPECT_EQ(meta.modified.size(), 19u) << c.path;
    }
}

TEST(PdfMetadata, TimeInLocalTimeAtWholeSecondsAndEmptyForAMissingFile) {
    TempDir dir;
    const std::string path = pdf_by(dir, "t.pdf", "A");
    set_mtime(path, 1700000000, 999999999);
    EXPECT_EQ(read_pdf_metadata(path).modified, local_text(1700000000));
    EXPECT_DOUBLE_EQ(modification_seconds(path), 1700000000.999999999);

    const PdfMetadata missing = read_pdf_metadata((dir / "missing.pdf").string());
    EXPECT_EQ(missing.author, "");
    EXPECT_EQ(missing.modified, "");
    EXPECT_EQ(modification_seconds((dir / "missing.pdf").string()), 0.0);
}

TEST(PdfMetadataCache, AFileChangedReplacedOrDeletedShowsWhatIsOnDiskNow) {
    TempDir dir;
    const std::string path = pdf_by(dir, "doc.pdf", "Alice");
    set_mtime(path, 1700000000, 5);
    EXPECT_EQ(read_pdf_metadata(path).author, "Alice");

    // Rewritten in place: the time moves on.
    pdf_by(dir, "doc.pdf", "Bobby");
    set_mtime(path, 1700000100, 5);
    EXPECT_EQ(read_pdf_metadata(path).author, "Bobby");

    // Replaced by another file of the same size and the same time to the
    // nanosecond: only its identity tells it apart.
    const std::string other = pdf_by(dir, "other.pdf", "Carol");
    ASSERT_EQ(fs::file_size(other), fs::file_size(path));
    set_mtime(other, 1700000100, 5);
    fs::rename(other, path);
    EXPECT_EQ(read_pdf_metadata(path).author, "Carol");

    // Same size, same identity, a new nanosecond.
    {
        const std::string again = pdf_by(dir, "again.pdf", "Debby");
        std::FILE* out = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(out, nullptr);
        const std::string bytes = testing::read_file(again);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        set_mtime(path, 1700000100, 6);
        EXPECT_EQ(read_pdf_metadata(path).author, "Debby");
    }

    // Same size, same identity, and the modification time set back to what
    // it was (as tools that keep a file's date do): the change time moves.
    {
        struct stat before {};
        ASSERT_EQ(stat(path.c_str(), &before), 0);
        const std::string bytes = testing::read_file(pdf_by(dir, "edited.pdf", "Ernie"));
        std::FILE* out = std::fopen(path.c_str(), "r+b");
        ASSERT_NE(out, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
        // The change time has the file system's coarse grain: touch again
        // until it has moved on.
        for (int tries = 0;; ++tries) {
            set_mtime(path, 1700000100, 6);
            struct stat after {};
            ASSERT_EQ(stat(path.c_str(), &after), 0);
            if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
            ASSERT_LT(tries, 2000);
            usleep(1000);
        }
        EXPECT_EQ(read_pdf_metadata(path).author, "Ernie");
    }

    fs::remove(path);
    EXPECT_EQ(read_pdf_metadata(path).author, "");
}

}  // namespace
}  // namespace tavrix::queue
