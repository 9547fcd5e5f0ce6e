// The MapInfo TAB writers of TabGrid and the MITAB writer object.

#include <filesystem>
#include <memory>
#include <utility>

#include "data/mapinfo/mitab_writer.h"
#include "data/mapinfo/tab_output.h"
#include "foundation/conversions.h"
#include "platform/mitab.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {


// A table being written: the dataset, and for each of the layer's fields the index the table
// gave it (-1 when the table refused it, so its values are left out rather than shifted).
struct OpenTable {
  MitabDatasetPtr dataset;
  std::vector<int> fieldIndex;
};

// The symbol a font point gets in MapInfo's "Map Symbols" font: a filled circle.
constexpr int kCircleSymbol = 35;
// Size in points of a point written by WriteTab, the library's usual size.
constexpr int kPointSize = 12;

TabBounds FeatureBounds(const POLYGONS& features, double margin) {
  MinMax x;
  MinMax y;
  for (const auto& feature : features) {
    if (!feature || feature->Count() == 0) continue;
    const auto xs = feature->extents.find(0);
    const auto ys = feature->extents.find(1);
    if (xs == feature->extents.end() || ys == feature->extents.end()) continue;
    x.Add(xs->second.min);
    x.Add(xs->second.max);
    y.Add(ys->second.min);
    y.Add(ys->second.max);
  }
  return WidenedBounds(x, y, margin);
}

void ReportFailure(const std::string& path, const std::string& reason) {
  ShowError("Could not write the MapInfo table " + path + "\n" + reason, "MapInfo Table");
}

void ReportFailure(const std::string& path) { ReportFailure(path, mitab_c_get_last_error()); }

// The field widths a table of the layer needs (WrittenFieldWidth); a text longer than any field
// holds is refused when its feature is written.
std::vector<int> CharWidths(const TabGrid& layer) {
  std::vector<std::size_t> longest(layer.fields.size(), 0);
  for (const auto& polygon : layer.features) {
    if (!polygon) continue;
    const std::size_t count = std::min(polygon->attributes.size(), longest.size());
    for (std::size_t i = 0; i < count; ++i) longest[i] = std::max(longest[i], polygon->attributes[i].size());
  }
  std::vector<int> widths;
  for (std::size_t i = 0; i < longest.size(); ++i) widths.push_back(WrittenFieldWidth(layer.fields[i], longest[i]));
  return widths;
}

// Creates the table with the layer's fields under their written names; a null dataset after a
// message when the library cannot create it.
OpenTable CreateTable(const std::string& path, const TabGrid& layer, const TabBounds& bounds) {
  const std::vector<FieldType>& fields = layer.fields;
  OpenTable table;
  table.dataset.reset(
      mitab_c_create(path, "tab", layer.coordSys, bounds.north, bounds.south, bounds.east, bounds.west));
  if (!table.dataset) {
    ReportFailure(path);
    return table;
  }
  const std::vector<std::string> names = WrittenFieldNames(fields);
  const std::vector<int> widths = CharWidths(layer);
  for (std::size_t i = 0; i < fields.size(); ++i) {
    table.fieldIndex.push_back(mitab_c_add_field(table.dataset.get(), names[i], fields[i].typeCode, widths[i],
                                                 fields[i].precision, 0, 0));
  }
  return table;
}

void SetFields(mitab_feature feature, const OpenTable& table, const POLYGON& polygon) {
  const std::size_t count = std::min(polygon.attributes.size(), table.fieldIndex.size());
  for (std::size_t i = 0; i < count; ++i) {
    if (table.fieldIndex[i] >= 0) mitab_c_set_field(feature, table.fieldIndex[i], polygon.attributes[i]);
  }
}

// The MapInfo type a feature is written as: its source type when it came from a table as a
// polyline, region or point; else a point for one vertex, a region when closed, a polyline.
int WrittenType(const POLYGON& polygon) {
  switch (polygon.sourceType) {
    case mitab::kPolyline:
    case mitab::kRegion:
    case mitab::kMultiPoint:
    case mitab::kSymbolPoint:
    case mitab::kFontPoint: return polygon.sourceType;
    default: break;
  }
  if (polygon.Count() == 1) return mitab::kFontPoint;
  return polygon.IsClosed() ? mitab::kRegion : mitab::kPolyline;
}

// Each part goes in with its own call, so holes stay rings and sections stay apart.
void SetGeometry(mitab_feature feature, const POLYGON& polygon) {
  const std::vector<double> xs = polygon.XArray(-1);
  const std::vector<double> ys = polygon.YArray(-1);
  for (int part = 0; part < polygon.PartCount(); ++part) {
    const auto [first, count] = polygon.PartRange(part);
    mitab_c_set_points(feature, part, count, xs.data() + first, ys.data() + first);
  }
}

std::int32_t FeatureColour(const COLOURS& colours, const POLYGON& polygon) {
  const int column = colours.colourColumn;
  if (column < 0 || static_cast<int>(polygon.attributes.size()) <= column) return polygon.colour;
  return static_cast<std::int32_t>(
      colours.ColourOf(static_cast<float>(ToFloat(polygon.attributes[column], DUMMY)), false));
}

