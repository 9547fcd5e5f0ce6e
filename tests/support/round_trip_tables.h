#pragma once
// Generated tables for the round trips of the table writers (fixed seeds), and the MapInfo
// tables they write read back through GDAL/OGR's own MapInfo driver.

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

namespace tessaro::test::round_trip {

inline constexpr const char* kMga55 = "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";
inline constexpr const char* kNull = "-99999";

enum class Kind { Integer, Decimal, Text, X, Y, Lon, Lat, Line };

inline bool IsNumeric(Kind kind) { return kind != Kind::Text && kind != Kind::Line; }

struct Table {
  std::vector<std::string> names;
  std::vector<Kind> kinds;
  std::vector<std::vector<std::string>> rows;  // data rows, cells as text
  int x = -1, y = -1, lon = -1, lat = -1, line = -1;
  std::size_t Columns() const { return names.size(); }
};

// ---- The generator ----

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Table Make() {
    Table table;
    if (Chance(0.5)) Add(table, Kind::Line, "Line");
    AddCoordinates(table, {"Easting", "Northing", "Longitude", "Latitude"});
    const int extra = Between(1, 8);
    for (int k = 0; k < extra; ++k) {
      const int pick = Between(0, 2);
      const Kind kind = pick == 0 ? Kind::Integer : pick == 1 ? Kind::Decimal : Kind::Text;
      Add(table, kind, Name(k));
    }
    FillRows(table);
    return table;
  }

  // Names MapInfo refuses or that clash once cleaned (brackets, blanks, dots, UTF-8, 40
  // characters alike in their first 31), a text column before the coordinates as often as after
  // them, and the rows of Make.
  Table MakeMessy() {
    Table table;
    const bool textFirst = Chance(0.5);
    if (textFirst) Add(table, Kind::Text, MessyName());
    if (Chance(0.5)) Add(table, Kind::Line, "Line No.");
    AddCoordinates(table, {"Easting (m)", "Northing[m]", "Long.deg", "Lat deg"});
    const int extra = Between(textFirst ? 1 : 2, 6);
    for (int k = 0; k < extra; ++k) {
      // Text after the coordinates at least once when there is none before them.
      const int pick = !textFirst && k == 0 ? 2 : Between(0, 2);
      const Kind kind = pick == 0 ? Kind::Integer : pick == 1 ? Kind::Decimal : Kind::Text;
      Add(table, kind, MessyName());
    }
    FillRows(table);
    return table;
  }

 private:
  void FillRows(Table& table) {
    const int rows = Between(1, 30);
    std::vector<int> decimals;
    for (Kind kind : table.kinds) decimals.push_back(kind == Kind::Decimal ? Between(0, 15) : 0);
    std::string lineValue = "1000";
    for (int r = 0; r < rows; ++r) {
      if (r == 0 || Chance(0.25)) lineValue = Chance(0.5) ? std::to_string(Between(1000, 99999)) : "L " + Word(1, 6);
      std::vector<std::string> row;
      for (std::size_t c = 0; c < table.Columns(); ++c)
        row.push_back(table.kinds[c] == Kind::Line ? lineValue : Cell(table.kinds[c], decimals[c]));
      table.rows.push_back(std::move(row));
    }
  }

