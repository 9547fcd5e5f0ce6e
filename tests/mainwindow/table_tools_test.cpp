// The grid's table tools on rows without a window: stripping to numbers, filtering, clearing,
// pivoting, the record index, splitting paths, the file list, the correlation and the
// conditional update.

#include "mainwindow/table_tools.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/parallel_blocks.h"
#include "mainwindow/form_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Table = std::vector<std::vector<std::string>>;

CellRows Rows(const Table& table) {
  CellRows rows;
  for (const auto& cells : table) rows.push_back(CellRow(std::span<const std::string>(cells)));
  return rows;
}

// The rows' cells, colCount of them per row.
Table Cells(const CellRows& rows, int colCount) {
  Table table;
  for (const CellRow& row : rows) {
    std::vector<std::string> cells;
    for (int c = 0; c < colCount; ++c) cells.emplace_back(row.Cell(c));
    table.push_back(cells);
  }
  return table;
}

TableCellAt CellsOf(const Table& table) {
  return [&table](int column, int row) -> std::string_view {
    if (row < 0 || row >= static_cast<int>(table.size())) return {};
    const auto& cells = table[static_cast<std::size_t>(row)];
    return column >= 0 && column < static_cast<int>(cells.size()) ? std::string_view(cells[static_cast<std::size_t>(column)])
                                                                  : std::string_view();
  };
}

TEST(TableTools, StripToNumericWithAndWithoutTrim) {
  const struct {
    std::string text, loose, trimmed;
  } cases[] = {
      {"ab12.5kg", "  12.5  ", "12.5"},
      {"7.", "7", "7"},
      {"1.50", "1.5", "1.5"},
      {"0.1", "0.1", "0.1"},  // no single-precision digits
      {"7012345.67", "7012345.67", "7012345.67"},
      {"n/a", "   ", ""},
      {"$100", " 100", "100"},  // texts a hexadecimal reading would take keep their digits
      {"X1A", " 1 ", "1"},
      {"0x10", "0 10", "010"},
  };
  Table table{{"header"}};
  for (const auto& c : cases) table.push_back({c.text, "keep"});
  for (const bool trim : {false, true}) {
    SCOPED_TRACE(trim ? "trim" : "no trim");
    CellRows rows = Rows(table);
    // The block reaches past the rows: only cells inside change; column 1 is outside it.
    StripToNumeric(rows, 2, {0, 1, 0, 100}, trim);
    const Table cells = Cells(rows, 2);
    EXPECT_EQ(cells[0][0], "header");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      EXPECT_EQ(cells[i + 1][0], trim ? cases[i].trimmed : cases[i].loose) << cases[i].text;
      EXPECT_EQ(cells[i + 1][1], "keep");
    }
  }
}

TEST(TableTools, StripToNumericLeavesUnchangedRowsShared) {
  CellRows rows = Rows({{"1.5", "x"}, {"ab", "y"}});
  const CellRows before = rows;
  StripToNumeric(rows, 2, {0, 0, 0, 1}, true);
  EXPECT_TRUE(rows[0].SharesRecordWith(before[0]));
  EXPECT_FALSE(rows[1].SharesRecordWith(before[1]));
}

