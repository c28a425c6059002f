#pragma once
// The environment snapshot written to the log at start and into every
// start-up error record.

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavrix {

using SnapshotValue = std::variant<std::string, bool, long long>;
// Ordered: keys keep the order in which they were added.
using RuntimeEnvSnapshot = std::vector<std::pair<std::string, SnapshotValue>>;

// Takes the snapshot of the 22 keys; throws when a value without a fallback
// (the clock, an operating-system value, a path, the current directory)
// cannot be read.
RuntimeEnvSnapshot _get_runtime_env_snapshot();

// "Runtime environment snapshot", then "key: value" for the keys of the fixed
// order that the map holds, then its other keys in its own order; lines
// joined by line feeds, no line feed at the end.
std::string _format_env_snapshot(const RuntimeEnvSnapshot& snapshot);

}  // namespace tavrix
