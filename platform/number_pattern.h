#pragma once
// Numbers written by a picture such as "#,##0.###" or "0.00E+00", as chart axes label them.

#include <string>
#include <string_view>

namespace tessaro {

// Writes value by pattern, whatever the locale:
//   0  a digit always written (leading or trailing zeros);
//   #  a digit written only when it is significant;
//   ,  anywhere in the integer digits: thousands are grouped with ",";
//   .  the decimal point ("." always); the digits after it give the fewest (0) and most (0 and #)
//      decimals, rounded half away from zero;
//   E+00, E-00 (or e): scientific notation, the exponent with at least as many digits as zeros,
//      "+" always signed, "-" signed only when negative.
// Other characters before and after the digits are written as they stand. A negative value gets
// "-" unless it is written as zero. An empty pattern writes up to 15 significant digits.
std::string FormatNumberPattern(double value, std::string_view pattern);

}  // namespace tessaro
