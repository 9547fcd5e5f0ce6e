#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/constants.h"
#include "platform/scripted_prompts.h"
#include "tests/data/table/table_from_text.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TableOf;

TEST(FileGridCells, ReadersNeverFailOnBoundsAndGiveTheirDefaults) {
  const FileGrid table = TableOf("a,b,c\n1,12.5,n/a\n$1F,7,\n");
  EXPECT_EQ(table.Cell(5, 2), "");
  EXPECT_EQ(table.CellFloat(5, 2), DUMMY);
  EXPECT_EQ(table.Cell(0, -1), "");
  EXPECT_EQ(table.Cell(-1, 0), "");
  EXPECT_EQ(table.Cell(0, 3), "");
  EXPECT_EQ(table.RowStrings(99).Size(), 0);
  EXPECT_EQ(table.RawLine(3), "");
  EXPECT_EQ(table.RawLine(-1), "");
  EXPECT_EQ(table.RawLine(1), "1,12.5,n/a");

  EXPECT_EQ(table.CellFloat(1, 1), 12.5);
  EXPECT_EQ(table.CellFloat(2, 1), DUMMY);
  EXPECT_EQ(table.CellDouble(1, 1), 12.5);
  EXPECT_EQ(table.CellDouble(2, 1), DUMMY);
  EXPECT_EQ(table.CellInt(0, 1, -1), 1);
  EXPECT_EQ(table.CellInt(0, 2, -1), 31);
  EXPECT_EQ(table.CellInt(1, 1, -1), -1);
  EXPECT_EQ(table.CellInt(2, 2, -7), -7);
  EXPECT_TRUE(table.IsValidRow(2));
  EXPECT_FALSE(table.IsValidRow(3));
  EXPECT_TRUE(table.IsValidColumn(2));
  EXPECT_FALSE(table.IsValidColumn(3));
}

TEST(FileGridCells, ADoubleKeepsItsDigitsBeyondSinglePrecision) {
  const FileGrid table = TableOf("7012345.67,0.1\n");
  EXPECT_EQ(table.CellDouble(0, 0), 7012345.67);
  EXPECT_EQ(table.CellFloat(1, 0), 0.1);
}

TEST(FileGridCells, SetCellReplacesOrAppendsAndKeepsTheRawLineInStep) {
  FileGrid table = TableOf("h1,h2,h3\n1,2,3\n");
  table.SetCell(3, 1, "X");
  EXPECT_EQ(table.RowStrings(1).Size(), 4);
  EXPECT_EQ(table.Cell(3, 1), "X");
  EXPECT_EQ(table.RawLine(1), "1,2,3,X");
  table.SetCell(5, 1, "Y");  // beyond the row's end
  EXPECT_EQ(table.RowStrings(1).Size(), 4);
  table.SetCell(0, 1, "one");  // replacing leaves the raw line
  EXPECT_EQ(table.Cell(0, 1), "one");
  EXPECT_EQ(table.RawLine(1), "1,2,3,X");
  table.SetCell(3, 0, "Hole ID");  // quoted so the raw line still splits into the same cells
  EXPECT_EQ(table.RawLine(0), "h1,h2,h3,\"Hole ID\"");
  table.SetCell(0, 2, "Z");  // outside the table
  EXPECT_EQ(table.rowCount, 2);
}

// A blank line in the middle is a row without cells; a cell set there must read back alone.
TEST(FileGridCells, SetCellOnARowWithoutCellsGivesARawLineOfThatCell) {
  FileGrid table = TableOf("h1,h2\n   \n\n1,2\n");
  ASSERT_EQ(table.RowStrings(1).Size(), 0);
  ASSERT_EQ(table.RowStrings(2).Size(), 0);
  table.SetCell(0, 1, "X");
  table.SetCell(0, 2, "");
  table.Parse();
  EXPECT_EQ(table.RowStrings(1).Size(), 1);
  EXPECT_EQ(table.Cell(0, 1), "X");
  EXPECT_EQ(table.RowStrings(2).Size(), 1);
  EXPECT_EQ(table.Cell(0, 3), "1");
}

TEST(FileGridCells, PutCellOnlyReplacesExistingCells) {
  FileGrid table = TableOf("a,b\n");
  table.PutCell(1, 0, "B");
  table.PutCell(2, 0, "C");
  table.PutCell(0, 5, "D");
  EXPECT_EQ(table.Cell(1, 0), "B");
  EXPECT_EQ(table.RowStrings(0).Size(), 2);
  EXPECT_EQ(table.RawLine(0), "a,b");
}

TEST(FileGridCells, DeleteRowRemovesTheRowAndItsRawLine) {
  FileGrid table = TableOf("a\nb\nc\n\n");
  ASSERT_EQ(table.rowCount, 3);
  table.DeleteRow(1);
  table.DeleteRow(7);
  EXPECT_EQ(table.rowCount, 2);
  EXPECT_EQ(table.Cell(0, 1), "c");
  EXPECT_EQ(table.RawLine(1), "c");
  // The row count follows the rows, not the skipped empty last raw line.
  EXPECT_FALSE(table.IsValidRow(2));
}

