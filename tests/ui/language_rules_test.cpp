// The language switch's decisions and the headings' sort arrow, as plain
// functions.

#include "ui/heading_text.h"
#include "ui/language_rules.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

// Only "zh" leads to "en"; an unknown code or an empty one counts as not Chinese and leads to
// "zh".
TEST(LanguageRules, TheButtonAsksForEnglishOnlyFromChinese) {
    EXPECT_EQ(language_after_toggle("zh"), "en");
    EXPECT_EQ(language_after_toggle("en"), "zh");
    EXPECT_EQ(language_after_toggle("fr"), "zh");
    EXPECT_EQ(language_after_toggle(""), "zh");
}

TEST(LanguageRules, AFieldShowsAPlaceholderOfEitherLanguageUpToSurroundingBlanks) {
    const std::string zh = "留空则输出到源文件所在目录", en = "Leave empty";
    EXPECT_TRUE(field_shows_placeholder(zh, zh, en));
    EXPECT_TRUE(field_shows_placeholder(en, zh, en));
    EXPECT_TRUE(field_shows_placeholder("  " + zh + "\t ", zh, en));
    EXPECT_TRUE(field_shows_placeholder(zh + "\u3000", zh, en));  // an ideographic space is white space too
    // An empty field shows no placeholder, and a placeholder with more text after it no longer
    // counts as one.
    EXPECT_FALSE(field_shows_placeholder("", zh, en));
    EXPECT_FALSE(field_shows_placeholder("/srv/out", zh, en));
    EXPECT_FALSE(field_shows_placeholder(zh + "x", zh, en));
}

TEST(HeadingText, ArrowOnlyOnTheSortedColumn) {
    EXPECT_EQ(sort_arrow("name", std::nullopt, false), "");
    EXPECT_EQ(sort_arrow("name", std::nullopt, true), "");
    // false gives a space and an upward triangle, true a space and a downward one.
    EXPECT_EQ(sort_arrow("name", std::string("name"), false), " \u25B2");
    EXPECT_EQ(sort_arrow("name", std::string("name"), true), " \u25BC");
    // When another column is the sorted one there is no arrow, whichever direction is asked for.
    EXPECT_EQ(sort_arrow("path", std::string("name"), true), "");
}

}  // namespace
}  // namespace tavrix
