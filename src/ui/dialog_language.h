#pragma once
// Tk's own dialogs (message boxes, the file and folder dialogs) take their
// button texts and captions from Tk's message catalogue, which follows the
// process locale unless it is told otherwise. These keep the catalogue in
// the language of the window.

#include "tcl/interp.h"

#include <string>
#include <string_view>

namespace tavrix {

// The catalogue locale for an interface language: "zh_cn" for "zh", "en"
// for anything else.
std::string dialog_locale(std::string_view lang);

// Switches Tk's message catalogue to the interface language lang. A Tk
// without the catalogue leaves its dialogs as they are.
void apply_dialog_language(tcl::Interp& interp, std::string_view lang);

}  // namespace tavrix
