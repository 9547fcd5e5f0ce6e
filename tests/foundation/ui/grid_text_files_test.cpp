#include "foundation/ui/grid_text_files.h"

#include <gtest/gtest.h>

#include "foundation/my_file.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TempDir;
using test::WriteFileBytes;

TEST(ApplyGridReplacements, UsesNonFixedRowsOfATwoColumnGridOnly) {
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(4);
  grid.SetFixedRows(1);
  grid.SetCell(0, 0, "From String");
  grid.SetCell(1, 0, "To String");
  grid.SetCell(0, 1, "\\DATA\\");
  grid.SetCell(1, 1, "/mnt/data/");
  grid.SetCell(0, 3, "a");
  grid.SetCell(1, 3, "aa");
  EXPECT_EQ(ApplyGridReplacements("X:\\data\\line.tab From String", &grid),
            "X:/mnt/daataa/line.taab From String");
  EXPECT_EQ(ApplyGridReplacements("abc", nullptr), "");
  grid.SetColCount(3);
  EXPECT_EQ(ApplyGridReplacements("abc", &grid), "");
}

TEST(LoadIntoGrid, OneRowPerLineAsWideAsTheWidestLine) {
  TempDir dir;
  WriteFileBytes(dir.File("t.csv"), "skip\na,b\n\nc,d,\"e, f\",g\nh\n");
  MyFile file(dir.File("t.csv"));
  StringGrid grid;
  LoadIntoGrid(file, grid);  // not open: nothing happens
  EXPECT_EQ(grid.RowCount(), 0);
  ASSERT_TRUE(file.OpenRead());
  ASSERT_TRUE(file.ReadLine(true));
  LoadIntoGrid(file, grid);
  EXPECT_EQ(grid.ColCount(), 4);
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cell(0, 0), "");
  EXPECT_EQ(grid.Cell(1, 1), "b");
  EXPECT_EQ(grid.Cell(0, 2), "");
  EXPECT_EQ(grid.Cell(2, 3), "e, f");
  EXPECT_EQ(grid.Cell(0, 4), "h");

  WriteFileBytes(dir.File("empty.csv"), "");
  MyFile empty(dir.File("empty.csv"));
  ASSERT_TRUE(empty.OpenRead());
  LoadIntoGrid(empty, grid);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_EQ(grid.Cell(0, 0), "");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
