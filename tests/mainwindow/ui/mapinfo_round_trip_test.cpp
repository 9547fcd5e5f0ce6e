// Every MapInfo writer of the main window, from file to file: generated messy tables (fixed
// seeds) are written as comma, strict-comma and tab files and as ASEG-GDF .dat/.dfn pairs, opened
// through the window with the load mode of the Options menu that fits each, exported with every
// MapInfo item (the ones that read the file again and the ones that read the grid), and every
// output is read back through GDAL/OGR's MapInfo driver and compared cell by cell with the
// table: numbers within what their field holds, texts exactly, a null cell as an empty one.
//
// The tables hold names MapInfo refuses or that clash once cleaned, texts with blanks and commas
// before and after the coordinates, negative numbers with 0 to 15 decimals, values that fill
// their field, empty cells and the null value -99999, and longitude and latitude beside
// eastings and northings.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ascii_text.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "tests/support/round_trip_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using namespace test::round_trip;
using test::ReadFileBytes;
using test::WriteFileBytes;

// How a table is written to a file that the load mode reads back as the same cells.
enum class FileKind { CommaText, StrictComma, Tab, Gdf };

// A cell of a strict-comma file: quoted only where it holds a comma or a double quote, so that
// texts with blanks stand as users' files have them.
std::string StrictCell(const std::string& cell) {
  if (cell.find_first_of(",\"") == std::string::npos) return cell;
  return Quoted(cell);
}

std::string DelimitedText(const Table& table, FileKind kind) {
  if (kind == FileKind::CommaText) return CsvText(table);
  std::string text;
  const auto line = [&](const std::vector<std::string>& cells) {
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) text += kind == FileKind::Tab ? '\t' : ',';
      text += kind == FileKind::Tab ? cells[c] : StrictCell(cells[c]);
    }
    text += "\r\n";
  };
  line(table.names);
  for (const auto& row : table.rows) line(row);
  return text;
}

// The table as an ASEG-GDF pair holds it: a .dat of blank-separated values, where a text has no
// blank and an empty number is the null, and names without blanks.
Table GdfTable(const Table& table) {
  Table gdf;
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < table.Columns(); ++c) {
    if (table.kinds[c] == Kind::Text) continue;
    kept.push_back(c);
    std::string name = table.names[c];
    std::replace(name.begin(), name.end(), ' ', '_');
    const int index = static_cast<int>(gdf.names.size());
    gdf.names.push_back(name);
    gdf.kinds.push_back(table.kinds[c]);
    if (static_cast<int>(c) == table.x) gdf.x = index;
    if (static_cast<int>(c) == table.y) gdf.y = index;
    if (static_cast<int>(c) == table.lon) gdf.lon = index;
    if (static_cast<int>(c) == table.lat) gdf.lat = index;
    if (static_cast<int>(c) == table.line) gdf.line = index;
  }
  for (const auto& row : table.rows) {
    std::vector<std::string> cells;
    for (std::size_t c : kept) {
      std::string cell = row[c];
      if (table.kinds[c] == Kind::Line) {
        for (char& ch : cell)
          if (ch == ' ' || ch == ',' || ch == '"') ch = '_';
      } else if (cell.empty()) {
        cell = kNull;
      }
      cells.push_back(cell);
    }
    gdf.rows.push_back(std::move(cells));
  }
  return gdf;
}

void WriteGdf(const Table& table, const std::string& dat) {
  std::vector<std::size_t> widths(table.Columns(), 0);
  for (const auto& row : table.rows)
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size() + 2);
  std::string definition = "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n";
  for (std::size_t c = 0; c < table.Columns(); ++c) {
    int decimals = 0;
    for (const auto& row : table.rows) decimals = std::max(decimals, DecimalsOf(row[c]));
    const char letter = table.kinds[c] == Kind::Line ? 'A' : decimals > 0 ? 'F' : 'I';
    definition += "DEFN " + std::to_string(c + 1) + " ST=RECD,RT=;" + table.names[c] + ":" + letter +
                  std::to_string(widths[c]) + (letter == 'F' ? "." + std::to_string(decimals) : "") + "\r\n";
  }
  definition += "DEFN " + std::to_string(table.Columns() + 1) + " ST=RECD,RT=;END DEFN\r\n";
  std::string data;
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) data += std::string(widths[c] - row[c].size(), ' ') + row[c];
    data += "\r\n";
  }
  WriteFileBytes(dat, data);
  WriteFileBytes(dat.substr(0, dat.size() - 4) + ".dfn", definition);
}

