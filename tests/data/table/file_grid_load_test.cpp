#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Cells = std::vector<std::string>;
using namespace std::string_literals;

Cells RowCells(const FileGrid& table, int row) {
  Cells cells;
  const CellRow& r = table.RowStrings(row);
  for (int k = 0; k < r.Size(); ++k) cells.emplace_back(r.Cell(k));
  return cells;
}

// One line split by one mode.
Cells SplitOne(const std::string& line, void (*mode)(FileGrid&)) {
  FileGrid table;
  table.rawLines.Assign(line + "\r\n");
  if (mode) mode(table);
  table.Parse();
  return RowCells(table, 0);
}

struct SplitCase {
  const char* name;
  void (*mode)(FileGrid&);
  std::string line;
  Cells cells;
};

void Tab(FileGrid& t) { t.tabDelimited = true; }
void Strict(FileGrid& t) { t.strictComma = true; }
void Semicolon(FileGrid& t) {
  t.customDelimited = true;
  t.customSeparator = ";x";
}
void EmptyCustom(FileGrid& t) { t.customDelimited = true; }
void TabAndStrict(FileGrid& t) {
  t.tabDelimited = true;
  t.strictComma = true;
}

TEST(FileGridSplit, EachModeSplitsItsTable) {
  const std::vector<SplitCase> cases = {
      // Default rule: commas and blanks separate, quotes group.
      {"mixed", nullptr, "1, 2 ,,\"a, b\" ,x", {"1", "2", "", "a, b", "x"}},
      {"unclosed quote keeps all", nullptr, "\"abc", {"abc"}},
      {"doubled quote", nullptr, "\"x\"\"y\"", {"x\"y"}},
      {"text after closing quote", nullptr, "\"ab\"cd,e", {"ab", "cd", "e"}},
      {"blank separates", nullptr, "a b,c", {"a", "b", "c"}},
      {"leading comma", nullptr, ",a", {"", "a"}},
      {"trailing comma", nullptr, "a,b,", {"a", "b", ""}},
      {"two commas", nullptr, "a,,b", {"a", "", "b"}},
      {"blanks only", nullptr, "  \t ", {}},
      {"tab is a blank", nullptr, "a\tb", {"a", "b"}},
      // Strict comma keeps blanks.
      {"strict blank stays", Strict, "a b,c", {"a b", "c"}},
      {"strict leading blank", Strict, "a, b", {"a", " b"}},
      {"strict quotes", Strict, "\"a,b\",c", {"a,b", "c"}},
      {"strict trailing comma", Strict, "a,", {"a", ""}},
      // Tab.
      {"tab", Tab, "a,b\tc", {"a,b", "c"}},
      {"tab wins over strict", TabAndStrict, "a,b\tc d", {"a,b", "c d"}},
      {"tab empty cell", Tab, "a\t\tb", {"a", "", "b"}},
      // Custom: the first character of the separator.
      {"custom", Semicolon, "a;b c;\"d;e\"", {"a", "b c", "d;e"}},
      {"custom keeps commas", Semicolon, "1,5;2", {"1,5", "2"}},
      {"empty custom is default", EmptyCustom, "a;b c", {"a;b", "c"}},
  };
  for (const SplitCase& c : cases) EXPECT_EQ(SplitOne(c.line, c.mode), c.cells) << c.name;
}

TEST(FileGridSplit, StrictModesGiveNoCellsForAnEmptyLineAndKeepTheColumnCountOfTheWidestRow) {
  FileGrid table;
  table.strictComma = true;
  table.rawLines.Assign("a,b\n\nc,d,e\n");
  table.Parse();
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.columnCount, 3);
  EXPECT_EQ(table.RowStrings(1).Size(), 0);
}

