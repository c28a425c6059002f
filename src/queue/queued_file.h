#pragma once

#include <string>

namespace tavrix {

// One queue entry: the display name (the path's last component) and the
// absolute path that a batch opens.
struct QueuedFile {
    std::string name;
    std::string path;

    bool operator==(const QueuedFile&) const = default;
};

}  // namespace tavrix
