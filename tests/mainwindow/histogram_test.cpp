// Bin and outlier counts of a grid column and where the bars stand.

#include "mainwindow/histogram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "tests/mainwindow/text_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A header row "v", then the texts.
test::TextGrid Column(const std::vector<std::string>& texts) {
  test::TextGrid grid;
  grid.rows.push_back({"v"});
  for (const std::string& text : texts) grid.rows.push_back({text});
  return grid;
}

std::vector<std::string> ZeroToTen() {
  std::vector<std::string> texts;
  for (int v = 0; v <= 10; ++v) texts.push_back(std::to_string(v));
  return texts;
}

TEST(Histogram, CountsByLimitKind) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    bool autoLimits;
    bool showOutliers;
    double lo, hi;
    std::vector<std::int64_t> bins;
    std::int64_t below, above;
  };
  const std::vector<Case> cases = {
      // The maximum itself falls in the last bin.
      {"auto", ZeroToTen(), true, true, 0, 10, {2, 2, 2, 2, 3}, 0, 0},
      // Automatic limits written in a rounded format: a value within a bin outside the
      // limits still counts in the edge bin.
      {"auto rounded", {"-0.4", "0", "10", "10.3", "13"}, true, true, 0, 10, {2, 0, 0, 0, 2}, 0, 0},
      // Typed limits: only lo <= v <= hi counts in a bin; 1 and 9 are no longer in an edge bin.
      {"typed", ZeroToTen(), false, true, 2, 8, {2, 1, 1, 1, 2}, 2, 2},
      {"typed, no outliers", ZeroToTen(), false, false, 2, 8, {2, 1, 1, 1, 2}, 0, 0},
      {"equal values", {"3", "3", "3"}, true, true, 3, 3, {}, 0, 0},
      {"min above max", ZeroToTen(), false, true, 8, 2, {}, 0, 0},
      // The table's null value, no number, an empty cell and a number beyond single precision.
      {"skipped", {"1", "-99999.99", "abc", "", "1e40", "9"}, true, true, 0, 10, {1, 0, 0, 0, 1}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TextGrid grid = Column(c.texts);
    HistogramChoice choice;
    choice.column = 0;
    choice.firstRow = 1;
    choice.lastRow = grid.LastRow();
    choice.bins = 5;
    choice.lo = c.lo;
    choice.hi = c.hi;
    choice.autoLimits = c.autoLimits;
    choice.showOutliers = c.showOutliers;
    choice.nulls.table = -99999.99f;
    const HistogramCounts counts = CountHistogram(choice, grid.View());
    EXPECT_EQ(counts.bins, c.bins);
    EXPECT_EQ(counts.below, c.below);
    EXPECT_EQ(counts.above, c.above);
    EXPECT_EQ(counts.outliers, !c.autoLimits && c.showOutliers);
  }
}

TEST(Histogram, BarPositionsAndCumulativeTotals) {
  const test::TextGrid grid = Column(ZeroToTen());
  HistogramChoice choice{0, 1, grid.LastRow(), 5, 2, 8, false, true, -99999.99f};
  const HistogramBars bars = HistogramBarPositions(CountHistogram(choice, grid.View()));
  const std::vector<double> xs = {2, 3.2, 4.4, 5.6, 6.8};
  ASSERT_EQ(bars.xs.size(), xs.size());
  for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_DOUBLE_EQ(bars.xs[i], xs[i]);
  EXPECT_EQ(bars.counts, (std::vector<double>{2, 1, 1, 1, 2}));
  EXPECT_EQ(bars.cumulative, (std::vector<double>{2, 3, 4, 5, 7}));
  EXPECT_DOUBLE_EQ(bars.belowX, 0.8);
  EXPECT_DOUBLE_EQ(bars.aboveX, 9.2);
  EXPECT_EQ(HistogramTitle("survey", ".csv", "Mag", 5), "HISTOGRAM: survey.csv: Mag (bins 5)");
}

