#include "mainwindow/table_saves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "data/table/line_store.h"
#include "foundation/file_paths.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

LineStore Lines(const std::vector<std::string>& lines) {
  LineStore store;
  for (const std::string& line : lines) store.Append(line);
  return store;
}

// A grid of rows of cells.
TextCells Grid(const std::vector<std::vector<std::string>>& rows) {
  return {static_cast<int>(rows.size()), static_cast<int>(rows.empty() ? 0 : rows[0].size()),
          [&rows](int c, int r) {
            return std::string_view(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
          }};
}

TEST(TableSaves, TheFieldWidthIsAWholeNumberOrEleven) {
  for (const auto& [text, width] : std::vector<std::pair<std::string, int>>{
           {"11", 11}, {"14", 14}, {"3", 3}, {"x", 11}, {"", 11}, {"12.5", 11}, {"7a", 11}})
    EXPECT_EQ(FixedFieldWidth(text), width) << '"' << text << '"';
}

TEST(TableSaves, FixedWidthWritesTheLinesAboveTheHeaderThenExactlyTheGridsRows) {
  test::TempDir folder;
  // The file had six lines; the grid shows the header and three of its four records.
  const LineStore raw = Lines({"# survey 7", "# units m", "E,N", "1,2", "3,4", "5,6"});
  const std::vector<std::vector<std::string>> filtered = {
      {"# survey 7", ""}, {"# units m", ""}, {"E", "N"}, {"1", "2"}, {"5", "6"}, {"a-very-long-cell", "8"}};
  const std::string target = folder.File("fixed.txt");
  SaveOutcome outcome = SaveFixedWidthLines(target, raw, 2, Grid(filtered), 4);
  EXPECT_EQ(outcome.status, SaveOutcome::Status::Saved);
  EXPECT_EQ(test::ReadFileBytes(target),
            "# survey 7\r\n# units m\r\n                E   N\r\n                1   2\r\n"
            "                5   6\r\n a-very-long-cell   8\r\n");

  // More grid rows than the file has lines: every row, no error.
  std::vector<std::vector<std::string>> longer = {{"E"}};
  for (int k = 0; k < 20; ++k) longer.push_back({std::to_string(k)});
  outcome = SaveFixedWidthLines(target, Lines({"E", "1"}), 0, Grid(longer), 3);
  EXPECT_EQ(outcome.status, SaveOutcome::Status::Saved);
  EXPECT_EQ(test::ReadFileBytes(target).size(), 21u * 5u);

  // Nothing to write, and a target that cannot be written (a folder, which fails for root too).
  EXPECT_EQ(SaveFixedWidthLines(target, Lines({}), 0, Grid({}), 3).status, SaveOutcome::Status::Empty);
  std::filesystem::create_directory(folder.File("taken"));
  outcome = SaveFixedWidthLines(folder.File("taken"), raw, 2, Grid(filtered), 4);
  EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed);
  EXPECT_FALSE(outcome.error.empty());
}

// Every cell is read back whole from its line at the widths written: each column as wide as its
// longest cell and a blank, or the option's width when that is more ("0" included).
TEST(TableSaves, FixedWidthColumnsReadBackAtTheirWidths) {
  const std::vector<std::vector<std::string>> rows = {
      {"Line", "Value", "Note", "E"},
      {"100101724307", "-0.206057495491569", "a b", ""},
      {"7", "569.6", "", "1"},
      {"", "12345678901234567890123", "x", "22"}};
  for (const int option : {0, 1, 3, 11, 30}) {
    SCOPED_TRACE(option);
    test::TempDir folder;
    const std::string target = folder.File("fixed.txt");
    ASSERT_EQ(SaveFixedWidthLines(target, Lines({}), 0, Grid(rows), option).status, SaveOutcome::Status::Saved);
    std::vector<std::size_t> widths;
    for (std::size_t c = 0; c < rows[0].size(); ++c) {
      std::size_t longest = 0;
      for (const auto& row : rows) longest = std::max(longest, row[c].size());
      widths.push_back(std::max<std::size_t>(static_cast<std::size_t>(option), longest + 1));
    }
    std::istringstream text(test::ReadFileBytes(target));
    std::string line;
    for (const auto& row : rows) {
      ASSERT_TRUE(std::getline(text, line));
      ASSERT_FALSE(line.empty());
      ASSERT_EQ(line.back(), '\r');
      line.pop_back();
      std::size_t at = 0;
      for (std::size_t c = 0; c < row.size(); ++c) {
        ASSERT_LE(at + widths[c], line.size());
        const std::string field = line.substr(at, widths[c]);
        at += widths[c];
        EXPECT_EQ(field.front(), ' ') << "no blank before " << field;
        EXPECT_EQ(field.substr(field.find_first_not_of(' ') == std::string::npos ? field.size()
                                                                                   : field.find_first_not_of(' ')),
                  row[c]);
      }
      EXPECT_EQ(at, line.size());
    }
  }
}

