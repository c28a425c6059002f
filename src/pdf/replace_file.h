#pragma once
// Writing a file so that its final name only ever holds a complete file.

#include <filesystem>
#include <functional>

namespace tavrix::pdf {

// Calls write with a fresh temporary path in target's folder (a name that
// does not end in ".pdf", so a folder walk never picks it up), forces the
// written bytes to disk, renames the file over target and forces the folder
// to disk. When write or the steps up to the rename fail, the temporary file
// is removed and the error passed on: target keeps its previous content, or
// stays absent. When only the folder's flush fails, target holds the new
// file and the error is passed on. The temporary file is in flight
// (files_in_flight) until it is renamed or removed, so that the end of the
// process removes it.
void replace_file(const std::filesystem::path& target,
                  const std::function<void(const std::filesystem::path& temporary)>& write);

}  // namespace tavrix::pdf
