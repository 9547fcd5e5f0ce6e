#pragma once
// MapInfo TAB and MIF tables through GDAL/OGR's "MapInfo File" driver, offered as the small C-style
// call set the layer loader, the drawing and the TAB writers use. Handles are opaque pointers;
// null means failure. Every handle from mitab_c_open or mitab_c_create is released by
// mitab_c_close or mitab_c_discard, every feature by mitab_c_destroy_feature (all accept null). Nothing here prints;
// GDAL's messages are kept for mitab_c_get_last_error.
//
// Colours: the calls take and give the program's colours, 0x00BBGGRR (red in the low byte). The
// tables store MapInfo's 0xRRGGBB; MapInfoToColour and ColourToMapInfo are the only conversion.
//
// Pen widths use MapInfo's encoding: 1 to 7 are pixels, 11 and above are 10 + 10 x points.

#include <cstdint>
#include <memory>
#include <string>

namespace tessaro {

struct MitabDataset;
struct MitabFeature;
using mitab_handle = MitabDataset*;
using mitab_feature = MitabFeature*;

namespace mitab {
// Field type codes.
constexpr int kChar = 1;
constexpr int kInteger = 2;
constexpr int kSmallInt = 3;
constexpr int kDecimal = 4;
constexpr int kFloat = 5;
constexpr int kDate = 6;
constexpr int kLogical = 7;
constexpr int kTime = 8;
constexpr int kDateTime = 9;

// Feature type codes. Reading gives 0, 1, 2, 4, 5, 7, 10 or 11 (arcs, rectangles and ellipses
// arrive as polylines and regions); writing accepts 0 (a record without a map object), 1, 2, 5
// and 7 (the driver would store a multipoint as separate point features).
constexpr int kNoGeometry = 0;
constexpr int kSymbolPoint = 1;
constexpr int kFontPoint = 2;
constexpr int kText = 4;  // a text object: one part, its anchor point
constexpr int kPolyline = 5;
constexpr int kRegion = 7;
constexpr int kMultiPoint = 10;  // one part per point
constexpr int kCollection = 11;  // the parts of its members in order

constexpr int kSolidPen = 2;
}  // namespace mitab

// MapInfo's 0xRRGGBB to the program's 0x00BBGGRR.
constexpr int32_t MapInfoToColour(int32_t rgb) {
  return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}
// The program's 0x00BBGGRR to MapInfo's 0xRRGGBB (the same swap; named for the direction).
constexpr int32_t ColourToMapInfo(int32_t colour) { return MapInfoToColour(colour); }

// The message of the last failure of a call on this thread ("" when none yet).
std::string mitab_c_get_last_error();

// ---- Reading ----

// Opens a vector .tab or .mif; null for a raster registration, a missing or unreadable file.
mitab_handle mitab_c_open(const std::string& path);
// Closes a table; for a created table completes it on disk and returns false when that failed.
bool mitab_c_close(mitab_handle dataset);
// Releases a handle without completing a table being written: its build folder goes and any old
// table of that name stays as it was. For a table opened for reading the same as mitab_c_close.
void mitab_c_discard(mitab_handle dataset);

// Field definitions, field 0 to count - 1, as the table itself declares them (code, width,
// decimals); out-of-range fields give "" and 0. Width is given for Char and Decimal, else 0.
int mitab_c_get_field_count(mitab_handle dataset);
std::string mitab_c_get_field_name(mitab_handle dataset, int field);
int mitab_c_get_field_type(mitab_handle dataset, int field);
int mitab_c_get_field_width(mitab_handle dataset, int field);
int mitab_c_get_field_precision(mitab_handle dataset, int field);

// Another handle on the table dataset reads, for reading on another thread: a handle is used by
// one thread at a time. It shares the field definitions and character set; null when the table
// cannot be opened again. It may be called on any thread while another uses dataset, as it reads
// only what opening dataset fixed.
mitab_handle mitab_c_open_again(mitab_handle dataset);
// A native .tab's features can be read from any id at the same cost: its ids run from 1 to this
// last id (a deleted feature leaves its id unused). 0 for other tables (a .mif, a view, a
// seamless table), whose features are best read front to back.
int mitab_c_get_last_id(mitab_handle dataset);

// With -1 the first feature id, else the id after last; -1 at the end. Reading ids in this order
// and each feature right after its id reads the table once, front to back.
int mitab_c_next_feature_id(mitab_handle dataset, int last);
// The feature of that id; null when there is none.
mitab_feature mitab_c_read_feature(mitab_handle dataset, int id);
void mitab_c_destroy_feature(mitab_feature feature);

// Feature type code (see mitab::), style and geometry of a read feature; 0 for a null feature.
int mitab_c_get_type(mitab_feature feature);
int mitab_c_get_pen_width(mitab_feature feature);     // 1 when the feature has no pen
int mitab_c_get_pen_color(mitab_feature feature);     // 0 when the feature has no pen
int mitab_c_get_pen_pattern(mitab_feature feature);   // 2 (solid) when the feature has no pen
int mitab_c_get_symbol_color(mitab_feature feature);  // 0 when the feature has no symbol
int mitab_c_get_symbol_no(mitab_feature feature);     // 0 when the feature has no symbol
int mitab_c_get_symbol_size(mitab_feature feature);   // points; 0 when the feature has no symbol
std::string mitab_c_get_font(mitab_feature feature);  // font of a font point, else ""
// Parts: the sections of a polyline, the rings of a region over all its polygons (outer ring
// first), one per point of a multipoint; a point has one part of one vertex.
int mitab_c_get_parts(mitab_feature feature);
int mitab_c_get_vertex_count(mitab_feature feature, int part);             // 0 for a bad part
double mitab_c_get_vertex_x(mitab_feature feature, int part, int vertex);  // 0 when out of range
double mitab_c_get_vertex_y(mitab_feature feature, int part, int vertex);
// A part's vertices at once: x and y point to its mitab_c_get_vertex_count values, valid while
// the feature lives (null for a bad part).
int mitab_c_get_vertices(mitab_feature feature, int part, const double*& x, const double*& y);
// A value as text ("" for null or a bad field): texts in the table's own bytes (a code-page
// table's texts are not turned into UTF-8), decimals without padding blanks, dates as
// YYYY/MM/DD, times as HH:MM:SS, logicals as T or F, numbers with "." as decimal separator.
std::string mitab_c_get_field_as_string(mitab_feature feature, int field);

// The character set a table read declares, as MapInfo names it ("Neutral", "WindowsLatin1" ...;
// "Neutral" when it declares none); "" for a null handle.
std::string mitab_c_get_charset(mitab_handle dataset);

// "CoordSys " + the table's MapInfo coordinate-system clause, with the "Bounds (..) (..)" the
// .mif header declared; "" when the table has none.
std::string mitab_c_get_extended_mif_coordsys(mitab_handle dataset);

// True when a MapInfo clause ("CoordSys Earth Projection 1, 104", with or without "CoordSys" and
// its bounds) places points by longitude and latitude; false for an empty clause (no coordinate
// system chosen) and for one GDAL does not read.
bool mitab_c_coordsys_is_geographic(const std::string& clause);

// ---- Owners ----

// An owned handle. Dropping it abandons a table being written (mitab_c_discard), so a writer
// that stops early leaves the old table alone; a finished table is completed by
// mitab_c_close(owner.release()).
struct MitabDatasetDiscarder {
  void operator()(mitab_handle dataset) const { mitab_c_discard(dataset); }
};
using MitabDatasetPtr = std::unique_ptr<MitabDataset, MitabDatasetDiscarder>;
struct MitabFeatureDestroyer {
  void operator()(mitab_feature feature) const { mitab_c_destroy_feature(feature); }
};
using MitabFeaturePtr = std::unique_ptr<MitabFeature, MitabFeatureDestroyer>;

// ---- Writing ----

// Creates a table at path (format "tab" or "mif") in the clause's coordinate system; an empty
// clause means longitude/latitude. The clause may start with "CoordSys" and may end with
// "Bounds (west, south) (east, north)"; the numeric bounds are used when north > south and
// east > west, else the clause's, else the driver's defaults. The table is built in a hidden
// folder beside the path, its files written through a cache of large pages, so that a table of
// any size costs little memory. Null on failure; the old table is then untouched.
//
// mitab_c_close completes the table in the hidden folder and checks it: every write succeeded
// and the table opens with every feature written.
// Only then does it replace the old table of that name (.tab/.dat/.map/.id/.ind) by the new one,
// as one set: when any file cannot be replaced, it reports the failure and every file of the old
// table stays as it was. A name that is a link keeps its place and the file it leads to is
// replaced.
mitab_handle mitab_c_create(const std::string& path, const std::string& format, const std::string& coordsys,
                            double north, double south, double east, double west);
// The .tab text a table being written is to have in place of the driver's; mitab_c_close puts it
// in before the table is checked and moved into place. An empty text keeps the driver's.
void mitab_c_set_tab_text(mitab_handle dataset, const std::string& text);
// Adds a field (before the first feature); returns its index or -1. SmallInt is stored in two
// bytes (values clamped to -32768..32767) and Logical in one byte 1 or 0, as the .tab declares.
int mitab_c_add_field(mitab_handle dataset, const std::string& name, int type, int width, int precision,
                      int indexed, int unique);
// A new feature of a type accepted for writing (no object, points, polyline, region, point
// set); null for other types. The driver stores each point of a set as a point feature of its own.
mitab_feature mitab_c_create_feature(mitab_handle dataset, int type);
// Style of a feature being written. Points take the font (default "Map Symbols" for a font
// point) and the symbol (default 35, 12 points, black); polylines and regions take the pen
// (default 1 pixel, solid, black; the driver keeps a width in points as whole pixels).
void mitab_c_set_font(mitab_feature feature, const std::string& font);
void mitab_c_set_symbol(mitab_feature feature, int symbol, int size, int colour);
void mitab_c_set_pen(mitab_feature feature, int width, int pattern, int colour);
// Sets a value from text, stored as given (the table's charset is Neutral); "" leaves it null. Dates may be
// YYYY/MM/DD, YYYY-MM-DD or YYYYMMDD; logicals take T/F, Y/N, 1/0, true/false.
void mitab_c_set_field(mitab_feature feature, int field, const std::string& value);
// A part index of 0 replaces the geometry; 1 and above add a section (polyline) or a ring
// (region). Coordinates are copied. A point takes the first vertex given.
void mitab_c_set_points(mitab_feature feature, int part, int count, const double* x, const double* y);
// Writes the feature to the table; false on failure (a feature of a map object without
// vertices, say). A feature
// may be filled and written again: it keeps what was set before, so every value that changes
// is set again (a value set to "" is null).
bool mitab_c_write_feature(mitab_handle dataset, mitab_feature feature);

}  // namespace tessaro