TEST(TableTools, SequentialDuplicatesRunDownFromTheFirstDataRow) {
  const struct {
    const char* name;
    Table table;
    int key, value, first;
    Table kept;
  } cases[] = {
      {"runs shrink to their first row", {{"v"}, {"1"}, {"1"}, {"2"}, {"2"}, {"2"}, {"1"}}, 0, 0, 1,
       {{"v"}, {"1"}, {"2"}, {"1"}}},
      {"a new key starts a run", {{"line", "v"}, {"A", "5"}, {"a", "5"}, {"B", "5"}, {"B", "6"}}, 0, 1, 1,
       {{"line", "v"}, {"A", "5"}, {"B", "5"}, {"B", "6"}}},
      {"case is ignored all along a run", {{"r"}, {"sand"}, {"SAND"}, {"sand"}, {"clay"}}, 0, 0, 1,
       {{"r"}, {"sand"}, {"clay"}}},
      {"rows above the first data row stay", {{"v"}, {"v"}, {"v"}, {"x"}, {"X"}}, 0, 0, 2,
       {{"v"}, {"v"}, {"v"}, {"x"}}},
      {"header only", {{"v"}, {"1"}}, 0, 0, 5, {{"v"}, {"1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int columns = static_cast<int>(c.table.front().size());
    CellRows rows = Rows(c.table);
    EraseRows(rows, SequentialDuplicateRows(rows, columns, c.key, c.value, c.first));
    EXPECT_EQ(Cells(rows, columns), c.kept);
  }
  // A column outside the rows marks nothing.
  const CellRows rows = Rows({{"v"}, {"1"}, {"1"}});
  EXPECT_TRUE(SequentialDuplicateRows(rows, 1, 0, 1, 1).empty());
  EXPECT_TRUE(SequentialDuplicateRows(rows, 1, -1, 0, 1).empty());
}

TEST(TableTools, FilterByValueKeepsHeadersAndExactMatchesInOrder) {
  const Table table{{"name", "v"}, {"x", "1"}, {"X", "2"}, {"", "3"}, {"x", "4"}, {"x ", "5"}};
  CellRows rows = Rows(table);
  FilterRowsByValue(rows, 0, "x", 1, false);
  EXPECT_EQ(Cells(rows, 2), (Table{{"name", "v"}, {"x", "1"}, {"x", "4"}}));

  rows = Rows(table);
  FilterRowsByValue(rows, 0, "x", 1, true);
  EXPECT_EQ(Cells(rows, 2), (Table{{"name", "v"}, {"X", "2"}, {"", "3"}, {"x ", "5"}}));

  // The value taken from a cell of the rows themselves.
  rows = Rows(table);
  FilterRowsByValue(rows, 1, rows[3].Cell(1), 1, false);
  EXPECT_EQ(Cells(rows, 2), (Table{{"name", "v"}, {"", "3"}}));
}

TEST(TableTools, ClearBlockEmptiesOnlyItsCells) {
  CellRows rows = Rows({{"a", "b", "c"}, {"d", "e"}, {"g", "h", "i"}});
  ClearBlock(rows, 3, {1, 0, 2, 1});
  EXPECT_EQ(Cells(rows, 3), (Table{{"a", "", ""}, {"d", "", ""}, {"g", "h", "i"}}));
}

TEST(TableTools, PivotTwiceRestoresTheRows) {
  const Table table{{"h1", "h2", "h3"}, {"1", "2"}, {"4", "5", "6"}};
  CellRows rows = Rows(table);
  int colCount = 3;
  PivotRows(rows, colCount);
  EXPECT_EQ(colCount, 3);
  EXPECT_EQ(Cells(rows, 3), (Table{{"h1", "1", "4"}, {"h2", "2", "5"}, {"h3", "", "6"}}));
  CellRows wide = Rows({{"a", "b", "c", "d"}, {"1", "2", "3", "4"}});
  int wideCount = 4;
  PivotRows(wide, wideCount);
  EXPECT_EQ(wideCount, 2);
  ASSERT_EQ(wide.size(), 4u);
  PivotRows(wide, wideCount);
  EXPECT_EQ(Cells(wide, wideCount), (Table{{"a", "b", "c", "d"}, {"1", "2", "3", "4"}}));
  PivotRows(rows, colCount);
  EXPECT_EQ(Cells(rows, 3), (Table{{"h1", "h2", "h3"}, {"1", "2", ""}, {"4", "5", "6"}}));
}

TEST(TableTools, RecordIndexNumbersEveryRowBelowTheFirst) {
  CellRows rows = Rows({{"a", "b"}, {"1"}, {"2", "3", "extra"}, {}, {"5", "6"}});
  int colCount = 2;
  AddRecordIndex(rows, colCount);
  EXPECT_EQ(colCount, 3);
  const Table cells = Cells(rows, 3);
  const std::vector<std::string> index = {"RowNo", "1", "2", "3", "4"};
  for (std::size_t r = 0; r < cells.size(); ++r) EXPECT_EQ(cells[r][2], index[r]);
  EXPECT_EQ(cells[1][1], "");
}

TEST(TableTools, SplitRecordsAtTheLastSlashOrBackslash) {
  CellRows rows = Rows({{"/a/b.txt", "x", "y", "z"}, {"C:\\d\\e.txt"}, {"plain", "keep1", "keep2"}, {"C:\\d/f"}});
  int colCount = 4;
  SplitRecordsOnSeparator(rows, colCount);
  EXPECT_EQ(colCount, 3);
  EXPECT_EQ(Cells(rows, 4), (Table{{"/a/b.txt", "/a/", "b.txt", ""},
                                   {"C:\\d\\e.txt", "C:\\d\\", "e.txt", ""},
                                   {"plain", "keep1", "keep2", ""},
                                   {"C:\\d/f", "C:\\d/", "f", ""}}));
}

TEST(TableTools, FileListOfCellsHasTheHeaderAndOneLinePerCell) {
  const test::TempDir folder;
  const std::string file = folder.Write("one.txt", "12345");
  const Table table{{"x", " " + file + " ", folder.File("two.dat")}, {"y", "z", "w"}};
  const std::string text = FileListOfCells(CellsOf(table), {1, 0, 2, 0});
  EXPECT_EQ(text, std::string(kFileListHeader) + "\r\n" + FileListCsvLine(file, true) +
                      FileListCsvLine(folder.File("two.dat"), true));
  EXPECT_NE(text.find(",one.txt,one,.txt,"), std::string::npos);
  EXPECT_NE(text.find(",5\r\n"), std::string::npos);  // its size
}

TEST(TableTools, CorrelationNeedsTwoPairsWithSpread) {
  const Table table{{"x", "y"}, {"1", "2"}, {"2", "4.5"}, {"a", "5"}, {"3", "-99999"}, {"4", "7"}};
  const std::string message = CorrelationMessage(CellsOf(table), {0, 0, 1, 5}, -99999.0);
  EXPECT_EQ(message.rfind("Correlation : ", 0), 0u);
  EXPECT_NE(message, "Correlation : n/a");
  EXPECT_EQ(CorrelationMessage(CellsOf(table), {0, 1, 1, 1}, std::nullopt), "Correlation : n/a");
  const Table flat{{"1", "5"}, {"2", "5"}, {"3", "5"}};
  EXPECT_EQ(CorrelationMessage(CellsOf(flat), {0, 0, 1, 2}, std::nullopt), "Correlation : n/a");
  EXPECT_EQ(CorrelationMessage(CellsOf(flat), {0, 0, 1, -1}, std::nullopt), "Correlation : n/a");
}

// numpy.corrcoef of the valid pairs gives the same value.
TEST(TableTools, CorrelationAgreesWithNumpy) {
  const Table table{{"a", "b"},      {"1.5", "2.25"},    {"2", "3.9"},     {"x", "4"},  {"3.25", "5.5"},
                    {"-99999", "1"}, {"4.75", "6.125"},  {"5", ""},        {"6", "9.5"}, {" 7 ", " 10.75 "},
                    {"8.5", "11"},   {"1e2", "120.5"},   {"n/a", "n/a"}};
  const test::TempDir folder;
  std::string csv;
  for (const auto& row : table) csv += row[0] + "," + row[1] + "\n";
  const std::string path = folder.Write("pairs.csv", csv);
  int code = -1;
  const std::string out = test::RunPythonScript("corrcoef_check.py", "'" + path + "'", &code);
  ASSERT_EQ(code, 0) << out;
  const double expected = std::stod(out);
  const std::string message = CorrelationMessage(CellsOf(table), {0, 1, 1, 12}, -99999.0);
  EXPECT_EQ(message, "Correlation : " + FloatText(expected, 6, 4));
}

// ---- Conditional update ----

UpdateRequest Request(UpdateAction action, std::string value, UpdateCondition first) {
  UpdateRequest request;
  request.target = 2;
  request.action = action;
  request.value = std::move(value);
  request.first = std::move(first);
  return request;
}

TEST(ConditionalUpdate, Operators) {
  const struct {
    UpdateOperator op;
    std::string value, cell;
    bool holds;
  } cases[] = {
      {UpdateOperator::Equal, "abc", "ABC", true},
      {UpdateOperator::Equal, "abc", "abd", false},
      {UpdateOperator::Equal, "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89", true},  // été, ÉTÉ
      {UpdateOperator::NotEqual, "abc", "ABC", false},
      {UpdateOperator::NotEqual, "abc", "x", true},
      {UpdateOperator::GreaterOrEqual, "10", "10", true},
      {UpdateOperator::GreaterOrEqual, "10", "9", false},
      {UpdateOperator::Less, "10", "10", false},
      {UpdateOperator::Less, "10", "9.5", true},
      {UpdateOperator::Greater, "10", "10.0000001", true},  // doubles, not floats
      {UpdateOperator::LessOrEqual, "10", "10", true},
      {UpdateOperator::Greater, "10", "n/a", false},
      {UpdateOperator::Less, "10", "n/a", false},
      {UpdateOperator::Less, "n/a", "5", false},
      {UpdateOperator::Less, "10", "-99999", false},  // the null value is no number
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConditionHolds({0, c.op, c.value}, c.cell), c.holds)
        << UpdateOperators[static_cast<std::size_t>(c.op)] << " " << c.value << " on " << c.cell;
}

TEST(ConditionalUpdate, AndOrSecondConditionAndHeaders) {
  const Table table{{"name", "n", "t"}, {"a", "1", "x"}, {"b", "20", "x"}, {"a", "30", "x"}, {"c", "5", "x"}};
  const UpdateCondition first{0, UpdateOperator::Equal, "A"};
  const UpdateCondition second{1, UpdateOperator::Greater, "10"};
  const struct {
    std::optional<UpdateCondition> second;
    bool either;
    int count;
    std::vector<std::string> targets;
  } cases[] = {
      {std::nullopt, false, 2, {"t", "new", "x", "new", "x"}},
      {second, false, 1, {"t", "x", "x", "new", "x"}},
      {second, true, 3, {"t", "new", "new", "new", "x"}},
  };
  for (const auto& c : cases) {
    CellRows rows = Rows(table);
    UpdateRequest request = Request(UpdateAction::SetTo, "new", first);
    request.second = c.second;
    request.either = c.either;
    EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, request), c.count);
    const Table cells = Cells(rows, 3);
    for (std::size_t r = 0; r < cells.size(); ++r) EXPECT_EQ(cells[r][2], c.targets[r]) << "row " << r;
  }
  // A header row that would match stays.
  CellRows rows = Rows({{"a", "1", "head"}, {"a", "1", "x"}});
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::SetTo, "new", first)), 1);
  EXPECT_EQ(rows[0].Cell(2), "head");
}

