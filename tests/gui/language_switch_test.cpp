// The language switch on a real display: the language button re-texts every
// widget of the main window and the log window from the packs as they are
// on disk at the moment of the press.

#include "app/dnd_config.h"
#include "app/language_pack.h"
#include "support/gui_app.h"
#include "support/pack_file.h"

#include <gtest/gtest.h>

#include <functional>

namespace tavrix {
namespace {

using testing::app;
using testing::PackFileGuard;
using testing::read_pack;

// Reads a widget's -text option through Tcl.
std::string text_of(TavrixTool& tool, const std::string& widget) {
    return tool.tk->call({widget, "cget", "-text"});
}

// Fills the named values into the pack's text for key, the way the tool builds its own status
// lines.
std::string filled(const LanguagePack& pack, const std::string& key, const NamedValues& values) {
    return fill_placeholders(pack.at(key), values).value();
}

// What the user sees for each step of the switch, with the key whose text
// it must show.
struct Shown {
    // Label used in failure output.
    const char* what;
    // Reads the current text from the live tool.
    std::function<std::string(TavrixTool&)> read;
    // Pack key whose text must be shown.
    std::string key;
};

// Builds one reader per switched text, whether widget, window title, heading or variable, paired
// with the key it must match.
std::vector<Shown> every_switched_text(TavrixTool& tool) {
    // Turns a pointer to a TavrixTool member holding a widget path into a reader of that widget's
    // -text.
    const auto widget = [](std::string TavrixTool::*member) {
        return [member](TavrixTool& t) { return text_of(t, t.*member); };
    };
    const auto heading = [](const char* column) {
        return [column](TavrixTool& t) { return t.tk->call({t.file_tree, "heading", column, "-text"}); };
    };
    // The drop hint key depends on drag-and-drop support: "enabled" when it is ready,
    // "register_failed" when it was built in but not ready, and "disabled" otherwise.
    const std::string drop_key = tool.dnd_ready                  ? "drop.enabled"
                                 : (DND_AVAILABLE && DND_FILES) ? "drop.register_failed"
                                                                : "drop.disabled";
    return {
        {"window title", [](TavrixTool& t) { return t.tk->call({"wm", "title", t.root}); }, "app.full_title"},
        {"header_title", widget(&TavrixTool::header_title), "app.header"},
        {"select_pdf_label", widget(&TavrixTool::select_pdf_label), "toolbar.select_pdf"},
        {"btn_add_file", widget(&TavrixTool::btn_add_file), "toolbar.add_file"},
        {"btn_add_folder", widget(&TavrixTool::btn_add_folder), "toolbar.add_folder"},
        {"btn_stats", widget(&TavrixTool::btn_stats), "toolbar.stats"},
        {"btn_clear", widget(&TavrixTool::btn_clear), "toolbar.clear"},
        {"btn_delete", widget(&TavrixTool::btn_delete), "toolbar.delete"},
        {"btn_about", widget(&TavrixTool::btn_about), "toolbar.about"},
        {"btn_manual", widget(&TavrixTool::btn_manual), "toolbar.manual"},
        {"btn_logs", widget(&TavrixTool::btn_logs), "toolbar.logs"},
        {"lang_btn", widget(&TavrixTool::lang_btn), "toolbar.lang"},
        {"mode_label", widget(&TavrixTool::mode_label), "mode.label"},
        {"mode_single_rb", widget(&TavrixTool::mode_single_rb), "mode.single"},
        {"mode_double_rb", widget(&TavrixTool::mode_double_rb), "mode.double"},
        {"speed_label", widget(&TavrixTool::speed_label), "speed.label"},
        {"speed_high_rb", widget(&TavrixTool::speed_high_rb), "speed.high"},
        {"speed_low_rb", widget(&TavrixTool::speed_low_rb), "speed.low"},
        {"output_label", widget(&TavrixTool::output_label), "output.label"},
        {"output field", [](TavrixTool& t) { return t.tk->call({t._out_entry, "get"}); }, "output.placeholder"},
        {"btn_browse", widget(&TavrixTool::btn_browse), "output.browse"},
        {"btn_open_output", widget(&TavrixTool::btn_open_output), "output.open"},
        {"progress_text_label", widget(&TavrixTool::progress_text_label), "progress.label"},
        {"_start_btn", widget(&TavrixTool::_start_btn), "button.start"},
        {"_pause_btn", widget(&TavrixTool::_pause_btn), "button.pause"},
        {"heading check", heading("check"), "table.check"},
        {"heading name", heading("name"), "table.name"},
        {"heading author", heading("author"), "table.author"},
        {"heading modified", heading("modified"), "table.modified"},
        {"heading path", heading("path"), "table.path"},
        {"drop hint", [](TavrixTool& t) { return t.drop_hint_var.get(); }, drop_key},
        {"status bar", [](TavrixTool& t) { return t.status_var.get(); }, "status.ready"},
        {"current state", [](TavrixTool& t) { return t.current_state_var.get(); }, "status.ready"},
        {"log window title", [](TavrixTool& t) { return t.tk->call({"wm", "title", t.log_window}); }, "toolbar.logs"},
        {"log_title_label", widget(&TavrixTool::log_title_label), "log.title"},
        {"log_copy_btn", widget(&TavrixTool::log_copy_btn), "log.copy"},
    };
}

// Checks every switched text against pack. The current-file line shows "-" filled in, and the
// output field is grey with no output folder, since a placeholder is not a folder.
void expect_language(TavrixTool& tool, const LanguagePack& pack, const LanguagePack& other) {
    for (const Shown& shown : every_switched_text(tool)) {
        // A text that reads the same in both packs could not tell a missed step.
        ASSERT_NE(pack.at(shown.key), other.at(shown.key)) << shown.key;
        EXPECT_EQ(shown.read(tool), pack.at(shown.key)) << shown.what;
    }
    // "-" is the file name shown while nothing is being processed.
    EXPECT_EQ(tool.current_file_var.get(), filled(pack, "status.current_file", {{"name", "-"}}));
    EXPECT_EQ(tool.tk->call({tool._out_entry, "cget", "-foreground"}), "gray");
    EXPECT_EQ(tool._get_output_dir(), "");
}

void press_language_button(TavrixTool& tool) { tool.tk->call({tool.lang_btn, "invoke"}); }

// Each press re-reads the target pack from disk. The second press must show Chinese texts edited
// after the first press. Options, mode and speed must stay as they were.
TEST(GuiLanguageSwitch, RoundTripRetextsEverythingFromThePacksOnDisk) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    PackFileGuard zh_file("zh");
    const LanguagePack zh = read_pack("zh"), en = read_pack("en");
    // The precision captured before any switch must survive both presses.
    const std::string precision = tool.precision_var.get();
    expect_language(tool, zh, en);