TEST(FileGridLoad, LineEndsEncodingsAndTheFinalEmptyLine) {
  struct Case {
    const char* name;
    std::string bytes;
    Cells lines;
  };
  const std::vector<Case> cases = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed, no final end", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
      {"empty line in the middle", "a\n\nb\n", {"a", "", "b"}},
      {"NUL is a character of its line", std::string("a\nb\0c\nd\n", 8), {"a", "b\0c"s, "d"}},
      {"NUL padding at the end dropped", "a\nb\n\0\0\0"s, {"a", "b"}},
      {"UTF-8 mark dropped", "\xEF\xBB\xBFx,y\n", {"x,y"}},
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "a\0\n\0\xE9\0\r\0\n\0",
                   12),
       {"a", "\xC3\xA9"}},
      {"UTF-16 BE", std::string("\xFE\xFF\0a\0\n\0b", 8), {"a", "b"}},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    const std::string file = dir.File("t.csv");
    test::WriteFileBytes(file, c.bytes);
    FileGrid table(file);
    Cells lines;
    for (int i = 0; i < table.rawLines.Size(); ++i) lines.emplace_back(table.rawLines.Line(i));
    EXPECT_EQ(lines, c.lines) << c.name;
  }
}

// A NUL byte inside a line is one more byte of its cell: every row after it is loaded, the table
// does not count as partly loaded, and saving it back writes the file as it was.
TEST(FileGridLoad, ANulByteInALineLoadsEveryRow) {
  struct Case {
    const char* name;
    std::string bytes;
    int rows;
    int column, row;
    std::string cell;
  };
  const std::vector<Case> cases = {
      {"in a number", "E,N,MAG\r\n1,2,3\r\n4,5\0,6\r\n7,8,9\r\n"s, 4, 1, 2, "5\0"s},
      {"alone in a cell", "E,N\r\n1,2\r\n\0,3\r\n4,5\r\n6,7\r\n"s, 5, 0, 2, "\0"s},
      {"in the header", "E,N\0X\r\n1,2\r\n3,4\r\n"s, 3, 1, 0, "N\0X"s},
      {"in a large file, after a read part's end",
       [] {
         std::string bytes = "E,N\r\n";
         for (int i = 0; i < 400000; ++i) bytes += std::to_string(i) + ",1\r\n";
         bytes[bytes.size() - 20] = '\0';
         return bytes;
       }(),
       400001, -1, -1, ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir.File("nul.csv");
    test::WriteFileBytes(file, c.bytes);
    FileGrid table(file);
    EXPECT_EQ(table.rowCount, c.rows);
    EXPECT_FALSE(table.partlyLoaded);
    if (c.column >= 0) EXPECT_EQ(table.Cell(c.column, c.row), c.cell);
    std::string error;
    ASSERT_TRUE(table.SaveLines(file, error)) << error;
    EXPECT_EQ(test::ReadFileBytes(file), c.bytes);
  }
}

TEST(FileGridLoad, AnEmptyLastLineHasNoRowButAnEmptyMiddleLineHasOne) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("t.csv"), "a,b\n\nc\n\n");
  FileGrid table(dir.File("t.csv"));
  EXPECT_EQ(table.rawLines.Size(), 4);
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.RowStrings(1).Size(), 0);
  EXPECT_EQ(table.Cell(0, 2), "c");
}

TEST(FileGridLoad, SetsPathPartsAndKindFlagsAndDefaults) {
  test::TempDir dir;
  for (const char* name : {"a.LAS", "b.dfn", "c.Nam", "d.tem", "e.txt"})
    test::WriteFileBytes(dir.File(name), "x\n");
  FileGrid las(dir.File("a.LAS"));
  EXPECT_TRUE(las.isLas);
  EXPECT_EQ(las.folder, dir.Path() + "/");
  EXPECT_EQ(las.fileName, "a.LAS");
  EXPECT_EQ(las.baseName, "a");
  EXPECT_EQ(las.extension, ".LAS");
  EXPECT_TRUE(FileGrid(dir.File("b.dfn")).isDefinition);
  EXPECT_TRUE(FileGrid(dir.File("c.Nam")).isDefinition);
  // Load sets the TEM flag from the extension; the reader clears it when "x" is no TEM header.
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  EXPECT_FALSE(FileGrid(dir.File("d.tem")).isTem);
  EXPECT_TRUE(script.Saw("TC01"));
  FileGrid text(dir.File("e.txt"));
  EXPECT_FALSE(text.isLas || text.isTem || text.isDefinition);
  EXPECT_EQ(text.headerRow, 0);
  EXPECT_EQ(text.firstDataRow, 1);
  EXPECT_EQ(text.nullValue, -99999.9921875f);
}

