/*
 * Passes its arguments to tk_messageBox and returns the name of the button that was pressed, such
 * as yes or no.
 */
#include "ui/message_box.h"

namespace tavrix {

std::string message_box(tcl::Interp& interp, const std::string& parent, const std::string& icon,
                        const std::string& title, const std::string& message, const std::string& type) {
    return interp.call({"tk_messageBox", "-parent", parent, "-icon", icon, "-type", type, "-title", title,
                        "-message", message});
}

}  // namespace tavrix
