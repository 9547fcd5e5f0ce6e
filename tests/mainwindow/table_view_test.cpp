// The table view's window-free parts: how a cell looks, what a copy takes, the selection
// statistics line and the distinct values of every column.

#include "mainwindow/table_view.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/table/file_grid.h"
#include "foundation/constants.h"
#include "mainwindow/form_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr Colour kWhite = 0xFFFFFF;

CellPaintContext Context(int fixedRows) {
  CellPaintContext context;
  context.headerRow = fixedRows - 1;
  context.firstDataRow = fixedRows;
  context.fixedRows = fixedRows;
  context.tableLoaded = true;
  context.nullValue = -99999.99f;
  context.entryColour = kWhite;
  return context;
}

CellLook Paint(const CellPaintContext& context, int column, int row, std::string_view text = "1",
               const ColumnBarRange& bar = {}, LinkKind link = LinkKind::None, bool selected = false) {
  return PaintTableCell(context, column, row, text, text, bar, link, selected, 100);
}

TEST(TableViewPainting, TheHeaderShowsTheLastRoleOfItsColumn) {
  CellPaintContext context = Context(1);
  context.roles.x = 2;
  context.roles.colourBy = 2;
  EXPECT_EQ(Paint(context, 2, 0).background, RoleColours()[kRoleColourBy]);
  context.roles = {};
  context.roles.x = 1;
  context.roles.y = 1;
  EXPECT_EQ(Paint(context, 1, 0).background, RoleColours()[kRoleY]);
  const CellLook plain = Paint(context, 0, 0);
  EXPECT_EQ(plain.background, WithLuminance(0xC0C0C0, 190));
  EXPECT_TRUE(plain.bold);
  EXPECT_TRUE(plain.clip);
  EXPECT_FALSE(Paint(context, 0, 1).bold);
}