TEST(FileGridLoad, HeaderOnlyReadsTenLinesAndTreatsLasAsText) {
  test::TempDir dir;
  std::string text;
  for (int i = 0; i < 1000; ++i) text += std::to_string(i) + ",x y\r\n";
  test::WriteFileBytes(dir.File("big.las"), text);
  FileGrid table;
  table.headerOnly = true;
  table.Load(dir.File("big.las"));
  EXPECT_EQ(table.rawLines.Size(), 10);
  EXPECT_EQ(table.rowCount, 10);
  EXPECT_FALSE(table.isLas);
  EXPECT_EQ(table.Cell(0, 9), "9");
  EXPECT_EQ(table.Cell(2, 9), "y");
}

TEST(FileGridLoad, HeaderOnlyOnAFileOfVeryLongLinesStopsAfterTenLines) {
  test::TempDir dir;
  const std::string line(200000, 'a');
  std::string text;
  for (int i = 0; i < 12; ++i) text += line + "\n";
  test::WriteFileBytes(dir.File("wide.csv"), text);
  FileGrid table;
  table.headerOnly = true;
  table.Load(dir.File("wide.csv"));
  ASSERT_EQ(table.rawLines.Size(), 10);
  EXPECT_EQ(table.rawLines.Line(9).size(), line.size());
}

TEST(FileGridLoad, AMissingPathGivesAnEmptyTableSilently) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  test::TempDir dir;
  FileGrid table(dir.File("none.csv"));
  EXPECT_EQ(table.rowCount, 0);
  EXPECT_EQ(table.columnCount, 0);
  FileGrid folder(dir.Path());
  EXPECT_EQ(folder.rowCount, 0);
  EXPECT_TRUE(script.Log().empty());
}

TEST(FileGridLoad, AReadFailureShowsTheSelfClosingMessage) {
  // Reading this file fails at offset 0 although it exists as a regular file.
  const std::string unreadable = "/proc/self/mem";
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  FileGrid table(unreadable);
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_EQ(script.Log()[0].kind, ScriptedPrompts::Kind::TimedMessage);
  EXPECT_EQ(script.Log()[0].title, "Problem Reading File");
  EXPECT_EQ(script.Log()[0].milliseconds, 5000);
  EXPECT_EQ(script.Log()[0].text.rfind("Exception: ", 0), 0u);
  EXPECT_NE(script.Log()[0].text.find("\r\n" + unreadable), std::string::npos);
  EXPECT_EQ(table.rowCount, 0);
}

class FileGridDefinition : public ::testing::Test {
 protected:
  void Write(const std::string& name, const std::string& text) {
    test::WriteFileBytes(dir_.File(name), text);
  }
  FileGrid Load(const std::string& name) { return FileGrid(dir_.File(name)); }
  test::TempDir dir_;
  const std::string data_ = "1 2 3\n4 5 6\n";
  const std::string dfn_ =
      "DEFN   ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\n"
      "DEFN 1 ST=RECD,RT=;LINE:I10:NAME=line\n"
      "DEFN 2 ST=RECD,RT=;Hole ID:A8:\n"
      "DEFN 3 ST=RECD,RT=;EM:2F10.2:NULL=-99\n"
      "DEFN 4 ST=RECD,RT=;END DEFN\n";
};

