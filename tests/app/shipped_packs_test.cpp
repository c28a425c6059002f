// The language packs that ship with the program.

#include "app/language_pack.h"
#include "app/precision_map.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

namespace tavrix {
namespace {

const std::filesystem::path kPacks = std::filesystem::path(TAVRIX_SOURCE_DIR) / "local";

// Every key the program looks up, with the named values it passes.
const std::map<std::string, std::set<std::string>> kKeys = {
    {"app.full_title", {}}, {"app.header", {}}, {"toolbar.select_pdf", {}}, {"toolbar.add_file", {}},
    {"toolbar.add_folder", {}}, {"toolbar.stats", {}}, {"toolbar.clear", {}}, {"toolbar.delete", {}},
    {"toolbar.lang", {}}, {"toolbar.about", {}}, {"toolbar.manual", {}}, {"toolbar.logs", {}},
    {"table.check", {}}, {"table.name", {}}, {"table.author", {}}, {"table.modified", {}}, {"table.path", {}},
    {"drop.enabled", {}}, {"drop.register_failed", {}}, {"drop.disabled", {}}, {"mode.label", {}},
    {"mode.single", {}}, {"mode.double", {}}, {"speed.label", {}}, {"speed.high", {}}, {"speed.low", {}},
    {"output.label", {}}, {"output.placeholder", {}}, {"output.browse", {}}, {"output.open", {}},
    {"progress.label", {}}, {"button.start", {}}, {"button.pause", {}}, {"button.resume", {}},
    {"status.ready", {}}, {"status.selected_files", {"count"}}, {"status.current_file", {"name"}},
    {"status.processing", {}}, {"status.processing_page", {"current", "total"}}, {"status.processing_done", {}},
    {"log.title", {}}, {"log.copy", {}}, {"msg.title.info", {}}, {"msg.title.warn", {}}, {"msg.title.error", {}},
    {"msg.log_empty", {}}, {"msg.log_copied", {}}, {"msg.no_output_dir", {}}, {"msg.add_pdf_first", {}},
    {"msg.duplicate_title", {}}, {"msg.duplicate_body", {}}, {"msg.select_delete", {}}, {"msg.no_deletable", {}},
    {"msg.delete_confirm", {}}, {"result.title", {}}, {"result.summary", {"total", "elapsed", "stats"}},
    {"result.ok", {}}, {"result.fail", {}}, {"result.status", {"state", "pages"}},
    {"result.total_pages", {"done", "total"}}, {"result.color", {}}, {"result.black", {}}, {"about.title", {}},
    {"about.version", {}}, {"about.desc", {}}, {"about.feature", {}}, {"about.close", {}},
};

// Collects each brace-wrapped identifier: "{count}" gives "count", while "{1}" and "{ a }" give
// nothing. A name that appears twice is counted once, since the result is a set.
std::set<std::string> placeholders(const std::string& text) {
    std::set<std::string> names;
    const std::regex field(R"(\{([A-Za-z_][A-Za-z0-9_]*)\})");
    for (std::sregex_iterator it(text.begin(), text.end(), field), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

TEST(ShippedPacks, HoldEveryKeyWithItsPlaceholdersInBothLanguages) {
    for (const char* code : {"zh", "en"}) {
        // Each pack is loaded from the source tree's "local" folder as "<code>.json". An empty
        // pack stops the check for that language at once, because every key lookup after it would
        // fail.
        const LanguagePack pack = load_language_pack_file(kPacks / (std::string(code) + ".json"));
        ASSERT_FALSE(pack.empty()) << code;
        // Each expected key must be present and non-empty. Its text must name exactly the listed
        // placeholders, no more and no fewer, so a translation cannot drop or add a field.
        for (const auto& [key, names] : kKeys) {
            auto it = pack.find(key);
            ASSERT_NE(it, pack.end()) << code << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << code << " " << key;
            EXPECT_EQ(placeholders(it->second), names) << code << " " << key;
            NamedValues values;
            // Every listed name gets the value 1, so fill_placeholders is handed a complete set of
            // values for that text.
            for (const auto& n : names) values.emplace_back(n, 1);
            // Texts without placeholders are not passed to fill_placeholders; only the set
            // comparison above covers them.
            if (!names.empty()) {
                EXPECT_TRUE(fill_placeholders(it->second, values)) << code << " " << key;
            }
        }
        // Every key of kKeys was found above, so equal sizes mean the pack holds no key beyond
        // them.
        EXPECT_EQ(pack.size(), kKeys.size()) << code << " holds keys nobody looks up";
    }
}

// The Chinese speed labels must be exactly the texts precision_dpi recognises: high gives 150 and
// low gives 36. at() throws if a key is missing.
TEST(ShippedPacks, ChineseSpeedLabelsSelectTheirResolutions) {
    const LanguagePack zh = load_language_pack_file(kPacks / "zh.json");
    EXPECT_EQ(precision_dpi(zh.at("speed.high")), 150);
    EXPECT_EQ(precision_dpi(zh.at("speed.low")), 36);
}

}  // namespace
}  // namespace tavrix
