/*
 * Finds a language pack file by its code under the program folder's "local" directory. A guard
 * lets a test overwrite or delete that file and restores its original bytes when the guard is
 * destroyed.
 */
#include "support/pack_file.h"

#include "platform/program_path.h"
#include "support/temp_dir.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace tavrix::testing {

std::filesystem::path pack_file(const std::string& code) {
    return platform::program_folder() / "local" / (code + ".json");
}

LanguagePack read_pack(const std::string& code) { return load_language_pack_file(pack_file(code)); }

// The original bytes are captured at construction, before the test can change the file.
PackFileGuard::PackFileGuard(std::string code) : file_(pack_file(code)), bytes_(read_file(file_)) {}

PackFileGuard::~PackFileGuard() {
    // Recreates the file even after remove(), and truncates whatever the test wrote.
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << bytes_;
}

void PackFileGuard::write(const LanguagePack& pack) const {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, text] : pack) doc[key] = text;
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << doc.dump();
}

void PackFileGuard::remove() const { std::filesystem::remove(file_); }

}  // namespace tavrix::testing