TEST_F(FileGridDefinition, ADfnBesideTheDataGivesRowZero) {
  Write("survey.dat", data_);
  Write("survey.dfn", dfn_);
  FileGrid table = Load("survey.dat");
  EXPECT_TRUE(table.definitionAttached);
  EXPECT_EQ(table.RawLine(0), "LINE,\"Hole ID\",EM_1,EM_2");
  EXPECT_EQ(RowCells(table, 0), (Cells{"LINE", "Hole ID", "EM_1", "EM_2"}));
  EXPECT_EQ(table.Cell(0, 1), "1");
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.names, (Cells{"LINE", "Hole ID", "EM_1", "EM_2"}));
  ASSERT_EQ(table.fieldTypes.size(), 4u);
  EXPECT_EQ(table.fieldTypes[1].format, "A8");
  EXPECT_EQ(table.fieldTypes[1].name, "Hole_ID");
  EXPECT_EQ(table.fieldTypes[3].format, "F10.2");
  EXPECT_EQ(table.fieldTypes[3].width, 10);
  EXPECT_EQ(table.fieldTypes[3].precision, 2);
}

TEST_F(FileGridDefinition, ANamListWhenThereIsNoDfnAndTheDfnWinsOverIt) {
  Write("survey.dat", data_);
  Write("survey.nam", "X\nY\nZ\n");
  FileGrid fromNam = Load("survey.dat");
  EXPECT_TRUE(fromNam.definitionAttached);
  EXPECT_EQ(RowCells(fromNam, 0), (Cells{"X", "Y", "Z"}));
  EXPECT_TRUE(fromNam.fieldTypes.empty());

  Write("survey.dfn", dfn_);
  EXPECT_EQ(Load("survey.dat").Cell(0, 0), "LINE");
}

TEST_F(FileGridDefinition, AnUpperCaseDefinitionIsFoundAndOtherKindsTakeNone) {
  Write("survey.DAT", data_);
  Write("SURVEY.DFN", dfn_);
  FileGrid table = Load("survey.DAT");
  EXPECT_TRUE(table.definitionAttached);
  EXPECT_EQ(table.Cell(0, 0), "LINE");

  Write("survey.csv", data_);
  Write("survey.dfn", dfn_);
  EXPECT_FALSE(Load("survey.csv").definitionAttached);
}

TEST_F(FileGridDefinition, ADefinitionWithoutNamesNamesTheColumnsAndKeepsTheFirstRecord) {
  Write("survey.dat", data_);
  // Comment records declare no data fields.
  Write("survey.dfn", "DEFN ST=RECD,RT=COMM;RT:A4;COMMENTS:A76\n");
  FileGrid table = Load("survey.dat");
  EXPECT_EQ(table.Cell(0, 0), "Field1");
  EXPECT_EQ(table.Cell(0, 1), "1");
}

TEST_F(FileGridDefinition, ParsingADefinitionAgainDoesNotRepeatItsNames) {
  Write("s.dfn", dfn_);
  FileGrid table = Load("s.dfn");
  table.Parse();
  EXPECT_EQ(table.names.size(), 4u);
}