// MapInfo's names: letters, digits and "_" only, at most 31 characters, no two alike ignoring case.
void ExpectMapInfoNames(const OgrTable& read, const std::string& where) {
  std::set<std::string> seen;
  for (const std::string& name : read.fieldNames) {
    EXPECT_FALSE(name.empty()) << where;
    EXPECT_LE(name.size(), 31u) << where << ": " << name;
    EXPECT_TRUE(std::all_of(name.begin(), name.end(),
                            [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; }))
        << where << ": " << name;
    EXPECT_TRUE(seen.insert(AsciiLowered(name)).second) << where << ": " << name << " twice";
  }
}

// A text field holds the cell exactly, a number field its value; a null cell is empty.
void ExpectCell(const OgrTable& read, std::size_t feature, std::size_t field, const std::string& cell, int decimals,
                const std::string& where) {
  const std::string written = MapInfoCell(cell);
  if (read.fieldTypes[field] == "String")
    EXPECT_EQ(read.features[feature].texts[field], written) << where;
  else
    ExpectNumberField(written, read.features[feature], field, decimals, where);
}

// Runs of equal line values among the usable rows, in order.
std::vector<std::pair<std::string, std::vector<int>>> Runs(const Table& table, bool ignoreCase) {
  std::vector<std::pair<std::string, std::vector<int>>> runs;
  for (int r : UsableRows(table, table.x, table.y)) {
    const std::string& value = table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.line)];
    const bool same = !runs.empty() && (ignoreCase ? AsciiLowered(runs.back().first) == AsciiLowered(value)
                                                   : runs.back().first == value);
    if (!same) runs.emplace_back(value, std::vector<int>{});
    runs.back().second.push_back(r);
  }
  return runs;
}

class MapInfoRoundTrip : public testing::Test {
 protected:
  // Opens the file through the window with the load mode the file needs; false when the table
  // shown is not the generated one (nothing after that would mean anything).
  void Open(const std::string& path, FileKind kind) {
    QAction* mode = kind == FileKind::Tab           ? form_.MenuLoadusingTabDelimitedValues
                    : kind == FileKind::StrictComma ? form_.LoadusingStrictCommaDelimited1
                                                    : form_.Loadusingwhitespaceandcommadelimited1;
    if (!mode->isChecked()) mode->trigger();
    ASSERT_TRUE(mode->isChecked());
    form_.OpenDataFile(path, true);
    ASSERT_TRUE(form_.CurrentTable);
  }

  void SetRoles(const Table& table) {
    form_.ComboBoxX->setCurrentIndex(table.x);
    form_.ComboBoxY->setCurrentIndex(table.y);
    form_.ComboBoxLine->setCurrentIndex(table.line);
    form_.ComboBoxLinkCol->setCurrentIndex(static_cast<int>(table.Columns()) - 1);
    form_.ComboBoxColourBy->setCurrentIndex(-1);
    form_.CSpinEditFirstData->setValue(2);
  }

  // Runs a menu item that asks for the output and a projection; the table it wrote, read back.
  OgrTable Export(QAction* item, const std::string& output) {
    prompts_.AnswerText(output);
    chooser_.Answer(kMga55);
    item->trigger();
    OgrTable read = ReadWithOgr(output);
    EXPECT_TRUE(read.opened) << output << ": " << testing::PrintToString(prompts_.Texts());
    return read;
  }

  void CheckPoints(const Table& table, const std::string& stem) {
    const std::vector<int> usable = UsableRows(table, table.x, table.y);
    const OgrTable read = Export(form_.MenuSaveMITabpoints, stem + "_points.tab");
    const std::size_t link = table.Columns() - 1;
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    ExpectMapInfoNames(read, stem + " points");
    const double tolerance = GridTolerance(table, usable, {table.x, table.y});
    for (std::size_t k = 0; k < usable.size(); ++k) {
      const auto& row = table.rows[static_cast<std::size_t>(usable[k])];
      ASSERT_EQ(read.features[k].points.size(), 1u);
      EXPECT_NEAR(read.features[k].points[0].first, Number(row[static_cast<std::size_t>(table.x)]), tolerance);
      EXPECT_NEAR(read.features[k].points[0].second, Number(row[static_cast<std::size_t>(table.y)]), tolerance);
      EXPECT_EQ(read.features[k].texts.at(2), MapInfoCell(row[link])) << stem << " points link row " << usable[k];
    }
  }

