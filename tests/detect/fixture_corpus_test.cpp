// The standard fixtures open and show the verdicts they are named for. With
// TAVRIX_FIXTURE_DIR set, they are also written there as files (the fuzzer's
// seed corpus is made this way).

#include "detect/page_decision.h"
#include "support/log_recorder.h"
#include "support/pdf_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace tavrix::test {
namespace {

TEST(FixtureCorpus, StandardFixturesGiveTheirVerdicts) {
    const std::map<std::string, std::string> expected = {
        {"black_text", "黑白"}, {"red_text", "文本"},  {"red_fill", "矢量"}, {"black_fill_red_stroke", "矢量"},
        {"cmyk_fill", "矢量"},  {"spot_fill", "矢量"}, {"photo", "像素"},   {"blank", "黑白"},
        {"annotation", "矢量"},  {"grey_paints", "黑白"}, {"indexed_rgb_image", "像素"},
        {"rich_black_half_over_grey", "像素"}, {"rich_black_difference", "像素"},
        {"cyan_separation_in_cmyk_group", "像素"},
    };
    const char* dir = std::getenv("TAVRIX_FIXTURE_DIR");
    for (const NamedFixture& fixture : standard_fixtures()) {
        const pdf::Document doc = open_pdf(fixture.bytes);
        const pdf::Page page = doc.load_page(0);
        std::optional<std::string> reason;
        LogRecorder log;
        detect::detect_color(page, 72, 0.1, 0, log.sink(), reason);
        EXPECT_EQ(reason, expected.at(fixture.name)) << fixture.name;
        if (dir && *dir) write_file(std::string(dir) + "/" + fixture.name + ".pdf", fixture.bytes);
    }
}

}  // namespace
}  // namespace tavrix::test