TEST_F(FileGridDefinition, ADefinitionNamingFewerFieldsThanTheDataHoldsNamesTheRestAndSaysHowMany) {
  // The real gravity data (13 values a row) with its own definition cut after 11 fields.
  const std::string real = test::ReadFileBytes(test::TestDataPath("aseg-gdf/Example_Gravity_Springfield_1989.dfn"));
  const std::size_t cut = real.find("DEFN 12 ");
  ASSERT_NE(cut, std::string::npos);
  Write("gravity.dat", test::ReadFileBytes(test::TestDataPath("aseg-gdf/Example_Gravity_Springfield_1989.dat")));
  Write("gravity.dfn", real.substr(0, cut) + "DEFN 12 ST=RECD,RT=;END DEFN\n");
  FileGrid table = Load("gravity.dat");
  ASSERT_TRUE(table.definitionAttached);
  EXPECT_EQ(table.columnCount, 13);
  EXPECT_EQ(table.names.size(), 11u);
  EXPECT_EQ(table.Cell(10, 0), "Bouguer_Corr");
  EXPECT_EQ(table.Cell(11, 0), "Column 12");
  EXPECT_EQ(table.Cell(12, 0), "Column 13");
  EXPECT_EQ(table.CellDouble(12, 1), 2.67);
  EXPECT_EQ(table.loadNote,
            "The definition names 11 fields, but rows of gravity.dat hold up to 13 values: the 2 values it "
            "does not name are read as \"Column 12\" to \"Column 13\".");
  // The header line read again gives the same names, so tools that re-read it agree.
  EXPECT_EQ(SplitFields(table.RawLine(0)).size(), 13u);
  EXPECT_EQ(table.ColumnStats(12).name, "Column 13");

  // One value more than the definition names; a definition that names them all says nothing.
  Write("one.dat", "1 2 3 4 5\n6 7 8 9 10\n");
  Write("one.dfn", dfn_);
  EXPECT_EQ(Load("one.dat").loadNote,
            "The definition names 4 fields, but rows of one.dat hold up to 5 values: the value it does not name "
            "is read as \"Column 5\".");
  Write("all.dat", data_);
  Write("all.dfn", "DEFN 1 ST=RECD,RT=;A:I4\nDEFN 2 ST=RECD,RT=;B:I4\nDEFN 3 ST=RECD,RT=;C:I4\n");
  EXPECT_EQ(Load("all.dat").loadNote, "");
}

TEST(FileGridWidths, ACommaTableWhoseTextsHoldBlanksIsReadAtCommasAndSaysSo) {
  // A well-tops table: twelve names, texts with blanks in two columns.
  const std::string text =
      "Well,Top_m,Base_m,Formation,Group,GR,RHOB,NPHI,DT,Lat,Lon,Source\r\n"
      "6507/7-1,1534.5,1610.0,NORDLAND GP.,Nordland,52.3,2.31,0.32,110.5,65.1234,7.5543,NPD\r\n"
      "6507/7-1,1610.0,1702.5,HORDALAND GP.,Hordaland,61.0,2.25,0.38,118.2,65.1234,7.5543,NPD\r\n"
      "6507/7-2,1480.0,1577.2,NORDLAND GP.,Nordland,64.15,2.29,0.35,112.0,65.2001,7.6012,NPD well report\r\n"
      "6507/7-2,1577.2,1690.0,ROGALAND GP.,Rogaland,59.15,2.41,0.27,101.3,65.2001,7.6012,NPD\r\n";
  test::TempDir dir;
  test::WriteFileBytes(dir.File("tops.csv"), text);
  FileGrid table;
  table.commaFallback = true;
  table.Load(dir.File("tops.csv"));
  EXPECT_TRUE(table.strictComma);
  EXPECT_EQ(table.columnCount, 12);
  EXPECT_EQ(RowCells(table, 0), (Cells{"Well", "Top_m", "Base_m", "Formation", "Group", "GR", "RHOB", "NPHI", "DT",
                                       "Lat", "Lon", "Source"}));
  EXPECT_EQ(table.Cell(3, 1), "NORDLAND GP.");
  EXPECT_EQ(table.Cell(11, 3), "NPD well report");
  EXPECT_NEAR(table.ColumnStats(5).GetMean(), 59.15, 1e-9);
  EXPECT_EQ(table.ColumnStats(5).name, "GR");
  EXPECT_EQ(table.loadNote,
            "tops.csv is read at commas only: its texts hold blanks (\"NORDLAND GP.\" on line 2), and splitting "
            "at blanks too would shift its cells under the wrong names.");
  // Parsed again (a table operation), the table keeps the split it was read with.
  table.Parse();
  EXPECT_EQ(table.columnCount, 12);
  EXPECT_EQ(table.Cell(4, 2), "Hordaland");
}

