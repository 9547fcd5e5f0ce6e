#include "tools/dms_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/conversions.h"

namespace tessaro {

double DmsToDegrees(std::string_view text) {
  const bool negative = !text.empty() && (text.back() == 'W' || text.back() == 'S' || text.front() == '-');
  std::string cleaned(text);
  for (char& c : cleaned)
    if (!((c >= '0' && c <= '9') || c == '.')) c = ' ';

  // Numbers are read one after the other as a scanner would: "1.5.25" is 1.5 then .25.
  double parts[3] = {0, 0, 0};
  const char* at = cleaned.data();
  const char* end = at + cleaned.size();
  for (double& part : parts) {
    while (at < end && *at == ' ') ++at;
    if (at == end) break;
    const auto [next, error] = std::from_chars(at, end, part, std::chars_format::fixed);
    if (error != std::errc()) {
      part = 0;
      break;
    }
    at = next;
  }
  const double degrees = (parts[2] / 60 + parts[1]) / 60 + parts[0];
  return negative ? -degrees : degrees;
}

std::string DegreesToDms(double value, int decimals) {
  // Beyond this no angle is meant, and the whole degrees would not fit an integer.
  constexpr double kLargest = 1e15;
  if (!std::isfinite(value)) value = 0;
  const bool negative = value < 0;
  const double magnitude = std::min(std::fabs(value), kLargest);
  long long degrees = static_cast<long long>(magnitude);
  const double minutesAll = (magnitude - static_cast<double>(degrees)) * 60;
  int minutes = static_cast<int>(minutesAll);
  double seconds = static_cast<double>(RoundHalfAway((minutesAll - minutes) * 600000.0)) * 1e-4;
  if (seconds >= 60) {
    seconds -= 60;
    ++minutes;
    if (minutes >= 60) {
      minutes = 0;
      ++degrees;
    }
  }
  if (decimals < 0) decimals = 0;
  // Seconds are never negative here, so zero-filling is replacing the leading blanks.
  std::string secondsText = FloatText(seconds, decimals > 0 ? decimals + 3 : 2, decimals);
  for (char& c : secondsText) {
    if (c != ' ') break;
    c = '0';
  }
  char minutesText[8];
  std::snprintf(minutesText, sizeof minutesText, "%02d", minutes);
  std::string text(negative ? "-" : "");
  text.append(std::to_string(degrees)).append(":").append(minutesText).append(":").append(secondsText);
  return text;
}

}  // namespace tessaro
