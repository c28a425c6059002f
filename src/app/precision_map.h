#pragma once
// The speed labels and the render resolution each selects.

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace tavrix {

inline constexpr std::array<std::pair<std::string_view, int>, 3> PRECISION_MAP{{
    {"低精度（快速）", 36},
    {"标准", 72},
    {"高精度", 150},
}};

// Exact-text lookup; nullopt for a label that is not a key.
std::optional<int> precision_dpi(std::string_view label);

}  // namespace tavrix
