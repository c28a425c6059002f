/*
 * Gathers system facts on a Linux and glibc build. uname supplies the name, release, version and
 * machine, /proc/cpuinfo supplies the processor model, and the C library supplies its version for
 * the platform line. home_folder prefers a non-empty HOME and falls back to the password entry of
 * the current user.
 */
#include "platform/os_info.h"

#include <gnu/libc-version.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace tavrix::platform {
namespace {

std::string cpu_model() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        // rfind at position 0 tests whether the line starts with "model name". The first such line
        // wins, and its text after the colon is returned with leading blanks trimmed.
        if (line.rfind("model name", 0) == 0) {
            auto colon = line.find(':');
            if (colon != std::string::npos) {
                auto start = line.find_first_not_of(" \t", colon + 1);
                return start == std::string::npos ? std::string() : line.substr(start);
            }
        }
    }
    return {};
}

}  // namespace

OsInfo os_info() {
    utsname u{};
    if (uname(&u) != 0) throw std::system_error(errno, std::generic_category(), "uname");
    OsInfo info;
    info.system = u.sysname;
    info.release = u.release;
    info.version = u.version;
    info.machine = u.machine;
    info.processor = cpu_model();
    // When there is no model name, because the file is unreadable or has no such line, the
    // processor repeats the machine name.
    if (info.processor.empty()) info.processor = info.machine;
    info.platform = info.system + "-" + info.release + "-" + info.machine + "-with-glibc" + gnu_get_libc_version();
    return info;
}

std::string machine_name() {
    utsname u{};
    if (uname(&u) != 0) return {};
    return u.machine;
}

std::filesystem::path home_folder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};
}

}  // namespace tavrix::platform
