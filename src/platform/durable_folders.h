#pragma once
// Folder entries that reach the disk: a new file's name, or a new folder,
// is only safe from a power cut once the folder holding it is flushed too.

#include <filesystem>

namespace tavrix::platform {

// Forces folder's entries (names added, renamed or removed) to disk. A file
// system that cannot flush a folder is taken at its word; any other failure
// throws std::system_error. Does nothing where the system keeps folder
// entries safe itself (Windows).
void flush_folder(const std::filesystem::path& folder);

// Creates folder and every missing folder above it, flushing the parent of
// each one it creates; folders that exist already are accepted. Throws
// std::filesystem::filesystem_error when a file is in the way or a folder cannot be
// made.
void create_folders(const std::filesystem::path& folder);

}  // namespace tavrix::platform
