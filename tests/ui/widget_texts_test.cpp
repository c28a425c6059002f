// The one table of widget and language-pack key.

#include "app/tavrix_tool.h"
#include "ui/widget_texts.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace tavrix {
namespace {

TEST(WidgetTexts, NamesEachWidgetAndKeyOnceAndRefusesWidgetsWithComposedTexts) {
    std::set<std::string_view> keys;
    for (const WidgetText& entry : widget_texts()) {
        EXPECT_TRUE(keys.insert(entry.key).second) << entry.key;
        EXPECT_EQ(text_key(entry.widget), entry.key);
    }
    EXPECT_EQ(keys.size(), widget_texts().size());
    EXPECT_EQ(text_key(&TavrixTool::mode_label), "mode.label");
    // The pause button's text follows the batch; the field holds a folder.
    EXPECT_THROW(text_key(&TavrixTool::_pause_btn), std::logic_error);
    EXPECT_THROW(text_key(&TavrixTool::_out_entry), std::logic_error);
}

}  // namespace
}  // namespace tavrix
