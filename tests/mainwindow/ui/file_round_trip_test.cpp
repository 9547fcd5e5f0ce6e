// Generated tables written as files (a CSV, a LAS log, an ASEG-GDF .dat with its .dfn), each
// opened in the main window under each load mode of the Options menu, saved by "Save to File...",
// "Save to File Fixed Width...", "Save GDF format" and "Save LAS...", and every output read back
// by a reader of its own (Python's csv module, the fixed-width columns cut at their widths, a
// parse at the widths the written .dfn declares, a plain parse of the log's ~A section) and
// compared cell by cell with the generated table: numbers within the decimals written, texts
// exactly, nulls as nulls.
//
// What a source can hold, and so is asked of it:
// - the CSV holds the whole table;
// - the log holds the number columns only (our LAS reader refuses text), its nulls as -999.25;
// - the .dat is split at blanks when loaded, so its texts have their blanks, commas and quotes
//   as "_" and an empty text as "-"; it adds an array of three elements (SPEC:3F10.3).
// A load mode that does not give back the source's table (blanks splitting a CSV's texts, tabs
// finding one column) has nothing to save; the modes that must give it back are checked.

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "tests/support/generated_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::tables::CsvText;
using test::tables::Generator;
using test::tables::IsNumeric;
using test::tables::Kind;
using test::tables::Table;

// A cell the source holds as null: its text is one of these or empty.
bool IsNullText(const std::string& cell) {
  if (cell.empty()) return true;
  char* end = nullptr;
  const double value = std::strtod(cell.c_str(), &end);
  if (*end != '\0') return false;
  return static_cast<float>(value) == -99999.0f || value == -999.25 ||
         static_cast<float>(value) == -99999.99f;
}

