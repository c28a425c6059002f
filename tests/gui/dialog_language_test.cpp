// Tk's own message boxes on a real display speak the language of the window,
// at start and after every language switch.

#include "support/gui_app.h"
#include "ui/message_box.h"

#include <gtest/gtest.h>

namespace tavrix {
namespace {

using testing::app;

// Opens a real message box of the given type over the main window and
// returns the texts of its buttons, in order; the box is closed by its first
// button as soon as it shows.
std::vector<std::string> real_box_buttons(TavrixTool& tool, const std::string& type) {
    const std::string box = ".__tk__messagebox";
    auto texts = std::make_shared<std::vector<std::string>>();
    auto reader = std::make_shared<std::string>();
    *reader = tool.tk->create_command("read_box", [&tool, box, type, texts, reader](const std::vector<std::string>&) {
        if (tool.tk->call({"winfo", "ismapped", box}) != "1") {
            tool.tk->call({"after", 20, *reader});
            return std::string();
        }
        const std::vector<std::string> names =
            type == "yesno" ? std::vector<std::string>{"yes", "no"} : std::vector<std::string>{"ok"};
        for (const std::string& name : names) texts->push_back(tool.tk->call({box + "." + name, "cget", "-text"}));
        tool.tk->call({box + "." + names.front(), "invoke"});
        return std::string();
    });
    tool.tk->call({"after", 20, *reader});
    message_box(*tool.tk, tool.root, type == "yesno" ? "question" : "info", "title", "message", type);
    return *texts;
}

TEST(GuiDialogLanguage, MessageBoxButtonsFollowTheInterfaceLanguage) {
    TAVRIX_REQUIRE_DISPLAY();
    TavrixTool& tool = app();
    tool.tk->call({"update"});
    using Texts = std::vector<std::string>;
    ASSERT_EQ(tool.lang, "zh");
    EXPECT_EQ(real_box_buttons(tool, "ok"), Texts{"确定"});
    EXPECT_EQ(real_box_buttons(tool, "yesno"), (Texts{"是", "否"}));

    tool.tk->call({tool.lang_btn, "invoke"});
    ASSERT_EQ(tool.lang, "en");
    EXPECT_EQ(real_box_buttons(tool, "ok"), Texts{"OK"});
    EXPECT_EQ(real_box_buttons(tool, "yesno"), (Texts{"Yes", "No"}));

    tool.tk->call({tool.lang_btn, "invoke"});
    ASSERT_EQ(tool.lang, "zh");
    EXPECT_EQ(real_box_buttons(tool, "ok"), Texts{"确定"});
    EXPECT_EQ(real_box_buttons(tool, "yesno"), (Texts{"是", "否"}));
}

}  // namespace
}  // namespace tavrix
