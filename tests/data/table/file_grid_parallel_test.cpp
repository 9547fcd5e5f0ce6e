// Tables split on all cores: the same table whatever the number of threads, also where a line
// end or an unclosed quote falls on the edge between two parts of the work.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/comma_text.h"
#include "foundation/parallel_blocks.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Files are read in parts of at least this many bytes; rows are split in parts of at least
// 8192 rows, at most one per thread.
constexpr std::size_t kReadPart = std::size_t{4} << 20;

class ThreadCount {
 public:
  explicit ThreadCount(int threads) { SetWorkerThreads(threads); }
  ~ThreadCount() { SetWorkerThreads(0); }
};

FileGrid LoadWith(int threads, const std::string& path) {
  const ThreadCount count(threads);
  return FileGrid(path);
}

// A text whose lines end in turn with CR LF, LF and CR, with quoted fields, blanks, empty cells
// and, at the end of each part of rows that eight threads split, a quote that is never closed.
// One CR LF straddles the edge between the first two parts of the file as it is read.
struct MixedTable {
  std::string text;
  std::vector<std::string> lines;

  explicit MixedTable(int count) {
    const int partRows = (count + 7) / 8;
    static const char* const ends[] = {"\r\n", "\n", "\r"};
    bool straddled = false;
    for (int i = 0; i < count; ++i) {
      std::string line;
      if (i % partRows == partRows - 1) {
        line = std::to_string(i) + ",\"never closed, " + std::to_string(i);
      } else if (i % 7 == 3) {
        line = std::to_string(i) + ", \"a, \"\"quoted\"\" b\" ,," + std::to_string(i * 0.5);
      } else {
        line = std::to_string(i) + ",x" + std::to_string(i % 13) + ", " + std::to_string(i * 0.25);
      }
      line += ",segment-" + std::to_string(i % 1000);
      std::string end = ends[i % 3];
      if (!straddled && text.size() + line.size() + 200 > kReadPart) {
        // Padded so that this line's CR ends the first part and its LF starts the next.
        line += std::string(kReadPart - 1 - text.size() - line.size(), ' ');
        end = "\r\n";
        straddled = true;
      }
      text += line + end;
      lines.push_back(line);
    }
  }
};

TEST(FileGridParallel, OneThreadAndEightSplitTheSameRowsAsOneLineAtATime) {
  const MixedTable table(125000);
  ASSERT_GT(table.text.size(), kReadPart);
  ASSERT_EQ(table.text.substr(kReadPart - 1, 2), "\r\n");
  test::TempDir dir;
  const std::string path = dir.File("mixed.csv");
  test::WriteFileBytes(path, table.text);

  const FileGrid one = LoadWith(1, path);
  const FileGrid eight = LoadWith(8, path);
  const int count = static_cast<int>(table.lines.size());
  for (const FileGrid* loaded : {&one, &eight}) {
    ASSERT_EQ(loaded->rawLines.Size(), count);
    ASSERT_EQ(loaded->rowCount, count);
    EXPECT_EQ(loaded->columnCount, 5);
  }
  FieldList expected;
  for (int r = 0; r < count; ++r) {
    const std::string& line = table.lines[static_cast<std::size_t>(r)];
    ASSERT_EQ(one.rawLines.Line(r), line) << r;
    ASSERT_EQ(eight.rawLines.Line(r), line) << r;
    SplitFields(line, SplitRule::CommaText(), expected);
    ASSERT_EQ(one.RowStrings(r).Size(), expected.Size()) << r;
    ASSERT_EQ(eight.RowStrings(r).Size(), expected.Size()) << r;
    for (int c = 0; c < expected.Size(); ++c) {
      ASSERT_EQ(one.CellView(c, r), expected[c]) << r << "," << c;
      ASSERT_EQ(eight.CellView(c, r), expected[c]) << r << "," << c;
    }
  }
  EXPECT_EQ(eight.Cell(1, 3), "a, \"quoted\" b");
  EXPECT_EQ(eight.Cell(2, 3), "");
  const int edge = (count + 7) / 8 - 1;
  EXPECT_EQ(eight.Cell(1, edge),
            "never closed, " + std::to_string(edge) + ",segment-" + std::to_string(edge % 1000));
  EXPECT_EQ(eight.Cell(0, edge + 1), std::to_string(edge + 1));
}

