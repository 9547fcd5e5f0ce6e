// Every table writer on generated tables, each output read back by a reader of its own format
// (Python's csv module, openpyxl, GDAL/OGR's MapInfo driver, parses at the widths a file
// declares) and compared cell by cell with the table.
//
// The tables (fixed seeds): integers, negative numbers, 0 to 15 decimals, texts of 1 to 30
// characters with blanks, commas, quotes and UTF-8, empty cells, the null value -99999, and
// projected coordinates beside longitude and latitude.
//
// What a format cannot hold, and so is not asked of it:
// - LAS: a log's data lines are numbers separated by blanks, so only the numeric columns go to
//   the LAS writer; an empty or null cell is written as the log's declared null.
// - MapInfo: a null cell is written as an empty one, and a number field has no empty value, so
//   an empty or null cell of a number field reads back as 0 (or unset); a point or vertex needs
//   both coordinates, so rows with an empty or null X
//   or Y are no features. Coordinates are stored on the table's integer grid, so they agree
//   within a millionth of the features' extent.
// - ASEG-GDF: a field holds the column's most decimals, so a number agrees within half a unit
//   of the last decimal written; an empty or null number is written as the field's declared null.
// - KML: the program's KML writer ("MI Image - Save KML") writes the ground overlay of a raster
//   registration, which holds no table cells; it has no part in a round trip of tables.

#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "data/table/line_store.h"
#include "foundation/ascii_text.h"
#include "foundation/text_cells.h"
#include "mainwindow/las_writer.h"
#include "mainwindow/table_saves.h"
#include "platform/scripted_prompts.h"
#include "platform/spreadsheet.h"
#include "tests/support/round_trip_tables.h"
#include "tests/support/test_support.h"
#include "tools/flight_path.h"
#include "tools/gdf_tools.h"
#include "tools/point_exports.h"
#include "tools/survey_rows.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::ReadFileBytes;
using test::TempDir;

using namespace test::round_trip;

std::vector<std::string> SplitUnits(const std::string& line) {
  std::vector<std::string> cells;
  std::size_t from = 0;
  for (;;) {
    const std::size_t end = line.find('\x1f', from);
    cells.push_back(line.substr(from, end - from));
    if (end == std::string::npos) return cells;
    from = end + 1;
  }
}

// What round_trip_cells.py printed, per file: its rows of cells.
std::map<std::string, std::vector<std::vector<std::string>>> ReadWithPython(const std::vector<std::string>& files) {
  std::string arguments;
  for (const std::string& file : files) arguments += "'" + file + "' ";
  int exitCode = 0;
  std::istringstream output(test::RunPythonScript("round_trip_cells.py", arguments, &exitCode));
  EXPECT_EQ(exitCode, 0);
  std::map<std::string, std::vector<std::vector<std::string>>> tables;
  std::vector<std::vector<std::string>>* current = nullptr;
  std::string line;
  while (std::getline(output, line)) {
    if (line.rfind("file\t", 0) == 0) {
      current = &tables[line.substr(5)];
      continue;
    }
    if (current) current->push_back(SplitUnits(line));
  }
  return tables;
}

std::vector<std::vector<std::string>> AllRows(const Table& table) {
  std::vector<std::vector<std::string>> rows{table.names};
  rows.insert(rows.end(), table.rows.begin(), table.rows.end());
  return rows;
}

// ---- The round trip ----

class RoundTrip : public testing::Test {
 protected:
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  TempDir dir_;
  // Files for the Python readers, and what each must hold.
  std::vector<std::string> pythonFiles_;
  std::map<std::string, std::pair<const Table*, bool>> expected_;  // path: table, is xlsx
  std::vector<Table> tables_;

  bool Failed() { return ::testing::Test::HasFailure(); }

