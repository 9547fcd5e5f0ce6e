#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/constants.h"
#include "tests/data/table/table_from_text.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TableOf;

TEST(FileGridFind, FindValueOrderMatchModesAndValueColumn) {
  const FileGrid table = TableOf(
      "Line,Easting,Northing\n"
      "File,a.chn,x\n"
      "EAST,2,3\n");
  std::string found;
  int column = 0, row = 0;
  ASSERT_TRUE(table.FindValue("EAST", found, column, row, false));
  EXPECT_EQ(found, "Easting");
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 0);

  ASSERT_TRUE(table.FindValue("east", found, column, row, true));
  EXPECT_EQ(found, "EAST");
  EXPECT_EQ(row, 2);

  ASSERT_TRUE(table.FindValue("File", found, column, row, true, 0, -1, 1));
  EXPECT_EQ(found, "a.chn");
  EXPECT_EQ(row, 1);

  EXPECT_TRUE(table.FindValue("ast", found, column, row, false));
  EXPECT_FALSE(table.FindValue("ast", found, column, row, false, -1, -1, -1, 0, 0, true));
  EXPECT_EQ(column, -1);
  EXPECT_EQ(row, -1);
  EXPECT_EQ(found, "");
  EXPECT_TRUE(table.FindValue("nor", found, column, row, false, -1, -1, -1, 0, 0, true));
  EXPECT_EQ(found, "Northing");

  // Restricted to a row, or starting further on.
  EXPECT_FALSE(table.FindValue("File", found, column, row, true, -1, 0));
  ASSERT_TRUE(table.FindValue("e", found, column, row, false, -1, -1, -1, 0, 1));
  EXPECT_EQ(found, "File");
  EXPECT_FALSE(table.FindValue("", found, column, row, false));
  EXPECT_FALSE(table.FindValue("x", found, column, row, true, 9, 9));
}

TEST(FileGridFind, FindColumnAndFindLine) {
  const FileGrid table = TableOf(
      "Hole,Depth,Easting\n"
      "ChannelFile:x.chn\n"
      "last\n"
      "\n");
  int column = 7;
  EXPECT_TRUE(table.FindColumn("EAST", column, 0, false));
  EXPECT_EQ(column, 2);
  EXPECT_FALSE(table.FindColumn("pth", column, 0, true));
  EXPECT_EQ(column, -1);

  int index = 9;
  EXPECT_TRUE(table.FindLine("channelfile", index, false, false));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(table.FindLine("channelfile", index, false, true));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(table.FindLine("LAST", index, true, false));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(table.FindLine("LAST", index, true, true));
  EXPECT_FALSE(table.FindLine("Hole", index, true, false));  // exact means the whole line
  EXPECT_FALSE(table.FindLine("", index, true, false));      // the skipped empty last line

  std::string line = "old";
  EXPECT_TRUE(table.FindLineText("hole", index, line, 1, false, false));
  EXPECT_EQ(line, "ChannelFile:x.chn");
  EXPECT_TRUE(table.FindLineText("last", index, line, 5, false, false));
  EXPECT_EQ(line, "");
  EXPECT_FALSE(table.FindLineText("none", index, line, 0, false, false));
  EXPECT_EQ(line, "");
}

TEST(FileGridDistinct, ByteOrderWithFirstAndLastRows) {
  const FileGrid table = TableOf("h\nb\na\nB\na\n\n10\n9\n");
  const std::vector<DistinctValue> values = table.DistinctValues(0, 1);
  std::vector<std::string> texts;
  for (const DistinctValue& v : values) texts.push_back(v.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"10", "9", "B", "a", "b"}));
  EXPECT_EQ(values[3].rows.min, 2);
  EXPECT_EQ(values[3].rows.max, 4);
  EXPECT_EQ(values[3].rows.count, 2);
  EXPECT_EQ(table.DistinctValues(0, -5).size(), 6u);
  EXPECT_TRUE(table.DistinctValues(4, 0).empty());
}