TEST(FileGridWidths, WhenTheCommaReadingApplies) {
  struct Case {
    const char* name;
    std::string text;
    bool fallback;             // the window's table, not a reader's
    bool userStrict;           // "Load using Strict Comma Delimited"
    bool readAtCommas;         // strictComma afterwards, with the note
    int columns;
  };
  const std::vector<Case> cases = {
      {"blank texts", "A,B,C\n1,x y,3\n", true, false, true, 3},
      {"a blank in a header name", "Hole ID,East,North\nH1,10,20\n", true, false, true, 3},
      {"a quoted comma is no separator", "A,B,C\n\"a, b\",x y,3\n", true, false, true, 3},
      {"quoted texts are whole already", "A,B\n1,\"a b c\"\n", true, false, false, 2},
      {"an empty line between rows", "A,B\n1,x y\n\n2,z\n", true, false, true, 2},
      {"a header alone keeps the rule's split", "a b,c\n\n", true, false, false, 3},
      {"a reader's table keeps the default rule", "A,B,C\n1,x y,3\n", false, false, false, 4},
      {"the user's strict choice says nothing", "A,B,C\n1,x y,3\n", true, true, false, 3},
      {"blanks around commas change nothing", "A, B, C\n1, 2, 3\n", true, false, false, 3},
      {"no comma in the header", "X Y Z\n1 2 3\n", true, false, false, 3},
      {"a row of another comma count", "A,B,C\n1,x y,3\n4,5\n", true, false, false, 4},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    test::WriteFileBytes(dir.File("t.csv"), c.text);
    FileGrid table;
    table.commaFallback = c.fallback;
    table.strictComma = c.userStrict;
    table.Load(dir.File("t.csv"));
    EXPECT_EQ(table.columnCount, c.columns) << c.name;
    EXPECT_EQ(table.strictComma, c.readAtCommas || c.userStrict) << c.name;
    EXPECT_EQ(table.loadNote.find("read at commas only") != std::string::npos, c.readAtCommas) << c.name;
  }
}

TEST(FileGridWidths, RowsWiderThanTheHeaderAreNamedByLine) {
  test::TempDir dir;
  // Really wider rows: no comma count fits every line, so nothing is read otherwise.
  test::WriteFileBytes(dir.File("wide.csv"), "X,Y,Z\n1,2,3\n4,5,6,7\n8,9,10\n11,12,13,14,15\n");
  FileGrid table;
  table.commaFallback = true;
  table.Load(dir.File("wide.csv"));
  EXPECT_FALSE(table.strictComma);
  EXPECT_EQ(table.columnCount, 5);
  EXPECT_EQ(table.loadNote,
            "Line 3 of wide.csv holds 4 values, but its header names 3 columns; 1 more line is wider than the header too.");
  // A blank-separated table is held against its header the same way.
  test::WriteFileBytes(dir.File("w.txt"), "E N\n1 2\n3 4 5\n");
  EXPECT_EQ(FileGrid(dir.File("w.txt")).loadNote, "Line 3 of w.txt holds 3 values, but its header names 2 columns.");
  // Rows as wide as the header, or narrower, say nothing; nor does a first line of one cell (a
  // title, a keyword), which is no header.
  test::WriteFileBytes(dir.File("n.csv"), "A,B,C\n1,2,3\n4,5\n");
  EXPECT_EQ(FileGrid(dir.File("n.csv")).loadNote, "");
  test::WriteFileBytes(dir.File("t.wor"), "!Workspace\n!Version 600\nOpen Table \"a.tab\" As a\n");
  EXPECT_EQ(FileGrid(dir.File("t.wor")).loadNote, "");
}

