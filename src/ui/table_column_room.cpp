/*
 * Measures with Tk's font measure, in the fonts the ttk style reports for rows and headings, how
 * wide the file table's heading titles, their sort arrows and a full modification time draw. It
 * adds the heading's horizontal padding and border, or the cell inset, and raises any column's
 * -width that falls short. The measurements are only ever used to widen a column, never to narrow
 * one.
 */
#include "ui/table_column_room.h"

#include "app/tavrix_tool.h"
#include "ui/file_table_columns.h"
#include "ui/heading_text.h"

#include <algorithm>
#include <string_view>

namespace tavrix {
namespace {

int text_width(tcl::Interp& tk, const std::string& font, const std::string& text) {
    return std::stoi(tk.call({"font", "measure", font, text}));
}

// winfo pixels turns a screen distance such as a padding value into whole pixels, measured against
// the root window.
int pixels(tcl::Interp& tk, const std::string& distance) { return std::stoi(tk.call({"winfo", "pixels", ".", distance})); }

// Room beside a heading's text: its border and padding on both sides.
int heading_room(tcl::Interp& tk) {
    std::vector<int> padding;
    for (const std::string& value : tk.split_list(tk.call({"ttk::style", "lookup", "Treeview.Heading", "-padding"}))) {
        padding.push_back(pixels(tk, value));
    }
    const std::string border = tk.call({"ttk::style", "lookup", "Treeview.Heading", "-borderwidth"});
    // The border counts on both sides; a style with no border width gives 0. Padding {8, 6} with
    // border 1 gives 16 + 2 = 18.
    return horizontal_padding(padding) + 2 * (border.empty() ? 0 : pixels(tk, border));
}

}  // namespace

int horizontal_padding(const std::vector<int>& padding) {
    switch (padding.size()) {
        case 0:
            return 0;
        case 1:
        case 2:
            return 2 * padding[0];
        default:
            return padding[0] + padding[2];
    }
}

void fit_file_table_columns(TavrixTool& tool) {
    if (tool.file_tree.empty()) return;
    tcl::Interp& tk = *tool.tk;
    const std::string row_font = tk.call({"ttk::style", "lookup", "Treeview", "-font"});
    const std::string heading_font = tk.call({"ttk::style", "lookup", "Treeview.Heading", "-font"});
    const int beside_heading = heading_room(tk);
    for (const auto& column : kFileTableColumns) {
        const std::string_view id = column.id;
        const std::string title = tool.t(column.heading_key);
        int needed = text_width(tk, heading_font, title) + beside_heading;
        // The check column is never sorted, so it never carries an arrow.
        if (id != "check") {
            // Both arrows are measured because they may draw at different widths. Passing the
            // column as its own sorted column makes sort_arrow give an arrow.
            for (const bool reverse : {false, true}) {
                const std::string arrow = sort_arrow(id, std::string(id), reverse);
                needed = std::max(needed, text_width(tk, heading_font, title + arrow) + beside_heading);
            }
        }
        // The inset is taken from both sides of the cell.
        if (id == "modified") needed = std::max(needed, text_width(tk, row_font, kFullTimeText) + 2 * kCellTextInset);
        const int width = std::stoi(tk.call({tool.file_tree, "column", column.id, "-width"}));
        // Only a shortfall changes the width, so a column the user or the layout made wider keeps
        // its width.
        if (width < needed) tk.call({tool.file_tree, "column", column.id, "-width", needed});
    }
}

}  // namespace tavrix
