#include "tools/point_exports.h"

#include <algorithm>

#include "data/mapinfo/mitab_writer.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "foundation/file_paths.h"
#include "foundation/stats.h"
#include "platform/progress.h"

namespace tessaro {

namespace {

constexpr int kMaxCharWidth = 254;
// Widths of the hole-identifier fields.
constexpr int kHoleIdWidth = 12;

FieldType MakeField(int type, int width, std::string_view name) {
  FieldType field;
  field.typeCode = type;
  field.width = width;
  SetFieldName(field, name);
  return field;
}

std::vector<FieldType> EastNorthFields() {
  return {MakeField(kFieldFloat, 0, "East"), MakeField(kFieldFloat, 0, "North")};
}

// Writes the gathered points; the result names the table, or is empty when the writer failed
// (it said why).
SurveyExportResult WritePoints(MITAB& writer, const std::string& path) {
  SurveyExportResult result;
  if (!writer.WritePointsTab(path)) return result;
  result.written = path;
  result.features = writer.features.size();
  return result;
}

// Streams the file's rows with a usable X and Y into one point feature each, its attributes
// added by attributes(rows, feature). False with error set when the file cannot be read, false
// after a cancel.
template <class Attributes>
bool CollectPoints(const SurveyExportRequest& request, const FileGrid& table, POLYGONS& features,
                   std::string& error, Attributes attributes) {
  FileRows rows(table, request.inputPath, request.firstDataRow);
  error = rows.Open();
  if (!error.empty()) return false;
  ProgressTask progress("Saving points", rows.Total(), true);
  while (rows.Next()) {
    if (!progress.Update(rows.Done())) return false;
    const double x = rows.Value(request.xColumn);
    const double y = rows.Value(request.yColumn);
    if (IsNullValue(x) || IsNullValue(y)) continue;
    auto feature = std::make_unique<POLYGON>();
    attributes(rows, *feature);
    feature->AddPoint(x, y);
    features.push_back(std::move(feature));
  }
  return true;
}

SurveyExportResult Failed(std::string error, bool cancelled) {
  SurveyExportResult result;
  result.cancelled = cancelled && error.empty();
  result.error = std::move(error);
  return result;
}

// The streaming pass for a table loaded header-only: each column's texts from the first data
// line on, named by the table's header cells.
bool StreamedColumnStats(FileGrid& table, const SurveyExportRequest& request,
                         std::vector<StatsCalculator>& stats) {
  FileRows rows(table, request.inputPath, request.firstDataRow);
  if (!rows.Open().empty()) return false;
  stats.assign(static_cast<std::size_t>(table.columnCount), StatsCalculator());
  for (int c = 0; c < table.columnCount; ++c) {
    stats[c].name = table.Cell(c, table.headerRow);
    stats[c].nullValue = table.nullValue;
  }
  ProgressTask progress("Calculating statistics", rows.Total(), false);
  while (rows.Next()) {
    progress.Update(rows.Done());
    for (int c = 0; c < table.columnCount; ++c) stats[c].AddText(rows.Field(c));
  }
  return true;
}

std::string LastFolderName(const std::string& folder) {
  if (folder.empty()) return {};
  const std::string trimmed = folder.substr(0, folder.size() - 1);
  const std::size_t slash = trimmed.rfind('/');
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

}  // namespace

int LinkFieldWidth(FileGrid& table, int linkColumn) {
  if (!table.statsMade || !table.IsValidColumn(linkColumn)) return kMaxCharWidth;
  if (!table.HasColumnStats(linkColumn)) table.ComputeColumnStats(linkColumn);
  const int width = table.columnStats[static_cast<std::size_t>(linkColumn)].GetWidth();
  return width > 0 ? std::min(width, kMaxCharWidth) : kMaxCharWidth;
}

SurveyExportResult SavePointsTab(const SurveyExportRequest& request, FileGrid& table,
                                 const std::string& linkName) {
  if (request.xColumn < 0 || request.yColumn < 0) return Failed(kXYRolesError, false);
  MITAB writer;
  writer.coordSys = request.clause;
  writer.fields = EastNorthFields();
  const bool withLink = request.linkColumn >= 0;
  if (withLink)
    writer.fields.push_back(MakeField(kFieldChar, LinkFieldWidth(table, request.linkColumn), linkName));
  std::string error;
  const bool read =
      CollectPoints(request, table, writer.features, error, [&](const SurveyRows& rows, POLYGON& feature) {
        feature.attributes.emplace_back(rows.Field(request.xColumn));
        feature.attributes.emplace_back(rows.Field(request.yColumn));
        if (withLink) feature.attributes.emplace_back(rows.WrittenField(request.linkColumn));
      });
  if (!read) return Failed(error, true);
  return WritePoints(writer, request.outputPath);
}

std::vector<FieldType> AllColumnFields(FileGrid& table, const SurveyExportRequest& request) {
  std::vector<FieldType> fields;
  if (table.headerOnly) {
    std::vector<StatsCalculator> stats;
    if (!StreamedColumnStats(table, request, stats)) return fields;
    for (StatsCalculator& column : stats) fields.push_back(FieldTypeFromStats(column));
    return fields;
  }
  table.ComputeColumnStats(-1);
  for (int c = 0; c < table.columnCount; ++c) fields.push_back(table.ColumnFieldType(c));
  return fields;
}

SurveyExportResult SavePointsAllColumns(const SurveyExportRequest& request, FileGrid& table) {
  if (request.xColumn < 0 || request.yColumn < 0) return Failed(kXYRolesError, false);
  MITAB writer;
  writer.coordSys = request.clause;
  writer.fields = EastNorthFields();
  const std::vector<FieldType> columns = AllColumnFields(table, request);
  if (columns.empty() && table.columnCount > 0)
    return Failed("Could not read the file " + request.inputPath, false);
  writer.fields.insert(writer.fields.end(), columns.begin(), columns.end());
  const int columnCount = static_cast<int>(columns.size());
  std::string error;
  const bool read =
      CollectPoints(request, table, writer.features, error, [&](const SurveyRows& rows, POLYGON& feature) {
        feature.attributes.reserve(static_cast<std::size_t>(columnCount) + 2);
        feature.attributes.emplace_back(rows.Field(request.xColumn));
        feature.attributes.emplace_back(rows.Field(request.yColumn));
        for (int c = 0; c < columnCount; ++c) feature.attributes.emplace_back(rows.WrittenField(c));
      });
  if (!read) return Failed(error, true);
  return WritePoints(writer, request.outputPath);
}

SurveyExportResult SaveVectors(const VectorExportRequest& request, FileGrid& table, SurveyRows& rows) {
  if (request.x1Column < 0 || request.y1Column < 0 || request.x2Column < 0 || request.y2Column < 0)
    return Failed(kXYRolesError, false);
  const auto log = [&](const std::string& line) {
    if (request.log) request.log(line);
  };
  MITAB writer;
  writer.coordSys = request.clause;
  log("Save File: " + request.outputPath);
  log("Porjection : " + request.clause);
  const int columnCount = request.allFields ? table.columnCount : 0;
  if (request.allFields) {
    log("Adding all filed data");
    log("Calculating statistics");
    table.ComputeColumnStats(-1);
    log("Calculating statistics - completed");
    for (int c = 0; c < columnCount; ++c) writer.fields.push_back(table.ColumnFieldType(c));
  }
  writer.fields.push_back(MakeField(kFieldFloat, 0, "Length_m"));
  log("Storing vector data");
  ProgressTask progress("Saving vectors", rows.Total(), true);
  while (rows.Next()) {
    if (!progress.Update(rows.Done())) return Failed({}, true);
    const double x1 = rows.Value(request.x1Column);
    const double y1 = rows.Value(request.y1Column);
    const double x2 = rows.Value(request.x2Column);
    const double y2 = rows.Value(request.y2Column);
    if (IsNullValue(x1) || IsNullValue(y1) || IsNullValue(x2) || IsNullValue(y2)) continue;
    auto feature = std::make_unique<POLYGON>();
    feature->AddPoint(x1, y1);
    if (x1 != x2 || y1 != y2) feature->AddPoint(x2, y2);
    for (int c = 0; c < columnCount; ++c) feature->attributes.emplace_back(rows.WrittenField(c));
    feature->attributes.push_back(FloatText(feature->Length(), 0, 2));
    writer.features.push_back(std::move(feature));
  }
  log("Saving MI table");
  if (!writer.WriteTab(request.outputPath)) return {};
  log("Saving MI table - Completed OK");
  log("");
  log("");
  SurveyExportResult result;
  result.written = request.outputPath;
  result.features = writer.features.size();
  return result;
}

HoleIds HoleIdsOf(std::string_view line) {
  HoleIds ids;
  if (line.size() >= 2 && line.front() == '"' && line.back() == '"') line = line.substr(1, line.size() - 2);
  ids.path.assign(line);
  std::string folder, name, base, ext;
  SplitPath(ToForwardSlashes(line), folder, name, base, ext);
  std::size_t end = base.find('_');
  if (end == std::string::npos) end = base.find('.');
  ids.file = base.substr(0, end);
  ids.folder = LastFolderName(folder);
  return ids;
}

SurveyExportResult SaveHoleIds(const std::string& inputPath, const std::string& outputPath) {
  FileRows rows(inputPath, 1);
  if (std::string error = rows.Open(); !error.empty()) return Failed(error, false);
  MITAB writer;
  writer.fields = {MakeField(kFieldChar, kMaxCharWidth, "Path"),
                   MakeField(kFieldChar, kHoleIdWidth, "Hole_ID_file"),
                   MakeField(kFieldChar, kHoleIdWidth, "Hole_ID_dir")};
  ProgressTask progress("Saving hole IDs", rows.Total(), true);
  double k = 0;
  while (rows.Next()) {
    if (!progress.Update(rows.Done())) return Failed({}, true);
    HoleIds ids = HoleIdsOf(rows.Line());
    auto feature = std::make_unique<POLYGON>();
    feature->attributes = {std::move(ids.path), std::move(ids.file), std::move(ids.folder)};
    // The features carry no place: each gets its own short diagonal so none coincide.
    ++k;
    feature->AddPoint(2 * k - 1, 2 * k - 1);
    feature->AddPoint(2 * k, 2 * k);
    writer.features.push_back(std::move(feature));
  }
  if (!writer.WriteTab(outputPath)) return {};
  SurveyExportResult result;
  result.written = outputPath;
  result.features = writer.features.size();
  return result;
}

bool SaveRecolouredCopy(TabGrid& table, const RecolourRequest& request) {
  double minimum = request.minimum;
  double maximum = request.maximum;
  // A range the XY plot has not settled yet is the column's own, as the plot would set it.
  if ((IsNullValue(minimum) || IsNullValue(maximum)) && table.IsValidColumn(request.colourColumn)) {
    StatsCalculator& stats = table.ColumnStats(request.colourColumn);
    if (IsNullValue(minimum)) minimum = stats.GetColourMin();
    if (IsNullValue(maximum)) maximum = stats.GetColourMax();
  }
  table.colours.MakeTable(0, request.invert);
  table.colours.colourColumn = request.colourColumn;
  table.colours.SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
  return table.SaveTabCopy(request.outputPath);
}

}  // namespace tessaro
