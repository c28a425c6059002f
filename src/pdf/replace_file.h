#pragma once
// Writing a file so that its final name only ever holds a complete file.

#include <filesystem>
#include <functional>

namespace tavrix::pdf {

// Calls write with a fresh temporary path in target's folder (a name that
// does not end in ".pdf", so a folder walk never picks it up), forces the
// written bytes to disk and renames the file over target. When write or
// anything after it fails, the temporary file is removed and the error
// passed on: target keeps its previous content, or stays absent.
void replace_file(const std::filesystem::path& target,
                  const std::function<void(const std::filesystem::path& temporary)>& write);

}  // namespace tavrix::pdf
