#pragma once
// The running program's own file and folder.

#include <filesystem>

namespace tavrix::platform {

// The absolute path of the program file; throws std::filesystem_error when
// the system cannot tell it.
std::filesystem::path program_file();
// The folder of the program file: where the language packs and the start-up
// error log lie.
std::filesystem::path program_folder();
// True in a build that carries the packaged-build mark.
bool is_packaged();

}  // namespace tavrix::platform
