#pragma once
// Tk message boxes, called by name so that tests can stand in for them.

#include "tcl/interp.h"

#include <string>

namespace tavrix {

// Shows a message box parented to parent and returns the button chosen.
// icon: "info", "warning", "error" or "question"; type: "ok", "yesno", ...
std::string message_box(tcl::Interp& interp, const std::string& parent, const std::string& icon,
                        const std::string& title, const std::string& message, const std::string& type = "ok");

}  // namespace tavrix
