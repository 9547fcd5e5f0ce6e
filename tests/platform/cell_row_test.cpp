#include "platform/cell_row.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/text_codec.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<std::string> Cells(const CellRow& row) {
  std::vector<std::string> cells;
  for (int i = 0; i < row.Size(); ++i) cells.emplace_back(row.Cell(i));
  return cells;
}

TEST(CellRow, KeepsBytesAndEditsInPlace) {
  const std::vector<std::string> start = {"a", "", std::string("x\0y", 3), "\xff\xfe"};
  CellRow row(start);
  EXPECT_EQ(Cells(row), start);
  EXPECT_EQ(row.Cell(-1), "");
  EXPECT_EQ(row.Cell(4), "");

  row.Set(1, "middle");
  row.Set(6, "far");  // grows with empty cells
  EXPECT_EQ(Cells(row),
            (std::vector<std::string>{"a", "middle", std::string("x\0y", 3), "\xff\xfe", "", "", "far"}));
  row.Erase(0);
  row.Insert(1, "new");
  EXPECT_EQ(Cells(row),
            (std::vector<std::string>{"middle", "new", std::string("x\0y", 3), "\xff\xfe", "", "", "far"}));
  row.Resize(2);
  CellRow copy = row;
  row.Set(0, "changed");
  EXPECT_EQ(Cells(copy), (std::vector<std::string>{"middle", "new"}));
  row.Resize(0);
  EXPECT_EQ(row.Size(), 0);
  row.Set(-1, "ignored");
  EXPECT_EQ(row.Size(), 0);
}

std::vector<std::string> Views(std::string_view base, const std::vector<CellSpan>& spans) {
  std::vector<std::string> cells;
  for (const CellSpan& span : spans) cells.emplace_back(base.substr(span.begin, span.end - span.begin));
  return cells;
}

// Rows pointing into a text, in each of the ways their cells can lie, outlive the arena object
// and the text's other owners, and change without touching their copies.
TEST(RowArena, RowsPointIntoTheTextTheyKeepAlive) {
  auto text = std::make_shared<std::string>();
  *text = "  a,bb,,c|x y  \"z\" end|" + std::string(70000, 'w') + ",tail";
  const std::string_view all(*text);
  const std::vector<std::vector<CellSpan>> layouts = {
      {{2, 3}, {4, 6}, {7, 7}, {8, 9}},              // one separator between cells
      {{10, 11}, {12, 13}, {16, 17}, {19, 22}},      // cells anywhere in a short line
      {{23, 23 + 70000}, {23 + 70001, all.size()}},  // a line longer than 64 KB
  };
  std::vector<CellRow> rows;
  {
    RowArena arena(text);
    for (const auto& layout : layouts) rows.push_back(arena.Refer(all.data(), layout));
    const std::vector<std::string_view> copied = {"q", "", "\"r\""};
    rows.push_back(arena.Copy(copied));
  }
  text.reset();
  for (std::size_t i = 0; i < layouts.size(); ++i) EXPECT_EQ(Cells(rows[i]), Views(all, layouts[i])) << i;
  EXPECT_EQ(Cells(rows[3]), (std::vector<std::string>{"q", "", "\"r\""}));
  EXPECT_EQ(rows[2].Cell(0).size(), 70000u);
  EXPECT_EQ(rows[0].TextSize(), 4u);

  const CellRow copy = rows[1];
  EXPECT_TRUE(copy.SharesRecordWith(rows[1]));
  rows[1].Set(0, "new");
  EXPECT_EQ(Cells(rows[1]), (std::vector<std::string>{"new", "y", "z", "end"}));
  EXPECT_EQ(Cells(copy), (std::vector<std::string>{"x", "y", "z", "end"}));
}

TEST(CellRows, ListOperationsKeepRowsAndEmptySlots) {
  CellRows rows;
  rows.Fresh(3);
  EXPECT_EQ(rows.size(), 3u);
  for (const CellRow& row : rows) EXPECT_EQ(row.Size(), 0);
  const std::vector<std::string> a = {"a"}, b = {"b", "c"};
  rows[1] = CellRow(a);
  rows.push_back(CellRow(b));
  rows.insert(rows.begin(), CellRow(b));
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[2].Cell(0), "a");
  EXPECT_EQ(rows[4].Cell(1), "c");
  rows.erase(rows.begin() + 2);
  EXPECT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[3].Cell(0), "b");
  const CellRows copy = rows;
  rows.resize(1);
  rows.resize(3);
  EXPECT_EQ(rows[2].Size(), 0);
  EXPECT_EQ(copy.size(), 4u);
  EXPECT_TRUE(copy[0].SharesRecordWith(rows[0]));
  EXPECT_EQ(copy[3].Cell(1), "c");
  CellRows big;
  big.Fresh(std::size_t{1} << 20);  // fresh pages: every row empty without being written
  EXPECT_EQ(big[(std::size_t{1} << 20) - 1].Size(), 0);
}

TEST(TextCodec, ShowsUtf8WhenValidElseLatin1AndLosesNoByte) {
  const std::string utf8 = "Z\xc3\xbcrich";  // Zürich in UTF-8
  const std::string latin1 = "Z\xfcrich";    // Zürich in Latin-1
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_FALSE(IsValidUtf8(latin1));
  EXPECT_FALSE(IsValidUtf8("\xc0\x80"));      // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));  // surrogate
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));      // cut short
  // Long ASCII runs around the characters, with the break anywhere in an eight-byte word.
  for (std::size_t lead = 0; lead < 20; ++lead) {
    const std::string ascii(lead, 'a');
    EXPECT_TRUE(IsValidUtf8(ascii + utf8 + ascii + "0123456789")) << lead;
    EXPECT_FALSE(IsValidUtf8(ascii + latin1 + ascii)) << lead;
    EXPECT_FALSE(IsValidUtf8(ascii + "0123456\xe2\x82")) << lead;
  }
  EXPECT_EQ(DisplayText(utf8), QString::fromUtf8("Z\xc3\xbcrich"));
  EXPECT_EQ(DisplayText(latin1), QString::fromUtf8("Z\xc3\xbcrich"));
  EXPECT_EQ(TextBytes(DisplayText(latin1), latin1), latin1);
  EXPECT_EQ(TextBytes(DisplayText(utf8), utf8), utf8);
  EXPECT_EQ(TextBytes(QString::fromUtf8("Z\xc3\xbcrich")), utf8);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