TEST(ConditionalUpdate, ArithmeticInDoubleAndUnreadableCellsCount) {
  CellRows rows = Rows({{"h", "h", "t"}, {"a", "", "1.1"}, {"a", "", "7012345.67"}, {"a", "", "n/a"}, {"b", "", "4"}});
  const UpdateCondition first{0, UpdateOperator::Equal, "a"};
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::AddTo, "2.2", first)), 3);
  EXPECT_EQ(Cells(rows, 3)[1][2], "3.3");
  EXPECT_EQ(Cells(rows, 3)[2][2], "7012347.87");
  EXPECT_EQ(Cells(rows, 3)[3][2], "n/a");
  EXPECT_EQ(Cells(rows, 3)[4][2], "4");
  rows = Rows({{"h", "h", "t"}, {"a", "", "7012345.67"}, {"a", "", "1.1"}});
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::AddTo, "100", first)), 2);
  EXPECT_EQ(rows[1].Cell(2), "7012445.67");
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::MultiplyBy, "3", first)), 2);
  EXPECT_EQ(rows[2].Cell(2), "303.3");
  // A value that is no number changes nothing, though every matching row counts.
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::MultiplyBy, "three", first)), 2);
  EXPECT_EQ(rows[2].Cell(2), "303.3");
  // No match: nothing counted.
  EXPECT_EQ(ApplyConditionalUpdate(rows, 3, 1, Request(UpdateAction::SetTo, "z", {0, UpdateOperator::Equal, "q"})), 0);
}

