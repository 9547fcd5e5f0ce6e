#include "data/tab_grid.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "data/tem_file.h"
#include "foundation/comma_text.h"
#include "foundation/conversions.h"
#include "platform/mitab.h"

namespace tessaro {

namespace {

constexpr std::array<std::string_view, 8> kFeatureColumns = {
    "MI_ID", "MI_X", "MI_Y", "MI_part", "MI_vert", "MI_PenWidth", "MI_PenColour", "MI_PenPattern"};
constexpr std::string_view kItemIndexCaption = "MI_ItemIndex";


bool IsPointType(int type) {
  return type == mitab::kSymbolPoint || type == mitab::kFontPoint || type == mitab::kMultiPoint;
}

// A feature's style and values, taken once and shared by every row it gives.
void TakeFeature(mitab_feature feature, int fieldCount, POLYGON& polygon) {
  polygon.sourceType = mitab_c_get_type(feature);
  if (IsPointType(polygon.sourceType)) {
    // A point has no pen: its symbol's size and colour are what the writers give back to it.
    polygon.penWidth = mitab_c_get_symbol_size(feature);
    polygon.colour = mitab_c_get_symbol_color(feature);
  } else {
    polygon.penWidth = mitab_c_get_pen_width(feature);
    polygon.colour = mitab_c_get_pen_color(feature);
  }
  polygon.penPattern = mitab_c_get_pen_pattern(feature);
  polygon.attributes.reserve(static_cast<std::size_t>(fieldCount));
  for (int field = 0; field < fieldCount; ++field)
    polygon.attributes.push_back(mitab_c_get_field_as_string(feature, field));
}

}  // namespace

// The raw lines of a vector table, gathered as one text.
struct TabGrid::RawText {
  TextBuffer text;
  std::string line;
  bool lineBreakInValue = false;

  // Appends the row's comma text and a line end; notes a line break inside a value.
  void Append(const CellRow& row) {
    if (lineBreakInValue) return;
    line.clear();
    for (int k = 0; k < row.Size(); ++k) {
      if (k > 0) line.push_back(',');
      AppendQuotedField(line, row.Cell(k));
    }
    lineBreakInValue = std::any_of(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; });
    text.append(line);
    text.push_back('\n');
  }
};

TabGrid::TabGrid() = default;

TabGrid::TabGrid(const std::string& filePath, bool rowPerVertex, bool headerOnlyMode, bool tabs,
                 bool loadAsText, bool autoFix, bool doNotLoad) {
  tabDelimited = tabs;
  headerOnly = headerOnlyMode;
  oneRowPerVertex = rowPerVertex;
  autoFixImage = autoFix;
  SetFolderFromPath();
  if (!doNotLoad) Load(filePath, loadAsText);
}

TabGrid::~TabGrid() = default;

void TabGrid::SetFolderFromPath() {
  if (!path.empty() && !FindExistingFile(path).empty())
    SplitPath(path, folder, fileName, baseName, extension);
}

void TabGrid::ForgetTable() {
  ClearLists();
  ClearRows();
  lasHeaderLines.clear();
  temHeader.reset();
  meshDefinition = mesh();
  isLas = isTem = false;
  statsMade = false;
}

void TabGrid::ClearFeatures() {
  ClearRows();
  features.clear();
}

void TabGrid::Load(const std::string& filePath, bool loadAsText) {
  path = filePath;
  loaded = vector = rasterIsGrid = storedFeatures = false;
  loadMark = true;
  labelFields.clear();
  labelFeatures = false;
  isDefinition = definitionAttached = false;
  headerRow = 0;
  firstDataRow = 1;
  coordSys.clear();
  file.SetPath(path, "");
  SplitPath(path, folder, fileName, baseName, extension);

  const bool mapInfo = file.HasExt(".tab") || file.HasExt(".mif");
  if (!loadAsText && file.HasExt(".con")) {
    if (LoadCon(path)) return;
    loaded = false;
  } else if (!loadAsText && file.HasExt(".ipd")) {
    LoadIpd(path);
    return;
  }
  if (loadAsText || !mapInfo) {
    FileGrid::Load(path);
    miXColumn = miYColumn = -1;
    return;
  }

  loaded = true;
  ForgetTable();
  features.clear();
  fields.clear();
  dataExtents.clear();
  const std::string existing = FindExistingFile(path);
  if (existing.empty()) return;
  MitabDatasetPtr dataset(mitab_c_open(existing));
  if (!dataset) {
    LoadRaster(existing);
    return;
  }
  LoadVectorTable(dataset.get());
}

