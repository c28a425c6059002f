// The queue's rules without a window: which paths enter, the folder walk,
// duplicates, removal, ticks and stable sorts.

#include "queue/folder_walk.h"
#include "queue/path_rules.h"
#include "queue/queue_model.h"
#include "support/temp_dir.h"
#include "text/unicode_lower.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace tavrix::queue {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Keeps only the shown names in queue order, so a check can compare order without the paths.
std::vector<std::string> names_of(const std::vector<QueuedFile>& files) {
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    return names;
}

// Makes each path relative to the temporary folder, so the expected values need not spell out its
// changing location.
std::vector<std::string> relative(const std::vector<std::string>& paths, const TempDir& dir) {
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(fs::path(p).lexically_relative(dir.path()).string());
    return out;
}

// Names ending in ".pdf" in any case enter, and folders are walked whatever their name; other
// suffixes, missing paths, pipes, the empty string and strings with a NUL in them give nothing.
TEST(QueueCandidates, PdfFilesByNameAndFoldersWalkedWhateverTheirName) {
    TempDir dir;
    // "x.pdf/inner.pdf" makes x.pdf a folder, so the name alone must not queue it: only the file
    // inside it may enter.
    for (const char* name : {"REPORT.PDF", "notes.Pdf", "a.pdf.bak", "a.txt", "x.pdf/inner.pdf"}) dir.write(name, "x");
    // The pipe's name ends in ".pdf", so only a check of the file's kind can keep it out.
    ASSERT_EQ(mkfifo((dir / "pipe.pdf").c_str(), 0600), 0);

    const std::vector<std::string> offered{(dir / "REPORT.PDF").string(), (dir / "notes.Pdf").string(),
                                           (dir / "a.pdf.bak").string(), (dir / "a.txt").string(),
                                           (dir / "x.pdf").string(),     (dir / "missing.pdf").string(),
                                           (dir / "pipe.pdf").string(),  "",
                                           // Drop data may carry a NUL: the system would read these
                                           // as REPORT.PDF and the folder itself.
                                           (dir / "REPORT.PDF").string() + '\0' + "x.pdf",
                                           dir.path().string() + '\0' + "x.pdf"};
    // Only three survive, in the order offered: the ".bak" and ".txt" files, the missing file, the
    // pipe, the empty string and both NUL strings are dropped.
    EXPECT_EQ(relative(gather_candidates(offered), dir),
              (std::vector<std::string>{"REPORT.PDF", "notes.Pdf", "x.pdf/inner.pdf"}));
    EXPECT_TRUE(gather_candidates({}).empty());
}

TEST(QueueCandidates, RelativePathsAreResolvedAgainstTheCurrentFolder) {
    TempDir dir;
    dir.write("sub/a.pdf", "x");
    const std::string before = fs::current_path().string();
    // The current folder belongs to the whole process, so it is put back before any check can stop
    // the test early.
    ASSERT_EQ(chdir((dir / "sub").c_str()), 0);
    const auto found = gather_candidates({"a.pdf", "../sub/./a.pdf"});
    ASSERT_EQ(chdir(before.c_str()), 0);
    // Both forms resolve to the same clean absolute path, and the same file offered twice stays
    // twice at this stage.
    EXPECT_EQ(found, (std::vector<std::string>{(dir / "sub/a.pdf").string(), (dir / "sub/a.pdf").string()}));
}

// The test needs the top folder's own file first and each subfolder's files kept together, but
// either order of the sibling folders "one" and "two" passes.
TEST(FolderWalk, TopDownDepthFirstWithEachSubtreeTogether) {
    TempDir dir;
    for (const char* name : {"top.pdf", "one/b.pdf", "one/deep/c.pdf", "one/deep/deeper/e.PDF", "two/d.pdf",
                             "two/skip.txt"}) {
        dir.write(name, "x");
    }
    const auto found = relative(collect_pdfs(dir.path().string()), dir);
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[0], "top.pdf");
    const std::vector<std::string> one{"one/b.pdf", "one/deep/c.pdf", "one/deep/deeper/e.PDF"};
    const std::vector<std::string> one_first{one[0], one[1], one[2], "two/d.pdf"};
    const std::vector<std::string> two_first{"two/d.pdf", one[0], one[1], one[2]};
    const std::vector<std::string> rest(found.begin() + 1, found.end());
    EXPECT_TRUE(rest == one_first || rest == two_first) << ::testing::PrintToString(found);
}

