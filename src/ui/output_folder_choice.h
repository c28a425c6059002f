#pragma once
// Which folder the output row's browse and open buttons start from, as
// plain functions over the field's folder, the last output folder and the
// file system.

#include <optional>
#include <string>

namespace tavrix {

// The folder the directory dialog opens in: the field's folder, else the
// last output folder, else home; home too when the choice is no existing
// folder.
std::string browse_start_folder(const std::string& field_dir, const std::string& last_output_dir,
                                const std::string& home);

// The folder that the open button shows: the field's folder, else the last
// output folder; none when that is empty or no existing folder. A folder
// typed in the field wins even when it does not exist.
std::optional<std::string> folder_to_open(const std::string& field_dir, const std::string& last_output_dir);

}  // namespace tavrix