TEST(FileGridCells, ClearRowsAndClearLists) {
  FileGrid table = TableOf("a,b\nc\n");
  table.names = {"n"};
  table.ClearRows();
  EXPECT_EQ(table.rowCount, 0);
  EXPECT_EQ(table.columnCount, 0);
  EXPECT_EQ(table.rawLines.Size(), 2);
  table.ClearLists();
  EXPECT_EQ(table.rawLines.Size(), 0);
  EXPECT_TRUE(table.names.empty());
}

TEST(FileGridCells, RowsFromCellsGetCommaTextRawLinesThatParseBack) {
  std::vector<std::string> header{"Hole ID", "x,y", "say \"hi\""};
  std::vector<std::string> data{"", "1", " lead"};
  std::vector<std::string> lone{""};
  std::vector<CellRow> cells{CellRow(std::span<const std::string>(header)),
                             CellRow(std::span<const std::string>(data)),
                             CellRow(std::span<const std::string>(lone))};
  FileGrid table;
  table.AppendRowsFrom(cells, 3);
  EXPECT_EQ(table.rawLines.Size(), 3);
  EXPECT_EQ(table.RawLine(0), "\"Hole ID\",\"x,y\",\"say \"\"hi\"\"\"");
  EXPECT_EQ(table.RawLine(2), "\"\"");
  const CellRows before = table.rows;
  table.Parse();
  ASSERT_EQ(table.rowCount, 3);
  for (int r = 0; r < 3; ++r) {
    ASSERT_EQ(table.RowStrings(r).Size(), before[static_cast<std::size_t>(r)].Size()) << r;
    for (int c = 0; c < before[static_cast<std::size_t>(r)].Size(); ++c)
      EXPECT_EQ(table.Cell(c, r), before[static_cast<std::size_t>(r)].Cell(c)) << r << "," << c;
  }
}

class FileGridSave : public ::testing::Test {
 protected:
  FileGrid Table(const std::string& text) {
    test::WriteFileBytes(dir_.File("data.txt"), text);
    return FileGrid(dir_.File("data.txt"));
  }
  test::TempDir dir_;
};

TEST_F(FileGridSave, CsvSelectsWholeHeaderNamesAndDropsNullRows) {
  FileGrid table = Table(
      "EAST,NORTH,Z,EAS,\"\"\n"
      "1,2,3,4,5\n"
      "-99999.99,2,3,4,5\n"
      "1,2,-99999.99,4,5\n"
      ",2,3,4,5\n");
  ASSERT_TRUE(table.SaveCsv(dir_.File("out.csv"), "EAST,NORTH", true));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("out.csv")), "EAST,NORTH\r\n1,2\r\n1,2\r\n,2\r\n");
  ASSERT_TRUE(table.SaveCsv(dir_.File("all.csv"), "NORTH, EAS", false));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("all.csv")), "NORTH,EAS\r\n2,4\r\n2,4\r\n2,4\r\n2,4\r\n");
}

TEST_F(FileGridSave, CsvOfWholeRowsQuotesWhereNeededAndDefaultsItsName) {
  FileGrid table = Table("a,\"b c\",\"d,e\"\n\"\"\n1\n");
  ASSERT_TRUE(table.SaveCsv("", "", false));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("data.txt.csv")), "a,\"b c\",\"d,e\"\r\n\"\"\r\n1\r\n");
}

TEST_F(FileGridSave, ACsvThatCannotBeWrittenIsReportedAndReturnsFalse) {
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  FileGrid table = Table("a\n");
  EXPECT_FALSE(table.SaveCsv(dir_.File("missing/out.csv"), "", false));
  ASSERT_EQ(script.Log().size(), 1u);
  // The message names the file and the reason.
  EXPECT_EQ(script.Log()[0].text,
            "Cannot write " + dir_.File("missing/out.csv") + ": No such file or directory");
  EXPECT_FALSE(table.SaveFixedWidth(dir_.File("missing/out.dat")));
  EXPECT_EQ(script.Log().size(), 2u);
  EXPECT_FALSE(table.SaveFixedWidth(""));
  EXPECT_EQ(script.Log().size(), 2u);
}

// Names are bytes: a Latin-1 name is saved under that name, not under its UTF-8 reading.
TEST_F(FileGridSave, CsvUnderANameThatIsNotUtf8) {
  FileGrid table = Table("a,b\n1,2\n");
  ASSERT_TRUE(table.SaveCsv(dir_.File("caf\xE9.csv"), "", false));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("caf\xE9.csv")), "a,b\r\n1,2\r\n");
  EXPECT_EQ(test::ReadFileBytes(dir_.File("caf\xC3\xA9.csv")), "");
}

