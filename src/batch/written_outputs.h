#pragma once
// The output files one batch has written, so that a later file of the same
// batch never replaces one of them.

#include <cstdint>
#include <filesystem>
#include <set>
#include <utility>

namespace tavrix::batch {

class WrittenOutputs {
public:
    // Notes the file just written at path.
    void add(const std::filesystem::path& path);
    // True when path names a file that add noted. Files are told apart by
    // their identity on disk, so another spelling of the same folder (a
    // link, a file system that folds case) still finds it.
    bool holds(const std::filesystem::path& path) const;

private:
    std::set<std::pair<std::uint64_t, std::uint64_t>> identities_;  // device, file number
    std::set<std::filesystem::path> unidentified_;                  // where the file system gave none
};

}  // namespace tavrix::batch
