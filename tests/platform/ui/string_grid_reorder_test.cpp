#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(StringGridReorder, MovesRowsByAPermutationAndRefusesAnythingElse) {
  StringGrid grid;
  grid.SetColCount(2);
  grid.SetRowCount(3);
  for (int r = 0; r < 3; ++r) grid.SetCell(0, r, std::to_string(r));
  grid.SetCell(1, 2, "two");
  const std::vector<int> order = {2, 0, 1};
  grid.ReorderRows(order);
  EXPECT_EQ(grid.Cell(0, 0), "2");
  EXPECT_EQ(grid.Cell(1, 0), "two");
  EXPECT_EQ(grid.Cell(0, 1), "0");
  EXPECT_EQ(grid.Cell(0, 2), "1");
  for (const std::vector<int>& bad : {std::vector<int>{0, 1}, {0, 0, 1}, {0, 1, 3}, {-1, 0, 1}}) {
    grid.ReorderRows(bad);
    EXPECT_EQ(grid.Cell(0, 0), "2");
    EXPECT_EQ(grid.Cell(0, 2), "1");
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