double Number(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

int DecimalsOf(const std::string& text) {
  const std::size_t dot = text.find('.');
  return dot == std::string::npos ? 0 : static_cast<int>(text.size() - dot - 1);
}

bool AgreesWithin(double expected, double read, int decimals) {
  return std::fabs(expected - read) <= 0.5 * std::pow(10.0, -decimals) + 4e-16 * std::fabs(expected);
}

std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string()
                                    : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> Words(const std::string& line) {
  std::istringstream split(line);
  std::vector<std::string> words;
  for (std::string word; split >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream text(bytes);
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// Letters, digits and "_" only: a name every reader of the sources takes whole.
std::string PlainName(const std::string& name, std::size_t index) {
  std::string plain;
  for (const char c : name) plain += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return plain + "_" + std::to_string(index);
}

// What a source file holds, and so what its table and every output of it must give back.
struct Source {
  std::string kind;  // "csv", "las", "gdf"
  std::string path;
  std::vector<std::string> names;
  std::vector<bool> numeric;
  std::vector<std::vector<std::string>> rows;
  std::string arrayName;  // a field of the .dfn with several elements, "" for none
  unsigned long arrayCount = 0;
};

Source CsvSource(const Table& table, const std::string& path) {
  test::WriteFileBytes(path, CsvText(table));
  Source source{"csv", path, table.names, {}, table.rows, "", 0};
  for (const Kind kind : table.kinds) source.numeric.push_back(IsNumeric(kind));
  return source;
}

Source LasSource(const Table& table, const std::string& path) {
  Source source{"las", path, {}, {}, {}, "", 0};
  std::vector<std::size_t> kept;
  for (std::size_t c = 0; c < table.Columns(); ++c)
    if (IsNumeric(table.kinds[c])) kept.push_back(c);
  std::string text =
      "~Version Information\r\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\r\n"
      " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n~Well Information\r\n NULL.   -999.25 : NULL VALUE\r\n"
      "~Curve Information\r\n";
  std::string names = "~A";
  for (const std::size_t c : kept) {
    source.names.push_back(PlainName(table.names[c], c));
    source.numeric.push_back(true);
    text += " " + source.names.back() + ".U" + std::to_string(c) + " : " + table.names[c] + "\r\n";
    names += " " + source.names.back();
  }
  text += names + "\r\n";
  for (const auto& row : table.rows) {
    std::vector<std::string>& cells = source.rows.emplace_back();
    std::string line;
    for (const std::size_t c : kept) {
      cells.push_back(IsNullText(row[c]) ? "-999.25" : row[c]);
      line += " " + cells.back();
    }
    text += line + "\r\n";
  }
  test::WriteFileBytes(path, text);
  return source;
}

// The .dat right-aligns every field in its declared width; the .dfn declares the nulls.
Source GdfSource(const Table& table, const std::string& path) {
  Source source{"gdf", path, {}, {}, {}, "SPEC", 3};
  const std::size_t columns = table.Columns();
  for (std::size_t c = 0; c < columns; ++c) {
    source.names.push_back(PlainName(table.names[c], c));
    source.numeric.push_back(IsNumeric(table.kinds[c]));
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    std::vector<std::string>& cells = source.rows.emplace_back();
    for (std::size_t c = 0; c < columns; ++c) {
      std::string cell = table.rows[r][c];
      if (source.numeric[c]) {
        if (IsNullText(cell)) cell = "-99999";
      } else {
        for (char& ch : cell)
          if (ch == ' ' || ch == ',' || ch == '"') ch = '_';
        if (cell.empty()) cell = "-";
      }
      cells.push_back(cell);
    }
    // The array: three elements, the middle one null now and then.
    for (int k = 0; k < 3; ++k) {
      char value[32];
      std::snprintf(value, sizeof value, "%.3f", static_cast<double>(r) * 1.25 - k * 100.5);
      cells.push_back(k == 1 && r % 4 == 3 ? std::string("-99999") : std::string(value));
    }
  }
  for (int k = 1; k <= 3; ++k) {
    source.names.push_back("SPEC_" + std::to_string(k));
    source.numeric.push_back(true);
  }
  std::vector<std::size_t> widths(source.names.size(), 8);
  std::vector<int> decimals(source.names.size(), 0);
  for (const auto& row : source.rows)
    for (std::size_t c = 0; c < row.size(); ++c) {
      widths[c] = std::max(widths[c], row[c].size() + 1);
      if (source.numeric[c]) decimals[c] = std::max(decimals[c], DecimalsOf(row[c]));
    }
  std::string definition;
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string format = !source.numeric[c] ? "A" + std::to_string(widths[c])
                               : table.kinds[c] == Kind::Integer && decimals[c] == 0
                                   ? "I" + std::to_string(widths[c])
                                   : "F" + std::to_string(widths[c]) + "." + std::to_string(decimals[c]);
    definition += "DEFN " + std::to_string(c + 1) + " ST=RECD,RT=;" + source.names[c] + ":" + format +
                  (source.numeric[c] ? ":NULL=-99999" : "") + "\r\n";
  }
  std::size_t arrayWidth = 0;
  for (std::size_t c = columns; c < widths.size(); ++c) arrayWidth = std::max(arrayWidth, widths[c]);
  for (std::size_t c = columns; c < widths.size(); ++c) widths[c] = arrayWidth;
  definition += "DEFN " + std::to_string(columns + 1) + " ST=RECD,RT=;SPEC:3F" + std::to_string(arrayWidth) +
                ".3:UNIT=cps,NULL=-99999\r\n";
  std::string data;
  for (const auto& row : source.rows) {
    for (std::size_t c = 0; c < row.size(); ++c) data += std::string(widths[c] - row[c].size(), ' ') + row[c];
    data += "\r\n";
  }
  test::WriteFileBytes(path, data);
  test::WriteFileBytes(path.substr(0, path.size() - 4) + ".dfn", definition);
  return source;
}

class FileRoundTrip : public testing::Test {
 protected:
  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
  TCSVMainForm form_{nullptr, false};
  // Which source kinds each load mode gave back whole.
  std::set<std::pair<std::string, std::string>> held_;

  // The table the window loaded equals the source's; false when this mode reads it otherwise.
  bool Holds(const Source& source) const {
    const FileGrid& table = *form_.CurrentTable;
    if (table.columnCount != static_cast<int>(source.names.size())) return false;
    if (table.rowCount - table.firstDataRow != static_cast<int>(source.rows.size())) return false;
    for (int c = 0; c < table.columnCount; ++c)
      if (table.Cell(c, table.headerRow) != source.names[static_cast<std::size_t>(c)]) return false;
    for (std::size_t r = 0; r < source.rows.size(); ++r)
      for (std::size_t c = 0; c < source.names.size(); ++c)
        if (table.Cell(static_cast<int>(c), table.firstDataRow + static_cast<int>(r)) != source.rows[r][c])
          return false;
    return true;
  }

  // One cell of a written field: a null of the source as the declared null, a number within
  // the decimals written, a text exactly.
  static void ExpectField(const Source& source, std::size_t r, std::size_t c, const std::string& read,
                          const std::string& null, int decimals, const std::string& where) {
    const std::string& cell = source.rows[r][c];
    if (!source.numeric[c]) {
      EXPECT_EQ(read, cell) << where;
    } else if (IsNullText(cell)) {
      EXPECT_EQ(read, null) << where << ": the null " << cell;
    } else {
      EXPECT_TRUE(AgreesWithin(Number(cell), Number(read), decimals))
          << where << ": " << cell << " read back as '" << read << "'";
    }
  }

  // "Save to File..." and "Save to File Fixed Width...": the names row, then the data rows.
  void CheckCsvAndFixedWidth(const Source& source, const std::string& stem) {
    const std::string csv = dir_.File(stem + "_saved.csv");
    prompts_.AnswerText(csv);
    form_.SavetoFile3->trigger();
    const std::string fixed = dir_.File(stem + "_fixed.txt");
    prompts_.AnswerText(fixed);
    form_.SavetoFileFixedWidth1->trigger();

    int exitCode = -1;
    std::vector<std::vector<std::string>> read;
    for (const std::string& line :
         Lines(test::RunPythonScript("round_trip_cells.py", "'" + csv + "'", &exitCode))) {
      if (line.rfind("file\t", 0) == 0) continue;
      std::vector<std::string>& cells = read.emplace_back();
      std::size_t from = 0;
      for (std::size_t end; (end = line.find('\x1f', from)) != std::string::npos; from = end + 1)
        cells.push_back(line.substr(from, end - from));
      cells.push_back(line.substr(from));
    }
    ASSERT_EQ(exitCode, 0);
    ASSERT_EQ(read.size(), source.rows.size() + 1)
        << stem << " csv: the names and the data rows, nothing else";
    EXPECT_EQ(read[0], source.names) << stem << " csv";
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
      ASSERT_EQ(read[r + 1].size(), source.names.size()) << stem << " csv row " << r;
      EXPECT_EQ(read[r + 1], source.rows[r]) << stem << " csv row " << r;
    }

    // The fixed-width columns: each as wide as its longest cell and a blank, or the option's 11.
    std::vector<std::size_t> widths(source.names.size(), 11);
    for (const auto& row : read)
      for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size() + 1);
    const std::vector<std::string> lines = Lines(test::ReadFileBytes(fixed));
    ASSERT_EQ(lines.size(), read.size()) << stem << " fixed width";
    for (std::size_t r = 0; r < lines.size(); ++r) {
      std::size_t at = 0;
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string field = lines[r].substr(std::min(at, lines[r].size()), widths[c]);
        at += widths[c];
        EXPECT_EQ(field.front(), ' ') << stem << " fixed width row " << r << " column " << c;
        EXPECT_EQ(Trimmed(field), read[r][c]) << stem << " fixed width row " << r << " column " << c;
      }
      EXPECT_EQ(at, lines[r].size()) << stem << " fixed width row " << r;
    }
  }

  // "Save GDF format": the fields the .dfn declares, cut at their widths.
  void CheckGdf(const Source& source, const std::string& stem) {
    const std::string data = dir_.File(stem + "_gdf.dat");
    prompts_.AnswerText(data);
    form_.MenuSaveGDF->trigger();
    ASSERT_TRUE(prompts_.Saw("Completed OK!")) << stem;
    std::vector<std::size_t> widths;
    std::vector<int> decimals;
    std::vector<char> letters;
    std::vector<std::string> nulls;
    std::set<std::string> names;
    bool ended = false;
    bool arrayKept = source.arrayName.empty();
    for (const std::string& line : Lines(test::ReadFileBytes(dir_.File(stem + "_gdf.dfn")))) {
      ASSERT_FALSE(ended) << stem << ": a line after END DEFN: " << line;
      if (line.find("RT=;END DEFN") != std::string::npos) {
        ended = true;
        continue;
      }
      // The comment record's definition (RT=COMM) declares no column.
      if (line.find("RT=;") == std::string::npos) continue;
      const std::size_t at = line.find("RT=;") + 4;
      const std::size_t colon = line.find(':', at);
      ASSERT_NE(colon, std::string::npos) << line;
      const std::string name = line.substr(at, colon - at);
      EXPECT_EQ(name.find_first_of(" ,;=\"()."), std::string::npos) << stem << ": " << line;
      EXPECT_TRUE(names.insert(AsciiLowered(name)).second) << stem << ": the name twice: " << line;
      char* end = nullptr;
      const unsigned long count = std::max(std::strtoul(line.c_str() + colon + 1, &end, 10), 1ul);
      if (name == source.arrayName) arrayKept = count == source.arrayCount;
      const char letter = *end;
      const std::size_t width = std::strtoul(end + 1, &end, 10);
      const int places = *end == '.' ? static_cast<int>(std::strtol(end + 1, nullptr, 10)) : 0;
      const std::size_t key = line.find("NULL=");
      const std::string null =
          key == std::string::npos ? "" : line.substr(key + 5, line.find(',', key) - key - 5);
      if (letter != 'A') EXPECT_FALSE(null.empty()) << stem << ": a number field declares no null: " << line;
      for (unsigned long k = 0; k < count; ++k) {
        letters.push_back(letter);
        widths.push_back(width);
        decimals.push_back(places);
        nulls.push_back(null);
      }
    }
    EXPECT_TRUE(ended) << stem << ": no END DEFN";
    EXPECT_TRUE(arrayKept) << stem << ": the array " << source.arrayName << " was not written as one";
    ASSERT_EQ(widths.size(), source.names.size()) << stem;
    const std::vector<std::string> lines = Lines(test::ReadFileBytes(data));
    ASSERT_EQ(lines.size(), source.rows.size()) << stem << " gdf: one record per data row";
    for (std::size_t r = 0; r < lines.size(); ++r) {
      std::size_t at = 0;
      for (std::size_t c = 0; c < widths.size(); ++c) {
        const std::string field = lines[r].substr(std::min(at, lines[r].size()), widths[c]);
        at += widths[c];
        const std::string where = stem + " gdf row " + std::to_string(r) + " column " + std::to_string(c);
        EXPECT_EQ(field.front(), ' ') << where << ": '" << field << "' runs into the field before";
        ExpectField(source, r, c, Trimmed(field), nulls[c], decimals[c], where);
      }
      EXPECT_EQ(at, lines[r].size()) << stem << " gdf row " << r;
    }
  }

  // "Save LAS...": one value per curve on every data line, split at blanks.
  void CheckLas(const Source& source, const std::string& stem) {
    const std::string path = dir_.File(stem + "_saved.las");
    prompts_.AnswerText(path);
    form_.Button4->click();
    ASSERT_TRUE(prompts_.Saw("Output complete")) << stem;
    const std::vector<std::string> lines = Lines(test::ReadFileBytes(path));
    std::string null;
    std::size_t a = 0;
    // " NULL.UNIT  value : description": the value between the blank after the first "." and the ":".
    for (; a < lines.size() && lines[a].rfind("~A", 0) != 0; ++a) {
      const std::size_t dot = lines[a].find('.');
      if (dot != std::string::npos && Trimmed(lines[a].substr(0, dot)) == "NULL") {
        const std::size_t blank = lines[a].find(' ', dot);
        null = Trimmed(lines[a].substr(blank, lines[a].find(':', dot) - blank));
      }
    }
    ASSERT_LT(a, lines.size()) << stem << ": no ~A line";
    ASSERT_FALSE(null.empty()) << stem << ": no NULL line";
    std::vector<std::string> mnemonics = Words(lines[a].substr(2));
    ASSERT_EQ(mnemonics.size(), source.names.size()) << stem << ": " << lines[a];
    std::set<std::string> distinct;
    for (const std::string& mnemonic : mnemonics) distinct.insert(AsciiLowered(mnemonic));
    EXPECT_EQ(distinct.size(), mnemonics.size()) << stem << ": " << lines[a];
    ASSERT_EQ(lines.size() - a - 1, source.rows.size()) << stem << " las: one line per data row";
    for (std::size_t r = 0; r < source.rows.size(); ++r) {
      const std::vector<std::string> values = Words(lines[a + 1 + r]);
      ASSERT_EQ(values.size(), source.names.size()) << stem << " las row " << r << ": " << lines[a + 1 + r];
      for (std::size_t c = 0; c < values.size(); ++c) {
        const std::string where = stem + " las row " + std::to_string(r) + " column " + std::to_string(c);
        if (source.numeric[c]) {
          EXPECT_EQ(values[c], IsNullText(source.rows[r][c]) ? null : source.rows[r][c]) << where;
          continue;
        }
        // A text keeps its words together: its blanks, commas and quotes are "_".
        std::string text = source.rows[r][c];
        for (char& ch : text)
          if (static_cast<unsigned char>(ch) <= 32 || ch == ',' || ch == '"') ch = '_';
        EXPECT_EQ(values[c], text.empty() ? null : text) << where;
      }
    }
  }

  void Run(const Source& source, const std::string& stem) {
    struct Mode {
      const char* name;
      QAction* action;
    };
    const Mode modes[] = {{"blanks and commas", form_.Loadusingwhitespaceandcommadelimited1},
                          {"strict comma", form_.LoadusingStrictCommaDelimited1},
                          {"tab", form_.MenuLoadusingTabDelimitedValues}};
    for (const Mode& mode : modes) {
      SCOPED_TRACE(stem + " loaded with " + mode.name);
      mode.action->trigger();
      ASSERT_TRUE(mode.action->isChecked());
      form_.OpenDataFile(source.path, true);
      ASSERT_NE(form_.CurrentTable, nullptr);
      if (!Holds(source)) continue;
      held_.insert({source.kind, mode.name});
      const std::string at = stem + "_" + std::to_string(&mode - modes);
      CheckCsvAndFixedWidth(source, at);
      CheckGdf(source, at);
      CheckLas(source, at);
      if (HasFailure()) return;
    }
  }
};

