// Operations that extend a loaded table with columns from other files or derived values, and
// the files that describe a table to other programs (MapInfo header, mesh cell lines).

#include <algorithm>
#include <unordered_map>

#include "data/mapinfo/coords.h"
#include "data/mapinfo/tab_header.h"
#include "data/table/file_grid.h"
#include "data/table/mesh.h"
#include "data/table/text_file_writer.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"

namespace tessaro {

namespace {

bool WriteLines(const std::string& path, const std::vector<std::string>& lines) {
  TextFileWriter writer(path);
  if (!writer.Ok()) return false;
  for (const std::string& line : lines) writer.WriteLine(line);
  return writer.Commit();
}

// Station values of a station table, and whether binary search may replace the pair-by-pair
// walk: true when, after leading heading rows, they never decrease and none is null.
struct StationIndex {
  std::vector<float> values;
  int first = 0;
  bool sorted = true;
};

StationIndex IndexStations(const FileGrid& stations) {
  StationIndex index;
  index.values.resize(std::max(stations.rowCount, 0));
  for (int j = 0; j < stations.rowCount; ++j) {
    index.values[j] = static_cast<float>(stations.CellFloat(0, j));
  }
  while (index.first < stations.rowCount && IsNullValue(index.values[index.first])) ++index.first;
  for (int j = index.first + 1; j < stations.rowCount && index.sorted; ++j) {
    index.sorted = !IsNullValue(index.values[j]) && index.values[j] >= index.values[j - 1];
  }
  return index;
}

// The station pair a value falls on: match = the row to copy (or -1), else an interpolation
// between rows lower and lower + 1. Pairs with a null station (a heading row) never match.
struct StationHit {
  int match = -1;
  int lower = -1;
};

StationHit FindStation(const StationIndex& index, float v) {
  const int count = static_cast<int>(index.values.size());
  if (count < 2) return {};
  if (index.sorted) {
    const auto begin = index.values.begin() + index.first;
    const int i = static_cast<int>(std::lower_bound(begin, index.values.end(), v) - index.values.begin());
    if (i < count && index.values[i] == v) {
      return count - index.first >= 2 ? StationHit{i, -1} : StationHit{};
    }
    if (i == index.first || i >= count) return {};
    return {-1, i - 1};
  }
  for (int j = 0; j + 1 < count; ++j) {
    const float a = index.values[j], b = index.values[j + 1];
    if (IsNullValue(a) || IsNullValue(b)) continue;
    if (v == a) return {j, -1};
    if (v == b) return {j + 1, -1};
    if (a < v && v < b) return {-1, j};
  }
  return {};
}

// Easting, northing and elevation at fraction t of the way from station row j to row j + 1.
void Interpolate(const FileGrid& stations, int j, double t, std::string (&cells)[3]) {
  const double x1 = stations.CellFloat(1, j), x2 = stations.CellFloat(1, j + 1);
  const double y1 = stations.CellFloat(2, j), y2 = stations.CellFloat(2, j + 1);
  const double z1 = stations.CellFloat(3, j), z2 = stations.CellFloat(3, j + 1);
  cells[0] = FloatText(x1 + t * (x2 - x1), 0, 1);
  cells[1] = FloatText(y1 + t * (y2 - y1), 0, 1);
  cells[2] = FloatText(z1 == z2 ? z1 : z1 + t * (z2 - z1), 0, 2);
}

}  // namespace

bool FileGrid::ParseMesh() {
  const std::size_t held = std::min<std::size_t>(rows.size(), std::max(rowCount, 0));
  return ReadMesh(meshDefinition, std::span<const CellRow>(rows.data(), held), columnCount);
}

bool FileGrid::ExportCellLines(const std::string& target) {
  if (!ParseMesh()) return false;
  return WriteLines(target, MeshCellLines(meshDefinition));
}

std::string FileGrid::WriteTabHeader() const {
  std::vector<std::string> formats;
  formats.reserve(fieldTypes.size());
  for (const FieldType& field : fieldTypes) formats.push_back(field.format);
  const std::vector<std::string> lines = TabHeaderLines(baseName, names, formats);
  if (lines.empty()) return {};
  TextFileWriter writer(folder + baseName + extension + "_.tab");
  for (const std::string& line : lines) writer.WriteLine(line);
  return writer.Commit() ? std::string() : writer.Error();
}

bool FileGrid::CanAddColumns(int column) const {
  return column >= 0 && column <= columnCount && headerRow >= 0;
}

void FileGrid::AddCoordinates(int stationColumn, const std::string& stationPath) {
  if (!CanAddColumns(stationColumn)) return;
  const std::string existing = FindExistingFile(stationPath);
  if (existing.empty()) return;
  const int c = columnCount;
  SetCell(c, headerRow, "East");
  SetCell(c + 1, headerRow, "North");
  SetCell(c + 2, headerRow, "Elev");
  const FileGrid stations(existing);
  const StationIndex index = IndexStations(stations);
  for (int r = headerRow + 1; r < rowCount; ++r) {
    const float v = static_cast<float>(CellFloat(stationColumn, r));
    // A key that is no number reads as null and would match a heading row.
    if (IsNullValue(v)) continue;
    const StationHit hit = FindStation(index, v);
    std::string cells[3];
    if (hit.match >= 0) {
      for (int k = 0; k < 3; ++k) cells[k] = stations.Cell(k + 1, hit.match);
    } else if (hit.lower >= 0) {
      const double a = index.values[hit.lower], b = index.values[hit.lower + 1];
      Interpolate(stations, hit.lower, (v - a) / (b - a), cells);
    } else {
      continue;
    }
    for (int k = 0; k < 3; ++k) SetCell(c + k, r, cells[k]);
  }
  columnCount = std::max(columnCount, c + 3);
}

void FileGrid::AddSample(int linkColumn, const std::string& samplePath) {
  if (!CanAddColumns(linkColumn)) return;
  const std::string existing = FindExistingFile(samplePath);
  if (existing.empty()) return;
  const FileGrid sample(existing);
  std::string found;
  int foundColumn = -1, foundRow = -1;
  if (!sample.FindValue(CellView(linkColumn, headerRow), found, foundColumn, foundRow, true, -1, 0)) {
    return;
  }
  const int c = columnCount;
  const CellRow& heading = sample.RowStrings(0);
  for (int k = 0; k < heading.Size(); ++k) SetCell(c + k, headerRow, heading.Cell(k));
  // First sample row of each link value, so the join is one pass over each table.
  std::unordered_map<float, int> firstRowOf;
  for (int j = sample.rowCount - 1; j >= 1; --j) {
    const float key = static_cast<float>(sample.CellFloat(0, j));
    if (!IsNullValue(key)) firstRowOf[key] = j;
  }
  for (int r = headerRow + 1; r < rowCount; ++r) {
    const float v = static_cast<float>(CellFloat(linkColumn, r));
    if (IsNullValue(v)) continue;
    const auto hit = firstRowOf.find(v);
    if (hit == firstRowOf.end()) continue;
    const CellRow& cells = sample.RowStrings(hit->second);
    for (int k = 0; k < cells.Size(); ++k) SetCell(c + k, r, cells.Cell(k));
  }
  columnCount = std::max(columnCount, c + heading.Size());
}

void FileGrid::AddLatLong(int zone, int eastColumn, int northColumn) {
  if (!CanAddColumns(eastColumn) || !CanAddColumns(northColumn)) return;
  Ellipsoid ellipsoid;
  SetupEllipsoid(ellipsoid);
  const int c = columnCount;
  SetCell(c, headerRow, "Long");
  SetCell(c + 1, headerRow, "Lat");
  for (int r = headerRow + 1; r < rowCount; ++r) {
    const double easting = CellDouble(eastColumn, r);
    const double northing = CellDouble(northColumn, r);
    // A row without coordinates (no number, or the table's null value) gets empty cells rather
    // than a place computed from the null.
    if (IsNullValue(easting) || IsNullValue(northing) || IsNullCell(eastColumn, r) ||
        IsNullCell(northColumn, r)) {
      SetCell(c, r, "");
      SetCell(c + 1, r, "");
      continue;
    }
    double longitude = 0.0, latitude = 0.0;
    GridToGeographic(ellipsoid, easting, northing, zone, longitude, latitude);
    SetCell(c, r, FloatText(longitude, 0, 12));
    SetCell(c + 1, r, FloatText(latitude, 0, 12));
  }
  columnCount = std::max(columnCount, c + 2);
}

}  // namespace tessaro