TEST(FileGridDuplicates, RemovesRepeatsWithinAGroupRunOnly) {
  FileGrid table = TableOf(
      "Line,V\n"
      "L1,5\n"
      "l1,5\n"
      "L1,6\n"
      "L2,6\n"
      "L2,6\n"
      "L2,7\n"
      "L1,7\n");
  EXPECT_FALSE(table.RemoveSequentialDuplicates(0, 2));
  ASSERT_TRUE(table.RemoveSequentialDuplicates(0, 1));
  ASSERT_EQ(table.rowCount, 6);
  std::vector<std::string> kept;
  for (int r = 1; r < table.rowCount; ++r) kept.push_back(table.RawLine(r));
  EXPECT_EQ(kept, (std::vector<std::string>{"L1,5", "L1,6", "L2,6", "L2,7", "L1,7"}));
  EXPECT_EQ(table.Cell(1, 5), "7");

  // Letters beyond ASCII compare ignoring case too: "Été" repeats "été", "Ete" does not.
  FileGrid accents = TableOf("V\n\xc3\xa9t\xc3\xa9\n\xc3\x89t\xc3\xa9\nEte\n");
  ASSERT_TRUE(accents.RemoveSequentialDuplicates(0, 0));
  EXPECT_EQ(accents.rowCount, 3);
  EXPECT_EQ(accents.RawLine(2), "Ete");
}

TEST(FileGridReplace, ReplacesIgnoringCaseAndSaysSo) {
  FileGrid table = TableOf("image=OLD.BMP,old.bmp\nnone\n");
  EXPECT_TRUE(table.ReplaceText("old.bmp", "new.jpg"));
  EXPECT_EQ(table.RawLine(0), "image=new.jpg,new.jpg");
  EXPECT_EQ(table.Cell(1, 0), "new.jpg");
  EXPECT_EQ(table.rowCount, 2);
  EXPECT_FALSE(table.ReplaceText("absent", "x"));
  EXPECT_FALSE(table.ReplaceText("", "x"));
}

TEST(FileGridStats, ComputedOncePerColumnFromTheFirstDataRow) {
  FileGrid table = TableOf("A,B\n1,x\n2,1.5\n3\n");
  EXPECT_FALSE(table.HasColumnStats(0));
  EXPECT_TRUE(table.ComputeColumnStats(0));
  EXPECT_TRUE(table.HasColumnStats(0));
  EXPECT_FALSE(table.HasColumnStats(1));
  EXPECT_FALSE(table.HasColumnStats(2));
  table.ComputeColumnStats(0);
  StatsCalculator& a = table.ColumnStats(0);
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_EQ(a.GetSum(), 6);
  EXPECT_EQ(a.name, "A");
  EXPECT_EQ(a.nullValue, static_cast<double>(kTableNullValue));
  EXPECT_EQ(a.GetK(), -1.0);
  table.ComputeColumnStats(-1);
  EXPECT_TRUE(table.HasColumnStats(1));
  EXPECT_EQ(table.ColumnStats(1).GetStrings(), 1);  // "x"; the missing cell of row 3 is a null
  EXPECT_EQ(table.ColumnStats(1).GetNulls(), 1);
  EXPECT_EQ(table.ColumnStats(1).GetCount(), 1);
  EXPECT_EQ(table.ColumnStats(9).GetCount(), 0);
}

