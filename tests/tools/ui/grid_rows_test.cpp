#include "tools/ui/grid_rows.h"

#include <gtest/gtest.h>

#include <string>

#include "data/table/file_grid.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"
#include "tools/flight_path.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Runs of the grid's rows and of the file's lines with the same text: an empty line cell is no
// row of a run in the grid, while the file's empty line field is a line value like any other.
TEST(GridRows, AnEmptyLineCellIsSkippedInTheGridButNotInTheFile) {
  const std::string text = "Line,X,Y\nA,1,1\n,5,5\nA,2,2\n";
  test::TempDir dir;
  test::WriteFileBytes(dir.File("t.csv"), text);
  StringGrid grid;
  grid.SetColCount(3);
  grid.SetRowCount(4);
  const char* cells[4][3] = {{"Line", "X", "Y"}, {"A", "1", "1"}, {"", "5", "5"}, {"A", "2", "2"}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) grid.SetCell(c, r, cells[r][c]);

  SurveyExportRequest request;
  request.lineColumn = 0;
  request.xColumn = 1;
  request.yColumn = 2;
  const COLOURS colours;
  GridRows gridRows(grid, 2);
  POLYGONS fromGrid;
  ASSERT_TRUE(CollectFlightLines(request, colours, gridRows, fromGrid));
  ASSERT_EQ(fromGrid.size(), 1u);
  EXPECT_EQ(fromGrid[0]->Count(), 2);

  FileRows fileRows(dir.File("t.csv"), 2);
  ASSERT_TRUE(fileRows.Open().empty());
  POLYGONS fromFile;
  ASSERT_TRUE(CollectFlightLines(request, colours, fileRows, fromFile));
  ASSERT_EQ(fromFile.size(), 3u);
  EXPECT_EQ(fromFile[1]->attributes.at(0), "");
}

TEST(GridRows, RowsFromTheFirstDataRowToTheLast) {
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(3);
  grid.SetCell(0, 2, "x");
  GridRows rows(grid, 3);
  EXPECT_EQ(rows.Total(), 1);
  ASSERT_TRUE(rows.Next());
  EXPECT_EQ(rows.Field(0), "x");
  EXPECT_EQ(rows.Field(5), "");
  EXPECT_FALSE(rows.Next());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