  // "Save MI Tab Points (All Columns)...": East, North, then every column typed by its values.
  void CheckAllColumns(const Table& table, const std::string& stem) {
    const std::vector<int> usable = UsableRows(table, table.x, table.y);
    if (!form_.CurrentTable->statsMade) prompts_.AnswerQuestion(PromptAnswer::Yes);
    const OgrTable read = Export(form_.SaveMITabALLPoints1, stem + "_all.tab");
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    ASSERT_EQ(read.fieldTypes.size(), table.Columns() + 2) << stem;
    ExpectMapInfoNames(read, stem + " all columns");
    const std::vector<int> decimals = ColumnDecimals(table);
    for (std::size_t k = 0; k < usable.size(); ++k)
      for (std::size_t c = 0; c < table.Columns(); ++c)
        ExpectCell(read, k, c + 2, table.rows[static_cast<std::size_t>(usable[k])][c], decimals[c],
                   stem + " all columns row " + std::to_string(usable[k]) + " column " + std::to_string(c));
  }

  // "Save MapInfo  Points ALL Columns - Includes Colouring": Link, then every column as text.
  void CheckJobPoints(const Table& table, const std::string& stem) {
    const std::vector<int> usable = UsableRows(table, table.x, table.y);
    const OgrTable read = Export(form_.SaveMapInfoLinesPoints2, stem + "_job_points.tab");
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    ASSERT_EQ(read.fieldTypes.size(), table.Columns() + 1) << stem;
    ExpectMapInfoNames(read, stem + " job points");
    const std::size_t link = table.Columns() - 1;
    for (std::size_t k = 0; k < usable.size(); ++k) {
      const auto& row = table.rows[static_cast<std::size_t>(usable[k])];
      const std::string where = stem + " job points row " + std::to_string(usable[k]);
      EXPECT_EQ(read.features[k].texts.at(0), MapInfoCell(row[link])) << where;
      for (std::size_t c = 0; c < table.Columns(); ++c)
        EXPECT_EQ(read.features[k].texts.at(c + 1), MapInfoCell(row[c])) << where << " column " << c;
    }
  }

  // A flight path: one feature per run of line values, its vertices the run's points.
  void CheckRuns(const Table& table, const OgrTable& read, bool ignoreCase, const std::string& where) {
    const auto runs = Runs(table, ignoreCase);
    ASSERT_EQ(read.features.size(), runs.size()) << where;
    ExpectMapInfoNames(read, where);
    const double tolerance = GridTolerance(table, UsableRows(table, table.x, table.y), {table.x, table.y});
    for (std::size_t k = 0; k < runs.size(); ++k) {
      EXPECT_EQ(read.features[k].texts.at(0), MapInfoCell(runs[k].first)) << where << " line " << k;
      ASSERT_EQ(read.features[k].points.size(), runs[k].second.size()) << where << " line " << k;
      for (std::size_t v = 0; v < runs[k].second.size(); ++v) {
        const auto& row = table.rows[static_cast<std::size_t>(runs[k].second[v])];
        EXPECT_NEAR(read.features[k].points[v].first, Number(row[static_cast<std::size_t>(table.x)]), tolerance);
        EXPECT_NEAR(read.features[k].points[v].second, Number(row[static_cast<std::size_t>(table.y)]), tolerance);
      }
    }
  }

