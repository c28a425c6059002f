// The statistics box and the manual button on a real display.

#include "support/fake_opener.h"
#include "support/gui_app.h"
#include "ui/manual_url.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;
using testing::DialogStandIn;

void press_stats(TavrixTool& tool) { tool.tk->call({tool.btn_stats, "invoke"}); }

void expect_stats_box(TavrixTool& tool, const DialogStandIn& boxes, size_t index, const std::string& message) {
    ASSERT_GT(boxes.calls().size(), index);
    EXPECT_EQ(boxes.option(index, "-title"), tool.t("toolbar.stats"));
    EXPECT_EQ(boxes.option(index, "-icon"), "info");
    EXPECT_EQ(boxes.option(index, "-type"), "ok");
    EXPECT_EQ(boxes.option(index, "-parent"), ".");
    EXPECT_EQ(boxes.option(index, "-message"), message);
}

TEST(GuiStatsBox, BeforeAnyBatchItCountsTheQueue) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    press_stats(tool);
    expect_stats_box(tool, boxes, 0, tool.t("status.selected_files", {{"count", 0}}));
    tool.files = {{"a.pdf", "/x/a.pdf"}, {"b.pdf", "/x/b.pdf"}, {"c.pdf", "/x/c.pdf"}};
    press_stats(tool);
    expect_stats_box(tool, boxes, 1, tool.t("status.selected_files", {{"count", 3}}));
    EXPECT_EQ(boxes.option(1, "-message"), "已选择 3 个文件");
}

TEST(GuiStatsBox, AfterABatchItShowsThePerFileLinesAndTheSummary) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    tool.files = {{"a.pdf", "/x/a.pdf"}};
    tool.last_batch_stats_lines.set(std::vector<std::string>{"报告.pdf: 3彩/5黑", "{x} [y].pdf: 0彩/2黑"});
    tool.last_batch_stats_summary.set("处理文件：2个，执行耗时：1.52秒，3彩/7黑");
    press_stats(tool);
    expect_stats_box(tool, boxes, 0,
                     "报告.pdf: 3彩/5黑\n{x} [y].pdf: 0彩/2黑\n\n" + tool.t("msg.title.info") +
                         "：处理文件：2个，执行耗时：1.52秒，3彩/7黑");

    // A batch that left no per-file line: the queue again.
    tool.last_batch_stats_lines.set(std::vector<std::string>{});
    press_stats(tool);
    expect_stats_box(tool, boxes, 1, tool.t("status.selected_files", {{"count", 1}}));
}

TEST(GuiStatsBox, TheHeadingWordFollowsTheLanguage) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    tool.last_batch_stats_lines.set(std::vector<std::string>{"a.pdf: 1彩/0黑"});
    tool.last_batch_stats_summary.set("处理文件：1个");
    tool.tk->call({tool.lang_btn, "invoke"});
    press_stats(tool);
    expect_stats_box(tool, boxes, 0, "a.pdf: 1彩/0黑\n\nInformation：处理文件：1个");
    EXPECT_EQ(boxes.option(0, "-title"), "Statistics");
}

TEST(GuiManualLink, OpensTheManualInTheBrowserAndNeverShowsABox) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    DialogStandIn boxes(tool, "tk_messageBox");
    {
        testing::FakeOpener opener;
        tool.tk->call({tool.btn_manual, "invoke"});
        const auto args = opener.wait_for_call();
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, std::vector<std::string>{MANUAL_URL});
    }
    {
        testing::NoOpenerOnPath none;  // no browser to be had: still silent
        EXPECT_NO_THROW(tool.tk->call({tool.btn_manual, "invoke"}));
    }
    tool.tk->call({"update"});
    EXPECT_TRUE(boxes.calls().empty());
    EXPECT_TRUE(testing::no_child_processes_within(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace tavrix