// "loop" points back at the folder itself and "away.pdf" points at another folder: neither is
// entered, so the walk ends and outside.pdf never appears.
TEST(FolderWalk, LinksToFoldersAreNotEnteredSoALoopEnds) {
    TempDir dir, elsewhere;
    dir.write("a.pdf", "x");
    elsewhere.write("outside.pdf", "x");
    fs::create_directory_symlink(dir.path(), dir / "loop");
    fs::create_directory_symlink(elsewhere.path(), dir / "away.pdf");
    fs::create_symlink(elsewhere / "outside.pdf", dir / "linked.pdf");
    fs::create_symlink(dir / "gone", dir / "dangling.pdf");
    auto found = relative(collect_pdfs(dir.path().string()), dir);
    // Sorted, because the order of entries within one folder is not fixed.
    std::sort(found.begin(), found.end());
    // Links to files are entries like any other, dangling or not.
    EXPECT_EQ(found, (std::vector<std::string>{"a.pdf", "dangling.pdf", "linked.pdf"}));

    // A folder that cannot be listed at all gives nothing.
    fs::create_directory_symlink(dir / "self", dir / "self");
    // A link that points to itself cannot be listed, so the walk gives an empty list instead of
    // failing.
    EXPECT_TRUE(collect_pdfs((dir / "self").string()).empty());
    EXPECT_TRUE(collect_pdfs((dir / "missing").string()).empty());
}

// Runs fn without the powers of root, which would read any folder.
template <class Fn>
void as_ordinary_user(Fn fn) {
    // An ordinary user already lacks the powers that would read a locked folder, so fn runs as it
    // is.
    if (geteuid() != 0) return fn();
    // Restore sets the effective id back to root in its destructor, which also runs when an ASSERT
    // inside fn returns early.
    ASSERT_EQ(seteuid(65534), 0);
    struct Restore {
        ~Restore() { EXPECT_EQ(seteuid(0), 0); }
    } restore;
    fn();
}

TEST(FolderWalk, UnreadableFoldersAreSkippedAndTheRestGoesOn) {
    TempDir dir;
    // The temporary folder is opened to group and others so the non-root id can still list it and
    // reach the open parts.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    dir.write("locked/hidden.pdf", "x");
    dir.write("open/seen.pdf", "x");
    dir.write("z.pdf", "x");
    fs::permissions(dir / "locked", fs::perms::none);
    std::vector<std::string> found;
    as_ordinary_user([&] { found = relative(collect_pdfs(dir.path().string()), dir); });
    // The locked folder is passed over without stopping the walk, and the folder's own file comes
    // before the subfolder's.
    EXPECT_EQ(found, (std::vector<std::string>{"z.pdf", "open/seen.pdf"}));
}

// Traced: "c:\docs\REPORT.PDF" matches the queued file and is reported as "Report.pdf";
// "C:/new/b.pdf" is added; "C:/NEW/B.PDF" matches that new entry and is reported as "b.pdf"; two
// more spellings of Report.pdf are refused; "C:/new/c.pdf" is added.
TEST(QueueDuplicates, RefusedAgainstTheQueueAndWithinOneCallNamedAsQueued) {
    std::vector<QueuedFile> files{{"Report.pdf", "C:/Docs/Report.pdf"}};
    const Normalize windows = [](const std::string& p) { return windows_normalize_path(p, "D:\\"); };
    const AddResult result = append_new(files,
                                        {"c:\\docs\\REPORT.PDF", "C:/new/b.pdf", "C:/NEW/B.PDF", "c:/docs/report.pdf",
                                         "C:/new/c.pdf", "c:\\Docs\\Report.pdf"},
                                        windows);
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(result.duplicates, (std::vector<std::string>{"Report.pdf", "b.pdf", "Report.pdf", "Report.pdf"}));
    EXPECT_EQ(names_of(files), (std::vector<std::string>{"Report.pdf", "b.pdf", "c.pdf"}));
    // The four reports shrink to two distinct names, sorted and joined with the given separator.
    EXPECT_EQ(distinct_sorted(result.duplicates, "\n"), "Report.pdf\nb.pdf");

    // On the host, case tells files apart.
    std::vector<QueuedFile> host{{"a.pdf", "/x/a.pdf"}};
    // Host paths keep their case, so "/x/A.pdf" is new and only the exact "/x/a.pdf" is refused.
    const AddResult same_case = append_new(host, {"/x/A.pdf", "/x/a.pdf"}, &normalize_path);
    EXPECT_EQ(same_case.added, 1);
    EXPECT_EQ(same_case.duplicates, (std::vector<std::string>{"a.pdf"}));
}

TEST(QueueDuplicates, DistinctNamesInCodePointOrder) {
    // In code point order capitals come before lower case and the Chinese name comes after all
    // ASCII; the repeated "b.pdf" is listed once.
    EXPECT_EQ(distinct_sorted({"b.pdf", "报告.pdf", "B.pdf", "a.pdf", "b.pdf", "Z.pdf"}, ", "),
              "B.pdf, Z.pdf, a.pdf, b.pdf, 报告.pdf");
    EXPECT_EQ(distinct_sorted({}, ", "), "");
    // Names that are not UTF-8 are listed as shown: two that show alike, once.
    EXPECT_EQ(distinct_sorted({"\xB1\xA8\xB8\xE6.pdf", "a.pdf", "\xB1\xA8\xB1\xED.pdf"}, ", "),
              "a.pdf, \uFFFD\uFFFD\uFFFD\uFFFD.pdf");
}

