#include "foundation/conversions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/constants.h"
#include "tessaro_version.h"

namespace tessaro {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The smallest magnitude whose single-precision rounding overflows (2^128 - 2^103): values
// that would round to the largest float are still taken as floats.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// Moves p over leading blanks (spaces only) and at most one sign; true for a "-".
bool SkipBlanksAndSign(const char*& p, const char* end) {
  while (p < end && *p == ' ') ++p;
  if (p < end && (*p == '+' || *p == '-')) return *p++ == '-';
  return false;
}

// Decimal position of the leading significant digit of digits "int.frac" scaled by 10^exponent;
// only used to tell an underflow from an overflow.
long LeadingDigitPower(std::string_view whole, std::string_view fraction, long exponent) {
  const size_t firstWhole = whole.find_first_not_of('0');
  if (firstWhole != std::string_view::npos) {
    return static_cast<long>(whole.size() - firstWhole) - 1 + exponent;
  }
  const size_t firstFraction = fraction.find_first_not_of('0');
  if (firstFraction == std::string_view::npos) return 0;
  return -static_cast<long>(firstFraction) - 1 + exponent;
}

// Reads text by the number rule into a double; false when the text is no number or its value
// lies beyond the double range. A value too small for a double reads as zero.
bool ReadNumber(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = SkipBlanksAndSign(p, end);
  const char* const mantissa = p;
  while (p < end && IsDigit(*p)) ++p;
  const char* const wholeEnd = p;
  const char* fraction = p;
  if (p < end && *p == '.') {
    fraction = ++p;
    while (p < end && IsDigit(*p)) ++p;
  }
  if (p == mantissa) return false;
  const char* const fractionEnd = p;
  const bool anyDigit = wholeEnd != mantissa || fractionEnd != fraction;
  const char* numberEnd = p;
  long exponent = 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) {
      negativeExponent = *p == '-';
      ++p;
    }
    const char* const digits = p;
    // Digits are taken only while the exponent is below 500: a longer one leaves digits over.
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (p != digits) numberEnd = p;  // "1e" and "1e+" read as 1
    if (negativeExponent) exponent = -exponent;
  }
  while (p < end && *p == ' ') ++p;
  if (p != end) return false;
  if (!anyDigit) {  // a lone separator, with or without sign, reads as 0
    value = 0.0;
    return true;
  }
  double read = 0.0;
  const auto [stop, error] = std::from_chars(mantissa, numberEnd, read);
  if (error == std::errc::result_out_of_range) {
    const std::string_view whole(mantissa, static_cast<size_t>(wholeEnd - mantissa));
    const std::string_view fractionDigits(fraction, static_cast<size_t>(fractionEnd - fraction));
    if (LeadingDigitPower(whole, fractionDigits, exponent) >= 0) return false;
    read = 0.0;
  } else if (error != std::errc() || stop != numberEnd) {
    return false;
  }
  value = negative ? -read : read;
  return true;
}

// The number rule, refusing values beyond the single-precision range.
bool ReadFloat(std::string_view text, double& value) {
  return ReadNumber(text, value) && std::fabs(value) < kFloatOverflow;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Trims every leading and trailing character with a code of 32 or less.
std::string_view TrimControls(std::string_view text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// Fixed notation with the given decimals, always with ".", independent of the C locale.
std::string FixedText(double value, int decimals) {
  std::string text(static_cast<size_t>(330 + decimals), '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                    decimals);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  return text;
}

}  // namespace

double ToFloat(std::string_view text, double defaultValue) {
  double value = 0.0;
  return ReadFloat(text, value) ? value : defaultValue;
}

double ToFloat0(std::string_view text) { return ToFloat(text, 0.0); }

double ToDouble(std::string_view text, double defaultValue) {
  double value = 0.0;
  return ReadNumber(text, value) ? value : defaultValue;
}

double ToFloatOrCode(std::string_view text, double defaultValue, bool code) {
  double value = 0.0;
  if (ReadFloat(text, value)) return value;
  if (!code) return defaultValue;
  // A no-number text still gets a value of its own (a class name becomes a number to colour by).
  const size_t count = std::min(text.size(), static_cast<size_t>(CodeCharCount));
  int sum = 0;
  for (size_t i = text.size() - count; i < text.size(); ++i) sum += static_cast<signed char>(text[i]);
  return sum;
}

std::int32_t ToInteger(std::string_view text, std::int32_t defaultValue) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = SkipBlanksAndSign(p, end);
  if (p == end) return defaultValue;
  std::uint64_t magnitude = 0;
  const char* digits = nullptr;
  bool hex = false;
  if (*p == '$' || *p == 'x' || *p == 'X') {
    hex = true;
    digits = p + 1;
  } else if (*p == '0' && end - p > 1 && (p[1] == 'x' || p[1] == 'X')) {
    hex = true;
    digits = p + 2;
  } else {
    digits = p;
  }
  p = digits;
  if (hex) {
    for (int d = 0; p < end && (d = HexDigitValue(*p)) >= 0; ++p) {
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(d);
      if (magnitude > 0xFFFFFFFFu) return defaultValue;
    }
  } else {
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    for (; p < end && IsDigit(*p); ++p) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - '0');
      if (magnitude > limit) return defaultValue;
    }
  }
  if (p == digits || p != end) return defaultValue;
  // Hexadecimal values above 7FFFFFFF keep their 32 bits and so read as negative numbers.
  std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
  if (negative) bits = 0u - bits;
  return static_cast<std::int32_t>(bits);
}

bool IsInteger(std::string_view text) { return ToInteger(text, -99999) != -99999; }

bool IsFloat(std::string_view text) {
  double value = 0.0;
  return ReadFloat(text, value) && !IsNullValue(value);
}

