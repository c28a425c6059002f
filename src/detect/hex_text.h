#pragma once

#include <string>

namespace tavrix::detect {

// One colour component as printf's %02X writes a byte: at least two upper-case
// digits; a value above 255 shows all its digits (306 gives "132"), a negative
// one a minus sign before the digits of its magnitude (-25 gives "-19").
std::string hex_component(long long value);

// Red, green and blue as hex_component texts with nothing between them.
std::string hex_rgb(long long r, long long g, long long b);

}  // namespace tavrix::detect