// A log split on all cores: the same rows for any thread count, without its comment lines, and
// statistics that match one calculator fed every cell in order.
TEST(FileGridParallel, LogStatisticsAreTheSameForAnyThreadCountAndMatchOnePass) {
  std::string log =
      "~VERSION INFORMATION\r\n VERS. 2.0 : CWLS\r\n WRAP. NO : one line\r\n~WELL INFORMATION\r\n"
      " NULL. -999.25 : null\r\n~CURVE INFORMATION\r\n DEPT.M : depth\r\n GR.GAPI : gamma\r\n"
      " RES.OHMM : resistivity\r\n NOTE. : text\r\n~A\r\n";
  for (int i = 0; i < 70000; ++i) {
    if (i % 20000 == 9000) log += "  # comment before row " + std::to_string(i) + "\r\n";
    log += std::to_string(100 + i * 0.125) + " ";
    log += (i % 11 == 0 ? std::string("-999.25") : std::to_string((i * 37) % 1000 + 0.5)) + " ";
    log += std::to_string(i % 97) + " ";
    log += (i % 5 == 0 ? "n/a" : std::to_string(i % 3)) + (i % 2 ? "\r\n" : "\n");
  }
  test::TempDir dir;
  const std::string path = dir.File("log.las");
  test::WriteFileBytes(path, log);
  ScriptedPrompts script;
  ScopedPrompts installed(script);

  FileGrid one = LoadWith(1, path);
  FileGrid eight = LoadWith(8, path);
  ASSERT_EQ(eight.rowCount, 70002);
  ASSERT_EQ(eight.columnCount, 4);
  ASSERT_EQ(one.rowCount, eight.rowCount);
  EXPECT_EQ(eight.Cell(1, 0), "GR");
  EXPECT_EQ(eight.Cell(1, 1), "GAPI");
  for (int r = 0; r < eight.rowCount; ++r) {
    ASSERT_EQ(one.rawLines.Line(r), eight.rawLines.Line(r)) << r;
    ASSERT_EQ(one.RowStrings(r).Size(), eight.RowStrings(r).Size()) << r;
    for (int c = 0; c < eight.RowStrings(r).Size(); ++c)
      ASSERT_EQ(one.CellView(c, r), eight.CellView(c, r)) << r;
  }
  EXPECT_EQ(eight.Cell(0, 2 + 9000), std::to_string(100 + 9000 * 0.125));
  for (int c = 0; c < 4; ++c) {
    ASSERT_TRUE(one.HasColumnStats(c) && eight.HasColumnStats(c)) << c;
    StatsCalculator plain(-1.0);
    plain.nullValue = eight.nullValue;
    for (int r = eight.firstDataRow; r < eight.rowCount; ++r) plain.AddText(eight.CellView(c, r));
    for (StatsCalculator* stats :
         {&one.columnStats[static_cast<std::size_t>(c)], &eight.columnStats[static_cast<std::size_t>(c)]}) {
      EXPECT_EQ(stats->GetCount(), plain.GetCount()) << c;
      EXPECT_EQ(stats->GetNulls(), plain.GetNulls()) << c;
      EXPECT_EQ(stats->GetStrings(), plain.GetStrings()) << c;
      EXPECT_EQ(stats->GetMedian(), plain.GetMedian()) << c;
      for (unsigned s = 0; s < kStatNameCount; ++s)
        EXPECT_EQ(stats->StatText(s), plain.StatText(s)) << c << "," << s;
    }
  }
  EXPECT_EQ(eight.columnStats[1].GetNulls(), 70000 / 11 + 1);
}

// Statistics made on first need read long columns in parts on every core: the same values in
// the same order, and the same statistics, as one pass.
TEST(FileGridParallel, ColumnStatisticsOnDemandMatchOnePass) {
  std::string csv = "Value,Kind\n";
  for (int i = 0; i < 200000; ++i)
    csv += (i % 13 == 0 ? std::string("-99999.99") : std::to_string((i * 7919) % 10007 * 0.25)) + "," +
           (i % 3 ? "a" : "17") + "\n";
  test::TempDir dir;
  const std::string path = dir.Write("values.csv", csv);
  ScriptedPrompts script;
  ScopedPrompts installed(script);
  FileGrid table = LoadWith(8, path);
  ASSERT_FALSE(table.HasColumnStats(0));
  {
    const ThreadCount count(8);
    table.ComputeColumnStats(-1);
  }
  for (int c = 0; c < 2; ++c) {
    StatsCalculator plain(-1.0);
    plain.nullValue = table.nullValue;
    for (int r = table.firstDataRow; r < table.rowCount; ++r) plain.AddText(table.CellView(c, r));
    plain.EnsureCalculated();
    StatsCalculator& stats = table.columnStats[static_cast<std::size_t>(c)];
    ASSERT_TRUE(std::equal(stats.Values().begin(), stats.Values().end(), plain.Values().begin(),
                           plain.Values().end()))
        << c;
    for (unsigned s = 0; s < kStatNameCount; ++s) EXPECT_EQ(stats.StatText(s), plain.StatText(s)) << c << "," << s;
  }
}

TEST(FileGridParallel, TheCommaReadingAndTheWiderRowsAreFoundInEveryPartOfTheRows) {
  // 100,000 rows of three comma fields; what decides lies in the last part of the rows.
  const auto table = [](const std::string& last) {
    std::string text = "Hole,Depth,Rock\n";
    for (int i = 1; i < 100000; ++i) text += "H" + std::to_string(i % 50) + "," + std::to_string(i) + ",granite\n";
    return text + last;
  };
  struct Case {
    const char* name;
    std::string last;
    bool atCommas;
    std::string note;
  };
  const std::vector<Case> cases = {
      {"a blank text at the end", "H9,100000,black shale\n", true,
       "t.csv is read at commas only: its texts hold blanks (\"black shale\" on line 100001), and splitting at "
       "blanks too would shift its cells under the wrong names."},
      {"a wider row at the end", "H9,100000,shale,x\n", false,
       "Line 100001 of t.csv holds 4 values, but its header names 3 columns."},
      {"nothing", "H9,100000,shale\n", false, ""},
  };
  test::TempDir dir;
  for (const Case& c : cases) {
    test::WriteFileBytes(dir.File("t.csv"), table(c.last));
    for (int threads : {1, 8}) {
      const ThreadCount count(threads);
      FileGrid loaded;
      loaded.commaFallback = true;
      loaded.Load(dir.File("t.csv"));
      EXPECT_EQ(loaded.strictComma, c.atCommas) << c.name << ", " << threads;
      EXPECT_EQ(loaded.loadNote, c.note) << c.name << ", " << threads;
      EXPECT_EQ(loaded.rowCount, 100001) << c.name;
    }
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