TEST(FileGridDefinitionReader, ElementCountsNumberTheNames) {
  FileGrid table;
  table.isDefinition = true;
  table.rawLines.Assign(
      "DEFN 3 ST=RECD,RT=;EM_X:5F10.2:NULL=-99\n"
      "DEFN 4 ST=RECD,RT=;LINE:I10\n"
      "DEFN 5 ST=RECD,RT=;S:150F5.0:\n"
      "DEFN 6 ST=RECD,RT=;W:12A1:\n");
  table.Parse();
  ASSERT_EQ(table.names.size(), 5u + 1u + 150u + 12u);
  EXPECT_EQ(table.names[0], "EM_X_1");
  EXPECT_EQ(table.names[4], "EM_X_5");
  EXPECT_EQ(table.fieldTypes[4].format, "F10.2");
  EXPECT_EQ(table.names[5], "LINE");
  EXPECT_EQ(table.fieldTypes[5].format, "I10");  // the format needs no closing ":"
  EXPECT_EQ(table.names[6], "S_001");
  EXPECT_EQ(table.names[155], "S_150");
  EXPECT_EQ(table.names[156], "W_01");
  EXPECT_EQ(table.fieldTypes[156].format, "A1");
}

// A damaged count must not expand into billions of names, nor may the names around it be read
// without it, one column off: the definition is refused with a message.
TEST(FileGridDefinitionReader, AnAbsurdElementCountRefusesTheDefinition) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  FileGrid table;
  table.isDefinition = true;
  table.rawLines.Assign(
      "DEFN 1 ST=RECD,RT=;LINE:I10:\n"
      "DEFN 2 ST=RECD,RT=;BAD:2000000000F10.2:\n"
      "DEFN 3 ST=RECD,RT=;EAST:F10.2:\n");
  table.Parse();
  EXPECT_TRUE(table.names.empty());
  EXPECT_TRUE(table.fieldTypes.empty());
  EXPECT_EQ(script.Log().size(), 1u);
}

// Lines of the file and, per line, its cells split on commas and white space.
struct IndependentCount {
  int lines = 0;
  std::vector<int> cells;
};

IndependentCount CountIndependently(const std::string& bytes) {
  IndependentCount count;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) end = bytes.size();
    int cells = 0;
    bool inCell = false;
    for (std::size_t i = start; i < end; ++i) {
      const bool separator = bytes[i] == ',' || static_cast<unsigned char>(bytes[i]) <= 32;
      if (!separator && !inCell) ++cells;
      inCell = !separator;
    }
    count.cells.push_back(cells);
    ++count.lines;
    start = end + 1;
  }
  // A file that ends with an empty line (two line ends) has no row for it.
  if (!count.cells.empty() && bytes.size() >= 2 && bytes.compare(bytes.size() - 2, 2, "\n\n") == 0) {
    count.cells.pop_back();
    --count.lines;
  }
  return count;
}

TEST(FileGridRealFiles, EveryAsegGdfDataFileLoadsWithTheIndependentCounts) {
  struct Sample {
    const char* name;
    bool namesFromDfn;
  };
  const std::vector<Sample> samples = {
      {"Example_AeroMag_MuppetTown_2009.dat", true},
      {"Example_Gravity_Springfield_1989.dat", true},
      {"Example_Rad256_SeasameSt_2008.dat", true},
      {"GA1286_Waveforms.dat", true},
  };
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  for (const Sample& sample : samples) {
    const std::string file = test::TestDataPath(std::string("aseg-gdf/") + sample.name);
    const IndependentCount count = CountIndependently(test::ReadFileBytes(file));
    ASSERT_GT(count.lines, 0) << sample.name;
    FileGrid table(file);
    const int offset = sample.namesFromDfn ? 1 : 0;
    EXPECT_EQ(table.definitionAttached, sample.namesFromDfn) << sample.name;
    ASSERT_EQ(table.rowCount, count.lines + offset) << sample.name;
    int widest = 0;
    for (int r = 0; r < count.lines; ++r) {
      ASSERT_EQ(table.RowStrings(r + offset).Size(), count.cells[static_cast<std::size_t>(r)])
          << sample.name << " line " << r;
      widest = std::max(widest, count.cells[static_cast<std::size_t>(r)]);
    }
    if (!sample.namesFromDfn) {
      EXPECT_EQ(table.columnCount, widest) << sample.name;
    }
  }
  EXPECT_TRUE(script.Log().empty());
}

