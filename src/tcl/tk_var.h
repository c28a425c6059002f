#pragma once
// A Tk variable: a global Tcl variable that widgets show or edit, read and
// written from C++ on any thread (other threads wait for the window thread).

#include "tcl/interp.h"

#include <string>

namespace tavrix::tcl {

class TkVar {
public:
    TkVar() = default;
    // Creates the variable ::tavrix::<name> with its initial value.
    TkVar(Interp* interp, const std::string& name, const Arg& initial);

    // False until the variable has been created.
    bool exists() const { return interp_ != nullptr; }
    // The Tcl name, for -variable and -textvariable options.
    const std::string& name() const { return name_; }

    std::string get() const;
    double get_double() const;
    void set(const Arg& value) const;

private:
    Interp* interp_ = nullptr;
    std::string name_;
};

}  // namespace tavrix::tcl
