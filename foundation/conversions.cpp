#include "foundation/conversions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "tessaro_version.h"

namespace tessaro {

namespace {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The smallest magnitude whose single-precision rounding overflows (2^128 - 2^103): values
// that would round to the largest float are still taken as floats.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// Moves p over at most one sign; true for a "-".
bool TakeSign(const char*& p, const char* end) {
  if (p == end) return false;
  // Without a branch on the sign: signs vary from cell to cell and would mispredict.
  const char c = *p;
  p += (c == '+') | (c == '-');
  return c == '-';
}

// Moves p over leading blanks (spaces only) and at most one sign; true for a "-".
bool SkipBlanksAndSign(const char*& p, const char* end) {
  while (p < end && *p == ' ') ++p;
  return TakeSign(p, end);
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

// The parts of a text that follows the number rule.
struct NumberSyntax {
  const char* mantissa = nullptr;  // the digits and separator, sign excluded
  const char* wholeEnd = nullptr;
  const char* fraction = nullptr;  // the fraction digits (empty range without a separator)
  const char* fractionEnd = nullptr;
  const char* numberEnd = nullptr;  // the mantissa and any exponent with digits
  bool negative = false;
  long exponent = 0;
  // The mantissa's digits as one integer, exact while there are at most 19 of them (beyond,
  // it wraps and the count sends the text to the full parse).
  std::uint64_t digits = 0;
  int count = 0;
};

// Checks text against the number rule and marks its parts; false when it is no number.
bool ScanNumber(std::string_view text, NumberSyntax& syntax) {
  const char* p = text.data();
  const char* const end = p + text.size();
  syntax.negative = SkipBlanksAndSign(p, end);
  syntax.mantissa = p;
  // One pass over the digits and at most one separator.
  const char* point = nullptr;
  std::uint64_t digits = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit < 10) {
      digits = digits * 10 + digit;
    } else if (*p == '.' && point == nullptr) {
      point = p;
    } else {
      break;
    }
  }
  if (p == syntax.mantissa) return false;
  syntax.digits = digits;
  syntax.count = static_cast<int>(p - syntax.mantissa) - (point != nullptr);
  syntax.wholeEnd = point ? point : p;
  syntax.fraction = point ? point + 1 : p;
  syntax.fractionEnd = syntax.numberEnd = p;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    const bool negativeExponent = TakeSign(p, end);
    const char* const digits = p;
    // Digits are taken only while the exponent is below 500: a longer one leaves digits over.
    long exponent = 0;
    while (p < end && IsDigit(*p) && exponent < 500) exponent = exponent * 10 + (*p++ - '0');
    if (p != digits) syntax.numberEnd = p;  // "1e" and "1e+" read as 1
    syntax.exponent = negativeExponent ? -exponent : exponent;
  }
  while (p < end && *p == ' ') ++p;
  return p == end;
}

// Powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a scanned number the fast way cannot take, sign excluded; false beyond the
// double range.
[[gnu::noinline]] bool ParseLongNumber(const NumberSyntax& syntax, double& read) {
  const auto [stop, error] = std::from_chars(syntax.mantissa, syntax.numberEnd, read);
  if (error == std::errc::result_out_of_range) {
    const std::string_view whole(syntax.mantissa, static_cast<size_t>(syntax.wholeEnd - syntax.mantissa));
    const std::string_view fraction(syntax.fraction,
                                    static_cast<size_t>(syntax.fractionEnd - syntax.fraction));
    read = 0.0;  // too small for a double
    return LeadingDigitPower(whole, fraction, syntax.exponent) < 0;
  }
  return error == std::errc() && stop == syntax.numberEnd;
}

// The value of a scanned number; false when it lies beyond the double range.
bool ConvertNumber(const NumberSyntax& syntax, double& value) {
  double read = 0.0;
  const long scale = syntax.exponent - static_cast<long>(syntax.fractionEnd - syntax.fraction);
  // Short mantissas (the usual cell) are an exact integer times or over an exact power of ten,
  // which rounds once as a full parse would. Written without branches on the number's shape:
  // cells of mixed shapes would otherwise mispredict on every one.
  const bool exact = (syntax.count <= 19) & (syntax.digits <= (std::uint64_t{1} << 53)) &
                     (static_cast<unsigned long>(scale + 22) <= 44);
  if (exact) {
    const long up = scale > 0 ? scale : 0;
    const long down = scale < 0 ? -scale : 0;
    read = static_cast<double>(syntax.digits) * kExactPowers[up] / kExactPowers[down];
  } else if (!ParseLongNumber(syntax, read)) {
    return false;
  }
  // The sign bit is set directly: a branch on it would mispredict on cells of mixed signs.
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(read) | (std::uint64_t{syntax.negative} << 63));
  return true;
}