  std::mt19937 random_;

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }

  static void Add(Table& table, Kind kind, const std::string& name) {
    const int index = static_cast<int>(table.names.size());
    table.names.push_back(name);
    table.kinds.push_back(kind);
    if (kind == Kind::X) table.x = index;
    if (kind == Kind::Y) table.y = index;
    if (kind == Kind::Lon) table.lon = index;
    if (kind == Kind::Lat) table.lat = index;
    if (kind == Kind::Line) table.line = index;
  }

  std::string Name(int k) {
    static const char* const names[] = {"Mag nT", "K_pct", "Zürich", "Depth(m)", "Note", "Value", "A", "Diurnal"};
    return names[Between(0, 7)] + std::string("_") + std::to_string(k);
  }

  // The projected pair and the longitude and latitude pair, in either order.
  void AddCoordinates(Table& table, const std::array<const char*, 4>& names) {
    const bool projectedFirst = Chance(0.5);
    for (int k = 0; k < 2; ++k) {
      if ((k == 0) == projectedFirst) {
        Add(table, Kind::X, names[0]);
        Add(table, Kind::Y, names[1]);
      } else {
        Add(table, Kind::Lon, names[2]);
        Add(table, Kind::Lat, names[3]);
      }
    }
  }

  std::string MessyName() {
    static const char* const names[] = {"RHO_I[0]", "RHO_I(0)", "rho_i_0_", "Mag nT", "K.pct", "Depth(m)",
                                        "Depth[m]", "Zürich", "Apparent_resistivity_of_layer_000001_ohm",
                                        "Apparent_resistivity_of_layer_000002_ohm", "Name"};
    return names[Between(0, 10)];
  }

  std::string Digits(int count, bool leadingZero) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits.push_back(static_cast<char>('0' + Between(i == 0 && !leadingZero ? 1 : 0, 9)));
    return digits;
  }

  // Letters, digits, blanks, commas, quotes and a few UTF-8 characters; never a blank at either
  // end and never a number (a text column stays text).
  std::string Word(int shortest, int longest) {
    static const char* const pieces[] = {"a", "B", "z", "7", " ", ",", "\"", "é", "漢", "-", ".", "ü", "'", "x"};
    std::string text = Chance(0.5) ? "T" : "é";
    const int length = Between(shortest, longest);
    while (static_cast<int>(text.size()) < length) text += pieces[Between(0, 13)];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  // A number with up to 15 significant digits, so a double holds its text exactly.
  std::string Number(int integerDigits, int decimals, bool negative) {
    std::string text = negative ? "-" : "";
    text += integerDigits == 0 ? "0" : Digits(integerDigits, false);
    if (decimals > 0) text += "." + Digits(decimals, true);
    return text;
  }

  // The draws are made one statement at a time: the order in which a call's arguments are
  // worked out differs between compilers, and each seed is to give the same tables everywhere.
  std::string Cell(Kind kind, int columnDecimals) {
    if (Chance(0.04)) return "";
    if (kind != Kind::Text && Chance(0.04)) return kNull;
    switch (kind) {
      case Kind::Integer: {
        const int digits = Between(1, 15);
        return Number(digits, 0, Chance(0.4));
      }
      case Kind::Decimal: {
        const int decimals = Between(0, columnDecimals);
        const int digits = Between(0, std::max(0, 15 - decimals));
        return Number(digits, decimals, Chance(0.4));
      }
      case Kind::Text: return Word(1, 30);
      case Kind::X: {
        const std::string text = Number(6, Between(0, 3), false);
        return std::to_string(Between(3, 7)) + text.substr(1);
      }
      case Kind::Y: return "7" + Number(6, Between(0, 3), false);
      case Kind::Lon: {
        const int digits = Between(1, 3) == 3 ? 2 : Between(1, 2);
        const int decimals = Between(0, 9);
        return Number(digits, decimals, Chance(0.5));
      }
      case Kind::Lat: {
        const int digits = Between(1, 2) == 2 ? 1 : 2;
        const int decimals = Between(0, 9);
        return Number(digits, decimals, Chance(0.5));
      }
      case Kind::Line: break;
    }
    return "";
  }
};

// ---- Helpers ----

inline std::string Quoted(const std::string& cell) {
  if (cell.find_first_of(" ,\"'") == std::string::npos && !cell.empty()) return cell;
  std::string text = "\"";
  for (char c : cell) {
    if (c == '"') text += '"';
    text += c;
  }
  return text + "\"";
}

// The table as the comma text the program loads.
inline std::string CsvText(const Table& table) {
  std::string text;
  const auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) text += (c ? "," : "") + Quoted(cells[c]);
    text += "\r\n";
  };
  line(table.names);
  for (const auto& row : table.rows) line(row);
  return text;
}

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
