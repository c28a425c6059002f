/*
 * Forwards reads and writes of one Tcl variable under ::tavrix:: to its Interp. A
 * default-constructed TkVar has no Interp, and every access to it throws std::logic_error.
 */
#include "tcl/tk_var.h"

#include "tcl/errors.h"

#include <cstdlib>
#include <stdexcept>

namespace tavrix::tcl {

TkVar::TkVar(Interp* interp, const std::string& name, const Arg& initial)
    : interp_(interp), name_("::tavrix::" + name) {
    interp_->set_var(name_, initial);
}

namespace {

void require(const Interp* interp) {
    if (!interp) throw std::logic_error("the Tk variable has not been created yet");
}

}  // namespace

std::string TkVar::get() const {
    require(interp_);
    return interp_->get_var(name_);
}

// strtod has to use up the whole text: "" and "1.5 " throw TclError, while " 1.5" is accepted
// because strtod skips leading space.
double TkVar::get_double() const {
    std::string text = get();
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end != '\0') {
        throw TclError("expected floating-point number but got \"" + text + "\"");
    }
    return value;
}

void TkVar::set(const Arg& value) const {
    require(interp_);
    interp_->set_var(name_, value);
}

}  // namespace tavrix::tcl
