#pragma once
// The window's font: every font it sets is of one family.

#include "tcl/obj.h"

namespace tavrix {

inline tcl::Arg ui_font(int size, bool bold = false) {
    std::vector<std::string> font{"Microsoft YaHei UI", std::to_string(size)};
    if (bold) font.push_back("bold");
    return tcl::Arg(std::move(font));
}

// A Tcl list of the given words, for options such as -padx {4 0}.
inline tcl::Arg tcl_list(std::vector<std::string> words) { return tcl::Arg(std::move(words)); }

}  // namespace tavrix
