/*
 * Finds folders that may hold the tkdnd extension under a list of roots and turns a folder list
 * into one bracketed, quoted line of text for logging. find_tkdnd_candidates probes a fixed set of
 * subfolders of each root with holds and keeps each folder text once, in first-seen order.
 * candidate_list_text joins such a list, quoting each entry through quoted.
 */
#include "app/dnd_candidates.h"

#include <algorithm>
#include <system_error>

namespace tavrix {
namespace {

namespace fs = std::filesystem;

// The error_code overload makes an unreadable path count as absent instead of throwing.
bool holds(const fs::path& folder, const char* entry) {
    std::error_code ec;
    return fs::exists(folder / entry, ec);
}

std::string quoted(const std::string& s) {
    bool has_single = s.find('\'') != std::string::npos;
    bool has_double = s.find('"') != std::string::npos;
    // Example: "it's" holds a single quote and no double quote, so it is written as "it's"; a"b'c
    // holds both, so single quotes are used and the inner one escaped: 'a"b\'c'.
    char quote = (has_single && !has_double) ? '"' : '\'';
    std::string out(1, quote);
    for (char c : s) {
        if (c == '\\' || c == quote) out += '\\';
        out += c;
    }
    out += quote;
    return out;
}

}  // namespace

std::vector<std::string> find_tkdnd_candidates(const std::vector<fs::path>& roots, const std::string& arch) {
    std::vector<std::string> found;
    auto add = [&](const fs::path& folder) {
        std::string text = folder.string();
        // Repeats are found by linear search on the folder text, so the first place a folder is
        // found is kept.
        if (std::find(found.begin(), found.end(), text) == found.end()) found.push_back(text);
    };
    for (const auto& root : roots) {
        std::error_code ec;
        // An error from is_directory counts as not a directory, so an unreadable root is skipped.
        if (root.empty() || !fs::is_directory(root, ec)) continue;
        for (const fs::path& candidate : {root, root / "tkdnd", root / "tkdnd" / arch, root / "lib" / "tkdnd",
                                          root / "tcl" / "tkdnd"}) {
            if (holds(candidate, "tkdnd.tcl")) add(candidate);
        }
        if (holds(root, "pkgIndex.tcl") || holds(root, "libraryIndex.tcl")) add(root);
    }
    return found;
}

std::string candidate_list_text(const std::vector<std::string>& folders) {
    std::string out = "[";
    for (size_t i = 0; i < folders.size(); ++i) {
        if (i) out += ", ";
        out += quoted(folders[i]);
    }
    // Example: {"a", "b"} gives ['a', 'b']; an empty list gives [].
    return out + "]";
}

}  // namespace tavrix
