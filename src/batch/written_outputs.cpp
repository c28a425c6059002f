/*
 * Keeps a batch's written outputs as (device, inode) pairs taken from platform::file_stamp. When
 * no stamp is available, it keeps the lexically normalised path instead. holds checks the path set
 * first, then the identity.
 */
#include "batch/written_outputs.h"

#include "platform/file_stamp.h"

#include <optional>
#include <string>

namespace tavrix::batch {
namespace {

namespace fs = std::filesystem;

std::optional<std::pair<std::uint64_t, std::uint64_t>> identity_of(const fs::path& path) {
    const std::u8string text = path.u8string();
    const auto stamp = platform::file_stamp(std::string(text.begin(), text.end()));
    if (!stamp) return std::nullopt;
    return std::pair{stamp->device, stamp->inode};
}

}  // namespace

void WrittenOutputs::add(const fs::path& path) {
    if (const auto identity = identity_of(path)) {
        identities_.insert(*identity);
    } else {
        // A path kept this way is found again only by the same spelling after normalisation.
        unidentified_.insert(path.lexically_normal());
    }
}

bool WrittenOutputs::holds(const fs::path& path) const {
    if (unidentified_.count(path.lexically_normal()) != 0) return true;
    const auto identity = identity_of(path);
    return identity && identities_.count(*identity) != 0;
}

}  // namespace tavrix::batch
