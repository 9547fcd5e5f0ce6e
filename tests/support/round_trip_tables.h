#pragma once
// What the round trips of the MapInfo writers share: the generated tables (generated_tables.h),
// and the MapInfo tables they write read back through GDAL/OGR's own MapInfo driver.

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/generated_tables.h"

namespace tessaro::test::round_trip {

using namespace tables;

inline constexpr const char* kMga55 = "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";

// A cell as a MapInfo table holds it: a null cell is an empty one.
inline std::string MapInfoCell(const std::string& cell) { return cell == kNull ? std::string() : cell; }

inline double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

inline bool IsNullOrEmpty(const std::string& cell) { return cell.empty() || cell == kNull; }

// Decimals of a number's text.
inline int DecimalsOf(const std::string& text) {
  const std::size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

// Within half a unit of the last of decimals written, and the rounding of a double.
inline bool AgreesWithin(double expected, double read, int decimals) {
  return std::fabs(expected - read) <= 0.5 * std::pow(10.0, -decimals) + 4e-16 * std::fabs(expected);
}


// ---- MapInfo through GDAL/OGR ----

struct OgrFeature {
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::vector<bool> set;
  std::vector<std::pair<double, double>> points;
};
struct OgrTable {
  std::vector<std::string> fieldTypes;  // "String", "Real", "Integer"
  std::vector<std::string> fieldNames;
  std::vector<OgrFeature> features;
  bool opened = false;
};

inline OgrTable ReadWithOgr(const std::string& path) {
  OgrTable table;
  const char* const drivers[] = {"MapInfo File", nullptr};
  GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr);
  if (!dataset) return table;
  table.opened = true;
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  const int fields = OGR_FD_GetFieldCount(definition);
  for (int f = 0; f < fields; ++f) {
    table.fieldTypes.emplace_back(OGR_GetFieldTypeName(OGR_Fld_GetType(OGR_FD_GetFieldDefn(definition, f))));
    table.fieldNames.emplace_back(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, f)));
  }
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    OgrFeature& read = table.features.emplace_back();
    for (int f = 0; f < fields; ++f) {
      read.texts.emplace_back(OGR_F_GetFieldAsString(feature, f));
      read.numbers.push_back(OGR_F_GetFieldAsDouble(feature, f));
      read.set.push_back(OGR_F_IsFieldSetAndNotNull(feature, f) != 0);
    }
    if (OGRGeometryH geometry = OGR_F_GetGeometryRef(feature)) {
      const int count = OGR_G_GetPointCount(geometry);
      for (int p = 0; p < count; ++p) read.points.emplace_back(OGR_G_GetX(geometry, p), OGR_G_GetY(geometry, p));
    }
    OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
  return table;
}

// The rows a MapInfo export makes a feature of: both coordinates numbers other than the null.
inline std::vector<int> UsableRows(const Table& table, int x, int y) {
  std::vector<int> rows;
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    if (!IsNullOrEmpty(table.rows[r][static_cast<std::size_t>(x)]) &&
        !IsNullOrEmpty(table.rows[r][static_cast<std::size_t>(y)]))
      rows.push_back(static_cast<int>(r));
  return rows;
}

// A millionth of the extent of the features' coordinates, for the integer grid of a .map file.
inline double GridTolerance(const Table& table, const std::vector<int>& rows, std::initializer_list<int> columns) {
  double low = 1e300;
  double high = -1e300;
  for (int r : rows)
    for (int c : columns) {
      const double value = Number(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
      low = std::min(low, value);
      high = std::max(high, value);
    }
  return std::max(1e-6, (high - low) * 1e-6);
}

// The value of a cell as a MapInfo number field of type reads it: within the decimals the
// column's values have (a Decimal field holds them all), an empty cell as 0.
inline void ExpectNumberField(const std::string& cell, const OgrFeature& feature, std::size_t field, int decimals,
                       const std::string& where) {
  if (cell.empty()) {
    EXPECT_TRUE(!feature.set[field] || feature.numbers[field] == 0) << where;
    return;
  }
  EXPECT_TRUE(AgreesWithin(Number(cell), feature.numbers[field], decimals))
      << where << ": " << cell << " read back as " << feature.texts[field];
}

// Per column, the most decimals of its cells.
inline std::vector<int> ColumnDecimals(const Table& table) {
  std::vector<int> decimals(table.Columns(), 0);
  for (const auto& row : table.rows)
    for (std::size_t c = 0; c < row.size(); ++c) decimals[c] = std::max(decimals[c], DecimalsOf(row[c]));
  return decimals;
}


}  // namespace tessaro::test::round_trip