TEST_F(FileRoundTrip, GeneratedTablesFromEveryKindOfFileUnderEveryLoadMode) {
  constexpr int kTables = 12;
  for (int t = 0; t < kTables && !HasFailure(); ++t) {
    const Table table = Generator(static_cast<unsigned>(7100 + t), true).Make();
    const std::string stem = "t" + std::to_string(t);
    Run(CsvSource(table, dir_.File(stem + ".csv")), stem + "_csv");
    Run(LasSource(table, dir_.File(stem + ".las")), stem + "_las");
    Run(GdfSource(table, dir_.File(stem + ".dat")), stem + "_gdf");
  }
  // Each kind of file was read whole at least under the modes meant for it.
  for (const auto& needed : std::vector<std::pair<std::string, std::string>>{
           {"csv", "strict comma"}, {"las", "blanks and commas"}, {"gdf", "blanks and commas"}})
    EXPECT_EQ(held_.count(needed), 1u) << needed.first << " under " << needed.second;
}

// Real files as the window loads them: a survey (long decimals, negative values, lon/lat beside
// eastings, dates), a long log with its nulls, and a spectrometer survey whose definition holds a
// 256-element array. Every output gives back the loaded table.
TEST_F(FileRoundTrip, RealFilesReadBackWhole) {
  for (const char* name : {"survey/WI_Magnetics_head.csv", "las/Wellington_KGS-1-32_v2_short.las",
                           "aseg-gdf/Example_Rad256_SeasameSt_2008.dat"}) {
    SCOPED_TRACE(name);
    form_.OpenDataFile(test::TestDataPath(name), true);
    ASSERT_NE(form_.CurrentTable, nullptr);
    FileGrid& table = *form_.CurrentTable;
    Source source{table.isLas ? "las" : "file", table.path, {}, {}, {}, "", 0};
    for (int c = 0; c < table.columnCount; ++c) {
      source.names.push_back(table.Cell(c, table.headerRow));
      StatsCalculator& stats = table.ColumnStats(c);
      stats.GetPrintfFormat();  // settles the type
      source.numeric.push_back(stats.GetType() != kTypeString);
    }
    for (int r = table.firstDataRow; r < table.rowCount; ++r) {
      std::vector<std::string>& cells = source.rows.emplace_back();
      for (int c = 0; c < table.columnCount; ++c) cells.push_back(table.Cell(c, r));
    }
    if (!table.fieldTypes.empty() && table.fieldTypes.back().arrayCount > 1) {
      source.arrayName = table.fieldTypes.back().arrayName;
      source.arrayCount = static_cast<unsigned long>(table.fieldTypes.back().arrayCount);
    }
    const std::string stem = std::filesystem::path(name).stem().string();
    CheckCsvAndFixedWidth(source, stem);
    CheckGdf(source, stem);
    CheckLas(source, stem);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
