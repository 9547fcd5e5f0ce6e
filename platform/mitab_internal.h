#pragma once
// What the MapInfo adapter's reading and writing halves share: the handle records, GDAL handle
// owners, the quiet error scope, field definitions and style texts.

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/mitab.h"

namespace tessaro::mitab_detail {

struct DatasetCloser {
  void operator()(GDALDatasetH dataset) const { GDALClose(dataset); }
};
struct FeatureDestroyer {
  void operator()(OGRFeatureH feature) const { OGR_F_Destroy(feature); }
};
struct SrsReleaser {
  void operator()(OGRSpatialReferenceH srs) const { OSRRelease(srs); }
};
using DatasetPtr = std::unique_ptr<std::remove_pointer_t<GDALDatasetH>, DatasetCloser>;
using FeaturePtr = std::unique_ptr<std::remove_pointer_t<OGRFeatureH>, FeatureDestroyer>;
using SrsPtr = std::unique_ptr<std::remove_pointer_t<OGRSpatialReferenceH>, SrsReleaser>;

// The clause a table is written in when none is given: longitude and latitude on WGS 84.
inline constexpr const char* kLongitudeLatitude = "Earth Projection 1, 104";
// text with ASCII letters in lower case.
std::string LowerAscii(std::string text);
// The clause without a leading "CoordSys" and without its "Bounds ..." part.
std::string ClauseBody(const std::string& clause);
// The coordinate system of a MapInfo clause (longitude and latitude on WGS 84 for an empty one);
// null when GDAL cannot read the clause.
SrsPtr SrsFromClause(const std::string& clause);

// Registers GDAL's drivers on first use.
void EnsureGdal();
// While alive, GDAL's messages go to the adapter's last error instead of stderr.
class QuietGdal {
 public:
  QuietGdal();
  ~QuietGdal();
  QuietGdal(const QuietGdal&) = delete;
  QuietGdal& operator=(const QuietGdal&) = delete;
};
void SetLastError(std::string message);

struct FieldDefinition {
  std::string name;
  int type = mitab::kChar;
  int width = 0;
  int precision = 0;
};

// The "Fields n" block of a .tab text or the "Columns n" block of a .mif header; empty when the
// text has none or it is malformed.
std::vector<FieldDefinition> ParseFieldBlock(std::string_view text);
// The numbers of a "Bounds (x1, y1) (x2, y2)" in a clause; false when there is none.
bool ParseBounds(std::string_view clause, double bounds[4]);
// Gives the datums the driver knows under a name of its own that name, so that turning srs into a
// MapInfo clause, or writing it into a table, keeps the datum (AGD66 and AGD84 would otherwise
// become WGS 84, some 200 m off).
void UseDriverDatumNames(OGRSpatialReferenceH srs);
// True when the texts are equal ignoring the case of ASCII letters.
bool EqualsNoCase(std::string_view a, std::string_view b);
// Code of a MapInfo type name ("Char", "SmallInt" ...; any case), 0 when unknown.
int TypeCodeOfName(std::string_view name);

// What a table's features share with it; features keep it alive past the table's closing.
struct TableInfo {
  std::vector<FieldDefinition> fields;
  // The table's own code page when the driver hands its texts over as UTF-8, else "".
  std::string encoding;
  // The character set a table read declares ("Neutral" when none).
  std::string charset;
};

// A new hidden folder inside folder, removed with its contents when the object goes; path() is
// absolute, or "" when it could not be made. Paths stay bytes: no text conversion can lose a character.
class BuildFolder {
 public:
  explicit BuildFolder(const std::string& folder);
  ~BuildFolder();
  BuildFolder(const BuildFolder&) = delete;
  BuildFolder& operator=(const BuildFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// mitab_write_back.cpp: the path through which the driver writes the file at absolutePath with
// a write-back cache of large pages, and the first write of a file in folder that failed since
// the last call ("" when none).
std::string WriteBackPath(const std::string& absolutePath);
std::string TakeWriteBackFailure(const std::string& folder);

// mitab_build.cpp: completes a written table whose driver has closed it: gathers its files in the
// hidden folder, checks them and moves them over the old table; false, with the reason as the
// last error, when any step failed, and the old table is then as it was.
bool CompleteTable(MitabDataset& table);
// mitab_narrow.cpp: stores SmallInt and Logical fields as the .tab declares them.
bool NarrowFields(const std::string& tabPath, const std::vector<FieldDefinition>& fields);

// The driver's own style of a feature whose style string leaves a value out: a 1-pixel solid
// black pen; symbol 35, 12 points, black.
constexpr int kDefaultPenWidth = 1;
constexpr int kDefaultSymbol = 35;
constexpr int kDefaultSymbolSize = 12;

// A feature's MapInfo style as the adapter keeps it.
struct Style {
  bool hasPen = false;
  int penWidth = 1;
  int penPattern = mitab::kSolidPen;
  int penColour = 0;  // 0x00BBGGRR
  bool hasSymbol = false;
  int symbolNo = 0;
  int symbolSize = 0;
  int symbolColour = 0;
  bool fontSymbol = false;  // a character of a font rather than a MapInfo symbol
  std::string font;
  bool hasLabel = false;
  bool operator==(const Style&) const = default;
};

// Reads an OGR style string: PEN(w:2px,c:#rrggbb,id:"mapinfo-pen-2,..."), SYMBOL(...), LABEL(...).
Style ParseStyleString(std::string_view text);
// Writes the style string that makes the driver store a feature of that type with that style;
// "" when the driver's defaults are that style.
std::string MakeStyleString(int type, const Style& style);

}  // namespace tessaro::mitab_detail

namespace tessaro {

struct MitabDataset {
  mitab_detail::DatasetPtr dataset;
  OGRLayerH layer = nullptr;
  bool writing = false;
  std::shared_ptr<mitab_detail::TableInfo> info = std::make_shared<mitab_detail::TableInfo>();
  std::string coordsys;
  // Reading: the definition's "CoordSys" line, and whether coordsys is still to be made from it.
  std::string coordsysLine;
  bool coordsysPending = false;
  std::string path;  // the file a table read was opened from
  int lastId = 0;    // a native .tab's last feature id, read by id; 0: read front to back
  // Reading: the feature fetched by mitab_c_next_feature_id, handed out by mitab_c_read_feature.
  mitab_detail::FeaturePtr pending;
  long long cursor = -1;  // id of the last feature fetched sequentially, -1 before the first
  // Writing: the hidden folder the table is built in, the path the driver writes it through,
  // and where it goes.
  std::unique_ptr<mitab_detail::BuildFolder> buildFolder;
  std::string buildPath;
  std::string targetPath;
  std::string tabText;            // the .tab text in place of the driver's; "" keeps the driver's
  long long featuresWritten = 0;  // features the driver accepted, as the table will count them
  bool lastHasObject = true;      // the last feature written has a map object
  // The style string of the last feature written, kept for the next one of the same style.
  int styledType = mitab::kNoGeometry;
  mitab_detail::Style styled;
  std::string styleText;
  bool styleField = false;  // the table has a field named OGR_STYLE
  bool fieldsFrozen = false;  // a feature exists, so the field list can no longer change

  // The driver finishes its files before the folders they are in go.
  ~MitabDataset() {
    pending.reset();
    layer = nullptr;
    dataset.reset();
  }
};

struct MitabFeature {
  int type = mitab::kNoGeometry;
  mitab_detail::Style style;
  // Vertices of all parts in order; part i runs from partStart[i] to partStart[i + 1] (or the end).
  std::vector<double> x, y;
  std::vector<int> partStart;
  // Vertex count of a part, 0 for a bad part.
  int PartSize(int part) const {
    if (part < 0 || part >= static_cast<int>(partStart.size())) return 0;
    const auto index = static_cast<std::size_t>(part);
    const std::size_t end =
        index + 1 < partStart.size() ? static_cast<std::size_t>(partStart[index + 1]) : x.size();
    return static_cast<int>(end - static_cast<std::size_t>(partStart[index]));
  }
  // Reading: the OGR feature and the table's field types; writing: the values being filled.
  mitab_detail::FeaturePtr feature;
  std::shared_ptr<const mitab_detail::TableInfo> info;
  bool symbolSet = false;
};

}  // namespace tessaro