void TabGrid::LoadVectorTable(MitabDataset* dataset) {
  vector = true;
  const int fieldCount = mitab_c_get_field_count(dataset);
  std::vector<std::string> header;
  header.reserve(static_cast<std::size_t>(fieldCount) + kFeatureColumns.size());
  for (int i = 0; i < fieldCount; ++i) {
    const std::string name = mitab_c_get_field_name(dataset, i);
    labelFields.push_back({name, i == 0});
    FieldType field;
    SetFieldName(field, name);
    field.typeCode = mitab_c_get_field_type(dataset, i);
    field.width = mitab_c_get_field_width(dataset, i);
    field.precision = mitab_c_get_field_precision(dataset, i);
    fields.push_back(std::move(field));
    header.push_back(name);
  }
  labelFields.push_back({std::string(kItemIndexCaption), false});
  labelFeatures = true;
  for (std::string_view column : kFeatureColumns) header.emplace_back(column);
  miXColumn = fieldCount + 1;
  miYColumn = fieldCount + 2;
  // Names are quoted where they need it, so a blank inside a name keeps its column.
  rows.emplace_back(std::span<const std::string>(header));
  // The raw lines are gathered in one buffer and handed over at the end: appending them one by
  // one to the store costs more than reading the table.
  RawText raw;
  raw.Append(rows.back());
  columnCount = std::max(columnCount, static_cast<int>(header.size()));
  coordSys = mitab_c_get_extended_mif_coordsys(dataset);

  for (int id = mitab_c_next_feature_id(dataset, -1); id != -1; id = mitab_c_next_feature_id(dataset, id)) {
    MitabFeaturePtr feature(mitab_c_read_feature(dataset, id));
    if (!feature) continue;
    auto polygon = std::make_unique<POLYGON>();
    TakeFeature(feature.get(), fieldCount, *polygon);
    AddFeatureRows(feature.get(), id, *polygon, raw);
    features.push_back(std::move(polygon));
  }
  if (raw.lineBreakInValue) {
    // A value holding a line break would split its line in the buffer; such tables take the
    // slow road, one line at a time.
    for (const CellRow& row : rows) rawLines.Append(RowCommaText(row));
  } else {
    rawLines.Adopt(std::move(raw.text));
  }
  rowCount = rawLines.Size();
}

void TabGrid::AddFeatureRows(MitabFeature* feature, int id, POLYGON& polygon, RawText& raw) {
  const std::string idText = std::to_string(id);
  const std::string widthText = std::to_string(polygon.penWidth);
  // The table shows MapInfo's own colour number, as the source table holds it.
  const std::string colourText = std::to_string(ColourToMapInfo(polygon.colour));
  const std::string patternText = std::to_string(polygon.penPattern);
  std::vector<std::string_view> cells(polygon.attributes.begin(), polygon.attributes.end());
  const std::size_t fixed = cells.size();
  const bool region = polygon.sourceType == mitab::kRegion;
  MinMax& xExtent = dataExtents[0];
  MinMax& yExtent = dataExtents[1];
  const int parts = mitab_c_get_parts(feature);
  for (int part = 0; part < parts; ++part) {
    const int count = mitab_c_get_vertex_count(feature, part);
    if (count <= 0) continue;
    polygon.BeginPart();
    const std::string partText = std::to_string(part);
    for (int vertex = 0; vertex < count; ++vertex) {
      const double x = mitab_c_get_vertex_x(feature, part, vertex);
      const double y = mitab_c_get_vertex_y(feature, part, vertex);
      xExtent.Add(x);
      yExtent.Add(y);
      polygon.AddPoint(x, y);
      if (vertex != 0 && !oneRowPerVertex) continue;
      const std::string xText = CanonicalNumberText(x);
      const std::string yText = CanonicalNumberText(y);
      const std::string vertexText = std::to_string(vertex);
      cells.resize(fixed);
      cells.insert(cells.end(),
                   {idText, xText, yText, partText, vertexText, widthText, colourText, patternText});
      rows.emplace_back(std::span<const std::string_view>(cells));
      raw.Append(rows.back());
      columnCount = std::max(columnCount, static_cast<int>(cells.size()));
    }
    // Each ring of a region is closed on its own first vertex, so a hole never borrows the
    // outer ring's start.
    const FPoint first = polygon.points[static_cast<std::size_t>(polygon.partStarts.back())];
    if (region && !(polygon.points.back() == first)) polygon.AddPoint(first.x, first.y);
  }
}

}  // namespace tessaro
