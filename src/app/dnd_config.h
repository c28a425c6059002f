#pragma once
// Whether this build carries the drag-and-drop binding, fixed at start.

#include <optional>
#include <string_view>

namespace tavrix {

inline constexpr bool DND_AVAILABLE = TAVRIX_WITH_DND;
// The tkdnd drop type for files, or none without the binding.
inline constexpr std::optional<std::string_view> DND_FILES =
    DND_AVAILABLE ? std::optional<std::string_view>("DND_Files") : std::nullopt;

}  // namespace tavrix
