/*
 * Fills a FileStamp from a single stat call, so links are followed, and a failed stat gives no
 * stamp rather than an error. Both times come from the nanosecond st_mtim and st_ctim fields.
 */
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace tavrix::platform {

std::optional<FileStamp> file_stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    FileStamp stamp;
    stamp.size = static_cast<std::uint64_t>(st.st_size);
    stamp.mtime_sec = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.mtime_nsec = st.st_mtim.tv_nsec;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.ctime_sec = static_cast<std::int64_t>(st.st_ctim.tv_sec);
    stamp.ctime_nsec = st.st_ctim.tv_nsec;
    return stamp;
}

}  // namespace tavrix::platform
