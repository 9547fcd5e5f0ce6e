#pragma once
// The pieces of MapInfo and KML output that need no layer object: the program's own .tab header
// text, the names fields take in a written table, the bounds a table is created with, the KML
// ground-overlay document, and the uniform core of a mesh axis.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/field_type.h"
#include "foundation/geometry.h"
#include "platform/mitab.h"

namespace tessaro {

// How a Decimal field's width and decimals are separated in the header: "(10, 2)" or "(10,2)".
enum class DecimalStyle { Spaced, Compact };

// The character set of the tables the writers make from text: their bytes are stored as given.
inline constexpr std::string_view kNeutralCharset = "Neutral";

// The .tab text the writers put over the library's own: "!table" to "  Fields n", then one
// "    name Type (width) ;" line per field, every line ending in CR LF. Only Char and Decimal
// carry a width; codes outside 1 to 9 give "dummy". charset names the character set of the
// table's texts ("Neutral", "WindowsLatin1" ...).
std::string TabHeaderText(const std::vector<FieldType>& fields, DecimalStyle style,
                          std::string_view charset = kNeutralCharset);

// TabHeaderText of the fields a table being written declared, so the header matches its .dat;
// a table without fields declares the "FID Integer" column the library stores in its place.
std::string DeclaredTabHeader(mitab_handle dataset, DecimalStyle style,
                              std::string_view charset = kNeutralCharset);

// The last step of every writer that goes through the adapter: gives the table the program's own
// header (DeclaredTabHeader) in place of the library's .tab text and completes it, which
// replaces the old table of its name only when the new one was written whole. False when that
// failed: mitab_c_get_last_error says why, and the old table is as it was.
bool FinishTab(MitabDatasetPtr table, DecimalStyle style, std::string_view charset = kNeutralCharset);

// The width a field is written with when its longest value takes longestBytes bytes: a Char
// field's width counts bytes (a UTF-8 text holds more bytes than characters), so it is widened
// to hold that value, up to the widest Char field a table allows (254); other fields keep theirs.
int WrittenFieldWidth(const FieldType& field, std::size_t longestBytes);

// A field name as MapInfo takes it: every character other than an ASCII letter, digit or "_",
// and a digit at the start, replaced by one "_" (a UTF-8 sequence is one character); cut to
// kMaxFieldNameLength.
std::string MapInfoFieldName(std::string_view text);
// MapInfo's naming rule for a table's next field: text cleaned once by MapInfoFieldName, then
// claimed in taken, so that names alike only once cleaned still come out unique.
std::string ClaimMapInfoName(FieldNameSet& taken, std::string_view text);
// The names fields take in a written table, in order, by ClaimMapInfoName.
std::vector<std::string> WrittenFieldNames(const std::vector<FieldType>& fields);

// Writes text over path through a temporary file beside it, its LF line ends as CR LF; false,
// after a message naming the file and the reason, when that failed.
bool ReplaceFileText(const std::string& path, std::string_view text);

struct TabBounds {
  double north = 0;
  double south = 0;
  double east = 0;
  double west = 0;
};
// x and y widened on each side by margin times their range (Range: 0.0001 for one value).
TabBounds WidenedBounds(const MinMax& x, const MinMax& y, double margin);

// A longitude and latitude in degrees.
struct GeoPoint {
  double longitude = 0;
  double latitude = 0;
};
// Text with &, <, >, " and ' written as XML entities.
std::string XmlEscaped(std::string_view text);
// The ground-overlay document of an image: name and href are the image's base name and file
// name (bytes: UTF-8 kept, anything else read as Latin-1), corners lower left, lower right,
// upper right, upper left. Lines end in "\n".
std::string KmlGroundOverlay(std::string_view name, std::string_view href,
                             const std::array<GeoPoint, 4>& corners);

// The core of a mesh axis: the first run of two or more consecutive equal widths (compared
// exactly). Without one, start is the origin and length and cell width are 0.
struct MeshAxisCore {
  double start = 0;
  double length = 0;
  double cellWidth = 0;
};
MeshAxisCore FindMeshCore(double origin, const std::vector<double>& widths);
// Node positions along an axis: origin, then each running sum of the widths added
// (direction +1) or subtracted (-1); widths.size() + 1 values.
std::vector<double> MeshNodes(double origin, const std::vector<double>& widths, int direction);

}  // namespace tessaro
