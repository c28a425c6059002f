#include "detect/hex_text.h"

namespace tavrix::detect {

std::string hex_component(long long value) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // The magnitude in unsigned arithmetic, so that the most negative value
    // has one too.
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string text;
    do {
        text.insert(text.begin(), digits[magnitude & 0xF]);
        magnitude >>= 4;
    } while (magnitude != 0);
    if (value < 0) return "-" + text;
    if (text.size() < 2) text.insert(text.begin(), '0');
    return text;
}

std::string hex_rgb(long long r, long long g, long long b) {
    return hex_component(r) + hex_component(g) + hex_component(b);
}

}  // namespace tavrix::detect
