#include "platform/number_pattern.h"

#include <cmath>
#include <cstdio>

namespace tessaro {
namespace {

struct Picture {
  std::string prefix, suffix;
  bool grouping = false;
  int minInteger = 0;
  int minDecimals = 0;
  int maxDecimals = 0;
  bool scientific = false;
  char exponentLetter = 'E';
  bool exponentPlus = false;
  int exponentDigits = 0;
};

bool IsDigitChar(char c) { return c == '0' || c == '#' || c == ',' || c == '.'; }

Picture Parse(std::string_view pattern) {
  Picture p;
  std::size_t i = 0;
  while (i < pattern.size() && !IsDigitChar(pattern[i])) p.prefix += pattern[i++];
  bool decimals = false;
  for (; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '.' && !decimals) {
      decimals = true;
    } else if (c == ',' && !decimals) {
      p.grouping = true;
    } else if (c == '0' || c == '#') {
      if (!decimals) {
        if (c == '0') ++p.minInteger;
      } else {
        ++p.maxDecimals;
        if (c == '0') p.minDecimals = p.maxDecimals;
      }
    } else if ((c == 'E' || c == 'e') && i + 1 < pattern.size() &&
               (pattern[i + 1] == '+' || pattern[i + 1] == '-')) {
      p.scientific = true;
      p.exponentLetter = c;
      p.exponentPlus = pattern[i + 1] == '+';
      i += 2;
      while (i < pattern.size() && pattern[i] == '0') {
        ++p.exponentDigits;
        ++i;
      }
      break;
    } else if (c != ',') {
      break;
    }
  }
  p.suffix = std::string(pattern.substr(std::min(i, pattern.size())));
  return p;
}

// |value| with decimals digits after the point, trailing zeros cut down to minDecimals.
std::string Fixed(double magnitude, const Picture& p) {
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", p.maxDecimals, magnitude);
  std::string text = buffer;
  std::string integer = text, fraction;
  if (const auto dot = text.find('.'); dot != std::string::npos) {
    integer = text.substr(0, dot);
    fraction = text.substr(dot + 1);
  }
  while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();
  if (integer == "0" && p.minInteger == 0) integer.clear();
  while (static_cast<int>(integer.size()) < p.minInteger) integer.insert(integer.begin(), '0');
  if (p.grouping && integer.size() > 3) {
    std::string grouped;
    const std::size_t lead = integer.size() % 3;
    for (std::size_t k = 0; k < integer.size(); ++k) {
      if (k > 0 && (k - lead) % 3 == 0) grouped += ',';
      grouped += integer[k];
    }
    integer = grouped;
  }
  std::string result = integer;
  if (!fraction.empty()) result += "." + fraction;
  if (result.empty()) result = "0";
  return result;
}

bool AllZero(const std::string& digits) {
  for (char c : digits)
    if (c >= '1' && c <= '9') return false;
  return true;
}

}  // namespace

std::string FormatNumberPattern(double value, std::string_view pattern) {
  if (!std::isfinite(value)) return std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
  if (pattern.empty()) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
  }
  const Picture p = Parse(pattern);
  const double magnitude = std::fabs(value);
  std::string body;
  if (p.scientific) {
    int exponent = magnitude == 0.0 ? 0 : static_cast<int>(std::floor(std::log10(magnitude)));
    const int integerDigits = std::max(1, p.minInteger);
    exponent -= integerDigits - 1;
    double mantissa = magnitude == 0.0 ? 0.0 : magnitude / std::pow(10.0, exponent);
    // Rounding may carry the mantissa to the next power of ten.
    const double limit = std::pow(10.0, integerDigits);
    const double scale = std::pow(10.0, p.maxDecimals);
    if (std::round(mantissa * scale) / scale >= limit) {
      mantissa /= 10.0;
      ++exponent;
    }
    Picture mantissaPicture = p;
    mantissaPicture.grouping = false;
    mantissaPicture.minInteger = integerDigits;
    body = Fixed(mantissa, mantissaPicture);
    std::string digits = std::to_string(std::abs(exponent));
    while (static_cast<int>(digits.size()) < p.exponentDigits) digits.insert(digits.begin(), '0');
    body += p.exponentLetter;
    if (exponent < 0) {
      body += '-';
    } else if (p.exponentPlus) {
      body += '+';
    }
    body += digits;
    if (value < 0 && !AllZero(body.substr(0, body.find(p.exponentLetter)))) body.insert(body.begin(), '-');
  } else {
    body = Fixed(magnitude, p);
    if (value < 0 && !AllZero(body)) body.insert(body.begin(), '-');
  }
  return p.prefix + body + p.suffix;
}

}  // namespace tessaro
