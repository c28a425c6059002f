// The output row on a real display: the placeholder through real focus
// changes, the folder a batch reads, the browse dialog and the open button.

#include "platform/os_info.h"
#include "support/fake_opener.h"
#include "support/gui_app.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;
using testing::DialogStandIn;

// Wraps the output entry for the tests. type replaces the whole content, deleting from 0 to end
// and then inserting, and it moves no focus.
struct Field {
    TavrixTool& tool;

    std::string text() const { return tool.tk->call({tool._out_entry, "get"}); }
    std::string colour() const { return tool.tk->call({tool._out_entry, "cget", "-foreground"}); }
    void type(const std::string& text) const {
        tool.tk->call({tool._out_entry, "delete", 0, "end"});
        tool.tk->call({tool._out_entry, "insert", 0, text});
    }
    void focus_in() const { focus(tool._out_entry); }
    // Focus moves on to the file table.
    void focus_out() const { focus(tool.file_tree); }

private:
    // focus -force moves focus even when the window is not active, and update lets the FocusIn and
    // FocusOut bindings run. The ASSERT confirms focus really arrived; as a fatal gtest assertion
    // inside a helper, it leaves only this helper, not the calling test.
    void focus(const std::string& widget) const {
        tool.tk->call({"focus", "-force", widget});
        tool.tk->call({"update"});
        ASSERT_EQ(tool.tk->call({"focus"}), widget);
    }
};

TEST(GuiOutputField, PlaceholderComesAndGoesWithTheFocus) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    Field field{tool};
    // With focus away from the field, it shows the grey placeholder and _get_output_dir reports no
    // folder.
    field.focus_out();
    EXPECT_EQ(field.text(), tool.t("output.placeholder"));
    EXPECT_EQ(field.colour(), "gray");
    EXPECT_EQ(tool._get_output_dir(), "");

    field.focus_in();  // the exact placeholder: cleared, black
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.colour(), "black");
    field.focus_out();  // left empty: the placeholder again, grey
    EXPECT_EQ(field.text(), tool.t("output.placeholder"));
    EXPECT_EQ(field.colour(), "gray");

    field.focus_in();
    field.type("  /srv/out dir  ");
    field.focus_out();  // a folder stays as typed
    EXPECT_EQ(field.text(), "  /srv/out dir  ");
    EXPECT_EQ(field.colour(), "black");
    // _get_output_dir strips the blanks around the typed folder, while the field itself keeps
    // them.
    EXPECT_EQ(tool._get_output_dir(), "/srv/out dir");
    field.focus_in();  // not the placeholder: left alone
    EXPECT_EQ(field.text(), "  /srv/out dir  ");
}

TEST(GuiOutputField, BlanksGetThePlaceholderInFrontAndAreThenNoPlaceholder) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    Field field{tool};
    field.focus_in();
    field.type("   ");
    field.focus_out();
    // A field holding only blanks counts as empty: the placeholder is put in front of the three
    // blanks, and the blanks stay.
    const std::string shown = tool.t("output.placeholder") + "   ";
    EXPECT_EQ(field.text(), shown);
    EXPECT_EQ(field.colour(), "gray");
    EXPECT_EQ(tool._get_output_dir(), "");
    field.focus_in();  // no longer exactly the placeholder: nothing changes
    EXPECT_EQ(field.text(), shown);
    EXPECT_EQ(field.colour(), "gray");
    EXPECT_EQ(tool._get_output_dir(), "");
}

TEST(GuiOutputField, AnEntryThatRefusesTheColourGetsAStyleOfItsOwn) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    // An entry whose widget command refuses -foreground, as some themes' do.
    const std::string real = tool.tk->call({"ttk::entry", ".refusing"});
    tool.tk->call({"rename", real, ".refusing_real"});
    const std::string wrapper =
        tool.tk->create_command("refusing", [&tool](const std::vector<std::string>& args) -> std::string {
            if (args.size() >= 2 && args[0] == "configure" && args[1] == "-foreground") {
                throw std::runtime_error("unknown option \"-foreground\"");
            }
            tcl::Args words{".refusing_real"};
            for (const auto& a : args) words.emplace_back(a);
            return tool.tk->call(words);
        });
    // Installs the wrapper under the widget's own name, so every call to .refusing goes through
    // it.
    tool.tk->call({"rename", wrapper, ".refusing"});

    tool._set_entry_foreground(".refusing", "gray");
    const std::string style = tool.tk->call({".refusing", "cget", "-style"});
    // winfo id answers in hexadecimal, such as 0x1a. stoull with base 0 reads the prefix, so the
    // style name holds the decimal 26, as in Placeholder.26.TEntry.
    const std::string id = std::to_string(std::stoull(tool.tk->call({"winfo", "id", ".refusing"}), nullptr, 0));
    EXPECT_EQ(style, "Placeholder." + id + ".TEntry");
    EXPECT_EQ(tool.tk->call({"ttk::style", "lookup", style, "-foreground"}), "gray");
    tool._set_entry_foreground(".refusing", "black");  // the same entry, the same style
    EXPECT_EQ(tool.tk->call({".refusing", "cget", "-style"}), style);
    EXPECT_EQ(tool.tk->call({"ttk::style", "lookup", style, "-foreground"}), "black");
}

