// How queued paths are made absolute and compared, by the POSIX and the
// Windows rule, each checked on its own kind of input.

#include "queue/path_rules.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tavrix::queue {
namespace {

// Each case is an input path, the current folder it is resolved against, and the expected absolute
// path.
struct PathCase {
    const char* path;
    const char* cwd;
    const char* absolute;
};

TEST(PosixPathRule, MakesAbsoluteByNamesAlone) {
    // Resolution works on the text. `.` and repeated slashes drop, and `..` removes one name but
    // stops at the root: four steps up from `/a/b` give `/up.pdf`. A trailing slash goes, while
    // case and non-ASCII names are kept.
    const PathCase cases[] = {
        {"a.pdf", "/home/u", "/home/u/a.pdf"},
        {"sub/../x/./b.pdf", "/home/u", "/home/u/x/b.pdf"},
        {"/srv//docs///c.pdf", "/home/u", "/srv/docs/c.pdf"},
        {"/srv/docs/", "/", "/srv/docs"},
        {"../../../../up.pdf", "/a/b", "/up.pdf"},
        {"/", "/home", "/"},
        {"Report.PDF", "/Mixed/Case", "/Mixed/Case/Report.PDF"},
        {"报告 2024.pdf", "/文档", "/文档/报告 2024.pdf"},
    };
    for (const auto& c : cases) EXPECT_EQ(posix_absolute_path(c.path, c.cwd), c.absolute) << c.path;
}

TEST(PosixPathRule, HostRuleResolvesAgainstTheCurrentFolderAndKeepsCase) {
    testing::TempDir dir;
    const std::string before = std::filesystem::current_path().string();
    // `chdir` changes the folder of the whole process, so it is restored at the end. The checks in
    // between are non-fatal, so the restore always runs.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    EXPECT_EQ(absolute_path("x/../Report.PDF"), dir.path().string() + "/Report.PDF");
    // Case-sensitive file systems tell these apart.
    EXPECT_NE(normalize_path("Report.PDF"), normalize_path("report.pdf"));
    // A relative path with `./` and a doubled slash compares equal to its absolute form under the
    // temporary folder.
    EXPECT_EQ(normalize_path("./a//b.pdf"), normalize_path(dir.path().string() + "/a/b.pdf"));
    ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST(WindowsPathRule, MakesAbsoluteAsTheSystemDoes) {
    // `d:a.pdf` takes the current folder because its drive letter matches regardless of case,
    // while `E:a.pdf` goes to the root of `E:`. A leading backslash keeps only the current drive.
    // Trailing dots and spaces are stripped from the last name.
    const PathCase cases[] = {
        {"C:/Docs/Report.pdf", "D:\\work", "C:\\Docs\\Report.pdf"},
        {"sub\\a.pdf", "C:\\Work", "C:\\Work\\sub\\a.pdf"},
        {"..\\..\\..\\a.pdf", "C:\\Work", "C:\\a.pdf"},
        {"\\top\\a.pdf", "D:\\work\\deep", "D:\\top\\a.pdf"},
        {"d:a.pdf", "D:\\work", "D:\\work\\a.pdf"},
        {"E:a.pdf", "D:\\work", "E:\\a.pdf"},
        {"C:\\", "D:\\work", "C:\\"},
        {"C:\\a\\\\b\\.\\c.pdf", "D:\\", "C:\\a\\b\\c.pdf"},
        {"//server/share/x/../a.pdf", "C:\\", "\\\\server\\share\\a.pdf"},
        {"rel.pdf", "\\\\server\\share\\dir", "\\\\server\\share\\dir\\rel.pdf"},
        {"C:\\docs\\name. .", "D:\\", "C:\\docs\\name"},
        {"C:\\docs\\", "D:\\", "C:\\docs"},
    };
    for (const auto& c : cases) EXPECT_EQ(windows_absolute_path(c.path, c.cwd), c.absolute) << c.path;
}

// Case folding covers non-ASCII letters too: Greek Σ becomes σ in every position, and full-width
// letters fold as well.
TEST(WindowsPathRule, NormalisedPathsFoldCaseAndSeparatorsOfEveryLetter) {
    EXPECT_EQ(windows_normalize_path("C:/Docs/Report.pdf", "D:\\"), "c:\\docs\\report.pdf");
    EXPECT_EQ(windows_normalize_path("c:\\docs\\REPORT.PDF", "D:\\"),
              windows_normalize_path("C:/Docs/Report.pdf", "D:\\"));
    EXPECT_EQ(windows_normalize_path("C:\\ÄRGER\\ΣΑΣ.PDF", "D:\\"), "c:\\ärger\\σασ.pdf");
    EXPECT_EQ(windows_normalize_path("Ｆ.pdf", "C:\\Ｗ"), "c:\\ｗ\\ｆ.pdf");
}

TEST(PathPieces, LastComponentJoinAndPdfSuffix) {
    EXPECT_EQ(last_component("/a/b/REPORT.PDF"), "REPORT.PDF");
    EXPECT_EQ(last_component("/"), "");
    EXPECT_EQ(join_path("/a", "b.pdf"), "/a/b.pdf");
    EXPECT_EQ(join_path("/", "b.pdf"), "/b.pdf");
    const std::pair<const char*, bool> suffixes[] = {
        {"REPORT.PDF", true}, {"notes.Pdf", true},  {"/x/a.pdf", true}, {"a.pdf.bak", false},
        {"a.txt", false},     {"pdf", false},       {"apdf", false},    {"报告.pDf", true},
    };
    // The suffix check ignores case but needs the dot, so `pdf` and `apdf` fail, and so does
    // `.pdf` followed by another extension.
    for (const auto& [path, expected] : suffixes) EXPECT_EQ(has_pdf_suffix(path), expected) << path;
}

}  // namespace
}  // namespace tavrix::queue
