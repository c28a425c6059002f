// The plain rules of a batch: page lists, names and summary texts.

#include "batch/batch_plan.h"

#include <gtest/gtest.h>

#include <ctime>

namespace tavrix::batch {
namespace {

// Builds count black-and-white flags and marks the listed zero-based indices as colour. Each index
// must be below count.
std::vector<bool> colour_at(size_t count, std::initializer_list<int> colour_indices) {
    std::vector<bool> flags(count, false);
    for (int i : colour_indices) flags[static_cast<size_t>(i)] = true;
    return flags;
}

// Double-sided mode pairs pages into fixed sheets (0,1), (2,3) and so on. If any page of a sheet
// is colour, both pages go to colour. Single-sided mode decides page by page.
TEST(PageLists, SingleAndDoubleSidedByTheSheetRule) {
    struct Case {
        const char* mode;
        std::vector<bool> flags;
        std::vector<int> colour, black_white;
    } cases[] = {
        // Five pages, only page 4 colour: its sheet takes page 3 along.
        {"double", colour_at(5, {3}), {2, 3}, {0, 1, 4}},
        {"single", colour_at(5, {3}), {3}, {0, 1, 2, 4}},
        // Page 5 of five is a sheet alone.
        {"double", colour_at(5, {4}), {4}, {0, 1, 2, 3}},
        // Sheets never shift: page 3 colour takes page 4, not page 2.
        {"double", colour_at(6, {2}), {2, 3}, {0, 1, 4, 5}},
        {"double", colour_at(1, {0}), {0}, {}},
        {"double", colour_at(4, {}), {}, {0, 1, 2, 3}},
        {"single", colour_at(3, {0, 1, 2}), {0, 1, 2}, {}},
        {"single", {}, {}, {}},
        // Any mode other than "single" is double-sided.
        {"Single", colour_at(2, {1}), {0, 1}, {}},
        {"", colour_at(3, {0}), {0, 1}, {2}},
    };
    for (const Case& c : cases) {
        // Both lists hold zero-based page indices in ascending order.
        const PageLists lists = assign_pages(c.flags, c.mode);
        EXPECT_EQ(lists.colour, c.colour) << c.mode << " " << c.flags.size();
        EXPECT_EQ(lists.black_white, c.black_white) << c.mode << " " << c.flags.size();
    }
}

// Only the text after the last dot is removed. A name whose only dot leads it, such as ".profile",
// stays whole, while "..a.pdf" gives "..a" and "trailing." gives "trailing".
TEST(OutputNaming, BaseNameDropsOnlyTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"Report.PDF", "Report"}, {"a.b.pdf", "a.b"},   {"noext", "noext"},     {".profile", ".profile"},
        {"..a.pdf", "..a"},       {"...", "..."},       {"trailing.", "trailing"}, {"报告.pdf", "报告"},
        {"[x] {y}.pdf", "[x] {y}"}, {"", ""},
    };
    for (const auto& [name, base] : cases) EXPECT_EQ(output_base_name(name), base) << name;
}

// Only the exact "single" gives 单面; any other mode gives 双面. The names join the base, the mode
// word and the stamp, then add the kind suffix.
TEST(OutputNaming, NamesCarryModeWordAndOneTimeStamp) {
    EXPECT_EQ(mode_word("single"), "单面");
    EXPECT_EQ(mode_word("double"), "双面");
    EXPECT_EQ(mode_word("anything"), "双面");
    const OutputNames names = output_names("报告", mode_word("single"), "20261217093005");
    EXPECT_EQ(names.colour, "报告_单面_20261217093005_彩色.pdf");
    EXPECT_EQ(names.black_white, "报告_单面_20261217093005_黑白.pdf");

    // mktime reads the fields as local time, and tm_isdst of -1 lets it decide on daylight saving.
    // The stamp is therefore local year, month, day, hour, minute and second, each zero-padded
    // with no separators.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 3;
    tm.tm_min = 4;
    tm.tm_sec = 5;
    tm.tm_isdst = -1;
    EXPECT_EQ(file_timestamp(std::chrono::system_clock::from_time_t(std::mktime(&tm))), "20260102030405");
}

// Under 60 seconds, the text shows seconds with one decimal. From 60 on, it shows whole minutes,
// then the remainder with one decimal. Rounding happens after the split, so 119.96 gives 1 minute
// plus 59.96, shown as "60.0", with no carry into 2 minutes. There are no hours: 3725.04 gives 62
// minutes and 5.0 seconds.
TEST(ElapsedText, SecondsThenMinutesWithoutCarry) {
    const std::pair<double, const char*> cases[] = {
        {59.94, "59.9秒"}, {60, "1分0.0秒"},   {75.3, "1分15.3秒"},
        {119.96, "1分60.0秒"}, {3725.04, "62分5.0秒"}, {0, "0.0秒"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(elapsed_text(seconds), text) << seconds;
}

TEST(BatchTexts, ReasonCountsStatsLinesAndSummary) {
    ReasonCounts counts;
    // The text always lists the four known reasons in fixed order, even at zero.
    EXPECT_EQ(counts.text(), "文本0页, 矢量0页, 像素0页, 黑白0页");
    for (const char* reason : {"文本", "文本", "文本", "像素", "黑白", "黑白", "?"}) counts.add(reason);
    EXPECT_EQ(counts.text(), "文本3页, 矢量0页, 像素1页, 黑白2页");
    // An unknown reason is still counted but does not appear in text().
    EXPECT_EQ(counts.count("?"), 1);

    const std::vector<FileSummary> summary = {{"a.pdf", 5, 7}, {"b.pdf", 0, 4}};
    EXPECT_EQ(stats_lines(summary), (std::vector<std::string>{"a.pdf: 5彩/7黑", "b.pdf: 0彩/4黑"}));
    const PageTotals totals = page_totals(summary);
    // Totals add up the files' counts, 5 + 0 colour and 7 + 4 black. The file count, 3, is passed
    // in separately and is not taken from the summary.
    EXPECT_EQ(batch_summary_text(3, "1.5秒", totals), "处理文件：3个，执行耗时：1.5秒，5彩/11黑");
    EXPECT_EQ(batch_summary_text(0, "0.0秒", page_totals({})), "处理文件：0个，执行耗时：0.0秒，0彩/0黑");
    EXPECT_EQ(rule_line(), std::string(52, '='));
}

}  // namespace
}  // namespace tavrix::batch