TEST_F(FileGridSave, FixedWidthWritesEveryRowAfterTheHeaderInItsColumnFormat) {
  FileGrid table = Table(
      "ID,X,Name\n"
      "units,m,-\n"
      "12,1.25,ab\n"
      "7,10.5,\"Hole 1\"\n");
  ASSERT_TRUE(table.SaveFixedWidth(dir_.File("fixed.dat")));
  // The units row makes every column a string column: ID of width 5 (7 characters written), X of
  // width 4 (6) and Name of width 6 (8).
  EXPECT_EQ(test::ReadFileBytes(dir_.File("fixed.dat")),
            " units  m     -      \r\n"
            " 12     1.25  ab     \r\n"
            " 7      10.5  Hole 1 \r\n");
}

// Statistics asked for one column first must not leave the other columns without their format.
TEST_F(FileGridSave, FixedWidthAfterOneColumnsStatisticsStillFormatsEveryColumn) {
  FileGrid table = Table("N,V\n12,1.25\n7,10.5\n");
  ASSERT_EQ(table.ColumnStats(1).GetCount(), 2);
  EXPECT_EQ(table.FormattedCell(0, 1), " 12");
  EXPECT_EQ(table.FormattedCell(1, 1), "  1.25");
  ASSERT_TRUE(table.SaveFixedWidth(dir_.File("fixed.dat")));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("fixed.dat")), " 12  1.25\r\n  7 10.50\r\n");
}

TEST_F(FileGridSave, FixedWidthFormatsNumbersAndWritesTheNullPatternForNonNumbers) {
  FileGrid table = Table("N,V\n12,1.25\n7,10.5\n");
  EXPECT_EQ(table.FormattedCell(0, 1), " 12");
  EXPECT_EQ(table.FormattedCell(1, 1), "  1.25");
  EXPECT_EQ(table.FormattedCell(1, 2), " 10.50");
  // Numbers that are not readable take the column's null pattern, with the blank before it.
  table.PutCell(0, 2, "x");
  table.PutCell(1, 2, "y");
  EXPECT_EQ(table.FormattedCell(0, 2), " -9");
  EXPECT_EQ(table.FormattedCell(1, 2), " -9.99");
  ASSERT_TRUE(table.SaveFixedWidth(dir_.File("f.dat")));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("f.dat")), " 12  1.25\r\n -9 -9.99\r\n");
}

TEST_F(FileGridSave, SaveLinesWritesTheRawLines) {
  FileGrid table = Table("a b\n\nc");
  std::string error;
  EXPECT_TRUE(table.SaveLines(dir_.File("lines.txt"), error));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("lines.txt")), "a b\r\n\r\nc\r\n");
  // A failure is no longer silent: it names the file.
  EXPECT_FALSE(table.SaveLines(dir_.File("missing/lines.txt"), error));
  EXPECT_NE(error.find("missing/lines.txt"), std::string::npos) << error;
}

TEST(FileGridNull, ANullCellEqualsTheTablesNullValueInSinglePrecision) {
  const FileGrid table = TableOf("-99999.99,-99999.9921875,-99999,x\n");
  EXPECT_TRUE(table.IsNullCell(0, 0));
  EXPECT_TRUE(table.IsNullCell(1, 0));
  EXPECT_FALSE(table.IsNullCell(2, 0));
  EXPECT_FALSE(table.IsNullCell(3, 0));
}

// A field that the definition declares as characters stays text, leading zeros and all, through
// an export and its definition read back.
TEST_F(FileGridSave, FixedWidthKeepsTheDefinitionsTextFields) {
  test::WriteFileBytes(dir_.File("survey.dfn"),
                       "DEFN 1 ST=RECD,RT=;DATE:A9\r\nDEFN 2 ST=RECD,RT=;FID:I6\r\n"
                       "DEFN 3 ST=RECD,RT=;MAG:F10.3\r\nDEFN 4 ST=RECD,RT=;END DEFN\r\n");
  test::WriteFileBytes(dir_.File("survey.dat"), " 01082007    12 58267.879\r\n 02082007    13 58268.254\r\n");
  FileGrid table(dir_.File("survey.dat"));
  ASSERT_TRUE(table.definitionAttached);
  // At the measured width, as text: one blank and the text padded to nine characters.
  EXPECT_EQ(table.FormattedCell(0, 1), " 01082007 ");
  ASSERT_TRUE(table.SaveFixedWidth(dir_.File("out.dat")));
  std::string definition;
  for (int c = 0; c < table.columnCount; ++c) definition += table.ColumnDefnLine(c) + "\r\n";
  EXPECT_NE(definition.find("RT=;DATE:A10:NAME=DATE"), std::string::npos) << definition;
  test::WriteFileBytes(dir_.File("out.dfn"), definition);
  const FileGrid back(dir_.File("out.dat"));
  ASSERT_TRUE(back.definitionAttached);
  ASSERT_EQ(back.rowCount, 3);
  for (int r = 1; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(back.Cell(c, r), table.Cell(c, r)) << c << "," << r;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
