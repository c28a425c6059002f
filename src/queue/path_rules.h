#pragma once
// How a queued file's path is written and compared.
//
// Every queued path is absolute. Two paths name the same queued file when
// their normalised paths are equal: on Windows the absolute path folded to
// lower case with backslashes, as its file systems compare names; on POSIX
// systems, whose file systems tell case apart, the absolute path itself. Both
// rules are plain functions of a path and a current folder, so each can be
// checked on any host; the host's own rule is the pair without a folder.

#include <string>
#include <string_view>

namespace tavrix::queue {

// path made absolute against cwd (itself absolute): "." and ".." components
// resolved by their names (no link is followed), repeated "/" collapsed, no
// trailing "/" except for the root itself.
std::string posix_absolute_path(std::string_view path, std::string_view cwd);

// path made absolute against cwd as Windows does it: drive paths ("C:\x"),
// drive-relative paths ("C:x", against cwd on that drive, else its root),
// rooted paths ("\x", on cwd's drive or share), UNC paths
// ("\\server\share\x") and relative paths; "/" becomes "\", repeated
// separators collapse, "." and ".." are resolved, trailing dots and blanks of
// the last component go; the letter case is kept.
std::string windows_absolute_path(std::string_view path, std::string_view cwd);
// windows_absolute_path folded to lower case.
std::string windows_normalize_path(std::string_view path, std::string_view cwd);

// The host's rules, against the process's current folder.
std::string absolute_path(std::string_view path);
std::string normalize_path(std::string_view path);

// The last component of an absolute path ("" for a root).
std::string last_component(std::string_view path);
// folder and name joined by one separator (none added when folder ends in one).
std::string join_path(std::string_view folder, std::string_view name);

// True when the path, letter case aside, ends with ".pdf".
bool has_pdf_suffix(std::string_view path);

}  // namespace tavrix::queue
