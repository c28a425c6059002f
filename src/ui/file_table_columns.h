#pragma once
// The file table's columns in display order, with the language key of each
// heading and the column's own settings.

namespace tavrix {

struct FileTableColumn {
    const char* id;
    const char* heading_key;
    int width;
    const char* anchor;
    bool stretch;
};

inline constexpr FileTableColumn kFileTableColumns[] = {
    {"check", "table.check", 70, "center", false},   {"name", "table.name", 180, "w", true},
    {"author", "table.author", 120, "w", false},      {"modified", "table.modified", 150, "center", false},
    {"path", "table.path", 420, "w", true},
};

}  // namespace tavrix
