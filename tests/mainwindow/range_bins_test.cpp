// Range bins of Min, Max and Increment, and the result columns of a grid copy.

#include "mainwindow/range_bins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(RangeBins, BoundsAreTruncatedAtEveryStep) {
  struct Case {
    double min, max, increment;
    std::vector<double> los, his;
  };
  const std::vector<Case> cases = {
      {0, 10, 5, {0, 5, 10}, {5, 10, 15}},
      {2.7, 10, 2.5, {2, 4, 6, 8, 10, 12}, {4, 6, 8, 10, 12, 14}},
      {-7, -3, 5, {-7, -2}, {-2, 3}},
      {-7.5, -8, 5, {-7}, {-2}},
      {5, 5, 1, {5}, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.min);
    const auto bins = BuildRangeBins(c.min, c.max, c.increment);
    ASSERT_TRUE(bins);
    EXPECT_EQ(bins->los, c.los);
    EXPECT_EQ(bins->his, c.his);
  }
}

TEST(RangeBins, IncrementsThatDoNotAdvanceAreRefused) {
  EXPECT_FALSE(BuildRangeBins(0, 10, 0));
  EXPECT_FALSE(BuildRangeBins(0, 10, -1));
  // trunc(0 + 0.5) = 0: the first bin would never end.
  EXPECT_FALSE(BuildRangeBins(0, 10, 0.5));
  // From -3 the bins advance by 1 until they reach 0, then stop.
  EXPECT_FALSE(BuildRangeBins(-3, 10, 0.5));
  // Too many bins, and bounds so large that adding the increment changes nothing.
  EXPECT_FALSE(BuildRangeBins(0, 1e9, 1));
  EXPECT_FALSE(BuildRangeBins(1e17, 1e17, 2));
  EXPECT_TRUE(BuildRangeBins(0, 9e6, 1));
}

TEST(RangeBins, BinOfAValue) {
  const auto bins = BuildRangeBins(0, 10, 5);
  ASSERT_TRUE(bins);
  for (const auto& [v, k] : std::vector<std::pair<double, int>>{
           {0, 0}, {2.5, 0}, {5, 0}, {5.01, 1}, {10, 1}, {12, 2}, {15, 2}, {16, -1}, {-0.1, -1}})
    EXPECT_EQ(bins->BinOf(v), k) << v;
}

std::vector<std::string> Cells(const CellRow& row) {
  std::vector<std::string> cells;
  for (int c = 0; c < row.Size(); ++c) cells.emplace_back(row.Cell(c));
  return cells;
}

TEST(RangeBins, ResultColumnsComeFromEachRowsOwnText) {
  // A grid sorted descending: every row pairs its own value with its own text.
  std::vector<CellRow> rows;
  for (const std::vector<std::string>& cells : std::vector<std::vector<std::string>>{
           {"Name", "Value"}, {"c", "16"}, {"b", "12.3"}, {"a", "5"}, {"n", "-99999.99"}, {"t", "abc"}, {"s"}, {"w", "7", "hidden"}})
    rows.emplace_back(std::span<const std::string>(cells));
  const auto bins = BuildRangeBins(0, 10, 5);
  ASSERT_TRUE(bins);
  AddRangeColumns(rows, 2, 0, 1, 1, *bins, -99999.99f);
  using V = std::vector<std::string>;
  EXPECT_EQ(Cells(rows[0]), (V{"Name", "Value", "Row", "Value", "Val", "Min", "Max", "RangeIDX"}));
  EXPECT_EQ(Cells(rows[1]), (V{"c", "16", "", "16", "", "", "", ""}));
  EXPECT_EQ(Cells(rows[2]), (V{"b", "12.3", "2", "12.3", "12.3", "10", "15", "12.5"}));
  EXPECT_EQ(Cells(rows[3]), (V{"a", "5", "3", "5", "5", "0", "5", "2.5"}));
  EXPECT_EQ(Cells(rows[4]), (V{"n", "-99999.99", "", "-99999.99", "", "", "", ""}));
  EXPECT_EQ(Cells(rows[5]), (V{"t", "abc", "", "abc", "", "", "", ""}));
  // A short row, and a row with a cell beyond the grid's columns, take the grid's width.
  EXPECT_EQ(Cells(rows[6]), (V{"s", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Cells(rows[7]), (V{"w", "7", "7", "7", "7", "5", "10", "7.5"}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