// A survey: a header line, points 10 m apart, a 60 m jump before the fifth point, and a last
// record of 10,000 characters.
std::string Survey() {
  std::string text = "X,Y,Note\n";
  double x = 1000;
  for (int k = 0; k < 8; ++k) {
    x += k == 4 ? 60 : 10;
    text += std::to_string(static_cast<int>(x)) + ",500,p" + std::to_string(k) + "\n";
  }
  text += std::to_string(static_cast<int>(x + 10)) + ",500," + std::string(10000, 'z') + "\n";
  return text;
}

TEST(TableSaves, LineFieldsSplitAtTheJumpAndAgreeWithAwk) {
  test::TempDir folder;
  const std::string path = folder.File("survey.txt");
  test::WriteFileBytes(path, Survey());
  std::vector<std::int64_t> reports;
  const StreamOutcome outcome =
      MakeLineFields(path, ".txt", 0, 1, 2, 50, [&](std::int64_t done) { reports.push_back(done); });
  ASSERT_EQ(outcome.status, StreamOutcome::Status::Complete);
  const std::string first = folder.File("survey.txt_Line_10000.txt");
  const std::string second = folder.File("survey.txt_Line_10010.txt");
  EXPECT_EQ(outcome.written, (std::vector<std::string>{first, second}));
  EXPECT_FALSE(reports.empty());
  EXPECT_EQ(test::ReadFileBytes(first),
            "Line,X,Y,Note\r\n10000,1010,500,p0\r\n10000,1020,500,p1\r\n10000,1030,500,p2\r\n10000,"
            "1040,500,p3\r\n");
  // The long record is written whole, prefixed once.
  const std::string last = test::ReadFileBytes(second);
  EXPECT_TRUE(last.ends_with("\r\n10010,1140,500," + std::string(10000, 'z') + "\r\n"));
  EXPECT_EQ(last.rfind("Line,X,Y,Note\r\n10010,1100,500,p4\r\n", 0), 0u);

  // An independent split: awk starts a new line where the step exceeds 50 m.
  int exitCode = -1;
  const std::string counts = test::RunCommand(
      "awk -F, 'NR==1{next} {if (NR==2 || sqrt(($1-px)^2+($2-py)^2)>50) n++; c[n]++; px=$1; py=$2} "
      "END{for(i=1;i<=n;i++) print c[i]}' '" +
          path + "'",
      &exitCode);
  ASSERT_EQ(exitCode, 0);
  auto records = [](const std::string& text) {
    int lines = 0;
    for (char ch : text) lines += ch == '\n';
    return std::to_string(lines - 1);
  };
  EXPECT_EQ(counts, records(test::ReadFileBytes(first)) + "\n" + records(last) + "\n");
}

TEST(TableSaves, AnOutputThatCannotBeWrittenStopsTheSplitAndKeepsTheFilesBefore) {
  test::TempDir folder;
  const std::string path = folder.File("survey.txt");
  test::WriteFileBytes(path, Survey());
  std::filesystem::create_directory(folder.File("survey.txt_Line_10010.txt"));
  const StreamOutcome outcome = MakeLineFields(path, ".txt", 0, 1, 2, 50);
  EXPECT_EQ(outcome.status, StreamOutcome::Status::CannotWrite);
  EXPECT_EQ(outcome.failedName, folder.File("survey.txt_Line_10010.txt"));
  EXPECT_EQ(outcome.written, std::vector<std::string>{folder.File("survey.txt_Line_10000.txt")});
  EXPECT_FALSE(test::ReadFileBytes(folder.File("survey.txt_Line_10000.txt")).empty());
  EXPECT_EQ(MakeLineFields(folder.File("missing.txt"), ".txt", 0, 1, 2, 50).status,
            StreamOutcome::Status::CannotRead);
}

TEST(TableSaves, EachRunOfALineKeepsItsFirstHundredRecordsBesideTheInput) {
  test::TempDir folder;
  std::string text = "Line,Value\n\n";
  for (int k = 0; k < 250; ++k) text += "L1," + std::to_string(k) + "\n";
  for (int k = 0; k < 5; ++k) text += "l1,x" + std::to_string(k) + "\n";
  for (int k = 0; k < 3; ++k) text += "L2," + std::to_string(k) + "\n";
  const std::string path = folder.File("survey.csv");
  test::WriteFileBytes(path, text);
  const AFile file(path, "");
  const std::string target = RecordsPerLinePath(file);
  EXPECT_EQ(target, folder.File("survey_100recPerLine.csv"));
  const StreamOutcome outcome = KeepRecordsPerLine(path, target, 0, 3, 100);
  ASSERT_EQ(outcome.status, StreamOutcome::Status::Complete);
  const std::string kept = test::ReadFileBytes(target);
  std::string expected = "Line,Value\r\n";  // the blank header line is dropped
  for (int k = 0; k < 100; ++k) expected += "L1," + std::to_string(k) + "\r\n";
  expected += "L2,0\r\nL2,1\r\nL2,2\r\n";
  EXPECT_EQ(kept, expected);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
