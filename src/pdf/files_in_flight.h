#pragma once
// The temporary files that outputs are being written to, so that the end of
// the process can remove them: a process that ends during a save must not
// leave a hidden, perhaps complete, file behind.

#include <filesystem>
#include <mutex>
#include <vector>

namespace tavrix::pdf {

class FilesInFlight {
public:
    // Creates an empty file of a fresh name in folder (one that does not end
    // in ".pdf", so a folder walk never picks it up) and records it. Throws
    // std::system_error when the file cannot be made, or once the files have
    // been removed for the end of the process.
    std::filesystem::path reserve(const std::filesystem::path& folder);
    // The file has been renamed or removed: it is no longer in flight.
    void release(const std::filesystem::path& file);
    // Removes every file in flight and refuses further reservations. Never
    // waits for a write: a writer holds the list only to create or release
    // a name.
    void remove_all() noexcept;

private:
    std::mutex mutex_;
    std::vector<std::filesystem::path> files_;
    bool closed_ = false;
};

// The process's one list, used by replace_file; never destroyed, since a
// worker may still be saving while the process ends.
FilesInFlight& files_in_flight();

// Removes the process's temporary files in flight; the last thing before the
// process ends.
void remove_files_in_flight() noexcept;

}  // namespace tavrix::pdf