  void CheckCsvAndFixedWidth(const Table& table, FileGrid& grid, const std::string& stem, int option) {
    ASSERT_TRUE(grid.SaveCsv(dir_.File(stem + "_out.csv"), "", false));
    pythonFiles_.push_back(dir_.File(stem + "_out.csv"));
    const TextCells cells{grid.rowCount, grid.columnCount,
                          [&grid](int c, int r) { return grid.CellView(c, r); }};
    const std::string fixed = dir_.File(stem + "_fixed.txt");
    ASSERT_EQ(SaveFixedWidthLines(fixed, LineStore(), 0, cells, option).status, SaveOutcome::Status::Saved);
    // Read back at the widths written: each column as wide as its longest cell and a blank, or
    // the option's width when more.
    const auto all = AllRows(table);
    std::vector<std::size_t> widths(table.Columns(), 0);
    for (const auto& row : all)
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size() + 1);
    for (std::size_t& width : widths) width = std::max(width, static_cast<std::size_t>(option));
    std::istringstream text(ReadFileBytes(fixed));
    std::string line;
    for (std::size_t r = 0; r < all.size(); ++r) {
      ASSERT_TRUE(std::getline(text, line)) << stem;
      ASSERT_EQ(line.back(), '\r');
      line.pop_back();
      std::size_t at = 0;
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string field = line.substr(std::min(at, line.size()), widths[c]);
        at += widths[c];
        const std::size_t first = field.find_first_not_of(' ');
        EXPECT_EQ(field.substr(first == std::string::npos ? field.size() : first), all[r][c])
            << stem << " fixed width row " << r << " column " << c;
        EXPECT_EQ(field.front(), ' ') << stem << " fixed width row " << r << " column " << c;
      }
      EXPECT_EQ(at, line.size()) << stem << " fixed width row " << r;
    }
  }

  void CheckSpreadsheet(FileGrid& grid, const std::string& stem) {
    const std::string path = dir_.File(stem + ".xlsx");
    const SpreadsheetResult result = WriteSpreadsheet(path, "Sheet1", grid.rowCount, grid.columnCount,
                                                      [&grid](int c, int r) { return grid.CellView(c, r); });
    ASSERT_TRUE(result.ok) << result.error;
    pythonFiles_.push_back(path);
  }

  // LAS holds numbers only: the numeric columns go through a table of their own.
  void CheckLas(const Table& table, const std::string& stem) {
    Table numeric;
    std::vector<std::size_t> kept;
    for (std::size_t c = 0; c < table.Columns(); ++c)
      if (IsNumeric(table.kinds[c])) {
        kept.push_back(c);
        numeric.names.push_back("C" + std::to_string(c));
        numeric.kinds.push_back(table.kinds[c]);
      }
    for (const auto& row : table.rows) {
      std::vector<std::string> cells;
      for (std::size_t c : kept) cells.push_back(row[c]);
      numeric.rows.push_back(std::move(cells));
    }
    const std::string csv = dir_.Write(stem + "_numeric.csv", CsvText(numeric));
    FileGrid grid(csv);
    const std::string path = dir_.File(stem + ".las");
    ASSERT_EQ(SaveLasFile(grid, path), "");
    std::istringstream text(ReadFileBytes(path));
    std::string line;
    std::string null;
    while (std::getline(text, line) && line.rfind("~A", 0) != 0) {
      std::istringstream words(line);
      std::string word;
      words >> word;
      if (word.rfind("NULL.", 0) == 0) words >> null;
    }
    ASSERT_FALSE(null.empty()) << stem << " has no NULL line";
    for (std::size_t r = 0; r < numeric.rows.size(); ++r) {
      ASSERT_TRUE(std::getline(text, line)) << stem << " las row " << r;
      std::istringstream words(line);
      for (std::size_t c = 0; c < kept.size(); ++c) {
        std::string word;
        ASSERT_TRUE(words >> word) << stem << " las row " << r << " has too few values";
        const std::string& cell = numeric.rows[r][c];
        // A null of the table (empty or -99999) is the log's declared null.
        EXPECT_EQ(Number(word), Number(IsNullOrEmpty(cell) ? null : cell)) << stem << " las row " << r << " column " << c;
      }
      std::string more;
      EXPECT_FALSE(words >> more) << stem << " las row " << r << " has more values: " << more;
    }
  }

  void CheckGdf(const Table& table, FileGrid& grid, const std::string& stem) {
    const std::string data = dir_.File(stem + "_gdf.dat");
    ASSERT_TRUE(ExportGdf(grid, data).Ok());
    // The .dfn's widths and nulls, parsed here: NAME:Aw / Iw / Fw.d, then the null.
    std::vector<std::size_t> widths;
    std::vector<int> decimals;
    std::vector<char> letters;
    std::vector<std::string> nulls;
    std::istringstream definition(ReadFileBytes(dir_.File(stem + "_gdf.dfn")));
    std::string line;
    while (std::getline(definition, line)) {
      if (line.find("END DEFN") != std::string::npos) break;
      const std::size_t semicolon = line.find(';');
      const std::size_t colon = line.find(':', semicolon);
      ASSERT_NE(colon, std::string::npos) << line;
      letters.push_back(line[colon + 1]);
      char* end = nullptr;
      widths.push_back(std::strtoul(line.c_str() + colon + 2, &end, 10));
      decimals.push_back(*end == '.' ? static_cast<int>(std::strtol(end + 1, nullptr, 10)) : 0);
      const std::size_t key = line.find("NULL=", colon);
      nulls.push_back(key == std::string::npos ? "" : line.substr(key + 5, line.find(',', key) - key - 5));
    }
    ASSERT_EQ(widths.size(), table.Columns()) << stem;
    std::istringstream rows(ReadFileBytes(data));
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
      ASSERT_TRUE(std::getline(rows, line)) << stem << " gdf row " << r;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      std::size_t at = 0;
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string field = line.substr(std::min(at, line.size()), widths[c]);
        at += widths[c];
        const std::string& cell = table.rows[r][c];
        const std::string where = stem + " gdf row " + std::to_string(r) + " column " + std::to_string(c);
        std::string trimmed = field;
        trimmed.erase(0, std::min(trimmed.find_first_not_of(' '), trimmed.size()));
        while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
        if (letters[c] == 'A') {
          EXPECT_EQ(trimmed, cell) << where;
        } else if (IsNullOrEmpty(cell)) {
          EXPECT_EQ(trimmed, nulls[c]) << where << ": an empty or null cell is the field's declared null";
        } else {
          EXPECT_TRUE(AgreesWithin(Number(cell), Number(trimmed), decimals[c]))
              << where << ": " << cell << " read back as " << trimmed;
        }
      }
      EXPECT_EQ(at, line.size()) << stem << " gdf row " << r;
    }
  }

  SurveyExportRequest Request(const std::string& input, const std::string& output, int x, int y) {
    SurveyExportRequest request;
    request.inputPath = input;
    request.outputPath = output;
    request.clause = kMga55;
    request.xColumn = x;
    request.yColumn = y;
    return request;
  }

  void CheckPoints(const Table& table, FileGrid& grid, const std::string& csv, const std::string& stem, int x, int y) {
    const std::vector<int> usable = UsableRows(table, x, y);
    const double tolerance = GridTolerance(table, usable, {x, y});
    const int link = static_cast<int>(table.Columns()) - 1;
    SurveyExportRequest request = Request(csv, dir_.File(stem + "_points.tab"), x, y);
    request.linkColumn = link;
    const SurveyExportResult points = SavePointsTab(request, grid, "Link");
    // A table without a usable row may be written empty or not at all.
    if (usable.empty() && !points.Ok()) return;
    ASSERT_TRUE(points.Ok()) << stem << ": " << points.error;
    const OgrTable read = ReadWithOgr(request.outputPath);
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    for (std::size_t k = 0; k < usable.size(); ++k) {
      const auto& row = table.rows[static_cast<std::size_t>(usable[k])];
      const OgrFeature& feature = read.features[k];
      ASSERT_EQ(feature.points.size(), 1u);
      EXPECT_NEAR(feature.points[0].first, Number(row[static_cast<std::size_t>(x)]), tolerance) << stem;
      EXPECT_NEAR(feature.points[0].second, Number(row[static_cast<std::size_t>(y)]), tolerance) << stem;
      // East and North are Float fields: the values, not their texts' trailing zeros.
      EXPECT_EQ(feature.numbers.at(0), Number(row[static_cast<std::size_t>(x)])) << stem << " East";
      EXPECT_EQ(feature.numbers.at(1), Number(row[static_cast<std::size_t>(y)])) << stem << " North";
      EXPECT_EQ(feature.texts.at(2), MapInfoCell(row[static_cast<std::size_t>(link)])) << stem << " Link";
    }
  }

  void CheckAllColumns(const Table& table, FileGrid& grid, const std::string& csv, const std::string& stem, int x,
                       int y) {
    const std::vector<int> usable = UsableRows(table, x, y);
    if (usable.empty()) return;
    const std::vector<int> decimals = ColumnDecimals(table);
    const SurveyExportRequest request = Request(csv, dir_.File(stem + "_all.tab"), x, y);
    const SurveyExportResult result = SavePointsAllColumns(request, grid);
    ASSERT_TRUE(result.Ok()) << stem << ": " << result.error;
    const OgrTable read = ReadWithOgr(request.outputPath);
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    ASSERT_EQ(read.fieldTypes.size(), table.Columns() + 2) << stem;
    for (std::size_t k = 0; k < usable.size(); ++k) {
      const auto& row = table.rows[static_cast<std::size_t>(usable[k])];
      for (std::size_t c = 0; c < table.Columns(); ++c) {
        const std::size_t field = c + 2;
        const std::string where = stem + " all columns row " + std::to_string(usable[k]) + " column " + std::to_string(c);
        if (read.fieldTypes[field] == "String")
          EXPECT_EQ(read.features[k].texts[field], MapInfoCell(row[c])) << where;
        else
          ExpectNumberField(MapInfoCell(row[c]), read.features[k], field, decimals[c], where);
      }
    }
  }

  void CheckVectors(const Table& table, FileGrid& grid, const std::string& csv, const std::string& stem) {
    VectorExportRequest request;
    request.outputPath = dir_.File(stem + "_vectors.tab");
    request.clause = kMga55;
    request.x1Column = table.x;
    request.y1Column = table.y;
    request.x2Column = table.lon;
    request.y2Column = table.lat;
    request.allFields = true;
    FileRows rows(csv, 2);
    ASSERT_EQ(rows.Open(), "");
    std::vector<int> usable;
    for (int r : UsableRows(table, table.x, table.y))
      if (!IsNullOrEmpty(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.lon)]) &&
          !IsNullOrEmpty(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.lat)]))
        usable.push_back(r);
    const SurveyExportResult result = SaveVectors(request, grid, rows);
    ASSERT_TRUE(result.Ok()) << stem << ": " << result.error;
    const OgrTable read = ReadWithOgr(request.outputPath);
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    const double tolerance = GridTolerance(table, usable, {table.x, table.y, table.lon, table.lat});
    const std::vector<int> decimals = ColumnDecimals(table);
    for (std::size_t k = 0; k < usable.size(); ++k) {
      const auto& row = table.rows[static_cast<std::size_t>(usable[k])];
      const OgrFeature& feature = read.features[k];
      const double x1 = Number(row[static_cast<std::size_t>(table.x)]);
      const double y1 = Number(row[static_cast<std::size_t>(table.y)]);
      const double x2 = Number(row[static_cast<std::size_t>(table.lon)]);
      const double y2 = Number(row[static_cast<std::size_t>(table.lat)]);
      ASSERT_EQ(feature.points.size(), 2u) << stem;
      EXPECT_NEAR(feature.points[0].first, x1, tolerance) << stem;
      EXPECT_NEAR(feature.points[0].second, y1, tolerance) << stem;
      EXPECT_NEAR(feature.points[1].first, x2, tolerance) << stem;
      EXPECT_NEAR(feature.points[1].second, y2, tolerance) << stem;
      for (std::size_t c = 0; c < table.Columns(); ++c) {
        const std::string where = stem + " vectors row " + std::to_string(usable[k]) + " column " + std::to_string(c);
        if (read.fieldTypes[c] == "String")
          EXPECT_EQ(feature.texts[c], MapInfoCell(row[c])) << where;
        else
          ExpectNumberField(MapInfoCell(row[c]), feature, c, decimals[c], where);
      }
      EXPECT_TRUE(AgreesWithin(std::hypot(x2 - x1, y2 - y1), feature.numbers.at(table.Columns()), 2))
          << stem << " Length_m " << feature.texts.at(table.Columns());
    }
  }

  // One line per run of rows of equal line values among the usable rows, its vertices in order.
  void CheckFlightPath(const Table& table, FileGrid& grid, const std::string& csv, const std::string& stem) {
    SurveyExportRequest request = Request(csv, dir_.File(stem + "_path.tab"), table.x, table.y);
    request.lineColumn = table.line;
    const std::vector<int> usable = UsableRows(table, table.x, table.y);
    const SurveyExportResult result = SaveFlightPathFromFile(request, grid);
    if (usable.empty()) return;
    ASSERT_TRUE(result.Ok()) << stem << ": " << result.error;
    std::vector<std::pair<std::string, std::vector<int>>> runs;
    for (int r : usable) {
      const std::string& value = table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.line)];
      // Line values are compared ignoring letter case.
      if (runs.empty() || AsciiLowered(runs.back().first) != AsciiLowered(value))
        runs.emplace_back(value, std::vector<int>{});
      runs.back().second.push_back(r);
    }
    const OgrTable read = ReadWithOgr(request.outputPath);
    ASSERT_EQ(read.features.size(), runs.size()) << stem;
    const double tolerance = GridTolerance(table, usable, {table.x, table.y});
    for (std::size_t k = 0; k < runs.size(); ++k) {
      const OgrFeature& feature = read.features[k];
      EXPECT_EQ(feature.texts.at(0), runs[k].first) << stem << " line " << k;
      ASSERT_EQ(feature.points.size(), runs[k].second.size()) << stem << " line " << k;
      double length = 0;
      for (std::size_t v = 0; v < feature.points.size(); ++v) {
        const auto& row = table.rows[static_cast<std::size_t>(runs[k].second[v])];
        const double x = Number(row[static_cast<std::size_t>(table.x)]);
        const double y = Number(row[static_cast<std::size_t>(table.y)]);
        EXPECT_NEAR(feature.points[v].first, x, tolerance) << stem;
        EXPECT_NEAR(feature.points[v].second, y, tolerance) << stem;
        if (v > 0) {
          const auto& previous = table.rows[static_cast<std::size_t>(runs[k].second[v - 1])];
          length += std::hypot(x - Number(previous[static_cast<std::size_t>(table.x)]),
                               y - Number(previous[static_cast<std::size_t>(table.y)]));
        }
      }
      // Length_km follows the line value (and the link when there is one).
      EXPECT_TRUE(AgreesWithin(length * 0.001, feature.numbers.at(1), 2))
          << stem << " line " << k << " Length_km " << feature.texts.at(1) << " for " << length << " m";
    }
  }

  void RunWriters(const Table& table, const std::string& stem, int fixedWidth, bool mapInfo) {
    SCOPED_TRACE(stem);
    const std::string csv = dir_.Write(stem + ".csv", CsvText(table));
    FileGrid grid(csv);
    // The load itself must give back the table, or nothing after it means anything.
    ASSERT_EQ(grid.columnCount, static_cast<int>(table.Columns())) << stem;
    ASSERT_EQ(grid.rowCount, static_cast<int>(table.rows.size()) + 1) << stem;
    for (std::size_t r = 0; r < table.rows.size(); ++r)
      for (std::size_t c = 0; c < table.Columns(); ++c)
        ASSERT_EQ(grid.Cell(static_cast<int>(c), static_cast<int>(r) + 1), table.rows[r][c]) << stem;

    CheckCsvAndFixedWidth(table, grid, stem, fixedWidth);
    expected_[dir_.File(stem + "_out.csv")] = {&table, false};
    CheckSpreadsheet(grid, stem);
    expected_[dir_.File(stem + ".xlsx")] = {&table, true};
    CheckLas(table, stem);
    CheckGdf(table, grid, stem);
    if (!mapInfo) return;
    CheckPoints(table, grid, csv, stem, table.x, table.y);
    CheckPoints(table, grid, csv, stem + "_ll", table.lon, table.lat);
    CheckAllColumns(table, grid, csv, stem, table.x, table.y);
    CheckVectors(table, grid, csv, stem);
    if (table.line >= 0) CheckFlightPath(table, grid, csv, stem);
  }

  // The Python readers' cells against the tables.
  void CheckPythonReadings() {
    const auto readings = ReadWithPython(pythonFiles_);
    for (const auto& [path, what] : expected_) {
      const auto found = readings.find(path);
      ASSERT_NE(found, readings.end()) << path;
      const auto all = AllRows(*what.first);
      const auto& rows = found->second;
      ASSERT_EQ(rows.size(), all.size()) << path;
      for (std::size_t r = 0; r < all.size(); ++r) {
        ASSERT_EQ(rows[r].size(), all[r].size()) << path << " row " << r;
        for (std::size_t c = 0; c < all[r].size(); ++c) {
          const std::string& cell = all[r][c];
          const std::string& read = rows[r][c];
          const std::string where = path + " row " + std::to_string(r) + " column " + std::to_string(c);
          if (!what.second) {
            EXPECT_EQ(read, cell) << where;
            continue;
          }
          // A spreadsheet holds a number as a number where a double keeps every digit of it.
          double value = 0;
          if (cell.empty()) {
            EXPECT_EQ(read, "") << where;
          } else if (SpreadsheetNumber(cell, value)) {
            ASSERT_EQ(read.rfind("n:", 0), 0u) << where << ": " << cell << " read back as " << read;
            EXPECT_EQ(Number(read.substr(2)), Number(cell)) << where;
          } else {
            EXPECT_EQ(read, "s:" + cell) << where;
          }
        }
      }
    }
  }
};

