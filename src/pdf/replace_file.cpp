#include "pdf/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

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
fs::path reserve_temporary(const fs::path& folder) {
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

void flush_to_disk(const fs::path& file) {
#ifndef _WIN32
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot reopen " + file.string());
    const int result = ::fsync(fd);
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
    if (folder.empty()) folder = ".";
    const fs::path temporary = reserve_temporary(folder);
    try {
        write(temporary);
        flush_to_disk(temporary);
        fs::rename(temporary, target);
    } catch (...) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace tavrix::pdf
