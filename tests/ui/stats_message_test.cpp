// The statistics box's message, as a plain function.

#include "ui/stats_message.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(StatsMessage, LinesThenTheSummaryUnderItsHeading) {
    const std::vector<std::string> two{"a.pdf: 2彩/3黑", "b.pdf: 0彩/1黑"};
    EXPECT_EQ(batch_stats_message(two, std::string("处理文件：2个，执行耗时：1.2s，2彩/4黑"), "提示"),
              "a.pdf: 2彩/3黑\nb.pdf: 0彩/1黑\n\n提示：处理文件：2个，执行耗时：1.2s，2彩/4黑");
    // No summary, or an empty one: the lines alone, no trailing line feed.
    EXPECT_EQ(batch_stats_message(two, std::nullopt, "提示"), "a.pdf: 2彩/3黑\nb.pdf: 0彩/1黑");
    EXPECT_EQ(batch_stats_message(two, std::string(), "提示"), "a.pdf: 2彩/3黑\nb.pdf: 0彩/1黑");
    // No batch yet, or one that left no per-file line: the queue is counted instead.
    EXPECT_EQ(batch_stats_message(std::nullopt, std::nullopt, "提示"), std::nullopt);
    EXPECT_EQ(batch_stats_message(std::vector<std::string>{}, std::string("summary"), "提示"), std::nullopt);
}

}  // namespace
}  // namespace tavrix
