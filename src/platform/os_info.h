#pragma once
// What the operating system says about itself and the machine.

#include <filesystem>
#include <string>

namespace tavrix::platform {

struct OsInfo {
    std::string platform;  // one line: name, release, version, service level
    std::string system;
    std::string release;
    std::string version;
    std::string machine;
    std::string processor;
};

// Throws std::system_error when the system cannot be identified.
OsInfo os_info();

// The machine's architecture name ("x86_64", "aarch64", ...); empty when the
// system reports none.
std::string machine_name();

// The user's home folder; empty when unknown.
std::filesystem::path home_folder();

}  // namespace tavrix::platform
