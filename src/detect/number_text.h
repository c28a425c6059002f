#pragma once

#include <string>

namespace tavrix::detect {

// A floating-point value as the detail texts write it: the shortest decimal
// that reads back as the same double; whole values keep one decimal (11.0);
// non-zero magnitudes below 1e-4 and from 1e16 up in exponent form with a
// sign and at least two exponent digits (1e-05, 1e+16); "inf", "-inf", "nan".
// Single-precision values are passed widened, so they show every digit of
// the double they become.
std::string number_text(double value);

// A share or threshold in per cent as printf's %.2f writes it (0.1 gives 0.10).
std::string two_decimals(double value);

}  // namespace tavrix::detect
