// The output-folder field: placeholder rules on focus, text colour with its
// style fallback, and the folder that a batch reads.

#include "tcl/errors.h"
#include "app/tavrix_tool.h"
#include "text/text_strip.h"
#include "ui/output_dir_text.h"

namespace tavrix {

void TavrixTool::_set_entry_foreground(const std::string& entry, const std::string& color) {
    try {
        tk->call({entry, "configure", "-foreground", color});
    } catch (const TclError&) {
        // A theme whose entry refuses -foreground: the colour goes through a
        // style of the entry's own, named after its window id.
        try {
            const std::string id = std::to_string(std::stoull(tk->call({"winfo", "id", entry}), nullptr, 0));
            const std::string style = "Placeholder." + id + ".TEntry";
            tk->call({"ttk::style", "configure", style, "-foreground", color});
            tk->call({entry, "configure", "-style", style});
        } catch (const TclError&) {
        }
    }
}

void TavrixTool::_entry_focus_in(const std::string& entry) {
    if (tk->call({entry, "get"}) == _out_placeholder) {
        tk->call({entry, "delete", 0, "end"});
        _set_entry_foreground(entry, "black");
    }
}

void TavrixTool::_entry_focus_out(const std::string& entry) {
    if (strip_space(tk->call({entry, "get"})).empty()) {
        tk->call({entry, "insert", 0, _out_placeholder});
        _set_entry_foreground(entry, "gray");
    }
}

std::string TavrixTool::_get_output_dir() {
    return output_dir_from_text(tk->call({_out_entry, "get"}), _out_placeholder);
}

}  // namespace tavrix
