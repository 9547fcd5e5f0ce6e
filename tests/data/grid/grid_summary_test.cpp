// The one pass over grid cells that gives the range and the statistics' sums: what it counts as
// null, that it equals a plain double-precision loop, and that a load on any number of threads
// gives the same result to the last bit.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "data/grid/grid_model.h"
#include "data/grid/grid_statistics.h"
#include "foundation/constants.h"
#include "foundation/parallel_blocks.h"
#include "platform/scripted_prompts.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::TempDir;
using test::WriteFileBytes;

class ThreadCount {
 public:
  explicit ThreadCount(int threads) { SetWorkerThreads(threads); }
  ~ThreadCount() { SetWorkerThreads(0); }
};

// The summary as the plainest loop computes it, one cell after the other in double precision.
CellSummary PlainSummary(const std::vector<float>& cells, float null) {
  CellSummary plain;
  plain.cells = static_cast<std::int64_t>(cells.size());
  for (float value : cells) {
    if (static_cast<double>(value) > -1e32 && value != null) {
      plain.rangeMin = std::min(plain.rangeMin, value);
      plain.rangeMax = std::max(plain.rangeMax, value);
    }
    if (value > -1e30f && value < 1e30f && value != null && value != DUMMY) {
      ++plain.kept;
      plain.sum += value;
      plain.sumSquares += static_cast<double>(value) * value;
      plain.keptMin = std::min(plain.keptMin, value);
      plain.keptMax = std::max(plain.keptMax, value);
    }
  }
  return plain;
}

bool SameBits(const CellSummary& a, const CellSummary& b) {
  return a.cells == b.cells && a.kept == b.kept && std::memcmp(&a.sum, &b.sum, sizeof a.sum) == 0 &&
         std::memcmp(&a.sumSquares, &b.sumSquares, sizeof a.sum) == 0 && a.rangeMin == b.rangeMin &&
         a.rangeMax == b.rangeMax && a.keptMin == b.keptMin && a.keptMax == b.keptMax;
}

// Cells over several summary blocks and a ragged last one, with every kind of null sprinkled in.
std::vector<float> MixedCells(std::size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<float> value(-5000.0f, 90000.0f);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float specials[] = {-1e32f, -3e32f, nan, DUMMY, 5e31f, -7.5f, 2e30f};
  std::vector<float> cells(count);
  for (std::size_t i = 0; i < count; ++i)
    cells[i] = random() % 11 == 0 ? specials[random() % std::size(specials)] : value(random);
  return cells;
}

TEST(GridSummary, NullsAreTheSameAsThePlainLoopsAndTheSumsAgree) {
  struct Case {
    const char* name;
    std::vector<float> cells;
    float null;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"empty", {}, kGridNull},
      {"all null", {-1e32f, -2e32f, nan}, kGridNull},
      // A custom null value, DUMMY and values beyond +-1e30 hold a range value but no statistic.
      {"custom null", {-7.5f, 3, DUMMY, 4, 5e31f, -1e31f, 12, -7.5f, nan}, -7.5f},
      {"only outside the statistics", {DUMMY, 5e31f}, kGridNull},
      {"one value", {42}, kGridNull},
  };
  for (const Case& c : cases) {
    const CellSummary plain = PlainSummary(c.cells, c.null);
    const CellSummary ours = SummariseCells(c.cells, c.null);
    EXPECT_TRUE(SameBits(ours, plain)) << c.name;
  }

  // Many cells: the lanes add in another order than the plain loop, so the sums agree to
  // rounding, while counts and ranges are exact.
  const auto cells = MixedCells(3 * static_cast<std::size_t>(kSummaryBlockCells) + 12345, 7);
  const CellSummary plain = PlainSummary(cells, kGridNull);
  const CellSummary ours = SummariseCells(cells, kGridNull);
  EXPECT_EQ(ours.kept, plain.kept);
  EXPECT_EQ(ours.rangeMin, plain.rangeMin);
  EXPECT_EQ(ours.rangeMax, 5e31f);
  EXPECT_EQ(ours.keptMin, plain.keptMin);
  EXPECT_EQ(ours.keptMax, plain.keptMax);
  EXPECT_NEAR(ours.sum, plain.sum, std::abs(plain.sum) * 1e-12);
  EXPECT_NEAR(ours.sumSquares, plain.sumSquares, plain.sumSquares * 1e-12);

  // Whole numbers add exactly in any order: then the sums are equal.
  std::vector<float> whole(cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i)
    whole[i] = std::isfinite(cells[i]) && std::abs(cells[i]) < 1e5f ? std::round(cells[i]) : cells[i];
  EXPECT_TRUE(SameBits(SummariseCells(whole, kGridNull), PlainSummary(whole, kGridNull)));
}