TEST(FileGridRealFiles, DefinitionNamesBecomeRowZero) {
  FileGrid gravity(test::TestDataPath("aseg-gdf/Example_Gravity_Springfield_1989.dat"));
  EXPECT_EQ(RowCells(gravity, 0),
            (Cells{"STATION", "LAT_GDA94", "LONG_GDA94", "GRAV_AAGD07", "Normal_Grav", "AEffectCorr",
                   "Normal_Arav_A_cor", "Ell_HGT", "FAir_Cor", "F_A_Anom", "Bouguer_Corr", "BA", "Den"}));
  EXPECT_EQ(gravity.Cell(0, 1), "140316");
  FileGrid waveforms(test::TestDataPath("aseg-gdf/GA1286_Waveforms.dat"));
  EXPECT_EQ(RowCells(waveforms, 0), (Cells{"FLTNUM", "Rx_Voltage", "Flight", "Time", "Tx_Current"}));
  EXPECT_EQ(waveforms.CellDouble(3, 1), 0.0052);
}

TEST(FileGridRealFiles, ASurveyWithoutBlankTextsIsReadAsBefore) {
  FileGrid table;
  table.commaFallback = true;
  table.Load(test::TestDataPath("survey/WI_Magnetics.csv"));
  EXPECT_FALSE(table.strictComma);
  EXPECT_EQ(table.loadNote, "");
  EXPECT_EQ(table.columnCount, 20);
  EXPECT_EQ(table.rowCount, 6786);
  EXPECT_EQ(table.Cell(10, 1), "17:14:42");
}

TEST(FileGridRealFiles, LasFilesLoadAsLogsOrPlainTables) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  for (const char* name :
       {"6038187_v1.2_short.las", "blank_line.las", "sample_2.0.las", "sample_2.0_tab_dlm.las",
        "sample_curve_api.las", "sample_minimal.las", "sample_wrapped.las"}) {
    FileGrid table(test::TestDataPath(std::string("las/") + name));
    EXPECT_TRUE(table.isLas) << name;
    EXPECT_GE(table.rowCount, 2) << name;
    EXPECT_GE(table.columnCount, 1) << name;
  }
  // Only the wrapped log is refused, with a message.
  ASSERT_EQ(script.Log().size(), 1u);
  EXPECT_TRUE(script.Saw("WRAP"));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {

TEST(FileGridLoad, ForgetKindParsesOtherTextAsAPlainTable) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("w.las"),
                       "~V\r\nVERS. 2.0:\r\n~C\r\nDEPT.M :\r\nGR.API :\r\n~A\r\n1.0 10\r\n2.0 20\r\n");
  FileGrid table(dir.File("w.las"));
  ASSERT_TRUE(table.isLas);
  table.names = {"n"};
  table.isDefinition = true;
  table.ForgetKind();
  EXPECT_FALSE(table.isLas || table.isTem || table.isDefinition || table.definitionAttached);
  EXPECT_TRUE(table.lasHeaderLines.empty());
  EXPECT_TRUE(table.names.empty());
  // A text holding "~A" now splits by the rule alone.
  table.rawLines.Assign("a,~A\n1,2\n");
  table.Parse();
  EXPECT_EQ(table.rowCount, 2);
  EXPECT_EQ(table.columnCount, 2);
  EXPECT_EQ(table.Cell(1, 0), "~A");
}

}  // namespace tessaro