TEST(GuiOutputField, BrowseStartsInTheNamedFolderOrAtHome) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "typed");
    std::filesystem::create_directories(dir / "last");
    DialogStandIn chooser(tool, "tk_chooseDirectory", "");
    Field field{tool};
    const std::string home = platform::home_folder().string();
    // Presses browse and returns the -initialdir of the latest recorded chooser call.
    const auto browse = [&] {
        tool.tk->call({tool.btn_browse, "invoke"});
        return chooser.option(chooser.calls().size() - 1, "-initialdir");
    };

    EXPECT_EQ(browse(), home);  // placeholder shown, no output yet
    ASSERT_EQ(chooser.calls().size(), 1u);
    // The title is checked as a literal string, not through tool.t.
    EXPECT_EQ(chooser.option(0, "-title"), "选择输出目录");
    EXPECT_EQ(chooser.option(0, "-parent"), "");  // Tk's default parent
    field.type((dir / "typed").string());
    EXPECT_EQ(browse(), (dir / "typed").string());
    field.type((dir / "missing").string());
    tool.last_output_dir.set((dir / "last").string());
    EXPECT_EQ(browse(), home);  // the typed folder wins and does not exist
    field.type("");
    // With the field empty, the folder of the last batch is used.
    EXPECT_EQ(browse(), (dir / "last").string());
}

TEST(GuiOutputField, BrowseCancelledChangesNothingAndAChoiceFillsTheField) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    testing::TempDir dir;
    DialogStandIn chooser(tool, "tk_chooseDirectory", "");
    Field field{tool};
    tool.last_output_dir.set("/before");

    tool.tk->call({tool.btn_browse, "invoke"});
    EXPECT_EQ(field.text(), tool.t("output.placeholder"));
    EXPECT_EQ(field.colour(), "gray");
    EXPECT_EQ(tool.last_output_dir.get(), "/before");

    // A chosen name is data, whatever it holds.
    const std::string chosen = (dir / "输出 [exec rm] {x} $y").string();
    chooser.set_answer(chosen);
    tool.tk->call({tool.btn_browse, "invoke"});
    // The field must equal the chosen name exactly, with its brackets, braces and dollar sign left
    // as typed.
    EXPECT_EQ(field.text(), chosen);
    EXPECT_EQ(field.colour(), "black");
    EXPECT_EQ(tool.last_output_dir.get(), chosen);
    EXPECT_EQ(tool._get_output_dir(), chosen);
}

TEST(GuiOutputField, OpenShowsAnExistingFolderOrSaysThereIsNone) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    testing::TempDir dir;
    std::filesystem::create_directories(dir / "last");
    // Message boxes are recorded rather than shown, so their options can be checked.
    DialogStandIn boxes(tool, "tk_messageBox");
    Field field{tool};

    tool.tk->call({tool.btn_open_output, "invoke"});  // nothing named, no output yet
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.option(0, "-icon"), "info");
    EXPECT_EQ(boxes.option(0, "-type"), "ok");
    EXPECT_EQ(boxes.option(0, "-parent"), ".");
    EXPECT_EQ(boxes.option(0, "-title"), tool.t("msg.title.info"));
    EXPECT_EQ(boxes.option(0, "-message"), tool.t("msg.no_output_dir"));

    tool.last_output_dir.set((dir / "last").string());
    // The typed folder is missing while the last batch folder exists; the typed one wins, so a
    // second box appears.
    field.type((dir / "missing").string());
    tool.tk->call({tool.btn_open_output, "invoke"});  // the typed folder is the one asked for
    EXPECT_EQ(boxes.calls().size(), 2u);

    {
        // FakeOpener catches the request to open a folder; wait_for_call gives back its arguments,
        // or nothing if no request came.
        testing::FakeOpener opener;
        field.type("");
        tool.tk->call({tool.btn_open_output, "invoke"});  // after a batch: its folder
        const auto args = opener.wait_for_call();
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, std::vector<std::string>{(dir / "last").string()});
    }
    {
        // A name that starts with a dash and holds a semicolon must reach the opener as one
        // argument, unchanged, with the field's surrounding blanks stripped.
        std::filesystem::create_directories(dir / "-typed; touch m");
        testing::FakeOpener opener;
        field.type("  " + (dir / "-typed; touch m").string() + " ");
        tool.tk->call({tool.btn_open_output, "invoke"});
        const auto args = opener.wait_for_call();
        ASSERT_TRUE(args.has_value());
        EXPECT_EQ(*args, std::vector<std::string>{(dir / "-typed; touch m").string()});
    }
    // Neither successful open showed a message box, so the count is still 2.
    EXPECT_EQ(boxes.calls().size(), 2u);
    // Every process started for the opener must be gone within 5 seconds.
    EXPECT_TRUE(testing::no_child_processes_within(std::chrono::seconds(5)));
}

}  // namespace
}  // namespace tavrix
