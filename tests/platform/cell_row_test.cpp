#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cell_row.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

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
  EXPECT_EQ(Cells(row), (std::vector<std::string>{"a", "middle", std::string("x\0y", 3), "\xff\xfe", "", "", "far"}));
  row.Erase(0);
  row.Insert(1, "new");
  EXPECT_EQ(Cells(row), (std::vector<std::string>{"middle", "new", std::string("x\0y", 3), "\xff\xfe", "", "", "far"}));
  row.Resize(2);
  CellRow copy = row;
  row.Set(0, "changed");
  EXPECT_EQ(Cells(copy), (std::vector<std::string>{"middle", "new"}));
  row.Resize(0);
  EXPECT_EQ(row.Size(), 0);
  row.Set(-1, "ignored");
  EXPECT_EQ(row.Size(), 0);
}

TEST(TextCodec, ShowsUtf8WhenValidElseLatin1AndLosesNoByte) {
  const std::string utf8 = "Z\xc3\xbcrich";  // Zürich in UTF-8
  const std::string latin1 = "Z\xfcrich";    // Zürich in Latin-1
  EXPECT_TRUE(IsValidUtf8(utf8));
  EXPECT_FALSE(IsValidUtf8(latin1));
  EXPECT_FALSE(IsValidUtf8("\xc0\x80"));          // overlong
  EXPECT_FALSE(IsValidUtf8("\xed\xa0\x80"));      // surrogate
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));          // cut short
  EXPECT_EQ(DisplayText(utf8), QString::fromUtf8("Z\xc3\xbcrich"));
  EXPECT_EQ(DisplayText(latin1), QString::fromUtf8("Z\xc3\xbcrich"));
  EXPECT_EQ(TextBytes(DisplayText(latin1), latin1), latin1);
  EXPECT_EQ(TextBytes(DisplayText(utf8), utf8), utf8);
  EXPECT_EQ(TextBytes(QString::fromUtf8("Z\xc3\xbcrich")), utf8);
}

}  // namespace
}  // namespace tessaro
