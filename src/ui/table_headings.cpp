// The file table's headings: titles in the current language, with the arrow
// of the last sort.

#include "app/tavrix_tool.h"
#include "ui/file_table_columns.h"
#include "ui/heading_text.h"

namespace tavrix {

void TavrixTool::_apply_sort_indicator() {
    for (const auto& column : kFileTableColumns) {
        tk->call({file_tree, "heading", column.id, "-text",
                  t(column.heading_key) + sort_arrow(column.id, file_sort_state.column, file_sort_state.reverse),
                  "-command", _heading_command(column.id)});
    }
}

}  // namespace tavrix
