#pragma once
// Where the tkdnd extension may lie: the search over a list of root folders,
// and the text form in which a folder list is written into log lines.

#include <filesystem>
#include <string>
#include <vector>

namespace tavrix {

// For each existing root folder B, in order: those of B, B/tkdnd, B/tkdnd/arch,
// B/lib/tkdnd and B/tcl/tkdnd that hold "tkdnd.tcl", then B itself when it
// holds "pkgIndex.tcl" or "libraryIndex.tcl". Repeats (same text) removed,
// first occurrences kept in place.
std::vector<std::string> find_tkdnd_candidates(const std::vector<std::filesystem::path>& roots,
                                               const std::string& arch);

// "[" + the folders, each quoted, separated by ", " + "]". A folder is put in
// single quotes, or in double quotes when it holds a single quote and no
// double quote; backslashes are doubled and the enclosing quote is escaped.
std::string candidate_list_text(const std::vector<std::string>& folders);

}  // namespace tavrix
