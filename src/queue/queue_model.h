#pragma once
// The file queue's rules, without a window: which paths enter, the
// duplicate rule, the tick map, removal and stable sorting.
//
// A queued file is identified by its normalised path (path_rules.h); the
// rules take the normalising function as an argument, so that they serve
// the host's rule and can be checked with the other.

#include "queue/queued_file.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavrix::queue {

using Normalize = std::function<std::string(const std::string&)>;

// What one addition did: the number of entries appended, and one display
// name per refused candidate, in candidate order, repeats kept (the name as
// the matching entry was queued).
struct AddResult {
    int added = 0;
    std::vector<std::string> duplicates;
};

// True when path names an existing regular file (links followed) whose path
// ends in ".pdf", letter case aside.
bool is_pdf_file(const std::string& path);
// True when a file or folder exists at path (links followed); false for a
// path holding a NUL, which names nothing.
bool path_exists(const std::string& path);

// The PDF files that the given paths offer, in order, as absolute paths: a
// PDF file itself, every PDF file below a folder (collect_pdfs); anything
// else, an empty path included, offers nothing.
std::vector<std::string> gather_candidates(const std::vector<std::string>& paths);

// Appends each candidate whose normalised path is neither queued nor met
// earlier in the same call, as (last component, candidate).
AddResult append_new(std::vector<QueuedFile>& files, const std::vector<std::string>& candidates,
                     const Normalize& normalize);

// The distinct names as they are shown (valid_utf8), in code point order,
// joined by sep.
std::string distinct_sorted(const std::vector<std::string>& names, std::string_view sep);

// The entries whose normalised path is not in keys, in their order.
std::vector<QueuedFile> without(const std::vector<QueuedFile>& files, const std::set<std::string>& keys,
                                const Normalize& normalize);

// Tick states by normalised path; a missing entry is unticked.
using TickMap = std::map<std::string, bool>;
bool is_ticked(const TickMap& ticks, const std::string& key);
// One entry per key: its earlier state, unticked when it had none.
TickMap ticks_for(const std::vector<std::string>& keys, const TickMap& previous);
// Ticks every queued file when one of them is unticked, else unticks them
// all; returns the state given to all. Does nothing on an empty queue.
bool tick_all(const std::vector<QueuedFile>& files, TickMap& ticks, const Normalize& normalize);

// A sort key: text (compared by code point) or a number.
using SortKey = std::variant<std::string, double>;
// Sorts files by key, computed once per file. Stable in both directions:
// files with equal keys keep their order in a descending sort too.
void stable_sort_by(std::vector<QueuedFile>& files, const std::function<SortKey(const QueuedFile&)>& key,
                    bool descending);

}  // namespace tavrix::queue
