// Column formats and statistics texts of StatsCalculator. Formats are rendered as printf texts
// for the callers that store them, but values are never passed through a format built at run
// time: each kind has its own fixed formatter.

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/stats.h"

namespace tessaro {

struct StatsCalculator::PrintfSpec {
  enum Kind { kInteger, kFloat, kString, kOther } kind = kOther;
  int width = 0;      // field width: the column's width + 1
  int precision = 0;  // decimals of a float column
};

namespace {

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width)
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

std::string PadRight(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.append(static_cast<std::size_t>(width) - text.size(), ' ');
  return text;
}

// Sums of fiducials and eastings pass 2^31, so integer texts are 64-bit.
std::int64_t TruncateToInt64(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
  if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
  if (value <= -kLimit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// A double holds every decimal of this many significant digits exactly, so a text of no more
// digits written from one shows the value's own digits and never its binary rounding.
constexpr int kTrustedDigits = 15;

// The digits of a number text from its first non-zero digit on, trailing zeros included.
int SignificantDigits(std::string_view text) {
  int digits = 0;
  for (const char c : text) {
    if (c == 'e' || c == 'E') break;
    if (c < '0' || c > '9') continue;
    if (digits > 0 || c != '0') ++digits;
  }
  return digits;
}

// The shortest text that reads back as value: the 15-digit canonical text when it does, else
// the shortest of all (up to 17 digits).
std::string ShortestText(double value) {
  std::string text = CanonicalNumberText(value);
  if (ToDouble(text, std::numeric_limits<double>::quiet_NaN()) == value) return text;
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string Nines(int count) { return std::string(static_cast<std::size_t>(std::max(count, 0)), '9'); }

// Joins pieces by appending (a literal + std::string chain draws false -Wrestrict warnings).
std::string Join(std::initializer_list<std::string_view> pieces) {
  std::string text;
  for (const std::string_view piece : pieces) text.append(piece);
  return text;
}

}  // namespace

std::string StatsCalculator::GetFortranFormat() {
  ApplyTypeRule();
  if (strings_ > 0 || type_ == kTypeString) return Join({"A", std::to_string(width_ + 2)});
  if (floats_ > 0) return Join({"F", std::to_string(GetFormatWidth() + 1), ".", std::to_string(precision_)});
  if (ints_ > 0) return Join({"I", std::to_string(width_ + 1)});
  return "";
}

StatsCalculator::PrintfSpec StatsCalculator::ColumnSpec() {
  GetFortranFormat();
  PrintfSpec spec;
  spec.width = GetFormatWidth() + 1;
  spec.precision = precision_;
  switch (type_) {
    case kTypeInteger: spec.kind = PrintfSpec::kInteger; break;
    case kTypeFloat: spec.kind = PrintfSpec::kFloat; break;
    case kTypeString: spec.kind = PrintfSpec::kString; break;
    default: spec.kind = PrintfSpec::kOther; break;
  }
  return spec;
}

std::string StatsCalculator::GetPrintfFormat() {
  const PrintfSpec spec = ColumnSpec();
  const std::string width = std::to_string(spec.width);
  switch (spec.kind) {
    case PrintfSpec::kInteger: return Join({"%", width, "d"});
    case PrintfSpec::kFloat: return Join({"%", width, ".", std::to_string(spec.precision), "f"});
    case PrintfSpec::kString: return Join({" %-", width, "s"});
    default: return "%s";
  }
}

std::string StatsCalculator::GetNullPattern() {
  ApplyTypeRule();
  if (strings_ > 0) return "";
  if (floats_ > 0) return Join({"-", Nines(GetFormatWidth() - precision_ - 1), ".", Nines(precision_)});
  if (ints_ > 0) return Join({"-", Nines(width_)});
  return "";
}

std::string DefnFieldName(std::string_view columnName) {
  static constexpr std::string_view kUnsafe = "//:*?<>|.!@#$%^&*()-+";
  std::string clean(columnName);
  for (char& c : clean) {
    if (kUnsafe.find(c) != std::string_view::npos) c = '_';
  }
  return clean;
}

std::string StatsCalculator::DefnLine(int number, std::string_view columnName, std::string_view extra,
                                      std::string_view format, const std::string* givenNull) {
  const std::string clean = DefnFieldName(columnName);
  const bool text = !format.empty() && AsciiLower(format.front()) == 'a';
  std::string line = Join({"DEFN ", std::to_string(number), " ST=RECD,RT=;", clean, ":",
                           format.empty() ? GetFortranFormat() : std::string(format)});
  const std::string nullPattern = text ? std::string() : givenNull ? *givenNull : GetNullPattern();
  if (!nullPattern.empty()) line.append(":").append(nullPattern);
  if (!extra.empty()) line.append(",").append(extra);
  return line.append(",NAME=").append(clean);
}

std::string StatsCalculator::ColumnText(const PrintfSpec& spec, double value, bool wholeForIntegers,
                                        bool columnValue) const {
  if (spec.kind == PrintfSpec::kInteger && wholeForIntegers) {
    return PadLeft(std::to_string(TruncateToInt64(value)), spec.width);
  }
  const bool columnFormat = spec.kind == PrintfSpec::kFloat;
  std::string text = columnFormat ? FloatText(value, spec.width, spec.precision) : FloatText(value, 0, 3);
  // The decimals of the column's widest text (a long-decimal or exponent cell) may ask more
  // digits of a value than it holds, and those would spell its binary rounding
  // ("-9999.9899999999997817"): such a figure is written as the number itself instead.
  if (SignificantDigits(text) <= kTrustedDigits) return text;
  return PadLeft(columnValue ? ShortestText(value) : CanonicalNumberText(value), columnFormat ? spec.width : 0);
}

std::string StatsCalculator::ExtremeText(double value) { return ColumnText(ColumnSpec(), value, true, true); }

std::string StatsCalculator::StatText(unsigned index) {
  if (index >= static_cast<unsigned>(kStatNameCount)) return "unknown!";
  const PrintfSpec spec = ColumnSpec();
  // Sums, median and extremes of an integer column are whole numbers.
  const auto columnText = [&](double value, bool wholeForIntegers, bool columnValue = false) {
    return ColumnText(spec, value, wholeForIntegers, columnValue);
  };
  // A column without a single number (text, blanks or nulls only) shows its counts only.
  if (GetCount() == 0 && index <= kStatRange) return "";
  switch (index) {
    case kStatSum: return columnText(GetSum(), true);
    case kStatSd: return columnText(GetSd(), false);
    // Undefined for a mean of 0, and meaningless for a mean that is 0 at the column's own
    // precision (it shows as 0 on the mean row): blank, as a 0 would claim the column does not
    // spread.
    case kStatCv: {
      const std::string mean = columnText(GetMean(), false);
      const bool zeroMean = ToDouble(TrimControls(mean), std::numeric_limits<double>::quiet_NaN()) == 0;
      return std::isnan(GetCv()) || zeroMean ? std::string() : columnText(GetCv(), false);
    }
    case kStatMean: return columnText(GetMean(), false);
    case kStatMedian: return columnText(GetMedian(), true);
    case kStatMin: return columnText(GetMin(), true, true);
    case kStatMax: return columnText(GetMax(), true, true);
    case kStatRange: return columnText(Range(), true);
    case kStatOutliers: return std::to_string(GetOutliers());
    case kStatCount: return std::to_string(GetCount());
    case kStatNulls: return std::to_string(GetNulls());
    case kStatTotal:
      return std::to_string(static_cast<std::int64_t>(GetNulls()) + GetCount() + static_cast<std::int64_t>(strings_));
    case kStatWidth: return std::to_string(width_);
    case kStatPrecision: return std::to_string(precision_);
    case kStatFloats: return std::to_string(floats_);
    case kStatInts: return std::to_string(ints_);
    case kStatStrings: return std::to_string(strings_);
    default: {
      std::string type = TypeNames[static_cast<std::size_t>(std::clamp(type_, 0, 2))];
      for (char& c : type) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return type;
    }
  }
}

std::vector<std::string> StatsCalculator::StatsReport(bool all) {
  const unsigned last = all ? kStatType : kStatNulls;
  std::vector<std::string> lines;
  lines.reserve(last + 1);
  for (unsigned index = 0; index <= last; ++index) {
    lines.push_back(Join({PadRight(StatNames[index], 9), ": ", PadLeft(StatText(index), 12)}));
  }
  return lines;
}

}  // namespace tessaro
