#include "platform/spreadsheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording_progress.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(SpreadsheetNumber, OnlyWholeNumbersThatLoseNoDigit) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {
      {"12.5", true, 12.5},
      {"-3", true, -3},
      {"0.25", true, 0.25},
      {"0", true, 0},
      {"1e5", true, 1e5},
      {"123456789012345", true, 123456789012345.0},
      {"007", false, 0},
      {"-01", false, 0},               // a leading zero is part of a code
      {"1234567890123456", false, 0},  // sixteen digits would be rounded
      {"0.1234567890123456", false, 0},
      {"=1+1", false, 0},
      {"12.5 ", false, 0},
      {" 12", false, 0},
      {"1,5", false, 0},
      {"+5", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"", false, 0},
      {"1e400", false, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    EXPECT_EQ(SpreadsheetNumber(c.text, value), c.number) << c.text;
    if (c.number) EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(SpreadsheetSheetName, CutTo31CharactersAndCleaned) {
  EXPECT_EQ(SpreadsheetSheetName("a[b]c:d*e?f/g\\h.csv"), "a_b_c_d_e_f_g_h.csv");
  EXPECT_EQ(SpreadsheetSheetName(std::string(40, 'x')), std::string(31, 'x'));
  EXPECT_EQ(SpreadsheetSheetName(""), "Sheet1");
  EXPECT_EQ(SpreadsheetSheetName("'quoted'"), "_quoted_");
  // Characters, not bytes, are counted; Latin-1 bytes become their characters.
  EXPECT_EQ(SpreadsheetSheetName(std::string(30, 'a') + "\xC3\xA9\xC3\xA9"),
            std::string(30, 'a') + "\xC3\xA9");
  EXPECT_EQ(SpreadsheetSheetName("caf\xE9"), "caf\xC3\xA9");
}

class SpreadsheetWrite : public testing::Test {
 protected:
  std::string Read(const std::string& path) {
    int exitCode = -1;
    const std::string text = test::RunPythonScript("xlsx_cells.py", "'" + path + "'", &exitCode);
    EXPECT_EQ(exitCode, 0) << text;
    return text;
  }
  test::TempDir dir_;
};

TEST_F(SpreadsheetWrite, CellsAreNumbersOrStringsAndNeverFormulas) {
  const std::vector<std::vector<std::string>> cells = {
      {"=1+1", "007"}, {"12.5", "=HYPERLINK(\"http://x\")"}, {"caf\xE9", ""}};
  const std::string path = dir_.File("t.xlsx");
  const std::string name = SpreadsheetSheetName("a_name_of_forty_characters_[longer]x.csv");
  const SpreadsheetResult result = WriteSpreadsheet(path, name, 3, 2, [&](int column, int row) {
    return std::string_view(cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
  });
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  EXPECT_EQ(Read(path),
            "sheet\ta_name_of_forty_characters__lon\n"
            "A1\ts\t'=1+1'\n"
            "B1\ts\t'007'\n"
            "A2\tn\t12.5\n"
            "B2\ts\t'=HYPERLINK(\"http://x\")'\n"
            "A3\ts\t'café'\n");
}

TEST_F(SpreadsheetWrite, RefusesATableBeyondTheFormatsLimits) {
  const std::string path = dir_.File("big.xlsx");
  const auto cell = [](int, int) { return std::string_view("1"); };
  for (const auto& [rows, columns] :
       {std::pair<std::int64_t, std::int64_t>{kSpreadsheetMaxRows + 1, 1}, {1, kSpreadsheetMaxColumns + 1}}) {
    const SpreadsheetResult result = WriteSpreadsheet(path, "s", rows, columns, cell);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.cancelled);
    EXPECT_NE(result.error.find("1048576"), std::string::npos) << result.error;
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(SpreadsheetWrite, CancelLeavesNoFile) {
  RecordingProgress progress;
  ScopedProgress installed(progress);
  progress.CancelAtStep(2);
  const std::string path = dir_.File("c.xlsx");
  const SpreadsheetResult result =
      WriteSpreadsheet(path, "s", 5000, 3, [](int, int) { return std::string_view("x"); });
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(std::filesystem::directory_iterator(dir_.Path()), std::filesystem::directory_iterator());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
