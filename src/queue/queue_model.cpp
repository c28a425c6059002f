#include "queue/queue_model.h"

#include "queue/folder_walk.h"
#include "queue/path_rules.h"
#include "text/utf8.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <system_error>
#include <unordered_map>

namespace tavrix::queue {

bool is_pdf_file(const std::string& path) {
    // The system reads a path only up to a NUL: "a.pdf\0b.pdf" would pass for
    // a.pdf under another name.
    if (path.find('\0') != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) && has_pdf_suffix(path);
}

bool path_exists(const std::string& path) {
    if (path.find('\0') != std::string::npos) return false;
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::vector<std::string> gather_candidates(const std::vector<std::string>& paths) {
    std::vector<std::string> candidates;
    for (const std::string& given : paths) {
        // An empty element (say, "{}" in drop data) names nothing; taken as
        // the current folder it would queue whatever lies there. Nor does one
        // with a NUL, which the system cuts short to another file or folder.
        if (given.empty() || given.find('\0') != std::string::npos) continue;
        const std::string path = absolute_path(given);
        std::error_code ec;
        if (is_pdf_file(path)) {
            candidates.push_back(path);
        } else if (std::filesystem::is_directory(path, ec)) {
            std::vector<std::string> found = collect_pdfs(path);
            candidates.insert(candidates.end(), found.begin(), found.end());
        }
    }
    return candidates;
}

AddResult append_new(std::vector<QueuedFile>& files, const std::vector<std::string>& candidates,
                     const Normalize& normalize) {
    AddResult result;
    std::unordered_map<std::string, std::string> existing;
    existing.reserve(files.size() + candidates.size());
    for (const QueuedFile& file : files) existing.emplace(normalize(file.path), file.name);
    for (const std::string& candidate : candidates) {
        std::string key = normalize(candidate);
        if (auto it = existing.find(key); it != existing.end()) {
            result.duplicates.push_back(it->second);
            continue;
        }
        QueuedFile entry{last_component(candidate), candidate};
        existing.emplace(std::move(key), entry.name);
        files.push_back(std::move(entry));
        ++result.added;
    }
    return result;
}

std::string distinct_sorted(const std::vector<std::string>& names, std::string_view sep) {
    // std::string orders by unsigned bytes, which for UTF-8 is code point order.
    std::set<std::string> distinct;
    for (const std::string& name : names) distinct.insert(valid_utf8(name));
    std::string out;
    for (const std::string& name : distinct) {
        if (!out.empty()) out += sep;
        out += name;
    }
    return out;
}

std::vector<QueuedFile> without(const std::vector<QueuedFile>& files, const std::set<std::string>& keys,
                                const Normalize& normalize) {
    std::vector<QueuedFile> kept;
    kept.reserve(files.size());
    for (const QueuedFile& file : files) {
        if (!keys.count(normalize(file.path))) kept.push_back(file);
    }
    return kept;
}

bool is_ticked(const TickMap& ticks, const std::string& key) {
    const auto it = ticks.find(key);
    return it != ticks.end() && it->second;
}

TickMap ticks_for(const std::vector<std::string>& keys, const TickMap& previous) {
    TickMap out;
    for (const std::string& key : keys) out[key] = is_ticked(previous, key);
    return out;
}

bool tick_all(const std::vector<QueuedFile>& files, TickMap& ticks, const Normalize& normalize) {
    if (files.empty()) return false;
    std::vector<std::string> keys;
    keys.reserve(files.size());
    for (const QueuedFile& file : files) keys.push_back(normalize(file.path));
    const bool any_unticked =
        std::any_of(keys.begin(), keys.end(), [&](const std::string& key) { return !is_ticked(ticks, key); });
    for (const std::string& key : keys) ticks[key] = any_unticked;
    return any_unticked;
}

void stable_sort_by(std::vector<QueuedFile>& files, const std::function<SortKey(const QueuedFile&)>& key,
                    bool descending) {
    std::vector<SortKey> keys;
    keys.reserve(files.size());
    for (const QueuedFile& file : files) keys.push_back(key(file));
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Equal keys keep their order either way: a descending sort compares the
    // other way round instead of reversing an ascending result.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return descending ? keys[b] < keys[a] : keys[a] < keys[b]; });
    std::vector<QueuedFile> sorted;
    sorted.reserve(files.size());
    for (size_t i : order) sorted.push_back(std::move(files[i]));
    files = std::move(sorted);
}

}  // namespace tavrix::queue