TEST_F(RoundTrip, EveryTableWriterOnGeneratedTables) {
  constexpr int kTables = 200;
  // MapInfo writes are the slow ones: every eighth table goes through them.
  constexpr int kMapInfoEvery = 8;
  tables_.reserve(kTables);
  for (int t = 0; t < kTables; ++t) {
    Generator generator(static_cast<unsigned>(5900 + t));
    tables_.push_back(generator.Make());
    RunWriters(tables_.back(), "t" + std::to_string(t), t % 16, t % kMapInfoEvery == 0);
    if (Failed()) return;
  }
  CheckPythonReadings();
  EXPECT_TRUE(prompts_.Log().empty()) << testing::PrintToString(prompts_.Texts());
}

// The same on a real airborne survey: NAD83 eastings and northings beside longitude and
// latitude, long decimals, negative values, dates and times, a line column.
TEST_F(RoundTrip, ARealSurvey) {
  FileGrid source(test::TestDataPath("survey/WI_Magnetics.csv"));
  ASSERT_EQ(source.columnCount, 20);
  Table table;
  for (int c = 0; c < source.columnCount; ++c) {
    table.names.push_back(source.Cell(c, 0));
    table.kinds.push_back(c == 9 || c == 10 ? Kind::Text : Kind::Decimal);
  }
  for (int r = 1; r < source.rowCount; ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < source.columnCount; ++c) cells.push_back(source.Cell(c, r));
    table.rows.push_back(std::move(cells));
  }
  table.line = 1;
  table.x = 2;
  table.y = 3;
  table.lon = 4;
  table.lat = 5;
  tables_.push_back(std::move(table));
  RunWriters(tables_.back(), "wi", 11, true);
  CheckPythonReadings();
  EXPECT_TRUE(prompts_.Log().empty()) << testing::PrintToString(prompts_.Texts());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