// A .grd of the cells, stored south first (KX 1) or north first (KX -2).
std::string GrdBytes(int NE, int NV, const std::vector<float>& southFirst, bool northFirst) {
  std::string bytes(512, '\0');
  const std::int32_t ints[] = {4, 2, NE, NV, northFirst ? -2 : 1};
  const double doubles[] = {10, northFirst ? -10.0 : 10.0, 500000, northFirst ? 7000000.0 + 10 * (NV - 1) : 7000000};
  std::memcpy(bytes.data(), ints, sizeof ints);
  std::memcpy(bytes.data() + 20, doubles, sizeof doubles);
  for (int r = 0; r < NV; ++r) {
    const int row = northFirst ? NV - 1 - r : r;
    bytes.append(reinterpret_cast<const char*>(southFirst.data() + static_cast<std::size_t>(row) * NE),
                 static_cast<std::size_t>(NE) * sizeof(float));
  }
  return bytes;
}

TEST(GridSummary, LoadsGiveTheSameRangeAndStatisticsOnAnyNumberOfThreads) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  // Rows that do not divide the summary blocks, so blocks start inside rows.
  constexpr int NE = 1531;
  constexpr int NV = 1777;
  const auto cells = MixedCells(static_cast<std::size_t>(NE) * NV, 11);
  WriteFileBytes(dir.File("south.grd"), GrdBytes(NE, NV, cells, false));
  WriteFileBytes(dir.File("north.grd"), GrdBytes(NE, NV, cells, true));
  const CellSummary expected = SummariseCells(cells, kGridNull);

  for (const char* name : {"south.grd", "north.grd"}) {
    std::vector<GridStatistics> results;
    for (int threads : {1, 3, 8}) {
      const ThreadCount count(threads);
      GridDataDB grid(dir.File(name), true);
      ASSERT_TRUE(grid.loaded) << name;
      ASSERT_TRUE(std::equal(cells.begin(), cells.end(), grid.cells.begin(), [](float a, float b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
      })) << name;
      EXPECT_EQ(grid.calcMin, expected.rangeMin) << name;
      EXPECT_EQ(grid.calcMax, expected.rangeMax) << name;
      grid.FillStatistics();
      results.push_back(grid.statistics);

      // Scanning the loaded cells again gives the same bits as the scan made while reading.
      grid.minMaxComputed = false;
      grid.ComputeMinMax();
      grid.statistics.Clear();
      grid.FillStatistics();
      EXPECT_EQ(grid.statistics.Sum(), results.back().Sum()) << name << " " << threads;
      EXPECT_EQ(grid.statistics.SumSquares(), results.back().SumSquares()) << name << " " << threads;
    }
    for (const GridStatistics& result : results) {
      EXPECT_EQ(result.Count(), expected.kept) << name;
      EXPECT_EQ(result.Nulls(), expected.cells - expected.kept) << name;
      EXPECT_EQ(result.Min(), expected.keptMin) << name;
      EXPECT_EQ(result.Max(), expected.keptMax) << name;
      EXPECT_EQ(result.Sum(), expected.sum) << name;
      EXPECT_EQ(result.SumSquares(), expected.sumSquares) << name;
    }
  }
  EXPECT_TRUE(prompts.Log().empty());
}

TEST(GridSummary, StatisticsFollowTheCellsOnceTheRangeIsMarkedStale) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  WriteFileBytes(dir.File("g.grd"), GrdBytes(2, 2, {1, 2, 3, -1e32f}, false));
  GridDataDB grid(dir.File("g.grd"), true);
  ASSERT_TRUE(grid.loaded);
  grid.cells[3] = 10;
  grid.minMaxComputed = false;
  grid.FillStatistics();
  EXPECT_EQ(grid.statistics.Count(), 4);
  EXPECT_EQ(grid.statistics.Sum(), 16.0);

  // A changed null value makes the held sums stale as well.
  grid.ComputeMinMax();
  grid.nullValue = 2;
  grid.statistics.Clear();
  grid.FillStatistics();
  EXPECT_EQ(grid.statistics.Count(), 3);
  EXPECT_EQ(grid.statistics.Sum(), 14.0);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