std::string FloatText(double value, int width, int decimals) {
  // Bounds keep absurd arguments from asking for gigabytes; no real format comes near them.
  constexpr int kLimit = 4096;
  decimals = std::clamp(decimals, 0, kLimit);
  width = std::clamp(width, -kLimit, kLimit);
  std::string text = FixedText(value, decimals);
  const size_t field = static_cast<size_t>(width < 0 ? -width : width);
  if (text.size() < field) {
    if (width < 0) {
      text.append(field - text.size(), ' ');
    } else {
      text.insert(0, field - text.size(), ' ');
    }
  }
  return text;
}

std::string CanonicalNumberText(double value) {
  if (value == 0.0 || !std::isfinite(value)) return value == 0.0 ? "0" : FixedText(value, 0);
  // 15 significant digits: "d.dddddddddddddde+x" with the exponent after rounding.
  char buffer[40];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string_view scientific(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t mark = scientific.find('e');
  char digits[15];
  int count = 0;
  for (size_t i = 0; i < mark; ++i) {
    if (scientific[i] != '.') digits[count++] = scientific[i];
  }
  while (count > 1 && digits[count - 1] == '0') --count;
  int exponent = 0;
  std::from_chars(scientific.data() + mark + (scientific[mark + 1] == '+' ? 2 : 1),
                  scientific.data() + scientific.size(), exponent);
  std::string text;
  text.reserve(24);
  if (value < 0) text.push_back('-');
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      text.append("0.");
      text.append(static_cast<size_t>(-exponent - 1), '0');
      text.append(digits, static_cast<size_t>(count));
    } else {
      const int whole = exponent + 1;
      for (int i = 0; i < whole; ++i) text.push_back(i < count ? digits[i] : '0');
      if (count > whole) {
        text.push_back('.');
        text.append(digits + whole, static_cast<size_t>(count - whole));
      }
    }
  } else {
    text.push_back(digits[0]);
    if (count > 1) {
      text.push_back('.');
      text.append(digits + 1, static_cast<size_t>(count - 1));
    }
    text.push_back('E');
    text.append(std::to_string(exponent));
  }
  return text;
}

std::string NormaliseNumberText(std::string_view text, bool squeeze) {
  std::string result;
  double value = 0.0;
  // Whether it is a number (and not the null value) is judged in single precision, as cells
  // are stored; the canonical text is built from the double so no float artefact is written.
  if (ReadFloat(squeeze ? TrimControls(text) : text, value) && !IsNullValue(value)) {
    result = CanonicalNumberText(value);
    if (EqualIgnoringCase(result, text)) result.assign(text);
  } else if (ToInteger(text, -99999) == -99999) {
    result.reserve(text.size());
    for (const char c : text) {
      if (IsDigit(c) || c == '.' || c == '-') {
        result.push_back(c);
      } else if (!squeeze) {
        result.push_back(' ');
      }
    }
    if (squeeze) result = std::string(TrimControls(result));
  }
  if (!result.empty() && result.back() == '.') {
    result.pop_back();
    if (squeeze) result = std::string(TrimControls(result));
  }
  return result;
}

void SplitMajorMinor(std::string_view text, int& major, int& minor) {
  const std::string s = NormaliseNumberText(text, true);
  const std::int32_t whole = ToInteger(s, -1);
  if (whole != -1) {
    major = whole;
    minor = 0;
    return;
  }
  const size_t point = s.find('.');
  const std::string_view view(s);
  if (point == std::string::npos) {
    major = -1;
    minor = ToInteger(view, 0);
  } else {
    major = ToInteger(view.substr(0, point), -1);
    minor = ToInteger(view.substr(point + 1), 0);
  }
}

std::vector<std::string> SplitToList(std::string_view text, std::string_view delimiter) {
  std::vector<std::string> pieces;
  if (!delimiter.empty()) {
    for (size_t at = text.find(delimiter); at != std::string_view::npos;
         at = text.find(delimiter)) {
      pieces.emplace_back(text.substr(0, at));
      text.remove_prefix(at + 1);
    }
  }
  pieces.emplace_back(text);
  return pieces;
}

std::int64_t FileSize64(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path), error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

std::string FileSizeText(const std::string& path) {
  static constexpr const char* kUnits[] = {" bytes", " KB", " MB", " GB", " TB", " PB", " EB"};
  long double size = static_cast<long double>(FileSize64(path));
  int unit = 0;
  while (unit < 6 && size >= 1024) {
    size /= 1024;
    ++unit;
  }
  return FixedText(static_cast<double>(size), 2) + kUnits[unit];
}

std::string VersionString(std::string_view prefix, int parts) {
  const int numbers[] = {TESSARO_VERSION_MAJOR, TESSARO_VERSION_MINOR, TESSARO_VERSION_PATCH,
                         TESSARO_VERSION_TWEAK};
  if (parts < 1 || parts > 4) parts = 4;
  std::string text(prefix);
  for (int i = 0; i < parts; ++i) {
    if (i > 0) text.push_back('.');
    text.append(std::to_string(numbers[i]));
  }
  return text;
}

std::string CurrentFolder() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.generic_string();
}

std::string CurrentFolderWithSlash() {
  std::string folder = CurrentFolder();
  // At the root the folder already ends in "/": a second one would double the separator.
  if (folder.empty() || folder.back() != '/') folder.push_back('/');
  return folder;
}

std::int64_t RoundHalfAway(double value) {
  // Values beyond the 64-bit range (and NaN) are pinned rather than left undefined.
  constexpr double kLimit = 9223372036854775807.0;
  if (std::isnan(value)) return 0;
  if (value >= kLimit) return INT64_MAX;
  if (value <= -kLimit) return INT64_MIN;
  return static_cast<std::int64_t>(std::round(value));
}

}  // namespace tessaro
