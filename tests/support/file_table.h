#pragma once
// Window tests of the file queue: the table as the user sees it, presses at
// real coordinates, drops run the way tkdnd runs them, and the log.

#include "app/tavrix_tool.h"
#include "support/temp_dir.h"

#include <string>
#include <vector>

namespace tavrix::testing {

struct TableRow {
    std::string id;
    std::vector<std::string> values;  // check marker, name, author, modified, path
    std::string tags;
};
std::vector<TableRow> table_rows(TavrixTool& tool);
std::vector<std::string> queued_names(const TavrixTool& tool);

// Checks that the rows, the entry behind each row, their tick marks and tags,
// the tick map and the queue tell the same story; call it after each step.
void expect_table_matches_queue(TavrixTool& tool);

// A press and release of the left button at (x, y) of the table.
void click_table(TavrixTool& tool, int x, int y);
// The centre of a cell of the row at index, and of a column's heading.
std::pair<int, int> cell_point(TavrixTool& tool, size_t row, const std::string& column);
std::pair<int, int> heading_point(TavrixTool& tool, const std::string& column);

// The text of a Tcl list of the items, as dialogs and drops deliver paths.
std::string tcl_list_of(TavrixTool& tool, const std::vector<std::string>& items);

// Runs the <<Drop>> binding of widget as tkdnd does on a drop: %D replaced
// by the dropped list as one word, evaluated at global level; returns the
// binding's result.
std::string run_drop_binding(TavrixTool& tool, const std::string& widget, const std::string& data);

// The messages of the log lines written since `from` lines, without their
// time stamps.
size_t log_line_count(TavrixTool& tool);
std::vector<std::string> log_messages_since(TavrixTool& tool, size_t from);

// Writes a one-page PDF by the given author at dir/name (folders made).
std::string write_pdf(const TempDir& dir, const std::string& name, const std::string& author = "");

}  // namespace tavrix::testing
