#pragma once
// Which language-pack key gives each widget its text, for every widget whose
// text is the plain text of one key. Building the window, the option row's
// handler and the language switch all read this one table, so a widget and
// its key are written down once.
//
// Texts that are composed (the window titles, the output field's
// placeholder, the headings with their sort arrow, the pause button, which
// follows the batch's state) are set where they are composed.

#include <span>
#include <string>
#include <string_view>

namespace tavrix {

class TavrixTool;

// A widget of the application object, named by the member holding its path.
using WidgetMember = std::string TavrixTool::*;

struct WidgetText {
    WidgetMember widget;
    const char* key;
};

// The table, in the order in which the language switch re-texts the widgets.
std::span<const WidgetText> widget_texts();

// The key of widget; throws std::logic_error for a widget not in the table.
std::string_view text_key(WidgetMember widget);

// The text of widget's key in the current language.
std::string widget_text(const TavrixTool& tool, WidgetMember widget);

// Sets the -text of every widget of the table from first to last, both
// included and in table order, that has been made; passes over the others.
void retext_widgets(TavrixTool& tool, WidgetMember first, WidgetMember last);

}  // namespace tavrix
