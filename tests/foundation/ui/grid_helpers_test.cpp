#include "foundation/ui/grid_helpers.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Rows = std::vector<std::vector<std::string>>;

void Fill(StringGrid& grid, const Rows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  grid.SetColCount(static_cast<int>(width));
  grid.SetRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c)
      grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  }
}

std::vector<std::string> Column(const StringGrid& grid, int column) {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.Cell(column, r));
  return cells;
}

TEST(SaveGridCsv, WritesQuotedCellsThatTheCommaTextReaderGivesBack) {
  const Rows rows = {
      {"Hole ID", "a,b", "5"},
      {"", "", ""},
      {"say \"hi\"", "\"lead", "tab\there"},
      {"plain", "-1.5e3", "x;y|z"},
  };
  StringGrid grid;
  Fill(grid, rows);
  test::TempDir dir;
  const std::string path = dir.File("out.csv");
  ASSERT_TRUE(SaveGridCsv(&grid, path));
  const std::string bytes = test::ReadFileBytes(path);
  EXPECT_EQ(bytes.substr(0, bytes.find("\r\n", bytes.find("\r\n") + 2) + 2),
            "\"Hole ID\",\"a,b\",5\r\n,,\r\n");

  std::size_t start = 0;
  for (const auto& row : rows) {
    const std::size_t end = bytes.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(SplitFields(std::string_view(bytes).substr(start, end - start)), row);
    start = end + 2;
  }
  EXPECT_EQ(start, bytes.size());
}

TEST(SaveGridCsv, RefusesANullGridAndAnUnwritablePathLeavingTheOldFile) {
  StringGrid grid;
  Fill(grid, {{"a"}});
  test::TempDir dir;
  EXPECT_FALSE(SaveGridCsv(nullptr, dir.File("x.csv")));
  EXPECT_FALSE(SaveGridCsv(&grid, dir.File("no/such/folder/x.csv")));
  const std::string path = dir.File("keep.csv");
  test::WriteFileBytes(path, "old");
  ASSERT_TRUE(SaveGridCsv(&grid, path, false));
  EXPECT_EQ(test::ReadFileBytes(path), "a\r\n");
}

TEST(SaveGridCsv, WritesToTheExactBytesOfALatin1Path) {
  StringGrid grid;
  Fill(grid, {{"a"}});
  test::TempDir dir;
  const std::string path = dir.File("caf\xE9.csv");  // not valid UTF-8
  ASSERT_TRUE(SaveGridCsv(&grid, path));
  EXPECT_EQ(test::ReadFileBytes(path), "a\r\n");
}

TEST(CopyGrid, CopiesCountsAndCells) {
  StringGrid source, target;
  Fill(source, {{"x", "y"}, {"1", "2"}, {"3"}});
  Fill(target, {{"old", "old", "old"}});
  EXPECT_FALSE(CopyGrid(nullptr, &target));
  EXPECT_FALSE(CopyGrid(&source, nullptr));
  ASSERT_TRUE(CopyGrid(&source, &target));
  EXPECT_EQ(target.ColCount(), 2);
  EXPECT_EQ(target.RowCount(), 3);
  EXPECT_EQ(Column(target, 0), (std::vector<std::string>{"x", "1", "3"}));
  EXPECT_EQ(Column(target, 1), (std::vector<std::string>{"y", "2", ""}));
}

TEST(SortGridByColumn, NumericSortsByValueWithTiesByRowText) {
  const struct {
    std::vector<std::string> cells;
    std::vector<std::string> ascending;
  } cases[] = {
      {{"10", "9.5", "100"}, {"9.5", "10", "100"}},
      {{"-1", "-10", "2", "-2.5"}, {"-10", "-2.5", "-1", "2"}},
      {{"2e17", "1e18", "5e16"}, {"5e16", "2e17", "1e18"}},
      {{"abc", "3", "-100000", "-5"}, {"-100000", "abc", "-5", "3"}},  // text counts as -99999
      {{"a|b", "1|2", "7"}, {"1|2", "a|b", "7"}},  // "|" is just text: both count as -99999
  };
  for (const auto& c : cases) {
    Rows rows = {{"value", "n"}};
    for (std::size_t i = 0; i < c.cells.size(); ++i) rows.push_back({c.cells[i], std::to_string(i)});
    StringGrid grid;
    Fill(grid, rows);
    ASSERT_TRUE(SortGridByColumn(&grid, 0, false, true));
    std::vector<std::string> want = {"value"};
    want.insert(want.end(), c.ascending.begin(), c.ascending.end());
    EXPECT_EQ(Column(grid, 0), want) << c.cells[0];
    ASSERT_TRUE(SortGridByColumn(&grid, 0, true, true));
    std::reverse(want.begin() + 1, want.end());
    EXPECT_EQ(Column(grid, 0), want) << c.cells[0];
  }
}