  void CheckVectors(const Table& table, const std::string& stem) {
    form_.ComboBoxPX1->setCurrentIndex(table.x);
    form_.ComboBoxPY1->setCurrentIndex(table.y);
    form_.ComboBoxPX2->setCurrentIndex(table.lon);
    form_.ComboBoxPY2->setCurrentIndex(table.lat);
    form_.CheckBoxSaveAllFields->setChecked(true);
    prompts_.AnswerText(stem + "_vectors.tab");
    chooser_.Answer(kMga55);
    QTest::mouseClick(form_.Button7, Qt::LeftButton);
    const OgrTable read = ReadWithOgr(stem + "_vectors.tab");
    std::vector<int> usable;
    for (int r : UsableRows(table, table.x, table.y))
      if (!IsNullOrEmpty(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.lon)]) &&
          !IsNullOrEmpty(table.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(table.lat)]))
        usable.push_back(r);
    ASSERT_EQ(read.features.size(), usable.size()) << stem;
    ASSERT_EQ(read.fieldTypes.size(), table.Columns() + 1) << stem;
    ExpectMapInfoNames(read, stem + " vectors");
    const std::vector<int> decimals = ColumnDecimals(table);
    for (std::size_t k = 0; k < usable.size(); ++k)
      for (std::size_t c = 0; c < table.Columns(); ++c)
        ExpectCell(read, k, c, table.rows[static_cast<std::size_t>(usable[k])][c], decimals[c],
                   stem + " vectors row " + std::to_string(usable[k]) + " column " + std::to_string(c));
  }

  void RunWriters(const Table& table, const std::string& path, FileKind kind) {
    SCOPED_TRACE(path);
    Open(path, kind);
    if (HasFatalFailure()) return;
    // The table shown must be the generated one, or nothing after it means anything.
    const TabGrid& shown = *form_.CurrentTable;
    ASSERT_EQ(shown.columnCount, static_cast<int>(table.Columns()));
    ASSERT_EQ(shown.rowCount, static_cast<int>(table.rows.size()) + 1);
    for (std::size_t c = 0; c < table.Columns(); ++c) ASSERT_EQ(shown.Cell(static_cast<int>(c), 0), table.names[c]);
    for (std::size_t r = 0; r < table.rows.size(); ++r)
      for (std::size_t c = 0; c < table.Columns(); ++c)
        ASSERT_EQ(shown.Cell(static_cast<int>(c), static_cast<int>(r) + 1), table.rows[r][c]) << r << " " << c;
    SetRoles(table);
    const std::string stem = path.substr(0, path.size() - 4);
    const bool anyPoint = !UsableRows(table, table.x, table.y).empty();
    // A table without a point may be written empty or not at all.
    if (!anyPoint) return;
    CheckPoints(table, stem);
    CheckAllColumns(table, stem);
    CheckJobPoints(table, stem);
    CheckVectors(table, stem);
    if (table.line < 0) return;
    CheckRuns(table, Export(form_.MenuSaveFlightPath, stem + "_path_file.tab"), true, stem + " path from file");
    CheckRuns(table, Export(form_.SaveFlightPathFromTableGrid1, stem + "_path_grid.tab"), true,
              stem + " path from grid");
    CheckRuns(table, Export(form_.SaveMapInfoLinesPoints1, stem + "_job_lines.tab"), false, stem + " job lines");
  }

  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  ScriptedProjectionChooser chooser_;
  ScopedProjectionChooser scopedChooser_{chooser_};
  TCSVMainForm form_{nullptr, false};
};

// The text of the named field of a feature; "?" when the table has no such field.
std::string FieldText(const OgrTable& read, std::size_t feature, const std::string& name) {
  const auto at = std::find(read.fieldNames.begin(), read.fieldNames.end(), name);
  if (at == read.fieldNames.end() || feature >= read.features.size()) return "?";
  return read.features[feature].texts[static_cast<std::size_t>(at - read.fieldNames.begin())];
}

// A text with a blank in a file loaded with "Load using Strict Comma Delimited" is one cell in
// every export that reads the file again, before the coordinates as after them.
TEST_F(MapInfoRoundTrip, StrictCommaTextsWithBlanksStayOneCell) {
  Open(dir_.Write("after.csv", "Line,X,Y,Name,Value,Depth\r\n1,500000,6500000,Smith Creek,12.5,3\r\n"),
       FileKind::StrictComma);
  form_.ComboBoxLine->setCurrentIndex(0);
  form_.ComboBoxX->setCurrentIndex(1);
  form_.ComboBoxY->setCurrentIndex(2);
  form_.ComboBoxLinkCol->setCurrentIndex(-1);
  form_.ComboBoxColourBy->setCurrentIndex(-1);
  prompts_.AnswerQuestion(PromptAnswer::Yes);
  for (QAction* item : {form_.SaveMITabALLPoints1, form_.SaveMapInfoLinesPoints2}) {
    const OgrTable read = Export(item, dir_.File(item->objectName().toStdString() + ".tab"));
    ASSERT_EQ(read.features.size(), 1u) << item->objectName().toStdString();
    EXPECT_EQ(FieldText(read, 0, "Name"), "Smith Creek");
    EXPECT_EQ(Number(FieldText(read, 0, "Value")), 12.5);
    EXPECT_EQ(Number(FieldText(read, 0, "Depth")), 3);
  }

  Open(dir_.Write("before.csv", "Name,Line,X,Y,Value\r\nSmith Creek,1,500000,6500000,12.5\r\n"),
       FileKind::StrictComma);
  form_.ComboBoxLine->setCurrentIndex(1);
  form_.ComboBoxX->setCurrentIndex(2);
  form_.ComboBoxY->setCurrentIndex(3);
  for (QAction* item : {form_.MenuSaveMITabpoints, form_.MenuSaveFlightPath, form_.SaveMapInfoLinesPoints1}) {
    const OgrTable read = Export(item, dir_.File("before_" + item->objectName().toStdString() + ".tab"));
    ASSERT_EQ(read.features.size(), 1u) << item->objectName().toStdString();
    ASSERT_EQ(read.features[0].points.size(), 1u);
    EXPECT_NEAR(read.features[0].points[0].first, 500000, 0.01) << item->objectName().toStdString();
    EXPECT_NEAR(read.features[0].points[0].second, 6500000, 0.01) << item->objectName().toStdString();
    if (item != form_.MenuSaveMITabpoints) EXPECT_EQ(FieldText(read, 0, "Line"), "1");
  }
}

