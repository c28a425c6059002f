/*
 * Writes a file in full under a reserved temporary name in the target's folder, forces it to disk,
 * then renames it over the target, so the target never holds a partial write. On any failure the
 * temporary is removed and its reservation released before the error is rethrown.
 */
#include "pdf/replace_file.h"

#include "pdf/files_in_flight.h"
#include "platform/durable_folders.h"

#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrix::pdf {
namespace {

namespace fs = std::filesystem;

void flush_to_disk(const fs::path& file) {
#ifndef _WIN32
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot reopen " + file.string());
    const int result = ::fsync(fd);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);
    if (result != 0) throw std::system_error(error, std::generic_category(), "cannot write " + file.string());
#else
    (void)file;
#endif
}

}  // namespace

void replace_file(const fs::path& target, const std::function<void(const fs::path& temporary)>& write) {
    fs::path folder = target.parent_path();
    // A bare file name has an empty parent; the current folder is used instead.
    if (folder.empty()) folder = ".";
    FilesInFlight& in_flight = files_in_flight();
    const fs::path temporary = in_flight.reserve(folder);
    try {
        write(temporary);
        flush_to_disk(temporary);
        fs::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        in_flight.release(temporary);
        throw;
    }
    in_flight.release(temporary);
    // The new name survives a power cut only once the folder is on disk.
    platform::flush_folder(folder);
}

}  // namespace tavrix::pdf