TEST(SortGridByColumn, TextSortIgnoresCaseAndKeepsRowsWhole) {
  StringGrid grid;
  Fill(grid, {{"name", "id"}, {"cherry", "1"}, {"apple", "2"}, {"Banana", "3"}, {"apple", "0"}});
  ASSERT_TRUE(SortGridByColumn(&grid, 0, false, false));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"name", "apple", "apple", "Banana", "cherry"}));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"id", "0", "2", "3", "1"}));  // ties by row text
  ASSERT_TRUE(SortGridByColumn(&grid, 0, true, false));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"name", "cherry", "Banana", "apple", "apple"}));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"id", "1", "3", "2", "0"}));
  EXPECT_FALSE(SortGridByColumn(nullptr, 0, false, false));
  // A column beyond the rows sorts by empty keys, that is by row text.
  ASSERT_TRUE(SortGridByColumn(&grid, 5, false, true));
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"id", "0", "2", "3", "1"}));
}

TEST(SortGridByColumn, RowsAboveTheFirstSortedRowStayInPlace) {
  // A title row, a header and a units row above the data, as a LAS log or a second label row has.
  const Rows table = {{"title", "t"}, {"depth", "gr"}, {"m", "api"}, {"3", "c"}, {"1", "a"}, {"2", "b"}};
  for (const bool numeric : {true, false}) {
    StringGrid grid;
    Fill(grid, table);
    ASSERT_TRUE(SortGridByColumn(&grid, 0, false, numeric, 3));
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"title", "depth", "m", "1", "2", "3"}));
    EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"t", "gr", "api", "a", "b", "c"}));
    ASSERT_TRUE(SortGridByColumn(&grid, 0, true, numeric, 3));
    EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"title", "depth", "m", "3", "2", "1"}));
  }
  // From row 0 every row takes part; a single row below the kept ones has nothing to sort.
  StringGrid grid;
  Fill(grid, {{"b"}, {"c"}, {"a"}});
  ASSERT_TRUE(SortGridByColumn(&grid, 0, false, false, 0));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(SortGridByColumn(&grid, 0, true, false, 2));
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(FitColumnWidth, SizesToContentWithinLimits) {
  StringGrid grid;
  Fill(grid, {{"id", "a much longer heading text"}, {"1", "x"}});
  const QFontMetrics metrics(grid.font());
  const int extra = (grid.showGrid() ? 1 : 0) + metrics.horizontalAdvance("  ");
  FitColumnWidth(&grid, 0, 0, 0);
  EXPECT_EQ(grid.ColWidth(0), metrics.horizontalAdvance("id") + extra);
  FitColumnWidth(&grid, 0, 80, 0);
  EXPECT_EQ(grid.ColWidth(0), 80 + extra);
  FitAllColumnWidths(&grid, 0, 50);
  EXPECT_EQ(grid.ColWidth(1), 50 + extra);
  EXPECT_EQ(grid.ColWidth(0), metrics.horizontalAdvance("id") + extra);
  const int before = grid.ColWidth(1);
  FitColumnWidth(&grid, 2, 0, 0);
  FitColumnWidth(&grid, -1, 0, 0);
  EXPECT_EQ(grid.ColWidth(1), before);
}

TEST(FitColumnWidth, LargeColumnsFindTheLongestText) {
  StringGrid grid;
  grid.SetColCount(1);
  grid.SetRowCount(50000);
  grid.BeginUpdate();
  for (int r = 0; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r % 1000));
  grid.SetCell(0, 31234, "the one long cell of the column");
  grid.EndUpdate();
  FitColumnWidth(&grid, 0, 0, 0);
  const QFontMetrics metrics(grid.font());
  EXPECT_EQ(grid.ColWidth(0), metrics.horizontalAdvance("the one long cell of the column") + 1 +
                                  metrics.horizontalAdvance("  "));
}

TEST(GridHelpers, RowHeightAndDeletions) {
  StringGrid grid;
  Fill(grid, {{"a", "b", "c"}, {"1", "2", "3"}, {"4", "5", "6"}});
  SetGridRowHeight(&grid);
  EXPECT_EQ(grid.DefaultRowHeight(), QFontMetrics(grid.font()).height() + 12);

  for (int bad : {-1, 3}) DeleteGridColumn(&grid, bad);
  EXPECT_EQ(grid.ColCount(), 3);
  DeleteGridColumn(&grid, 2);
  EXPECT_EQ(grid.ColCount(), 2);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"b", "2", "5"}));
  DeleteGridColumn(&grid, 0);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"b", "2", "5"}));

  for (int bad : {-1, 3}) DeleteGridRow(&grid, bad);
  EXPECT_EQ(grid.RowCount(), 3);
  DeleteGridRow(&grid, 1);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"b", "5"}));
  DeleteGridRow(nullptr, 0);
  DeleteGridColumn(nullptr, 0);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