// A .dat takes its names from its .dfn and has no header line: every record is a feature, and
// the fields of the numbers the definition declares are numbers.
TEST_F(MapInfoRoundTrip, EveryRecordOfAGdfDatIsExported) {
  const std::string dat = dir_.File("survey.dat");
  WriteFileBytes(dir_.File("survey.dfn"),
                 "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\r\n"
                 "DEFN 1 ST=RECD,RT=;LINE:I6\r\nDEFN 2 ST=RECD,RT=;EAST:F10.1\r\nDEFN 3 ST=RECD,RT=;NORTH:F11.1\r\n"
                 "DEFN 4 ST=RECD,RT=;MAG:F9.2\r\nDEFN 5 ST=RECD,RT=;END DEFN\r\n");
  WriteFileBytes(dat,
                 "    10  500000.0  6500000.0  -12.50\r\n    10  500010.0  6500000.0    3.25\r\n"
                 "    20  500020.0  6500010.0 -99999\r\n");
  Open(dat, FileKind::Gdf);
  form_.ComboBoxLine->setCurrentIndex(0);
  form_.ComboBoxX->setCurrentIndex(1);
  form_.ComboBoxY->setCurrentIndex(2);
  form_.ComboBoxLinkCol->setCurrentIndex(3);
  form_.ComboBoxColourBy->setCurrentIndex(-1);
  ASSERT_EQ(form_.CSpinEditFirstData->value(), 2);
  prompts_.AnswerQuestion(PromptAnswer::Yes);
  const OgrTable all = Export(form_.SaveMITabALLPoints1, dir_.File("all.tab"));
  ASSERT_EQ(all.features.size(), 3u);
  EXPECT_EQ(all.fieldNames, (std::vector<std::string>{"East", "North", "LINE", "EAST_2", "NORTH_2", "MAG"}));
  for (std::size_t f = 2; f < all.fieldTypes.size(); ++f) EXPECT_NE(all.fieldTypes[f], "String") << all.fieldNames[f];
  EXPECT_EQ(all.features[0].numbers[5], -12.5);
  EXPECT_FALSE(all.features[2].set[5] && all.features[2].numbers[5] != 0) << "the null is an empty cell";
  const OgrTable points = Export(form_.MenuSaveMITabpoints, dir_.File("points.tab"));
  ASSERT_EQ(points.features.size(), 3u);
  EXPECT_EQ(points.features[0].texts.at(2), "-12.50");
  EXPECT_EQ(points.features[2].texts.at(2), "");
  for (QAction* item : {form_.MenuSaveFlightPath, form_.SaveMapInfoLinesPoints1}) {
    const OgrTable lines = Export(item, dir_.File(item->objectName().toStdString() + ".tab"));
    ASSERT_EQ(lines.features.size(), 2u) << item->objectName().toStdString();
    EXPECT_EQ(lines.features[0].points.size(), 2u) << item->objectName().toStdString();
  }
  EXPECT_EQ(Export(form_.SaveMapInfoLinesPoints2, dir_.File("job_points.tab")).features.size(), 3u);
}

TEST_F(MapInfoRoundTrip, MessyTablesInEveryLoadModeAndAsGdf) {
  constexpr int kTables = 6;
  for (int t = 0; t < kTables; ++t) {
    Generator generator(static_cast<unsigned>(6700 + t));
    const Table table = generator.MakeMessy();
    const std::string stem = "m" + std::to_string(t);
    for (const auto& [kind, suffix] : {std::pair{FileKind::CommaText, "_c.csv"},
                                       std::pair{FileKind::StrictComma, "_s.csv"}, std::pair{FileKind::Tab, "_t.txt"}}) {
      const std::string path = dir_.Write(stem + suffix, DelimitedText(table, kind));
      RunWriters(table, path, kind);
      if (HasFailure()) return;
    }
    const Table gdf = GdfTable(table);
    const std::string dat = dir_.File(stem + "_gdf.dat");
    WriteGdf(gdf, dat);
    RunWriters(gdf, dat, FileKind::Gdf);
    if (HasFailure()) return;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
