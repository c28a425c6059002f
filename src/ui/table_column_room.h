#pragma once
// Room in the file table's columns for the texts they must show whole: each
// heading's title, with the sort arrow it may carry, and the full
// modification time. The widths the window is laid out with fit these texts
// in the window's own font family; where Tk stands another font in for it,
// a text can need more.

#include <vector>

namespace tavrix {

class TavrixTool;

// The widest modification time a row can show.
inline constexpr const char* kFullTimeText = "0000-00-00 00:00:00";

// Tk 8.6's treeview draws a cell's text this many pixels in from either side
// of its column (measured on Tk 8.6.13; its style reports no padding for
// cells). A text wider than the room between is cut.
inline constexpr int kCellTextInset = 4;

// The horizontal room of a ttk -padding value of one to four numbers: "a"
// and "a b" give a on each side, "l t r" and "l t r b" give l + r.
int horizontal_padding(const std::vector<int>& padding);

// Widens each column of the file table whose heading title (with either sort
// arrow, on a column that can be sorted) or, for "modified", a full time
// needs more room than the column's width, measured in the fonts the table
// draws its headings and rows with; the column then takes the measured width
// plus the room around the text. A column wide enough keeps its width. Does
// nothing before the table is made.
void fit_file_table_columns(TavrixTool& tool);

}  // namespace tavrix