// Removal matches by normalised path, so the two "b.pdf" entries in different folders stay apart;
// a path that is not queued removes nothing, and the rest keep their order.
TEST(QueueRemoval, RemovesByNormalisedPathAndKeepsOrder) {
    const std::vector<QueuedFile> files{{"a.pdf", "/a.pdf"}, {"b.pdf", "/x/b.pdf"}, {"b.pdf", "/y/b.pdf"},
                                        {"c.pdf", "/c.pdf"}};
    EXPECT_EQ(without(files, {"/x/b.pdf", "/c.pdf", "/not/queued.pdf"}, &normalize_path),
              (std::vector<QueuedFile>{{"a.pdf", "/a.pdf"}, {"b.pdf", "/y/b.pdf"}}));
}

// ticks_for keeps the old tick for each path still queued, drops "/gone" and starts "/new"
// unticked.
TEST(QueueTicks, RebuiltMapAndTickAll) {
    const TickMap previous{{"/a", true}, {"/gone", true}, {"/b", false}};
    EXPECT_EQ(ticks_for({"/a", "/b", "/new"}, previous), (TickMap{{"/a", true}, {"/b", false}, {"/new", false}}));

    const std::vector<QueuedFile> files{{"a", "/a"}, {"b", "/b"}};
    struct Case {
        TickMap before;
        bool result;
    };
    // tick_all ticks every file and returns true unless all are already ticked; in that case it
    // unticks them all and returns false, as the third case shows.
    const Case cases[] = {{{}, true}, {{{"/a", true}}, true}, {{{"/a", true}, {"/b", true}}, false}};
    for (const Case& c : cases) {
        TickMap ticks = c.before;
        EXPECT_EQ(tick_all(files, ticks, &normalize_path), c.result);
        EXPECT_EQ(ticks, (TickMap{{"/a", c.result}, {"/b", c.result}}));
    }
    // With no files, the map is left as it was, including ticks for paths that are not queued.
    TickMap untouched{{"/x", true}};
    tick_all({}, untouched, &normalize_path);
    EXPECT_EQ(untouched, (TickMap{{"/x", true}}));
}

// After lower casing, "Zebra" sorts after "b", "Ärger" comes last because its first code point is
// above "z", and "a10" precedes "a9" since digits compare one character at a time.
TEST(QueueSort, TextKeysByCodePointAfterUnicodeLowerCasing) {
    std::vector<QueuedFile> files{{"b.pdf", "/1"}, {"B2.pdf", "/2"}, {"a10.pdf", "/3"}, {"a9.pdf", "/4"},
                                  {"Ärger.pdf", "/5"}, {"Zebra.pdf", "/6"}};
    const auto by_name = [](const QueuedFile& f) { return SortKey(unicode_lower(f.name)); };
    stable_sort_by(files, by_name, false);
    EXPECT_EQ(names_of(files),
              (std::vector<std::string>{"a10.pdf", "a9.pdf", "b.pdf", "B2.pdf", "Zebra.pdf", "Ärger.pdf"}));
}

// A descending sort still keeps equal keys ("a.pdf" and "A.pdf") in queue order rather than
// reversing them.
TEST(QueueSort, EqualKeysKeepQueueOrderInBothDirections) {
    const std::vector<QueuedFile> queued{{"a.pdf", "/x/a.pdf"}, {"b.pdf", "/b.pdf"}, {"A.pdf", "/y/A.pdf"}};
    const auto by_name = [](const QueuedFile& f) { return SortKey(unicode_lower(f.name)); };
    std::vector<QueuedFile> up = queued, down = queued;
    stable_sort_by(up, by_name, false);
    stable_sort_by(down, by_name, true);
    EXPECT_EQ(up, (std::vector<QueuedFile>{queued[0], queued[2], queued[1]}));
    EXPECT_EQ(down, (std::vector<QueuedFile>{queued[1], queued[0], queued[2]}));

    std::vector<QueuedFile> timed = queued;
    // Descending by time: A.pdf (10.5), then a.pdf (10.25), then b.pdf (0.0).
    const std::map<std::string, double> times{{"/x/a.pdf", 10.25}, {"/b.pdf", 0.0}, {"/y/A.pdf", 10.5}};
    stable_sort_by(timed, [&](const QueuedFile& f) { return SortKey(times.at(f.path)); }, true);
    EXPECT_EQ(names_of(timed), (std::vector<std::string>{"A.pdf", "a.pdf", "b.pdf"}));

    int calls = 0;
    std::vector<QueuedFile> counted = queued;
    // Three calls for three files: each key is computed once, not again at each comparison.
    stable_sort_by(counted, [&](const QueuedFile& f) { return ++calls, SortKey(f.name); }, false);
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace tavrix::queue
