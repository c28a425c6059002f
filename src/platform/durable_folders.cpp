/*
 * Makes new folder entries durable on POSIX systems. flush_folder opens a folder read-only and
 * fsyncs it. create_folders walks up from the requested folder to the first one that exists, then
 * creates the missing folders from the top down. It flushes each new folder's parent right after
 * making it, so the new name is on disk before anything is put inside.
 */
#include "platform/durable_folders.h"

#include <cerrno>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavrix::platform {
namespace {

namespace fs = std::filesystem;

fs::path parent_of(const fs::path& folder) {
    const fs::path parent = folder.parent_path();
    // For a bare name such as "out", parent_path() is empty, and "." names the current folder that
    // holds it.
    return parent.empty() ? fs::path(".") : parent;
}

}  // namespace

void flush_folder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot open folder " + folder.string());
    }
    const int result = ::fsync(fd);
    // errno is saved before close, which may overwrite it.
    const int error = errno;
    ::close(fd);
    // EINVAL: this file system does not flush folders; nothing more to do.
    if (result != 0 && error != EINVAL) {
        throw std::system_error(error, std::generic_category(), "cannot flush folder " + folder.string());
    }
#else
    (void)folder;
#endif
}

void create_folders(const fs::path& folder) {
    // The folders to make, the deepest first.
    std::vector<fs::path> missing;
    // The walk stops at the first existing folder: for a/b/c with only a present, missing becomes
    // {a/b/c, a/b}, and the second loop makes a/b first.
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        std::error_code ignored;
        const fs::file_status status = fs::status(at, ignored);
        if (fs::is_directory(status)) break;
        if (fs::exists(status)) {
            throw fs::filesystem_error("cannot create folder", at, std::make_error_code(std::errc::not_a_directory));
        }
        missing.push_back(at);
        if (at == at.parent_path()) break;  // a root that is not there
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        std::error_code error;
        // A false result with no error means the folder already exists, for instance made by
        // another process meanwhile; it is accepted without a flush.
        if (fs::create_directory(*it, error)) {
            flush_folder(parent_of(*it));
        } else if (error) {
            throw fs::filesystem_error("cannot create folder", *it, error);
        }
    }
}

}  // namespace tavrix::platform