    press_language_button(tool);
    EXPECT_EQ(tool.lang, "en");
    expect_language(tool, en, zh);
    // The log window was never opened: re-texted, still hidden.
    EXPECT_EQ(tool.tk->call({"wm", "state", tool.log_window}), "withdrawn");
    // The options and the speed label chosen earlier stay as they were.
    EXPECT_EQ(tool.precision_var.get(), precision);
    EXPECT_EQ(tool.mode_var.get(), "single");
    EXPECT_EQ(tool.speed_var.get(), "high");

    // Every Chinese text changes on disk before the second press.
    LanguagePack edited = zh;
    // A suffix on every Chinese text makes each one differ from what was loaded, so any text not
    // re-read from disk would fail.
    for (auto& [key, text] : edited) text += "（新）";
    zh_file.write(edited);
    press_language_button(tool);
    EXPECT_EQ(tool.lang, "zh");
    expect_language(tool, edited, en);
    // The stored placeholder follows the newly read pack.
    EXPECT_EQ(tool._out_placeholder, edited.at("output.placeholder"));
    EXPECT_EQ(tool.precision_var.get(), precision);
}

// Switching to the language already in force neither re-reads the pack nor re-texts any widget.
TEST(GuiLanguageSwitch, SwitchingToTheLanguageInForceReadsAndTouchesNothing) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    PackFileGuard zh_file("zh");
    const LanguagePack zh = read_pack("zh");
    LanguagePack edited = zh;
    edited["app.header"] = "不应出现";
    zh_file.write(edited);
    // The hand-set text would be overwritten by any re-texting.
    tool.tk->call({tool.header_title, "configure", "-text", "untouched"});
    tool._switch_language("zh");
    EXPECT_EQ(text_of(tool, tool.header_title), "untouched");
    // t still gives the old text, so the edited pack on disk was not read.
    EXPECT_EQ(tool.t("app.header"), zh.at("app.header"));
}

// A typed folder survives switches, and the stored placeholder is updated only when the field is
// showing one.
TEST(GuiLanguageSwitch, AFolderInTheFieldStaysAndKeepsTheEarlierPlaceholder) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const LanguagePack zh = read_pack("zh"), en = read_pack("en");
    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    tool.tk->call({tool._out_entry, "insert", 0, "/srv/out"});
    // Black marks the field as holding real input rather than the grey placeholder.
    tool._set_entry_foreground(tool._out_entry, "black");

    press_language_button(tool);
    EXPECT_EQ(tool.tk->call({tool._out_entry, "get"}), "/srv/out");
    EXPECT_EQ(tool.tk->call({tool._out_entry, "cget", "-foreground"}), "black");
    // The field held a folder, so the stored placeholder is still the Chinese one, although the
    // language is now English.
    EXPECT_EQ(tool._out_placeholder, zh.at("output.placeholder"));

    // Emptied and left, the field shows the earlier placeholder ...
    tool.tk->call({"focus", "-force", tool._out_entry});
    tool.tk->call({"update"});
    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    tool.tk->call({"focus", "-force", tool.file_tree});
    tool.tk->call({"update"});
    EXPECT_EQ(tool.tk->call({tool._out_entry, "get"}), zh.at("output.placeholder"));
    EXPECT_EQ(tool._get_output_dir(), "");
    // ... until a switch finds it showing a placeholder.
    press_language_button(tool);
    // The first of these presses finds the placeholder showing and replaces it with the Chinese
    // one; the second replaces it with English.
    press_language_button(tool);
    EXPECT_EQ(tool.tk->call({tool._out_entry, "get"}), en.at("output.placeholder"));
    EXPECT_EQ(tool._out_placeholder, en.at("output.placeholder"));
}

