/*
 * Scans the three fixed labels; the first exact match gives its resolution.
 */
#include "app/precision_map.h"

namespace tavrix {

std::optional<int> precision_dpi(std::string_view label) {
    for (const auto& [key, dpi] : PRECISION_MAP) {
        if (key == label) return dpi;
    }
    return std::nullopt;
}

}  // namespace tavrix
