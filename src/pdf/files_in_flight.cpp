#include "pdf/files_in_flight.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

namespace tavrix::pdf {
namespace {

namespace fs = std::filesystem;

std::string random_suffix() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(engine()));
    return text;
}

// Creates an empty file that did not exist before, so that no other writer
// shares the name.
fs::path create_fresh_file(const fs::path& folder) {
    for (int attempt = 0;; ++attempt) {
        fs::path candidate = folder / (".tavrix-" + random_suffix() + ".part");
#ifdef _WIN32
        std::FILE* file = _wfopen(candidate.c_str(), L"wx");
#else
        std::FILE* file = std::fopen(candidate.c_str(), "wx");
#endif
        if (file) {
            std::fclose(file);
            return candidate;
        }
        const int error = errno;
        if (error != EEXIST || attempt >= 16) {
            throw std::system_error(error, std::generic_category(),
                                    "cannot create a temporary file in " + folder.string());
        }
    }
}

}  // namespace

fs::path FilesInFlight::reserve(const fs::path& folder) {
    // The file is made under the lock, so that the end of the process either
    // sees it in the list or keeps it from being made.
    std::lock_guard lock(mutex_);
    if (closed_) {
        throw std::system_error(std::make_error_code(std::errc::operation_canceled),
                                "the program is ending; nothing more is saved");
    }
    files_.reserve(files_.size() + 1);  // the file, once made, is recorded without fail
    files_.push_back(create_fresh_file(folder));
    return files_.back();
}

void FilesInFlight::release(const fs::path& file) {
    std::lock_guard lock(mutex_);
    const auto found = std::find(files_.begin(), files_.end(), file);
    if (found != files_.end()) files_.erase(found);
}

void FilesInFlight::remove_all() noexcept {
    try {
        std::lock_guard lock(mutex_);
        closed_ = true;
        for (const fs::path& file : files_) {
            // A writer may still be writing to it: the name goes, and with the
            // process the data.
            std::error_code ignored;
            fs::remove(file, ignored);
        }
        files_.clear();
    } catch (...) {
    }
}

FilesInFlight& files_in_flight() {
    static FilesInFlight* files = new FilesInFlight();
    return *files;
}

void remove_files_in_flight() noexcept { files_in_flight().remove_all(); }

}  // namespace tavrix::pdf
