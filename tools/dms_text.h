#pragma once
// Degrees-minutes-seconds text and decimal degrees.

#include <string>
#include <string_view>

namespace tessaro {

// Decimal degrees of a text holding up to three numbers, degrees, minutes and seconds, with any
// characters but digits and "." between them ("33 30 00 S", "-033:30:00"). Negative when the
// text starts with "-" or ends with a capital "S" or "W". Missing numbers count as 0.
double DmsToDegrees(std::string_view text);

// "[-]d:mm:ss.sssss": whole degrees, two-digit minutes and the seconds rounded to 1e-4 (halves
// away from zero) with decimals decimals, zero-filled to decimals + 3 characters (two digits
// without decimals). A rounding that reaches 60 seconds carries into the minutes and degrees.
std::string DegreesToDms(double value, int decimals);

}  // namespace tessaro
