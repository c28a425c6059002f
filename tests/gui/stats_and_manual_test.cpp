// The statistics box and the manual button on a real display.

#include "platform/program_path.h"
#include "support/fake_opener.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;
using testing::DialogStandIn;

// `invoke` runs the button's `-command` just as a click would.
void press_stats(TavrixTool& tool) { tool.tk->call({tool.btn_stats, "invoke"}); }

// `ASSERT_GT` comes first so `option()` never reads past the recorded calls. A fatal failure here
// returns from this helper only, and the caller goes on.
void expect_stats_box(TavrixTool& tool, const DialogStandIn& boxes, size_t index, const std::string& message) {
    ASSERT_GT(boxes.calls().size(), index);
    EXPECT_EQ(boxes.option(index, "-title"), tool.t("toolbar.stats"));
    EXPECT_EQ(boxes.option(index, "-icon"), "info");
    EXPECT_EQ(boxes.option(index, "-type"), "ok");
    EXPECT_EQ(boxes.option(index, "-parent"), ".");
    EXPECT_EQ(boxes.option(index, "-message"), message);
}

// With no batch stats kept, the box reports the number of queued files.
TEST(GuiStatsBox, BeforeAnyBatchItCountsTheQueue) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    press_stats(tool);
    expect_stats_box(tool, boxes, 0, tool.t("status.selected_files", {{"count", 0}}));
    // Each entry is a display name and its path.
    tool.files = {{"a.pdf", "/x/a.pdf"}, {"b.pdf", "/x/b.pdf"}, {"c.pdf", "/x/c.pdf"}};
    press_stats(tool);
    expect_stats_box(tool, boxes, 1, tool.t("status.selected_files", {{"count", 3}}));
    // The literal ties the count into the Chinese template of the default language.
    EXPECT_EQ(boxes.option(1, "-message"), "已选择 3 个文件");
}

TEST(GuiStatsBox, AfterABatchItShowsThePerFileLinesAndTheSummary) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    tool.files = {{"a.pdf", "/x/a.pdf"}};
    // The message joins the per-file lines with newlines, adds a blank line, then the heading
    // word, a full-width colon and the summary. Names with braces and brackets are shown
    // unchanged.
    tool.last_batch_stats_lines.set(std::vector<std::string>{"报告.pdf: 3彩/5黑", "{x} [y].pdf: 0彩/2黑"});
    tool.last_batch_stats_summary.set("处理文件：2个，执行耗时：1.52秒，3彩/7黑");
    press_stats(tool);
    expect_stats_box(tool, boxes, 0,
                     "报告.pdf: 3彩/5黑\n{x} [y].pdf: 0彩/2黑\n\n" + tool.t("msg.title.info") +
                         "：处理文件：2个，执行耗时：1.52秒，3彩/7黑");

    // A batch that left no per-file line: the queue again.
    tool.last_batch_stats_lines.set(std::vector<std::string>{});
    // With no per-file lines, the queue count comes back even though a summary is still set.
    press_stats(tool);
    expect_stats_box(tool, boxes, 1, tool.t("status.selected_files", {{"count", 1}}));
}

TEST(GuiStatsBox, TheHeadingWordFollowsTheLanguage) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    tool.last_batch_stats_lines.set(std::vector<std::string>{"a.pdf: 1彩/0黑"});
    tool.last_batch_stats_summary.set("处理文件：1个");
    // Switching the language turns both the heading word and the box title to English.
    tool.tk->call({tool.lang_btn, "invoke"});
    press_stats(tool);
    expect_stats_box(tool, boxes, 0, "a.pdf: 1彩/0黑\n\nInformation：处理文件：1个");
    EXPECT_EQ(boxes.option(0, "-title"), "Statistics");
}

// The local path that a file: address names, its %XX escapes decoded.
std::filesystem::path path_of_file_url(const std::string& url) {
    const std::string scheme = "file://";
    if (url.rfind(scheme, 0) != 0) return {};
    std::string path;
    for (size_t i = scheme.size(); i < url.size(); ++i) {
        if (url[i] == '%' && i + 2 < url.size()) {
            path += static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += url[i];
        }
    }
    return path;
}

TEST(GuiManualLink, OpensTheShippedManualOfTheInterfaceLanguageAndNeverShowsABox) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    // `FakeOpener` records the next opener call. If no call comes, or one comes with any number of
    // arguments but one, an empty path results, which fails the comparisons that follow.
    const auto manual_opened = [&tool] {
        testing::FakeOpener opener;
        tool.tk->call({tool.btn_manual, "invoke"});
        const auto args = opener.wait_for_call();
        if (!args || args->size() != 1) return std::filesystem::path();
        return path_of_file_url(args->front());
    };
    const std::filesystem::path zh = manual_opened();
    // The default language opens the Chinese manual beside the program.
    EXPECT_EQ(zh, platform::program_folder() / "manual" / "zh.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(zh)) << zh;
    EXPECT_NE(testing::read_file(zh).find("使用手册"), std::string::npos);

    tool.tk->call({tool.lang_btn, "invoke"});
    const std::filesystem::path en = manual_opened();
    EXPECT_EQ(en, platform::program_folder() / "manual" / "en.html");
    EXPECT_TRUE(std::filesystem::is_regular_file(en)) << en;
    EXPECT_NE(testing::read_file(en).find("user manual"), std::string::npos);

    {
        testing::NoOpenerOnPath none;  // no browser to be had: still silent
        EXPECT_NO_THROW(tool.tk->call({tool.btn_manual, "invoke"}));
    }
    // `update` lets any queued box appear before the check that none was shown.
    tool.tk->call({"update"});
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(testing::no_child_processes_within(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace tavrix
