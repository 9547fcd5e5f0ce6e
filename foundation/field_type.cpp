#include "foundation/field_type.h"

#include <algorithm>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/stats.h"

namespace tessaro {

namespace {
std::string ReplaceChars(std::string_view text, std::string_view bad, std::size_t from) {
  std::string result(text);
  for (std::size_t i = from; i < result.size(); ++i) {
    if (bad.find(result[i]) != std::string_view::npos) result[i] = '_';
  }
  return result;
}
}  // namespace

void FieldType::SetFormat(std::string_view formatText) {
  format = std::string(formatText);
  SplitMajorMinor(formatText, width, precision);
}

std::string FieldType::SanitisedName() const { return SanitiseName(name); }

void SetFieldName(FieldType& field, std::string_view text) {
  field.name = SanitiseName(text.substr(0, kMaxFieldNameLength));
}

namespace {
// MapInfo's Decimal fields hold at most 20 characters and 16 decimals.
constexpr int kMaxDecimalWidth = 20;
constexpr int kMaxDecimalPlaces = 16;
}  // namespace

FieldType FieldTypeFromStats(const StatsCalculator& stats) {
  FieldType field;
  if (stats.GetStrings() > 0) {
    field.typeCode = kFieldChar;
  } else if (stats.GetFloats() > 0) {
    field.typeCode = kFieldDecimal;
  } else if (stats.GetInts() > 0) {
    field.typeCode = kFieldInteger;
  }
  SetFieldName(field, stats.name);
  field.width = stats.GetWidth();
  field.precision = stats.GetPrecision();
  if (field.typeCode == kFieldDecimal) {
    // The widest integer part and the most decimals may come from different values ("-10.5" and
    // "-0.12345678901234"): the field must hold both at once, or the driver refuses the record.
    field.width = stats.GetIntegerWidth() + 1 + field.precision;
    if (field.width > kMaxDecimalWidth || field.precision > kMaxDecimalPlaces) {
      field.typeCode = kFieldFloat;
      field.width = 0;
      field.precision = 0;
    }
  }
  // A column without a single text still needs a valid field: the narrowest text field.
  if (field.typeCode == kFieldNone) {
    field.typeCode = kFieldChar;
    field.width = 1;
  }
  return field;
}

std::string SanitiseName(std::string_view text) { return ReplaceChars(text, BadNameChars, 0); }

std::string SanitiseFileName(std::string_view text, int start) {
  const std::size_t slash = text.find_last_of('/');
  const std::size_t component = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t from = static_cast<std::size_t>(std::max(start, 1) - 1);
  return ReplaceChars(text, BadFileNameChars, std::max(from, component));
}

std::string SanitiseFileNamePart(std::string_view text) {
  std::string part = ReplaceChars(text, std::string(BadFileNameChars) + "\\", 0);
  for (char& c : part)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '_';
  return part;
}

std::string FieldNameSet::Claim(const std::string& name) {
  std::string claimed = name;
  for (int n = 2; lowered_.count(AsciiLowered(claimed)) != 0; ++n) {
    const std::string suffix = "_" + std::to_string(n);
    claimed = name.substr(0, kMaxFieldNameLength - suffix.size()) + suffix;
  }
  lowered_.insert(AsciiLowered(claimed));
  return claimed;
}

}  // namespace tessaro
