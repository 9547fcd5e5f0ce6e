#pragma once
// MapInfo field definitions and the sanitisers for field and file names.

#include <string>
#include <string_view>
#include <unordered_set>

namespace tessaro {

class StatsCalculator;

// MITAB field type codes.
enum MapInfoFieldType {
  kFieldNone = 0,
  kFieldChar = 1,
  kFieldInteger = 2,
  kFieldSmallint = 3,
  kFieldDecimal = 4,
  kFieldFloat = 5,
  kFieldDate = 6,
  kFieldLogical = 7,
  kFieldTime = 8,
  kFieldDateTime = 9
};

// Longest field name MapInfo takes.
inline constexpr std::size_t kMaxFieldNameLength = 31;

struct FieldType {
  int typeCode = kFieldNone;
  int width = 0;
  int precision = 0;
  std::string name;    // sanitised and at most 31 characters when set through SetFieldName
  std::string format;  // the Fortran-style format the definition came from ("F10.2"), or empty
  // What the definition gave the field after its format ("UNIT=m,NULL=-99,NAME=Easting"), or empty.
  std::string attributes;
  // The definition's field this column is an element of: its name, its element count (1 for a
  // single field, 15 for "15F12.6") and the element's number, counted from 1.
  std::string arrayName;
  long long arrayCount = 1;
  long long arrayElement = 1;

  // Keeps the format text and takes width and precision from it (F10.2: 10 and 2; I5: 5 and 0).
  // The type code is not changed.
  void SetFormat(std::string_view formatText);
  // SanitiseName of the name.
  std::string SanitisedName() const;
};

// field.name := SanitiseName(text) cut to its first 31 characters.
void SetFieldName(FieldType& field, std::string_view text);
// Char when the column held any other text, else Decimal for decimals, else Integer; a column
// that saw no text at all is Char of width 1. Name, width and precision from the calculator; a
// Decimal is as wide as the longest integer part (sign included), the point and the most
// decimals, and becomes Float where that is beyond MapInfo's 20 characters or 16 decimals.
FieldType FieldTypeFromStats(const StatsCalculator& stats);
// Every character of BadNameChars replaced by "_".
std::string SanitiseName(std::string_view text);
// Every character of BadFileNameChars from 1-based position start on replaced by "_", in the
// last path component only: the "/" separators and the folders before it are kept.
std::string SanitiseFileName(std::string_view text, int start);
// A part of a file name built from data or typed text: every character of BadFileNameChars, the
// backslash and every control character replaced by "_", so the part can name no other folder.
std::string SanitiseFileNamePart(std::string_view text);

// The field names of one table, compared ignoring case as MapInfo compares them.
class FieldNameSet {
 public:
  // name when no claimed name equals it, else name cut to leave room for the first free "_2",
  // "_3"... within kMaxFieldNameLength characters. The result is claimed.
  std::string Claim(const std::string& name);

 private:
  std::unordered_set<std::string> lowered_;
};

}  // namespace tessaro
