#include "tools/ui/ip_grid_fixes.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(IpGridFixes, NorthingsOfTheNamedColumnsOnlyBelowTheHeaderRow) {
  StringGrid grid;
  grid.SetColCount(7);
  grid.SetRowCount(4);
  const char* header[] = {"Stn", "X", "P1Y", "c2y", "Val", "Y", "PltPt"};
  grid.SetCell(0, 0, "IP survey");
  for (int c = 0; c < 7; ++c) grid.SetCell(c, 1, header[c]);
  for (int c = 0; c < 7; ++c) grid.SetCell(c, 2, "1234.3");
  for (int c = 0; c < 7; ++c) grid.SetCell(c, 3, "1234.5");
  FixNorthingsInGrid(grid, 1);
  EXPECT_EQ(grid.Cell(2, 2), "6701234.3");
  EXPECT_EQ(grid.Cell(2, 3), "6701234.5");
  EXPECT_EQ(grid.Cell(3, 3), "6701234.5");
  EXPECT_EQ(grid.Cell(6, 3), "6701234.50");
  EXPECT_EQ(grid.Cell(5, 3), "1234.5");
  EXPECT_EQ(grid.Cell(0, 0), "IP survey");
  EXPECT_EQ(grid.Cell(2, 1), "P1Y");
}

TEST(IpGridFixes, SaveFormattedWritesTheGridRowsFromTheHeaderRow) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("ip.dat"), "Survey A\nClient B\nNotes\nP1X P1Y\n1 2\n");
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(6);
  grid.SetCell(0, 0, "ignored");
  grid.SetCell(0, 3, "P1X");
  grid.SetCell(1, 3, "P1Y");
  grid.SetCell(0, 4, "1");
  grid.SetCell(1, 4, "2");
  grid.SetCell(0, 5, "123456789012");
  grid.SetCell(1, 5, "9");
  const SaveFormattedResult result = SaveGridFormatted(grid, dir.File("ip.dat"), 3);
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(test::ReadFileBytes(dir.File("ip_coord_fixed.dat")),
            "Survey A\r\nClient B\r\nNotes\r\n        P1X        P1Y\r\n          1          2\r\n"
            "123456789012          9\r\n");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
