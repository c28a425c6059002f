/*
 * Reads the program's path from the /proc/self/exe link. The folder is that path's parent, and the
 * packaged mark is the build-time TAVRIX_PACKAGED value.
 */
#include "platform/program_path.h"

namespace tavrix::platform {

std::filesystem::path program_file() {
#ifdef _WIN32
#error "program_file: add the Windows implementation (GetModuleFileNameW)"
#else
    return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

std::filesystem::path program_folder() { return program_file().parent_path(); }

bool is_packaged() { return TAVRIX_PACKAGED; }

}  // namespace tavrix::platform