TEST(FileGridStats, ClearingTheMadeFlagBuildsAFreshSet) {
  FileGrid table = TableOf("A\n1\n2\n");
  table.ComputeColumnStats(-1);
  ASSERT_EQ(table.ColumnStats(0).GetSum(), 3);
  // A tool appends a column and changes cells, then asks for new statistics.
  for (int r = 0; r < table.rowCount; ++r) table.SetCell(1, r, r == 0 ? "B" : "10");
  table.PutCell(0, 1, "5");
  ++table.columnCount;
  table.statsMade = false;
  table.ComputeColumnStats(-1);
  ASSERT_EQ(table.columnStats.size(), 2u);
  EXPECT_EQ(table.ColumnStats(0).GetSum(), 7);
  EXPECT_EQ(table.ColumnStats(1).GetSum(), 20);
  EXPECT_EQ(table.ColumnStats(1).name, "B");
  // A column count that no longer matches the set is treated the same way.
  for (int r = 0; r < table.rowCount; ++r) table.SetCell(2, r, "1");
  ++table.columnCount;
  EXPECT_EQ(table.ColumnStats(2).GetSum(), 2);
  EXPECT_EQ(table.columnStats.size(), 3u);
}

// One table object loading a second file of the same shape must not report the first file's figures.
TEST(FileGridStats, LoadingAnotherFileForgetsTheStatisticsOfTheFirst) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("a.csv"), "A\n1\n2\n");
  test::WriteFileBytes(dir.File("b.csv"), "B\n10\n20\n30\n");
  FileGrid table(dir.File("a.csv"));
  ASSERT_EQ(table.ColumnStats(0).GetSum(), 3);
  table.Load(dir.File("b.csv"));
  EXPECT_FALSE(table.HasColumnStats(0));
  EXPECT_EQ(table.ColumnStats(0).GetSum(), 60);
  EXPECT_EQ(table.ColumnStats(0).name, "B");
}

TEST(FileGridStats, DefinitionLineFieldTypeAndStatisticRows) {
  FileGrid table = TableOf("ID,Easting,\"Hole ID\"\n12,1.25,a\n7,10.5,bcdefg\n");
  EXPECT_EQ(table.ColumnDefnLine(1), "DEFN 2 ST=RECD,RT=;Easting:F6.2:NULL=-9.99,NAME=Easting");
  EXPECT_EQ(table.ColumnDefnLine(2), "DEFN 3 ST=RECD,RT=;Hole_ID:A8:NAME=Hole_ID");
  const FieldType id = table.ColumnFieldType(0);
  EXPECT_EQ(id.typeCode, kFieldInteger);
  EXPECT_EQ(table.ColumnFieldType(2).name, "Hole_ID");

  const std::vector<CellRow> all = table.StatsTableRows();
  ASSERT_EQ(all.size(), 19u);
  EXPECT_EQ(all[0].Cell(0), "stats");
  EXPECT_EQ(all[0].Cell(3), "Hole ID");
  EXPECT_EQ(all[1 + kStatSum].Cell(0), "sum");
  EXPECT_EQ(all[1 + kStatSum].Cell(1), " 19");
  EXPECT_EQ(all[1 + kStatMean].Cell(2), " 5.88");
  EXPECT_EQ(all[1 + kStatType].Cell(3), "STRING");

  const std::vector<CellRow> one = table.ColumnStatsRows(2);
  ASSERT_EQ(one.size(), 19u);
  EXPECT_EQ(one[0].Cell(1), "Hole ID");
  // A text column shows its counts only.
  EXPECT_EQ(one[1 + kStatCount].Cell(1), "0");
  EXPECT_EQ(one[1 + kStatStrings].Cell(1), "2");
  EXPECT_EQ(one[1 + kStatTotal].Cell(1), "2");
  EXPECT_EQ(one[1 + kStatSum].Cell(1), "");
  EXPECT_EQ(one[1 + kStatMax].Cell(1), "");
  EXPECT_TRUE(table.ColumnStatsRows(3).empty());
}

TEST(FileGridStats, RowsOfATableWhoseStatisticsAreNotMadeAreEmpty) {
  FileGrid table = TableOf("A,B\n1,2\n");
  const std::vector<CellRow> all = table.StatsTableRows();
  EXPECT_EQ(all[1 + kStatSum].Cell(0), "sum");
  EXPECT_EQ(all[1 + kStatSum].Cell(1), "");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