TEST(TableViewPainting, RowsAreBandedBelowTheFixedRowsButNotUnderColourBy) {
  const auto banded = [](const CellPaintContext& context) {
    std::vector<int> rows;
    for (int row = 0; row < 8; ++row)
      if (Paint(context, 0, row).background == kBandGrey) rows.push_back(row);
    return rows;
  };
  EXPECT_EQ(banded(Context(1)), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(banded(Context(2)), (std::vector<int>{4, 6}));

  CellPaintContext coloured = Context(1);
  coloured.roles.colourBy = 0;
  const ColourByTable colours = MakeColourByTable(false, false, 0, 10, nullptr);
  coloured.colourBy = &colours;
  EXPECT_TRUE(banded(coloured).empty());
  // Under colour-by a data row takes the tint of its colour and its bar the full colour.
  const CellLook look = PaintTableCell(coloured, 1, 3, "4", "10", {true, 0, 10}, LinkKind::None, false, 100);
  EXPECT_EQ(look.barColour, colours.colours.ColourOf(10));
  EXPECT_EQ(look.background, WithLuminance(colours.colours.ColourOf(10), 200));
  EXPECT_EQ(look.barWidth, 40);
  // A selected cell is blue around a text that keeps the row's colour.
  const CellLook selected = Paint(Context(1), 0, 2, "1", {}, LinkKind::None, true);
  EXPECT_EQ(selected.background, kSelectionBlue);
  EXPECT_EQ(selected.textBackground, kBandGrey);
}

TEST(TableViewPainting, BarsRunFromTheMinimumToTheMaximumAndSkipNulls) {
  const CellPaintContext context = Context(1);
  const ColumnBarRange bar{true, 10, 30};
  EXPECT_EQ(Paint(context, 0, 1, "10", bar).barWidth, 0);
  EXPECT_EQ(Paint(context, 0, 1, "40", bar).barWidth, 100);
  EXPECT_EQ(Paint(context, 0, 1, "25", bar).barWidth, 50);
  EXPECT_EQ(Paint(context, 0, 1, "-99999.99", bar).barWidth, -1);
  EXPECT_EQ(Paint(context, 0, 1, "", bar).barWidth, -1);
  // A text below the range (by its character codes) keeps its bar inside the cell.
  EXPECT_EQ(Paint(context, 0, 1, "!", {true, 100, 30}).barWidth, 0);
  EXPECT_EQ(Paint(context, 0, 1, "500", bar).barWidth, 100);
  EXPECT_EQ(Paint(context, 0, 1, "25", {}).barWidth, -1);
  EXPECT_EQ(Paint(context, 0, 0, "25", bar).barWidth, -1);  // the header row
  // Rows above the first data row are green and carry no bar.
  CellPaintContext preData = Context(1);
  preData.firstDataRow = 3;
  const CellLook look = Paint(preData, 0, 2, "25", bar);
  EXPECT_EQ(look.textColour, kPreDataGreen);
  EXPECT_EQ(look.barWidth, -1);
}

TEST(TableViewPainting, LinksAreColouredInTheirOrderAndLookedUpOnce) {
  const test::TempDir dir;
  const std::string folder = dir.Path() + "/";
  std::filesystem::create_directory(folder + "sub");
  test::WriteFileBytes(folder + "plain.txt", "x");
  test::WriteFileBytes(folder + "x.tab", "x");
  std::filesystem::create_directory(folder + "other");
  test::WriteFileBytes(folder + "other/inside.txt", "x");
  test::WriteFileBytes(folder + "other/layer.tab", "x");
  EXPECT_EQ(ClassifyLink(folder + "plain.txt", ""), LinkKind::FileOrFolder);
  EXPECT_EQ(ClassifyLink(folder + "sub", ""), LinkKind::FileOrFolder);
  EXPECT_EQ(ClassifyLink(folder + "x", ""), LinkKind::TableBeside);
  EXPECT_EQ(ClassifyLink("inside.txt", folder + "other/"), LinkKind::FileInFolder);
  EXPECT_EQ(ClassifyLink("layer", folder + "other/"), LinkKind::TableInFolder);
  EXPECT_EQ(ClassifyLink("missing", folder), LinkKind::None);
  EXPECT_EQ(LinkColour(LinkKind::FileOrFolder), 0xFF0000u);
  EXPECT_EQ(LinkColour(LinkKind::TableBeside), 0x0000FFu);
  EXPECT_EQ(LinkColour(LinkKind::FileInFolder), 0x00FF00u);
  EXPECT_EQ(LinkColour(LinkKind::TableInFolder), 0xFF00FFu);

  CellPaintContext context = Context(1);
  context.roles.link = 0;
  const CellLook link = Paint(context, 0, 1, "layer", {}, LinkKind::TableInFolder);
  EXPECT_TRUE(link.underline);
  EXPECT_EQ(link.textColour, 0xFF00FFu);
  EXPECT_FALSE(Paint(context, 1, 1, "layer", {}, LinkKind::TableInFolder).underline);

  LinkKindCache cache;
  EXPECT_EQ(cache.Of("inside.txt", folder + "other/"), LinkKind::FileInFolder);
  std::filesystem::remove(folder + "other/inside.txt");
  EXPECT_EQ(cache.Of("inside.txt", folder + "other/"), LinkKind::FileInFolder);  // until the next load
  cache.Clear();
  EXPECT_EQ(cache.Of("inside.txt", folder + "other/"), LinkKind::None);
}

TEST(TableViewPainting, DistinctColouringIgnoresCaseAndMissesTakeTheFirstColour) {
  const std::vector<DistinctValue> values = {{"B", {}}, {"a", {}}, {"b", {}}};
  const ColourByTable table = MakeColourByTable(true, false, 0, 0, &values);
  EXPECT_EQ(table.ColourOfCell("b"), table.colours.ColourOf(0));
  EXPECT_EQ(table.ColourOfCell("A"), table.colours.ColourOf(1));
  EXPECT_EQ(table.ColourOfCell("zzz"), table.colours.ColourOf(-1));
}

std::vector<std::vector<std::string>> Cells() {
  return {{"h1", "h2", "h3"}, {" 12.5 ", "b", "c"}, {"d", "\te\r", "f"}, {"g", "h", "i"}};
}

std::string_view At(const std::vector<std::vector<std::string>>& cells, int c, int r) {
  return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
}

TEST(TableViewCopy, BlocksAreTrimmedAndJoinedWithoutAFinalLineEnd) {
  const auto cells = Cells();
  const auto at = [&](int c, int r) { return At(cells, c, r); };
  EXPECT_EQ(CopyText(at, {0, 1, 1, 3}, "\t"), "12.5\tb\r\nd\te\r\ng\th");
  EXPECT_EQ(CopyText(at, {0, 1, 0, 1}, ","), "12.5");
  const CellBlock selection{1, 2, 1, 2};
  const auto block = [&](int tag, bool exclude) { return CopyBlock(selection, tag, 3, 4, exclude, 1); };
  EXPECT_EQ(CopyText(at, block(1, false), ","), "h2\r\nb\r\ne\r\nh");
  EXPECT_EQ(CopyText(at, block(1, true), ","), "b\r\ne\r\nh");
  EXPECT_EQ(CopyText(at, block(2, true), ","), "d,e,f");
  EXPECT_EQ(CopyText(at, block(3, true), ","), "h1,h2,h3\r\n12.5,b,c\r\nd,e,f\r\ng,h,i");
  EXPECT_EQ(CopyText(at, block(0, true), ","), "e");
}

TEST(TableViewCopy, LargeBlocksJoinTheirPiecesInOrder) {
  // Enough rows for several pieces of rows and two waves of them.
  const auto at = [](int c, int r) -> std::string_view {
    static const std::vector<std::string> texts = {" a ", "bb", "", "\tccc", "dddd "};
    return texts[static_cast<std::size_t>((r * 3 + c) % 5)];
  };
  const CellBlock block{1, 2, 3, 300'001};
  std::string expected;
  for (int r = block.top; r <= block.bottom; ++r) {
    if (r > block.top) expected += "\r\n";
    for (int c = block.left; c <= block.right; ++c) {
      if (c > block.left) expected += ";;";
      expected += TrimCopied(at(c, r));
    }
  }
  EXPECT_EQ(CopyText(at, block, ";;"), expected);
  EXPECT_EQ(CopyText(at, {0, 0, -1, -1}, ","), "");
}

std::string Line(const std::vector<std::vector<std::string>>& cells, const CellBlock& block, float nullValue,
                 const std::optional<SelectionSegment>& segment = {}) {
  return SelectionStatsLine([&](int c, int r) { return At(cells, c, r); }, block, nullValue, segment);
}

TEST(TableViewSelectionStats, TheLineFollowsTheFormatExactly) {
  std::vector<std::vector<std::string>> cells(7, std::vector<std::string>(3));
  cells[6][2] = "5";
  EXPECT_EQ(Line(cells, {2, 6, 2, 6}, -99999.99f),
            "Mean: 5.000,    Median:  5,     Count: 1,    Nulls: 0,    Min:  5,    Max:  5,    Sum:  5,    "
            "Col: 3,    Row: 7,   Selected Cells: 1");
}

TEST(TableViewSelectionStats, NullsAreTextsMinusOneE32AndTheTablesNullValue) {
  const std::vector<std::vector<std::string>> cells = {{"1"}, {"abc"}, {"-1E+32"}, {"-999.25"}};
  const std::string line = Line(cells, {0, 0, 0, 3}, -999.25f);
  EXPECT_NE(line.find("Count: 1,"), std::string::npos) << line;
  EXPECT_NE(line.find("Nulls: 3,"), std::string::npos) << line;
  EXPECT_NE(line.find("Col: 1,    Rows: 1, to: 4,   Selected Cells: 4"), std::string::npos) << line;
  EXPECT_NE(Line(cells, {0, 0, 0, 2}, -99999.99f).find("Nulls: 2,"), std::string::npos);
}

TEST(TableViewSelectionStats, ASegmentAddsItsLengthAndDirection) {
  const std::vector<std::vector<std::string>> cells = {{"0", "0"}, {"3", "4"}};
  const std::string line = Line(cells, {0, 0, 1, 1}, -99999.99f, SelectionSegment{0, 0, 3, 4});
  EXPECT_EQ(line.substr(line.find("Selected Cells: 4")), "Selected Cells: 4    -  LENGTH:    5.00000  NE");
  EXPECT_EQ(Line(cells, {0, 0, 1, 1}, -99999.99f).find("LENGTH"), std::string::npos);
}

FileGrid Table(const std::vector<std::vector<std::string>>& rows, int columns) {
  std::vector<CellRow> cells;
  for (const auto& row : rows) cells.emplace_back(std::span<const std::string>(row));
  FileGrid table;
  table.AppendRowsFrom(cells, columns);
  return table;
}

TEST(TableViewDistinct, EveryColumnListsItsValuesByBytesUnderItsTitle) {
  const FileGrid table = Table({{"Kind", "N"}, {"b", "1"}, {"a", "1"}, {"B", "2"}, {"a", "1"}, {"", "1"}}, 2);
  const DistinctColumns distinct = MakeDistinctColumns(table, {"Kind", "N"}, 1, 6);
  ASSERT_EQ(distinct.columns.size(), 2u);
  EXPECT_EQ(distinct.columns[0], (std::vector<std::string>{"Kind (3)", "B", "a", "b"}));
  EXPECT_EQ(distinct.columns[1], (std::vector<std::string>{"N (2)", "1", "2"}));
  EXPECT_EQ(distinct.rowCount, 4);
  EXPECT_EQ(distinct.memoLines, (std::vector<std::string>{"Kind (3)", "N (2)", "", "ORIGINAL 4"}));
  std::vector<std::vector<std::string>> eleven(11, {"x"});
  EXPECT_EQ(MakeDistinctColumns(Table(eleven, 1), {"x"}, 1, 11).memoLines.back(), "ORIGINAL 9");
}

TEST(TableViewStatsGrid, LabelledRowsAndRoleHeadersAreTinted) {
  TableRoles roles;
  roles.x = 0;
  EXPECT_EQ(StatsCellLook(roles, 1, 0, 1, "stats", false, kWhite).background, RoleColours()[kRoleX]);
  EXPECT_EQ(StatsCellLook(roles, 2, 0, 1, "stats", false, kWhite).background, kHeaderGrey);
  EXPECT_EQ(StatsCellLook(roles, 0, 0, 1, "stats", false, kWhite).background, kWhite);
  EXPECT_EQ(StatsCellLook(roles, 3, 5, 1, "MIN", false, kWhite).background, kMinRow);
  EXPECT_EQ(StatsCellLook(roles, 3, 6, 1, "max", false, kWhite).background, kMaxRow);
  EXPECT_EQ(StatsCellLook(roles, 3, 4, 1, "mean", true, kWhite).textBackground, kSelectionBlue);
  EXPECT_EQ(StatsCellLook(roles, 3, 4, 1, "sum", false, kWhite).background, kBandGrey);
  EXPECT_TRUE(StatsCellLook(roles, 3, 3, 1, "sum", false, kWhite).rightAligned);
  EXPECT_EQ(DistinctCellLook(roles, 0, 0, false, kWhite).background, RoleColours()[kRoleX]);
  EXPECT_EQ(DistinctCellLook(roles, 1, 0, false, kWhite).background, kHeaderGrey);
  EXPECT_EQ(DistinctCellLook(roles, 0, 1, false, kWhite).background, kWhite);
  roles.command = 0;
  EXPECT_EQ(DistinctCellLook(roles, 0, 0, false, kWhite).background, RoleColours()[kRoleGrey]);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
