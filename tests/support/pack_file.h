#pragma once
// The language pack files beside the test program, which the window reads
// at every language switch: a test may rewrite one and have it put back.

#include "app/language_pack.h"

#include <filesystem>
#include <string>

namespace tavrix::testing {

std::filesystem::path pack_file(const std::string& code);
LanguagePack read_pack(const std::string& code);

// Puts a language pack file back as it was when the guard was made, whatever
// the test did to it.
class PackFileGuard {
public:
    explicit PackFileGuard(std::string code);
    ~PackFileGuard();
    PackFileGuard(const PackFileGuard&) = delete;
    PackFileGuard& operator=(const PackFileGuard&) = delete;

    void write(const LanguagePack& pack) const;
    void remove() const;

private:
    std::filesystem::path file_;
    std::string bytes_;
};

}  // namespace tavrix::testing
