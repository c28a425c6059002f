#pragma once
// Drop data: the quoted forms in which drops are logged, and the repair of
// names that the drag-and-drop extension hands over garbled.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrix::queue {

// text in single quotes, or in double quotes when it holds a single quote
// and no double quote; backslashes doubled, the enclosing quote escaped, line
// feed, carriage return and tab written as \n, \r and \t, other control
// characters as \xhh; every other character as it is.
std::string quoted_text(std::string_view text);

// The dropped paths as "(" + their quoted forms joined by ", " + ")", with a
// comma after a single path; "[]" when the drop data was empty.
std::string quoted_paths(const std::vector<std::string>& paths, bool data_was_empty);

// File managers send names as percent-encoded UTF-8, and tkdnd decodes each
// byte to one character: "报告.pdf" arrives as "æ¥å\u0091\u008a.pdf". A
// name made only of characters up to U+00FF whose values, taken as bytes,
// are well-formed UTF-8 is decoded again as UTF-8; any other name (plain
// ASCII, a true Latin-1 name such as "café.pdf") is returned unchanged.
std::string repair_dropped_name(const std::string& name);

// A dropped path as the queue takes it: repair_dropped_name, and one step
// more for a name whose bytes are not UTF-8 (a GBK name made on Windows):
// tkdnd hands it over one character per byte too, and those bytes are the
// file's true name. They are taken only when they name something on disk
// (exists) and the text as it came does not, because a Latin-1 name may also
// arrive as itself.
std::string dropped_path(const std::string& name, const std::function<bool(const std::string&)>& exists);

}  // namespace tavrix::queue
