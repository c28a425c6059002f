/*
 * Tests the language pack. lookup_text prefers the current pack, then the fallback, then the key
 * itself, and it fills {name} fields only when every field in the text has a value and the text
 * uses no other brace forms. Loading gives an empty pack for any file that is not a JSON object in
 * UTF-8 without a byte-order mark, and it keeps non-string values as their JSON text.
 */
#include "app/language_pack.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

TEST(LanguagePack, LookupFallsBackAndFillsAllOrNothing) {
    // Each entry tests one filling rule: doubled braces, a lone closing brace, a positional field
    // and a format spec. Only doubled braces still allow filling, and they become single braces.
    const LanguagePack current{{"a", "{count} 个"}, {"empty", ""}, {"two", "{name}: {count}"}, {"braces", "{{x}} {name}"},
                               {"single", "{name} }"}, {"positional", "{0}"}, {"with_format", "{count:d}"}};
    const LanguagePack fallback{{"empty", "not used"}, {"only_fb", "fb {name}"}};
    // Values are inserted as they are, so a value holding "{count}" is not filled again, and
    // values no field uses are ignored.
    const struct {
        const char* key;
        NamedValues values;
        std::string expected;
    } cases[] = {
        {"a", {{"count", 3}}, "3 个"},
        {"a", {}, "{count} 个"},                                  // no values: unfilled
        {"empty", {{"count", 1}}, ""},                            // present but empty beats the fallback
        {"only_fb", {{"name", "x"}}, "fb x"},
        {"missing.key", {}, "missing.key"},
        {"missing.key", {{"count", 1}}, "missing.key"},
        {"two", {{"count", 2}}, "{name}: {count}"},               // a value not given: nothing filled
        {"two", {{"count", 2}, {"name", "{count}"}, {"extra", 9}}, "{count}: 2"},  // braces in values stay
        {"braces", {{"name", "n"}}, "{x} n"},
        {"single", {{"name", "n"}}, "{name} }"},
        {"positional", {{"count", 1}}, "{0}"},
        {"with_format", {{"count", 1}}, "{count:d}"},
    };
    for (const auto& c : cases) EXPECT_EQ(lookup_text(current, fallback, c.key, c.values), c.expected) << c.key;
}

TEST(LanguagePack, UnusableFilesGiveTheEmptyPack) {
    testing::TempDir dir;
    const struct {
        const char* name;
        std::string bytes;
    } bad[] = {
        {"list", "[1, 2]"},       {"number", "3"},          {"string", "\"text\""},
        {"not_json", "{oops"},    {"bom", "\xEF\xBB\xBF{\"a\": \"b\"}"},
        {"latin1", "{\"a\": \"caf\xE9\"}"},                   {"empty", ""},
    };
    // Lists, numbers, strings, broken JSON, a byte-order mark, bytes that are not UTF-8 and an
    // empty file each give the empty pack.
    for (const auto& b : bad) {
        EXPECT_TRUE(load_language_pack_file(dir.write(b.name, b.bytes)).empty()) << b.name;
    }
    EXPECT_TRUE(load_language_pack_file(dir / "missing.json").empty());
    // A missing file and a folder give the empty pack rather than an error.
    EXPECT_TRUE(load_language_pack_file(dir.path()).empty());  // a folder
}

TEST(LanguagePack, ReadsStringsAndKeepsOtherValuesAsText) {
    testing::TempDir dir;
    const LanguagePack pack =
        load_language_pack_file(dir.write("p.json", R"({"a.b": "文本 {count}", "n": 3, "t": true, "z": null})"));
    EXPECT_EQ(pack.at("a.b"), "文本 {count}");
    EXPECT_EQ(pack.at("n"), "3");
    EXPECT_EQ(pack.at("t"), "true");
    EXPECT_EQ(pack.at("z"), "null");
}

}  // namespace
}  // namespace tavrix
