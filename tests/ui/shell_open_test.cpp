// Opening a folder or a web page: the opener gets exactly the name it is
// given, no shell ever reads it, the caller does not wait, and no child is
// left behind.

#include "platform/shell_open.h"
#include "support/fake_opener.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>

namespace tavrix {
namespace {

using namespace std::chrono_literals;

// A folder name that any shell would turn into commands creating the
// marker files m1 to m4 in the current folder.
const std::string kHostileName = "-x; touch m1 $(touch m2) `touch m3` 'q\" && touch m4 | cat";

// Runs the test inside dir, so that a shell that ran relative commands would
// leave its markers there.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& dir) : old_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(old_); }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

private:
    std::filesystem::path old_;
};

void expect_no_markers(const testing::TempDir& dir) {
    for (const char* marker : {"m1", "m2", "m3", "m4"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / marker)) << marker << ": a shell ran";
    }
}

TEST(ShellOpen, ArgumentVectorNamesTheTargetAloneAndNeverAsAnOption) {
    testing::TempDir dir;
    InFolder here(dir.path());
    const auto cwd = std::filesystem::current_path();
    EXPECT_EQ(platform::folder_opener_argv("/srv/out put"), (std::vector<std::string>{"xdg-open", "/srv/out put"}));
    EXPECT_EQ(platform::folder_opener_argv("-x"), (std::vector<std::string>{"xdg-open", (cwd / "-x").string()}));
    EXPECT_EQ(platform::folder_opener_argv("--help"),
              (std::vector<std::string>{"xdg-open", (cwd / "--help").string()}));
    EXPECT_EQ(platform::web_page_opener_argv("https://a.example/x?y=1&z=$(id)"),
              (std::vector<std::string>{"xdg-open", "https://a.example/x?y=1&z=$(id)"}));
    EXPECT_THROW(platform::folder_opener_argv(""), std::invalid_argument);
    EXPECT_THROW(platform::web_page_opener_argv("--version"), std::invalid_argument);
    EXPECT_THROW(platform::web_page_opener_argv(""), std::invalid_argument);
}

TEST(ShellOpen, AHostileFolderNameReachesTheOpenerWholeAndRunsNothing) {
    testing::TempDir dir;
    InFolder here(dir.path());
    std::filesystem::create_directory(dir / kHostileName);
    testing::FakeOpener opener(1s);

    const auto before = std::chrono::steady_clock::now();
    platform::open_folder(kHostileName);
    // The opener is still running (it lingers for a second): the caller did
    // not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);

    const auto args = opener.wait_for_call();
    ASSERT_TRUE(args.has_value()) << "the opener was not started";
    EXPECT_EQ(*args, std::vector<std::string>{(dir.path() / kHostileName).string()});
    EXPECT_TRUE(testing::no_child_processes_within(5s)) << "the opener was left as a zombie";
    expect_no_markers(dir);
}

TEST(ShellOpen, AWebPageReachesTheOpenerAsGiven) {
    testing::TempDir dir;
    InFolder here(dir.path());
    testing::FakeOpener opener;
    const std::string url = "https://tavrix.example/docs/manual/?a=1&b=$(touch m1);touch m2";
    platform::open_web_page(url);
    const auto args = opener.wait_for_call();
    ASSERT_TRUE(args.has_value());
    EXPECT_EQ(*args, std::vector<std::string>{url});
    EXPECT_TRUE(testing::no_child_processes_within(5s));
    expect_no_markers(dir);
}

TEST(ShellOpen, NoOpenerOnThePathIsAnError) {
    testing::NoOpenerOnPath none;
    EXPECT_THROW(platform::open_folder("/"), std::system_error);
    EXPECT_THROW(platform::open_web_page("https://tavrix.example/"), std::system_error);
    EXPECT_TRUE(testing::no_child_processes_within(1s));
}

}  // namespace
}  // namespace tavrix
