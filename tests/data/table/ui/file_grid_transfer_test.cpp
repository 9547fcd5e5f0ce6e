#include "data/table/ui/file_grid_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/constants.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/data/table/table_from_text.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TableOf;

TEST(FileGridTransfer, ToStringGridSizesTheGridAndLeavesShortRowsEmpty) {
  const FileGrid table = TableOf("a,b,c\n1\n2,3\n");
  StringGrid grid;
  grid.SetColCount(9);
  grid.SetRowCount(9);
  ToStringGrid(table, grid);
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Cell(2, 0), "c");
  EXPECT_EQ(grid.Cell(1, 1), "");
  EXPECT_EQ(grid.Cell(1, 2), "3");

  ToStringGrid(FileGrid(), grid);
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.ColCount(), 0);
}

// The grid takes the table's rows without copying them; an edit on either side stays there.
TEST(FileGridTransfer, TheGridSharesRowsUntilOneSideChangesThem) {
  FileGrid table = TableOf("a,b\n1,2\n3,4\n");
  StringGrid grid;
  ToStringGrid(table, grid);
  for (int r = 0; r < 3; ++r) EXPECT_TRUE(grid.Row(r).SharesRecordWith(table.RowStrings(r))) << r;

  grid.SetCell(0, 1, "edited");
  EXPECT_EQ(grid.Cell(0, 1), "edited");
  EXPECT_EQ(grid.Cell(1, 1), "2");
  EXPECT_EQ(table.Cell(0, 1), "1");
  EXPECT_FALSE(grid.Row(1).SharesRecordWith(table.RowStrings(1)));
  EXPECT_TRUE(grid.Row(2).SharesRecordWith(table.RowStrings(2)));

  table.PutCell(1, 2, "changed");
  EXPECT_EQ(table.Cell(1, 2), "changed");
  EXPECT_EQ(grid.Cell(1, 2), "4");
  grid.InsertColumn(0);
  EXPECT_EQ(table.Cell(0, 0), "a");
  EXPECT_EQ(grid.Cell(1, 0), "a");

  // The grid keeps its rows when the table goes.
  table = FileGrid();
  EXPECT_EQ(grid.Cell(2, 2), "4");
  EXPECT_EQ(grid.Cell(1, 1), "edited");
}

TEST(FileGridTransfer, FromStringGridThenParseGivesTheSameCells) {
  StringGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(3);
  const std::vector<std::vector<std::string>> cells = {
      {"Hole ID", "x,y", "say \"hi\""},
      {"", "  padded ", "1"},
      {"a", "", ""},
  };
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      grid.SetCell(c, r, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);

  FileGrid table;
  FromStringGrid(table, grid);
  EXPECT_EQ(table.rowCount, 3);
  EXPECT_EQ(table.columnCount, 3);
  EXPECT_EQ(table.rawLines.Size(), 3);
  EXPECT_EQ(table.Cell(1, 0), "x,y");
  // Each raw line is its row's comma text, so the table survives being split again.
  table.Parse();
  ASSERT_EQ(table.rowCount, 3);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(table.Cell(c, r), cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])
          << r << "," << c;
}

TEST(FileGridTransfer, LoadGridFromFile) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("t.csv"), "a b,c\n1,2\n");
  StringGrid grid;
  EXPECT_FALSE(LoadGridFromFile(nullptr, dir.File("t.csv")));
  EXPECT_TRUE(LoadGridFromFile(&grid, dir.File("t.csv")));
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.Cell(1, 0), "b");
  EXPECT_TRUE(LoadGridFromFile(&grid, dir.File("missing.csv")));
  EXPECT_EQ(grid.RowCount(), 0);
}

TEST(FileGridTransfer, StatisticsGrids) {
  FileGrid table = TableOf("A,\"Hole ID\"\n12,x\n7,y\n");
  table.ComputeColumnStats(-1);
  StringGrid grid;
  StatsToGrid(table, grid);
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.RowCount(), 19);
  EXPECT_EQ(grid.Cell(0, 0), "stats");
  EXPECT_EQ(grid.Cell(2, 0), "Hole ID");
  EXPECT_EQ(grid.Cell(0, 1 + kStatMean), "mean");
  EXPECT_EQ(grid.Cell(1, 1 + kStatMean), "9.500");
  EXPECT_EQ(grid.Cell(1, 1 + kStatMedian), "  9");

  StringGrid one;
  ColumnStatsToGrid(table, one, 1);
  EXPECT_EQ(one.ColCount(), 2);
  EXPECT_EQ(one.RowCount(), 19);
  EXPECT_EQ(one.Cell(1, 0), "Hole ID");
  EXPECT_EQ(one.Cell(1, 1 + kStatType), "STRING");
  StringGrid untouched;
  ColumnStatsToGrid(table, untouched, 5);
  EXPECT_EQ(untouched.RowCount(), 0);
}

TEST(FileGridTransfer, DistinctGridValuesKeepTheOrderOfFirstAppearance) {
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(6);
  const char* column[] = {"h", "b", "a", "B", "", "a"};
  for (int r = 0; r < 6; ++r) grid.SetCell(1, r, column[r]);
  const std::vector<DistinctValue> values = DistinctGridValues(grid, 1, 1);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].text, "b");
  EXPECT_EQ(values[1].text, "a");
  EXPECT_EQ(values[1].rows.min, 2);
  EXPECT_EQ(values[1].rows.max, 5);
  EXPECT_EQ(values[1].rows.count, 2);
  EXPECT_EQ(values[2].text, "B");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