// Blanks on both sides of a shown placeholder still count as a placeholder, so it is replaced. A
// field emptied to nothing is left empty, and the stored placeholder does not change.
TEST(GuiLanguageSwitch, APlaceholderWithBlanksIsReplacedAndAnEmptyFieldIsNot) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const LanguagePack zh = read_pack("zh"), en = read_pack("en");
    tool.tk->call({tool._out_entry, "insert", "end", "   "});
    tool.tk->call({tool._out_entry, "insert", 0, " "});
    press_language_button(tool);
    EXPECT_EQ(tool.tk->call({tool._out_entry, "get"}), en.at("output.placeholder"));
    EXPECT_EQ(tool.tk->call({tool._out_entry, "cget", "-foreground"}), "gray");

    tool.tk->call({tool._out_entry, "delete", 0, "end"});
    press_language_button(tool);
    EXPECT_EQ(tool.tk->call({tool._out_entry, "get"}), "");
    // The stored placeholder is still the English one set by the earlier press, even though the
    // language is now Chinese.
    EXPECT_EQ(tool._out_placeholder, en.at("output.placeholder"));
}

// While a batch runs, the pause button shows resume or pause according to paused. The state and
// current-file lines reset to their texts for the new language.
TEST(GuiLanguageSwitch, DuringABatchThePauseButtonAndStatusLinesFollowTheState) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const LanguagePack en = read_pack("en"), zh = read_pack("zh");
    tool.processing = true;
    tool.paused = true;
    tool.current_state_var.set("正在处理");
    tool.current_file_var.set("当前文件：a.pdf");
    press_language_button(tool);
    EXPECT_EQ(text_of(tool, tool._pause_btn), en.at("button.resume"));
    EXPECT_EQ(tool.current_state_var.get(), en.at("status.ready"));
    EXPECT_EQ(tool.current_file_var.get(), filled(en, "status.current_file", {{"name", "-"}}));
    tool.paused = false;
    press_language_button(tool);
    EXPECT_EQ(text_of(tool, tool._pause_btn), zh.at("button.pause"));
    // processing is set back so later code does not treat a batch as still running.
    tool.processing = false;
}

// files is set directly, and the switch recounts it into the English status text.
TEST(GuiLanguageSwitch, TheStatusBarCountsTheQueueInTheNewLanguage) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const LanguagePack en = read_pack("en");
    tool.files = {{"a.pdf", "/x/a.pdf"}, {"b.pdf", "/x/b.pdf"}, {"c.pdf", "/x/c.pdf"}};
    press_language_button(tool);
    EXPECT_EQ(tool.status_var.get(), filled(en, "status.selected_files", {{"count", 3}}));
}

// In file_sort_state, true means descending (▼) and false ascending (▲). Only the stored column
// carries an arrow; every other heading shows its plain title.
TEST(GuiLanguageSwitch, TheSortedColumnKeepsItsArrowInTheNewLanguage) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    const LanguagePack en = read_pack("en");
    tool.file_sort_state = FileSortState{std::string("modified"), true};
    press_language_button(tool);
    EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", "modified", "-text"}), en.at("table.modified") + " ▼");
    tool.file_sort_state = FileSortState{std::string("name"), false};
    // _apply_sort_indicator redraws the arrows from the stored state without a switch or a sort.
    tool._apply_sort_indicator();
    EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", "name", "-text"}), en.at("table.name") + " ▲");
    for (const char* column : {"check", "author", "modified", "path"}) {
        EXPECT_EQ(tool.tk->call({tool.file_tree, "heading", column, "-text"}),
                  en.at(std::string("table.") + column))
            << column;
    }
}

// With the English pack removed, English falls back to the Chinese texts. A key missing from both
// packs is shown as the key itself.
TEST(GuiLanguageSwitch, AMissingPackFallsBackToTheOtherAndThenToTheKey) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    PackFileGuard en_file("en");
    PackFileGuard zh_file("zh");
    LanguagePack zh = read_pack("zh");
    zh.erase("toolbar.about");
    zh_file.write(zh);
    en_file.remove();
    press_language_button(tool);
    EXPECT_EQ(tool.lang, "en");
    EXPECT_EQ(text_of(tool, tool.header_title), zh.at("app.header"));
    EXPECT_EQ(text_of(tool, tool._start_btn), zh.at("button.start"));
    EXPECT_EQ(text_of(tool, tool.btn_about), "toolbar.about");
}

}  // namespace
}  // namespace tavrix
