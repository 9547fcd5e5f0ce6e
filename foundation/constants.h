#pragma once
// The constant tables every unit shares, and the null convention.
//
// Null convention: DUMMY (-99999 as a 32-bit float) marks a missing or unreadable number.
// A value is null when its single-precision rounding equals DUMMY, so -99999, -99999.0 and
// -9.9999e4 are all null; conversions return a caller-given default (usually DUMMY) for text
// that is not a number. Tables and grids also carry a null value of their own.

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace tessaro {

inline constexpr float DUMMY = -99999.0f;

// True when value is the null value under the single-precision rule.
constexpr bool IsNullValue(double value) {
  // The range test keeps the narrowing below defined for every double.
  return value > -100000.0 && value < -99998.0 && static_cast<float>(value) == DUMMY;
}

// True when v is the given null value: equal in single precision, as the cells that carry it were
// written; a null beyond the single-precision range (-1e32) only when v is that very number. A NaN
// null matches nothing.
constexpr bool MatchesNull(double v, double null) {
  constexpr double kFloatMax = std::numeric_limits<float>::max();
  if (null > kFloatMax || null < -kFloatMax) return v == null;
  if (!(null == null) || !(v >= -kFloatMax && v <= kFloatMax)) return false;
  return static_cast<float>(v) == static_cast<float>(null);
}

// True when a number is no value in a table whose own null is tableNull: the null value of every
// table, or tableNull as MatchesNull compares it. Defined for every double.
constexpr bool IsTableNull(double value, double tableNull) { return IsNullValue(value) || MatchesNull(value, tableNull); }

// The null values of one table column: the table's own and the one the column's definition
// declares (an ASEG-GDF field's "NULL="), NaN when it declares none. Every reader of a column's
// numbers (statistics, histogram, colouring, plots) leaves out the values Matches names.
struct NullValues {
  double table = -1e32;
  double declared = std::numeric_limits<double>::quiet_NaN();
  constexpr bool Matches(double v) const { return MatchesNull(v, table) || MatchesNull(v, declared); }
};

// Statistic names, indexed by statistic number.
inline constexpr int kStatNameCount = 18;
extern const std::array<const char*, kStatNameCount> StatNames;
enum StatIndex {
  kStatSum, kStatSd, kStatCv, kStatMean, kStatMedian, kStatMin, kStatMax, kStatRange,
  kStatOutliers, kStatCount, kStatNulls, kStatTotal, kStatWidth, kStatPrecision,
  kStatFloats, kStatInts, kStatStrings, kStatType
};

// Column type names, indexed by column type code.
extern const std::array<const char*, 3> TypeNames;
enum ColumnTypeCode { kTypeInteger = 0, kTypeFloat = 1, kTypeString = 2 };

// Characters replaced by "_" in file names, and not allowed in MapInfo field names.
extern const char* const BadFileNameChars;
extern const char* const BadNameChars;

// At most this many trailing characters are summed into a numeric code.
inline constexpr int CodeCharCount = 5;

// Folder substitution pairs (from, to) for path re-mapping; the table ends with an empty pair.
extern const std::vector<std::pair<std::string, std::string>> FolderPairs;

// Header keys of block-structured survey files: comma texts ("key",column); an empty entry ends it.
extern const std::array<const char*, 6> TemHeaderKeys;

// The stored 15-digit literal, not the double nearest to pi: bearings and MGA coordinates
// computed with it keep that difference in their last digits.
inline constexpr double Pi = 3.14159265358979;

// Built-in colour table names, indexed by table number.
extern const std::array<const char*, 5> LutNames;
enum LutIndex { kLuPseudo, kLuPseudoInv, kLuRainbow, kLuRainbowInv, kLuGrey };

// MapInfo field type names by MITAB type code; entries 1 and 4 end in one blank.
extern const std::array<const char*, 10> MapInfoTypeNames;

// Raster image extensions, in the order they are tried.
extern const std::array<const char*, 5> ImageExtensions;

struct Spheroid {
  const char* name;
  double semiMajorAxis;      // metres
  double inverseFlattening;
};
inline constexpr Spheroid SpheroidConstants{"GRS80", 6378137.0, 298.257222101};

struct MapGridConstants {
  const char* name;
  double falseEasting;       // metres
  double falseNorthing;      // metres
  double centralScaleFactor;
  double zoneWidth;          // degrees
  double zoneOneCentralMeridian;  // degrees
};
inline constexpr MapGridConstants MgaConstants{"GDA-MGA", 500000.0, 10000000.0, 0.9996, 6.0, -177.0};

// The product table, indexed by the application's tag (1 for this program):
// product code, display name and one-line description.
struct ProductRow {
  const char* code;
  const char* name;
  const char* description;
};
extern const std::array<ProductRow, 4> ProductTable;
inline constexpr int kApplicationTag = 1;

const char* ProductCode(int tag = kApplicationTag);
const char* ProductName(int tag = kApplicationTag);
const char* ProductDescription(int tag = kApplicationTag);

}  // namespace tessaro
