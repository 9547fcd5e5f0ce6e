#pragma once
// Generated tables for the round trips of the table writers (fixed seeds): integers, negative
// numbers, 0 to 15 decimals, texts of 1 to 30 characters with blanks, commas, quotes and UTF-8,
// empty cells, the null value -99999, projected coordinates beside longitude and latitude, and a
// line column; written as the comma text the program loads.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace tessaro::test::tables {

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
  // messyNames: names as real tables have them, many cleaning to one ("Mag.nT", "Mag_nT",
  // "RHO_I(0)", "RHO_I_0_"), with brackets, blanks, dots, commas and 40 characters, some twice.
  explicit Generator(unsigned seed, bool messyNames = false) : random_(seed), messyNames_(messyNames) {}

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
      if (r == 0 || Chance(0.25))
        lineValue = Chance(0.5) ? std::to_string(Between(1000, 99999)) : "L " + Word(1, 6);
      std::vector<std::string> row;
      for (std::size_t c = 0; c < table.Columns(); ++c)
        row.push_back(table.kinds[c] == Kind::Line ? lineValue : Cell(table.kinds[c], decimals[c]));
      table.rows.push_back(std::move(row));
    }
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

  std::mt19937 random_;
  bool messyNames_ = false;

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
    if (messyNames_) {
      static const char* const messy[] = {"RHO_I(0)",
                                          "RHO_I_0_",
                                          "Mag.nT",
                                          "Mag_nT",
                                          "Mag nT",
                                          "Depth (m)",
                                          "Conductivity at 40 kHz, vertical coil ok",
                                          "Cu#ppm",
                                          "a,b",
                                          "Zürich"};
      const std::string name = messy[Between(0, 9)];
      return Chance(0.5) ? name : name + "." + std::to_string(k);
    }
    static const char* const names[] = {"Mag nT", "K_pct", "Zürich", "Depth(m)",
                                        "Note",   "Value", "A",      "Diurnal"};
    return names[Between(0, 7)] + std::string("_") + std::to_string(k);
  }

  std::string Digits(int count, bool leadingZero) {
    std::string digits;
    for (int i = 0; i < count; ++i)
      digits.push_back(static_cast<char>('0' + Between(i == 0 && !leadingZero ? 1 : 0, 9)));
    return digits;
  }

  // Letters, digits, blanks, commas, quotes and a few UTF-8 characters; never a blank at either
  // end and never a number (a text column stays text).
  std::string Word(int shortest, int longest) {
    static const char* const pieces[] = {"a", "B",  "z", "7", " ", ",", "\"",
                                         "é", "漢", "-", ".", "ü", "'", "x"};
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

// A cell as comma text: quoted, inner quotes doubled, when it is empty or holds a blank, comma or quote.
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

}  // namespace tessaro::test::tables
