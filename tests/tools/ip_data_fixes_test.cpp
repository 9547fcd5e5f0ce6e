#include "tools/ip_data_fixes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(NorthingFix, AddsTheOffsetInDoublePrecision) {
  EXPECT_TRUE(IsNorthingHeader("p1y"));
  EXPECT_TRUE(IsNorthingHeader("PltPt"));
  EXPECT_FALSE(IsNorthingHeader("P1X"));
  const struct {
    const char* cell;
    int column;
    const char* fixed;
  } cases[] = {{"1234.5", 2, "6701234.5"},   {"1234.5", 6, "6701234.50"}, {"1234.3", 2, "6701234.3"},
               {"1234.25", 5, "6701234.25"}, {"abc", 0, "6700000.0"},     {"-12", 1, "6699988.0"}};
  for (const auto& c : cases) EXPECT_EQ(NorthingPlusOffset(c.cell, c.column), c.fixed) << c.cell;
}

TEST(SaveFormatted, ReplacesRowsFromTheHeaderRowAndKeepsTheLinesAbove) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("ip.dat"), "Survey A\nClient B\nNotes\nP1X,P1Y\n1,2\n");
  const std::vector<std::vector<std::string>> grid = {
      {"Survey", "A"}, {"Client", "B"}, {"Notes"}, {"P1X", "P1Y"}, {"1", "6700002.0"}, {"123456789012", "9"}};
  const SaveFormattedResult result = SaveFormatted(dir.File("ip.dat"), 3, static_cast<int>(grid.size()),
                                                   [&](int row) { return FixedWidthRow(grid[row]); });
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.path, dir.File("ip_coord_fixed.dat"));
  EXPECT_EQ(test::ReadFileBytes(result.path),
            "Survey A\r\nClient B\r\nNotes\r\n"
            "        P1X        P1Y\r\n"
            "          1  6700002.0\r\n"
            "123456789012          9\r\n");

  test::WriteFileBytes(dir.File("empty.dat"), "");
  EXPECT_EQ(SaveFormatted(dir.File("empty.dat"), 0, 1, [](int) { return std::string("x"); }).path, "");
}

TEST(SaveFormatted, ReportsAFileThatCannotBeWritten) {
  test::TempDir dir;
  test::WriteFileBytes(dir.File("ip.dat"), "P1Y\n1\n");
  std::filesystem::create_directory(dir.File("ip_coord_fixed.dat"));
  const SaveFormattedResult result =
      SaveFormatted(dir.File("ip.dat"), 0, 2, [](int) { return std::string("x"); });
  EXPECT_EQ(result.path, "");
  EXPECT_EQ(result.error.rfind("Error Saving File: " + dir.File("ip_coord_fixed.dat") + "\n", 0), 0u)
      << result.error;
}

TEST(BinHeaderMemo, HeaderLineAloneWithoutAReceiverTable) {
  const std::string header = BinHeaderMemoText(nullptr);
  EXPECT_EQ(header.rfind("File,ULine,Line,ArrayType,TxRx,", 0), 0u);
  EXPECT_EQ(header.find('\n'), std::string::npos);
  test::TempDir dir;
  test::WriteFileBytes(dir.File("t.csv"), "a,b\n1,2\n");
  const FileGrid table(dir.File("t.csv"));
  EXPECT_EQ(BinHeaderMemoText(&table), header);
}

TEST(BitPattern, SixteenLines) {
  EXPECT_EQ(BitPatternLines(),
            (std::vector<std::string>{"1 ", "0 ", "0 ", "0 ", "0 ", "1 ", "1 ", "0 ", "34: 1 0 0 0 1 ",
                                      "2: 1 0 0 0 0 ", "36: 0 1 0 0 1 ", "4: 0 1 0 0 0 ", "40: 0 0 1 0 1 ",
                                      "8: 0 0 1 0 0 ", "48: 0 0 0 1 1 ", "16: 0 0 0 1 0 "}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
