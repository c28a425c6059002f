#pragma once
// What the file system tells of a file: enough to notice that it changed or
// was replaced.

#include <cstdint>
#include <optional>
#include <string>

namespace tavrix::platform {

struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t mtime_sec = 0;  // last modification, seconds since the epoch
    long mtime_nsec = 0;         // and its fraction in nanoseconds
    std::uint64_t device = 0;    // device and file number: the file's identity
    std::uint64_t inode = 0;
    // Last change of the file or its attributes, which no one can set back:
    // a rewrite that restores the modification time still moves it.
    std::int64_t ctime_sec = 0;
    long ctime_nsec = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at path (links followed); none when it cannot be
// queried (missing, no access).
std::optional<FileStamp> file_stamp(const std::string& path);

}  // namespace tavrix::platform
