/*
 * Turns paths into absolute, lexically resolved form under POSIX or Windows rules, asking the
 * system only for the current folder. Both variants split off a root, fold "." and ".." with
 * resolve_components and rejoin the parts with joined. The Windows variant also finds drive and
 * share roots with windows_root. _WIN32 selects which variant backs absolute_path and
 * normalize_path, and the Windows normalized form is also lower-cased.
 */
#include "queue/path_rules.h"

#include "text/unicode_lower.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tavrix::queue {
namespace {

// Splits rest at sep and resolves "." and ".." onto parts.
void resolve_components(std::string_view rest, char sep, std::vector<std::string>& parts) {
    size_t i = 0;
    // The loop runs to i == size so that a final empty part is seen. A ".." above the root is
    // dropped, so "/../a" becomes "/a".
    while (i <= rest.size()) {
        const size_t end = std::min(rest.find(sep, i), rest.size());
        const std::string_view part = rest.substr(i, end - i);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.emplace_back(part);
        }
        i = end + 1;
    }
}

std::string joined(std::string root, const std::vector<std::string>& parts, char sep) {
    for (size_t i = 0; i < parts.size(); ++i) {
        // No separator is added after a root that already ends in one: joined("/", {a, b}, '/')
        // gives "/a/b", while joined("C:", {x}, '\\') gives "C:\x".
        if (i > 0 || root.empty() || root.back() != sep) root += sep;
        root += parts[i];
    }
    return root;
}

bool is_drive(std::string_view p) {
    return p.size() >= 2 && p[1] == ':' && std::isalpha(static_cast<unsigned char>(p[0]));
}

// Splits a Windows path with backslashes into its root ("C:", "\\server\share"
// or "") and the rest.
std::pair<std::string, std::string> windows_root(const std::string& p) {
    if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
        // "\\server\share": the two first components after the leading pair.
        size_t server_end = p.find('\\', 2);
        // A server with no share, or a share with nothing after it, is all root.
        if (server_end == std::string::npos) return {p, ""};
        size_t share_end = p.find('\\', server_end + 1);
        if (share_end == std::string::npos) return {p, ""};
        return {p.substr(0, share_end), p.substr(share_end)};
    }
    if (is_drive(p)) return {p.substr(0, 2), p.substr(2)};
    return {"", p};
}

std::string current_folder() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // A current folder that no longer exists leaves only absolute paths
    // meaningful; relative ones are taken from the root.
    if (ec) return "/";
    return cwd.string();
}

}  // namespace

std::string posix_absolute_path(std::string_view path, std::string_view cwd) {
    // A relative path is put under cwd: "../x" with cwd "/home/u" gives "/home/x".
    std::string full = (!path.empty() && path[0] == '/') ? std::string(path) : std::string(cwd) + "/" + std::string(path);
    std::vector<std::string> parts;
    resolve_components(full, '/', parts);
    return joined("/", parts, '/');
}

std::string windows_absolute_path(std::string_view path, std::string_view cwd) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '/', '\\');
    std::string base(cwd);
    std::replace(base.begin(), base.end(), '/', '\\');
    // This is noted before trimming: a path ending in a separator keeps the trailing dots and
    // blanks of its last name.
    const bool ends_in_separator = !p.empty() && p.back() == '\\';

    auto [root, rest] = windows_root(p);
    const auto [cwd_root, cwd_rest] = windows_root(base);
    std::vector<std::string> parts;
    if (root.empty()) {
        root = cwd_root;
        // Rooted ("\x") paths start at the root of the current drive or share.
        if (rest.empty() || rest[0] != '\\') resolve_components(cwd_rest, '\\', parts);
    } else if (is_drive(root) && (rest.empty() || rest[0] != '\\')) {
        // "C:x" is relative to the current folder when it lies on that drive.
        root[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(root[0])));
        // On another drive, "E:x" starts at that drive's root and becomes "E:\x".
        if (is_drive(cwd_root) && std::toupper(static_cast<unsigned char>(cwd_root[0])) == root[0]) {
            resolve_components(cwd_rest, '\\', parts);
        }
    }
    resolve_components(rest, '\\', parts);
    if (!ends_in_separator && !parts.empty()) {
        std::string& last = parts.back();
        while (!last.empty() && (last.back() == '.' || last.back() == ' ')) last.pop_back();
        if (last.empty()) parts.pop_back();
    }
    // A bare drive keeps its backslash, so "C:\" gives "C:\" rather than "C:".
    if (is_drive(root) && parts.empty()) return root + "\\";
    return joined(root, parts, '\\');
}

std::string windows_normalize_path(std::string_view path, std::string_view cwd) {
    // Lower-casing comes after resolving, so "C:\A\..\B" and "c:\b" normalize alike.
    return unicode_lower(windows_absolute_path(path, cwd));
}

#ifdef _WIN32
std::string absolute_path(std::string_view path) { return windows_absolute_path(path, current_folder()); }
std::string normalize_path(std::string_view path) { return windows_normalize_path(path, current_folder()); }
std::string last_component(std::string_view path) {
    const size_t cut = path.find_last_of("\\/");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
std::string join_path(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (out.empty() || out.back() != '\\') out += '\\';
    return out + std::string(name);
}
#else
std::string absolute_path(std::string_view path) { return posix_absolute_path(path, current_folder()); }
// On POSIX, normalizing is only resolving, with letter case kept.
std::string normalize_path(std::string_view path) { return absolute_path(path); }
std::string last_component(std::string_view path) {
    const size_t cut = path.rfind('/');
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}
std::string join_path(std::string_view folder, std::string_view name) {
    std::string out(folder);
    // A folder already ending in a separator gets no second one: "/" and "a.pdf" give "/a.pdf".
    if (out.empty() || out.back() != '/') out += '/';
    return out + std::string(name);
}
#endif

bool has_pdf_suffix(std::string_view path) {
    // Only the last four bytes are compared, ignoring case: "X.PDF" matches, but "a.pdf.bak" does
    // not.
    if (path.size() < 4) return false;
    const std::string_view tail = path.substr(path.size() - 4);
    std::string lower;
    for (char c : tail) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower == ".pdf";
}

}  // namespace tavrix::queue