// The automatic limits are the counted values' own extremes: every value lands in a bin, also
// after an edit doubled them beyond what the loaded table's statistics said.
TEST(Histogram, AutomaticLimitsComeFromTheCountedValues) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::optional<std::pair<double, double>> range;
  };
  std::vector<std::string> doubled;
  for (int v = 0; v <= 10; ++v) doubled.push_back(std::to_string(2 * v));
  std::vector<std::string> many;
  for (int i = 0; i < 200000; ++i) many.push_back(std::to_string(i % 1000 - 500));
  many[123456] = "7777.5";
  const std::vector<Case> cases = {
      {"doubled", doubled, std::pair{0.0, 20.0}},
      {"skipped cells", {"abc", "", "-99999.99", "-3.5", "12", "1e40"}, std::pair{-3.5, 12.0}},
      {"no number", {"abc", "", "-99999.99"}, std::nullopt},
      {"many blocks", many, std::pair{-500.0, 7777.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::TextGrid grid = Column(c.texts);
    HistogramChoice choice{0, 1, grid.LastRow(), 5, 0, 10, true, true, -99999.99f};
    const auto range = HistogramValueRange(choice, grid.View());
    EXPECT_EQ(range, c.range);
    if (!range) continue;
    choice.lo = range->first;
    choice.hi = range->second;
    std::int64_t counted = 0;
    for (std::int64_t n : CountHistogram(choice, grid.View()).bins) counted += n;
    const auto numbers = std::count_if(c.texts.begin(), c.texts.end(), [](const std::string& text) {
      return !text.empty() && text != "abc" && text != "-99999.99" && text != "1e40";
    });
    EXPECT_EQ(counted, numbers);
  }
}

// Many blocks of rows give the same counts as one pass.
TEST(Histogram, LargeColumnsCountedInBlocks) {
  std::vector<std::string> texts;
  std::vector<std::int64_t> expected(7, 0);
  for (int i = 0; i < 300000; ++i) {
    const int v = static_cast<int>(static_cast<long long>(i) * 7919 % 1000);
    texts.push_back(std::to_string(v));
    if (v <= 994) ++expected[static_cast<std::size_t>(std::min(v / 142, 6))];
  }
  const test::TextGrid grid = Column(texts);
  HistogramChoice choice{0, 1, grid.LastRow(), 7, 0, 994, false, true, -99999.99f};
  const HistogramCounts counts = CountHistogram(choice, grid.View());
  EXPECT_EQ(counts.bins, expected);
  EXPECT_EQ(counts.above, 300000 / 1000 * 5);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// An independent check: numpy.histogram of a seeded random column with the same limits.
TEST(Histogram, CountsEqualNumpy) {
  std::mt19937_64 random(20261212);
  std::uniform_real_distribution<double> uniform(-50.0, 150.0);
  test::TextGrid grid;
  grid.rows.push_back({"v"});
  std::string file;
  char text[40];
  for (int i = 0; i < 100000; ++i) {
    std::snprintf(text, sizeof text, "%.17g", uniform(random));
    grid.rows.push_back({text});
    file += text;
    file += '\n';
  }
  test::TempDir folder;
  const std::string values = folder.Write("values.txt", file);
  for (const auto& [bins, lo, hi] : std::vector<std::tuple<int, double, double>>{{100, -50, 150}, {37, 0.5, 99.25}}) {
    HistogramChoice choice{0, 1, grid.LastRow(), bins, lo, hi, false, true, -99999.99f};
    const HistogramCounts counts = CountHistogram(choice, grid.View());
    std::string ours;
    for (std::size_t i = 0; i < counts.bins.size(); ++i) ours += (i ? "," : "") + std::to_string(counts.bins[i]);
    int code = 0;
    char arguments[200];
    std::snprintf(arguments, sizeof arguments, "'%s' %d %.17g %.17g", values.c_str(), bins, lo, hi);
    const std::string numpy = test::RunPythonScript("histogram_counts.py", arguments, &code);
    ASSERT_EQ(code, 0) << numpy;
    EXPECT_EQ(ours + "\n", numpy) << bins;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