// Writes a feature; false after a message when the table refuses it. The table is given up
// first, which leaves any old table of that name as it was, rather than lose the feature quietly,
// and takes the half-built table away before the message waits for the user.
bool WriteFeature(OpenTable& table, mitab_feature feature, const std::string& path) {
  if (mitab_c_write_feature(table.dataset.get(), feature)) return true;
  const std::string reason = mitab_c_get_last_error();
  table.dataset.reset();
  ReportFailure(path, reason);
  return false;
}

// Closes the table; false after a message when completing it on disk failed.
bool CloseTable(OpenTable& table, const std::string& path) {
  if (mitab_c_close(table.dataset.release())) return true;
  ReportFailure(path);
  return false;
}

// Writes a record without a map object: its values only.
bool WriteRecordWithoutObject(OpenTable& table, const POLYGON& polygon, const std::string& path) {
  MitabFeaturePtr feature(mitab_c_create_feature(table.dataset.get(), mitab::kNoGeometry));
  if (feature) SetFields(feature.get(), table, polygon);
  return WriteFeature(table, feature.get(), path);
}

// Writes the layer's features as lines, regions and points, with the program's own header
// declaring the charset of their texts. keepRecords: a feature without vertices is written as a
// record without a map object (a copy keeps every record), else it is left out.
bool WriteLayer(const TabGrid& layer, const std::string& path, std::string_view charset, bool keepRecords) {
  OpenTable table = CreateTable(path, layer, FeatureBounds(layer.features, 2));
  if (!table.dataset) return false;
  const COLOURS& colours = layer.colours;
  for (const auto& polygon : layer.features) {
    if (!polygon) continue;
    if (polygon->Count() == 0) {
      if (keepRecords && !WriteRecordWithoutObject(table, *polygon, path)) return false;
      continue;
    }
    const int type = WrittenType(*polygon);
    MitabFeaturePtr feature(mitab_c_create_feature(table.dataset.get(), type));
    if (!feature) return WriteFeature(table, nullptr, path);
    const std::int32_t colour = FeatureColour(colours, *polygon);
    if (type == mitab::kFontPoint) mitab_c_set_font(feature.get(), "Map Symbols");
    mitab_c_set_pen(feature.get(), polygon->penWidth, polygon->penPattern, colour);
    // A point shows its symbol, not its pen, so the colour must reach the symbol too. A point
    // read from a table keeps its symbol size (held as its pen width).
    if (type == mitab::kFontPoint || type == mitab::kSymbolPoint || type == mitab::kMultiPoint) {
      const bool readPoint = polygon->sourceType == type;
      mitab_c_set_symbol(feature.get(), kCircleSymbol, readPoint ? polygon->penWidth : kPointSize, colour);
    }
    SetFields(feature.get(), table, *polygon);
    SetGeometry(feature.get(), *polygon);
    if (!WriteFeature(table, feature.get(), path)) return false;
  }
  if (FinishTab(std::move(table.dataset), DecimalStyle::Spaced, charset)) return true;
  ReportFailure(path);
  return false;
}

}  // namespace

MITAB::MITAB() {
  coordSys = kWriterCoordSys;
  oneRowPerVertex = false;
  showCoordSys = false;
  clearBackground = false;
}

bool TabGrid::WriteTab(const std::string& path) { return WriteLayer(*this, path, kNeutralCharset, false); }

bool TabGrid::WritePointsTab(const std::string& path) {
  // No earlier table is deleted here: closing the new one replaces it, and a write that fails
  // must leave it whole.
  OpenTable table = CreateTable(path, *this, FeatureBounds(features, 1));
  if (!table.dataset) return false;
  const std::string header = DeclaredTabHeader(table.dataset.get(), DecimalStyle::Compact);
  for (const auto& polygon : features) {
    if (!polygon || polygon->Count() == 0) continue;
    MitabFeaturePtr feature(mitab_c_create_feature(table.dataset.get(), mitab::kFontPoint));
    if (!feature) return WriteFeature(table, nullptr, path);
    mitab_c_set_font(feature.get(), "Map Symbols");
    mitab_c_set_symbol(feature.get(), kCircleSymbol, polygon->penWidth + 5, polygon->colour);
    SetFields(feature.get(), table, *polygon);
    const double x = polygon->points.front().x;
    const double y = polygon->points.front().y;
    mitab_c_set_points(feature.get(), 0, 1, &x, &y);
    if (!WriteFeature(table, feature.get(), path)) return false;
  }
  if (!CloseTable(table, path)) return false;
  std::error_code ignored;
  if (std::filesystem::exists(std::filesystem::path(path), ignored)) return true;
  const std::string alternative = path + "_alt.tab";
  if (!ReplaceFileText(alternative, header)) return false;
  Prompts().Message("Custom Tab Saved: " + alternative, "Tessaro", PromptIcon::None);
  return true;
}

bool TabGrid::SaveTabCopy(const std::string& path) {
  if (!loaded || !vector) return false;
  MITAB copy;
  copy.Load(this->path, false);
  if (!copy.loaded || !copy.vector) return false;
  copy.colours = colours;
  // The clause read with this layer; the copy's own reading of the same file otherwise.
  if (!coordSys.empty()) copy.coordSys = coordSys;
  // The copy's texts are the source's own bytes, so it declares the source's character set.
  const MitabDatasetPtr source(mitab_c_open(this->path));
  const std::string charset = source ? mitab_c_get_charset(source.get()) : "";
  return WriteLayer(copy, path, charset.empty() ? kNeutralCharset : charset, true);
}

}  // namespace tessaro