// The same update by Python's csv module with "%.15g" gives the same cells, on a table large
// enough to run on several cores.
TEST(ConditionalUpdate, AgreesWithPythonCsv) {
  Table table{{"line", "x", "value"}};
  for (int r = 0; r < 20000; ++r) {
    std::ostringstream x;
    x.precision(10);
    x << 7012345.67 + r * 0.37;
    table.push_back({r % 3 == 0 ? "L1" : (r % 3 == 1 ? "l1" : "L2"), x.str(),
                     r % 97 == 0 ? "n/a" : std::to_string(r % 50) + "." + std::to_string(r % 7)});
  }
  const test::TempDir folder;
  std::string csv;
  for (const auto& row : table) csv += row[0] + "," + row[1] + "," + row[2] + "\n";
  const std::string in = folder.Write("in.csv", csv);
  const std::string out = folder.File("out.csv");
  int code = -1;
  const std::string said = test::RunPythonScript(
      "conditional_update_check.py", "'" + in + "' '" + out + "' 2 add 2.2 0 = l1 and 1 '>=' 7013000", &code);
  ASSERT_EQ(code, 0) << said;

  UpdateRequest request = Request(UpdateAction::AddTo, "2.2", {0, UpdateOperator::Equal, "l1"});
  request.second = UpdateCondition{1, UpdateOperator::GreaterOrEqual, "7013000"};
  CellRows rows = Rows(table);
  SetWorkerThreads(4);
  const int count = ApplyConditionalUpdate(rows, 3, 1, request);
  SetWorkerThreads(0);
  EXPECT_EQ(std::to_string(count) + "\n", said);
  std::string ours;
  for (const auto& row : Cells(rows, 3)) ours += row[0] + "," + row[1] + "," + row[2] + "\n";
  EXPECT_EQ(ours, test::ReadFileBytes(out));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
