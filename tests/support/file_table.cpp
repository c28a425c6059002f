/*
 * Helpers that drive the tool's Tk file table through its interpreter and read it back. They read
 * rows, check them against the tool's queue, tick map and row map, click at a point worked out
 * from a cell or heading, run the table's drop binding with given data, and read log messages.
 * Every helper that raises events or reads the log calls pump first or after, so the handlers have
 * run before the caller checks.
 */
#include "support/file_table.h"

#include "queue/path_rules.h"
#include "support/gui_app.h"
#include "support/pdf_fixtures.h"
#include "support/text_lines.h"
#include "text/utf8.h"

#include <gtest/gtest.h>

namespace tavrix::testing {

std::vector<TableRow> table_rows(TavrixTool& tool) {
    std::vector<TableRow> rows;
    // Children of "" are the top-level rows in shown order; values are split as a Tcl list, while
    // tags are kept as one string.
    for (const std::string& item : tool.tk->split_list(tool.tk->call({tool.file_tree, "children", ""}))) {
        rows.push_back({item, tool.tk->split_list(tool.tk->call({tool.file_tree, "item", item, "-values"})),
                        tool.tk->call({tool.file_tree, "item", item, "-tags"})});
    }
    return rows;
}

std::vector<std::string> queued_names(const TavrixTool& tool) {
    std::vector<std::string> names;
    for (const auto& f : tool.files) names.push_back(f.name);
    return names;
}

// Row i must show files[i]: the row map gives the same file, the tick is looked up by normalised
// path, and column 0 shows a checked or empty box to match. Name and path are compared after
// valid_utf8, so a file with invalid bytes compares as it is shown. Nothing may be selected.
void expect_table_matches_queue(TavrixTool& tool) {
    const std::vector<TableRow> rows = table_rows(tool);
    ASSERT_EQ(rows.size(), tool.files.size());
    ASSERT_EQ(tool.file_checked.size(), tool.files.size());
    ASSERT_EQ(tool.file_rows.size(), tool.files.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const QueuedFile& file = tool.files[i];
        const auto entry = tool.file_rows.find(rows[i].id);
        ASSERT_NE(entry, tool.file_rows.end()) << file.path;
        EXPECT_EQ(entry->second, file) << "row " << i;
        const auto tick = tool.file_checked.find(queue::normalize_path(file.path));
        ASSERT_NE(tick, tool.file_checked.end()) << file.path;
        ASSERT_EQ(rows[i].values.size(), 5u);
        EXPECT_EQ(rows[i].values[0], tick->second ? "\u2611" : "\u2610") << file.path;
        EXPECT_EQ(rows[i].values[1], valid_utf8(file.name));
        EXPECT_EQ(rows[i].values[4], valid_utf8(file.path));
        EXPECT_EQ(rows[i].tags, tick->second ? "checked" : "") << file.path;
    }
    EXPECT_EQ(tool.tk->call({tool.file_tree, "selection"}), "");
}

// Press and release at the same point make one click; pump lets the handlers run before the caller
// checks.
void click_table(TavrixTool& tool, int x, int y) {
    tool.tk->call({"event", "generate", tool.file_tree, "<ButtonPress-1>", "-x", x, "-y", y});
    tool.tk->call({"event", "generate", tool.file_tree, "<ButtonRelease-1>", "-x", x, "-y", y});
    pump(tool);
}

std::pair<int, int> cell_point(TavrixTool& tool, size_t row, const std::string& column) {
    const auto items = tool.tk->split_list(tool.tk->call({tool.file_tree, "children", ""}));
    // bbox gives x, y, width and height, or nothing when the row is scrolled out of view. Example:
    // "10 40 100 20" gives the centre (60, 50).
    const auto box = tool.tk->split_list(tool.tk->call({tool.file_tree, "bbox", items.at(row), column}));
    if (box.size() != 4) throw std::runtime_error("row not visible");
    return {std::stoi(box[0]) + std::stoi(box[2]) / 2, std::stoi(box[1]) + std::stoi(box[3]) / 2};
}

std::pair<int, int> heading_point(TavrixTool& tool, const std::string& column) {
    int left = 0;
    // Adds up the widths of the columns before the wanted one, in file_columns order, to find its
    // centre x.
    for (const std::string& id : tool.file_columns) {
        const int width = std::stoi(tool.tk->call({tool.file_tree, "column", id, "-width"}));
        if (id == column) {
            const int x = left + width / 2;
            // Goes down from the top until the point lies in the heading region, then returns a
            // point three pixels lower so the click does not land on the heading's edge.
            for (int y = 1; y < 60; ++y) {
                if (tool.tk->call({tool.file_tree, "identify", "region", x, y}) == "heading") return {x, y + 3};
            }
            throw std::runtime_error("no heading found");
        }
        left += width;
    }
    throw std::runtime_error("no such column");
}

// Builds the list through the interpreter, so its quoting matches Tcl's own.
std::string tcl_list_of(TavrixTool& tool, const std::vector<std::string>& items) {
    tcl::Args words{"list"};
    for (const auto& item : items) words.emplace_back(item);
    return tool.tk->call(words);
}

std::string run_drop_binding(TavrixTool& tool, const std::string& widget, const std::string& data) {
    const std::string script = tool.tk->call({"bind", widget, "<<Drop>>"});
    const std::string word = tool.tk->call({"list", data});
    // Fills in %W, %A as "copy" and %D with the data quoted as one list word; then the script runs
    // at global level.
    const std::string command = tool.tk->call(
        {"string", "map", tcl::Arg(std::vector<std::string>{"%W", widget, "%A", "copy", "%D", word}), script});
    const std::string result = tool.tk->call({"uplevel", "#0", command});
    pump(tool);
    return result;
}

// pump first, so log lines that are still queued are counted.
size_t log_line_count(TavrixTool& tool) {
    pump(tool);
    return lines_of(log_content(tool)).size();
}

std::vector<std::string> log_messages_since(TavrixTool& tool, size_t from) {
    pump(tool);
    const std::vector<std::string> lines = lines_of(log_content(tool));
    std::vector<std::string> messages;
    for (size_t i = from; i < lines.size(); ++i) {
        const size_t cut = lines[i].find("] ");
        // Drops everything up to the first "] ", so "[12:00:01] Added" gives "Added"; a line
        // without that marker is kept whole.
        messages.push_back(cut == std::string::npos ? lines[i] : lines[i].substr(cut + 2));
    }
    return messages;
}

std::string write_pdf(const TempDir& dir, const std::string& name, const std::string& author) {
    const std::filesystem::path path = dir / name;
    // Creates any missing parent folders, so a name such as "sub/a.pdf" works.
    std::filesystem::create_directories(path.parent_path());
    test::write_file(path.string(), test::make_pdf_by(author, {test::PageSpec{"BT /F1 12 Tf 10 100 Td (x) Tj ET"}}));
    return path.string();
}

}  // namespace tavrix::testing