// Reads text by the number rule into a double; false when the text is no number or its value
// lies beyond the double range. A value too small for a double reads as zero.
bool ReadNumber(std::string_view text, double& value) {
  NumberSyntax syntax;
  return ScanNumber(text, syntax) && ConvertNumber(syntax, value);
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

// Fixed notation with the given decimals, always with ".", independent of the C locale.
// The text is made in a buffer on the stack and copied at its own size: a string sized for the
// longest possible text and then cut keeps that capacity, 330 bytes for "1.25".
std::string FixedText(double value, int decimals) {
  char buffer[64];
  const auto fits = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (fits.ec == std::errc()) return std::string(buffer, fits.ptr);
  std::string text(static_cast<size_t>(330 + decimals), '\0');
  const auto result =
      std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, decimals);
  text.resize(static_cast<size_t>(result.ptr - text.data()));
  text.shrink_to_fit();
  return text;
}

}  // namespace

double ToFloat(std::string_view text, double defaultValue) {
  double value = 0.0;
  return ReadFloat(text, value) ? value : defaultValue;
}

double ToFloat0(std::string_view text) { return ToFloat(text, 0.0); }

int ToWholeNumber(std::string_view text, int defaultValue) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && last == end && !text.empty() ? value : defaultValue;
}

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

std::size_t CanonicalNumberChars(double value, char (&out)[kCanonicalNumberChars]) {
  std::size_t n = 0;
  const auto put = [&](char c) { out[n++] = c; };
  if (value == 0.0 || !std::isfinite(value)) {
    const std::string text = value == 0.0 ? "0" : FixedText(value, 0);
    for (std::size_t i = 0; i < text.size() && n < kCanonicalNumberChars; ++i) put(text[i]);
    return n;
  }
  // 15 significant digits: "d.dddddddddddddde+x" with the exponent after rounding.
  char buffer[40];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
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
  if (value < 0) put('-');
  if (exponent >= -4 && exponent < 15) {
    if (exponent < 0) {
      put('0');
      put('.');
      for (int i = 0; i < -exponent - 1; ++i) put('0');
      for (int i = 0; i < count; ++i) put(digits[i]);
    } else {
      const int whole = exponent + 1;
      for (int i = 0; i < whole; ++i) put(i < count ? digits[i] : '0');
      if (count > whole) {
        put('.');
        for (int i = whole; i < count; ++i) put(digits[i]);
      }
    }
  } else {
    put(digits[0]);
    if (count > 1) {
      put('.');
      for (int i = 1; i < count; ++i) put(digits[i]);
    }
    put('E');
    n = static_cast<std::size_t>(std::to_chars(out + n, out + kCanonicalNumberChars, exponent).ptr - out);
  }
  return n;
}

std::string CanonicalNumberText(double value) {
  char text[kCanonicalNumberChars];
  return std::string(text, CanonicalNumberChars(value, text));
}

std::string NormaliseNumberText(std::string_view text, bool squeeze) {
  std::string result;
  double value = 0.0;
  // Whether it is a number (and not the null value) is judged in single precision, as cells
  // are stored; the canonical text is built from the double so no float artefact is written.
  if (ReadFloat(squeeze ? TrimControls(text) : text, value) && !IsNullValue(value)) {
    result = CanonicalNumberText(value);
    if (EqualIgnoringCase(result, text)) result.assign(text);
  } else {
    // Any other text keeps its digits, also one a hexadecimal reading would take ("$100", "0x10").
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
    for (size_t at = text.find(delimiter); at != std::string_view::npos; at = text.find(delimiter)) {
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

std::string FileSizeText(const std::string& path) { return SizeText(FileSize64(path)); }

std::string SizeText(std::int64_t bytes) {
  static constexpr const char* kUnits[] = {" bytes", " KB", " MB", " GB", " TB", " PB", " EB"};
  long double size = static_cast<long double>(bytes);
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
