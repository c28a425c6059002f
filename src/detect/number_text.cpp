/*
 * Formats doubles for the detail texts. number_text takes the shortest round-trip digits from
 * to_chars in scientific form and splits them into a sign, a string of bare digits and an
 * exponent. It then lays them out either in exponent form or in fixed form with a decimal point.
 * two_decimals is a plain %.2f.
 */
#include "detect/number_text.h"

#include <cstdio>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tavrix::detect {

std::string number_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

    // The shortest round-trip digits come from to_chars in scientific form
    // ("-1.0979999542236328e+01"); the layout is chosen here.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<size_t>(res.ptr - buf));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    const size_t e_pos = sci.find('e');
    // For example, "1.0979999542236328e+01" gives exponent 1 and digits "10979999542236328".
    const int exponent = std::atoi(std::string(sci.substr(e_pos + 1)).c_str());
    std::string digits;
    for (char c : sci.substr(0, e_pos)) {
        if (c != '.') digits += c;
    }

    std::string out = negative ? "-" : "";
    // 0.00001 has exponent -5 and digits "1", so it takes this branch and comes out as 1e-05; 1e16
    // has exponent 16 and comes out as 1e+16.
    if (value != 0 && (exponent < -4 || exponent >= 16)) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = std::abs(exponent);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }

    // Fixed form: the decimal point sits after exponent + 1 digits.
    const int point = exponent + 1;
    // 0.0005 has exponent -4, so point is -3: three zeros follow "0.", then the digits, giving
    // 0.0005.
    if (point <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-point), '0');
        out += digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
        out += digits;
        out.append(static_cast<size_t>(point) - digits.size(), '0');
        out += ".0";
    } else {
        out.append(digits, 0, static_cast<size_t>(point));
        out += '.';
        out.append(digits, static_cast<size_t>(point));
    }
    return out;
}

std::string two_decimals(double value) {
    char buf[512];  // room for %.2f of the largest double
    std::snprintf(buf, sizeof buf, "%.2f", value);
    return buf;
}

}  // namespace tavrix::detect
