#include "data/grid_statistics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "foundation/constants.h"
#include "foundation/outlier_rejection.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

std::string Line(const char* name, const std::string& value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%-9s: %12s", name, value.c_str());
  return buffer;
}

// Grid cells are added as plain floats, so the column shape is a float column of width 0 and
// precision 0: value statistics print as "%1.0f".
std::string ValueText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%1.0f", value);
  return buffer;
}

std::string CountText(std::int64_t value) { return std::to_string(value); }

// Bitwise "and" keeps the test free of branches inside the scans.
bool KeepsValue(float value, float null) {
  return (value > -1e30f) & (value < 1e30f) & (value != null) & (value != DUMMY);
}

}  // namespace

void CellSummary::Append(const CellSummary& next) {
  cells += next.cells;
  rangeMin = std::min(rangeMin, next.rangeMin);
  rangeMax = std::max(rangeMax, next.rangeMax);
  kept += next.kept;
  sum += next.sum;
  sumSquares += next.sumSquares;
  keptMin = std::min(keptMin, next.keptMin);
  keptMax = std::max(keptMax, next.keptMax);
}

CellSummary SummariseBlock(std::span<const float> cells, float nullValue) {
  // Independent lanes keep the adders busy (one running sum would wait on each addition) and
  // let the compiler pair them in vector registers. Every test is a select, not a branch.
  constexpr std::size_t kLanes = 8;
  double sum[kLanes] = {};
  double squares[kLanes] = {};
  std::int64_t kept[kLanes] = {};
  float keptLow[kLanes];
  float keptHigh[kLanes];
  float low[kLanes];
  float high[kLanes];
  std::fill_n(keptLow, kLanes, 1e32f);
  std::fill_n(low, kLanes, 1e32f);
  std::fill_n(keptHigh, kLanes, -1e32f);
  std::fill_n(high, kLanes, -1e32f);
  const float null = nullValue;
  const auto add = [&](std::size_t lane, float value) {
    // The float comparison with -1e32f is the double comparison with -1e32: no float lies
    // between them.
    const bool holds = (value > -1e32f) & (value != null);
    low[lane] = holds && value < low[lane] ? value : low[lane];
    high[lane] = holds && value > high[lane] ? value : high[lane];
    const bool keep = KeepsValue(value, null);
    const double v = keep ? value : 0.0;
    sum[lane] += v;
    squares[lane] += v * v;
    kept[lane] += keep;
    keptLow[lane] = keep && value < keptLow[lane] ? value : keptLow[lane];
    keptHigh[lane] = keep && value > keptHigh[lane] ? value : keptHigh[lane];
  };
  const std::size_t whole = cells.size() / kLanes * kLanes;
  for (std::size_t i = 0; i < whole; i += kLanes)
    for (std::size_t lane = 0; lane < kLanes; ++lane) add(lane, cells[i + lane]);
  for (std::size_t i = whole; i < cells.size(); ++i) add(0, cells[i]);

  CellSummary summary;
  summary.cells = static_cast<std::int64_t>(cells.size());
  // Lanes are joined in pairs, always in the same order.
  for (std::size_t width = kLanes / 2; width > 0; width /= 2)
    for (std::size_t lane = 0; lane < width; ++lane) {
      sum[lane] += sum[lane + width];
      squares[lane] += squares[lane + width];
      kept[lane] += kept[lane + width];
      low[lane] = std::min(low[lane], low[lane + width]);
      high[lane] = std::max(high[lane], high[lane + width]);
      keptLow[lane] = std::min(keptLow[lane], keptLow[lane + width]);
      keptHigh[lane] = std::max(keptHigh[lane], keptHigh[lane + width]);
    }
  summary.rangeMin = low[0];
  summary.rangeMax = high[0];
  summary.kept = kept[0];
  summary.sum = sum[0];
  summary.sumSquares = squares[0];
  summary.keptMin = keptLow[0];
  summary.keptMax = keptHigh[0];
  return summary;
}

namespace {

// Runs summarise(begin, end, block summary) over the fixed blocks of count cells and joins the
// block summaries in block order. False when any block returned false.
bool SummariseInBlocks(
    std::int64_t count,
    const std::function<bool(std::int64_t begin, std::int64_t end, CellSummary& block)>& summarise,
    CellSummary& summary) {
  std::vector<CellSummary> blocks(static_cast<std::size_t>(BlockCount(count, kSummaryBlockCells)));
  std::atomic<bool> failed{false};
  ParallelBlocks(count, kSummaryBlockCells, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    if (failed.load(std::memory_order_relaxed)) return;
    if (!summarise(begin, end, blocks[static_cast<std::size_t>(block)])) failed = true;
  });
  if (failed) return false;
  summary = CellSummary();
  for (const CellSummary& block : blocks) summary.Append(block);
  return true;
}

}  // namespace

bool FillAndSummariseCells(std::span<float> cells, float nullValue,
                           const std::function<bool(std::int64_t, std::int64_t)>& fill,
                           CellSummary& summary) {
  return SummariseInBlocks(
      static_cast<std::int64_t>(cells.size()),
      [&](std::int64_t begin, std::int64_t end, CellSummary& block) {
        if (!fill(begin, end)) return false;
        block = SummariseBlock(cells.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
                               nullValue);
        return true;
      },
      summary);
}

CellSummary SummariseCells(std::span<const float> cells, float nullValue) {
  CellSummary summary;
  SummariseInBlocks(
      static_cast<std::int64_t>(cells.size()),
      [&](std::int64_t begin, std::int64_t end, CellSummary& block) {
        block = SummariseBlock(cells.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
                               nullValue);
        return true;
      },
      summary);
  return summary;
}

void GridStatistics::Clear() { *this = GridStatistics(); }

bool GridStatistics::Keeps(float value) const { return KeepsValue(value, nullValue_); }

void GridStatistics::Fill(std::span<const float> cells, float nullValue) {
  Take(SummariseCells(cells, nullValue), nullValue);
}

void GridStatistics::Take(const CellSummary& summary, float nullValue) {
  nullValue_ = nullValue;
  count_ += summary.kept;
  nulls_ += summary.cells - summary.kept;
  sum_ += summary.sum;
  sumSquares_ += summary.sumSquares;
  min_ = std::min(min_, summary.keptMin);
  max_ = std::max(max_, summary.keptMax);
  computed_ = false;
}

void GridStatistics::Calculate(std::span<const float> cells) {
  // Fill's sums are plain ones: a shift of 0.
  Moments all;
  all.count = count_;
  all.sum = sum_;
  all.shiftedSum = sum_;
  all.shiftedSquares = sumSquares_;
  const float null = nullValue_;
  const Spread spread = RejectOutliers<float>(cells, all, min_, max_, kOutlierFactor,
                                              [null](float value) { return KeepsValue(value, null); });
  mean_ = static_cast<float>(spread.mean);
  sd_ = static_cast<float>(spread.sd);
  outliers_ = spread.outliers;
  cv_ = mean_ > 0 ? sd_ / mean_ * 100 : 0;
  computed_ = true;
}

float GridStatistics::Median(std::span<const float> cells) const {
  std::vector<float> kept;
  kept.reserve(static_cast<std::size_t>(count_));
  for (float value : cells)
    if (Keeps(value)) kept.push_back(value);
  if (kept.empty()) return 0;
  const std::size_t middle = kept.size() / 2;
  std::nth_element(kept.begin(), kept.begin() + middle, kept.end());
  const float upper = kept[middle];
  if (kept.size() % 2 == 1) return upper;
  const float lower = *std::max_element(kept.begin(), kept.begin() + middle);
  return (lower + upper) * 0.5f;
}

std::vector<std::string> GridStatistics::Report(std::span<const float> cells) {
  if (!computed_) Calculate(cells);
  const bool any = count_ > 0;
  return {
      Line(StatNames[kStatSum], ValueText(sum_)),
      Line(StatNames[kStatSd], ValueText(sd_)),
      Line(StatNames[kStatCv], ValueText(cv_)),
      Line(StatNames[kStatMean], ValueText(mean_)),
      Line(StatNames[kStatMedian], ValueText(Median(cells))),
      Line(StatNames[kStatMin], any ? ValueText(min_) : ""),
      Line(StatNames[kStatMax], any ? ValueText(max_) : ""),
      Line(StatNames[kStatRange], any ? ValueText(static_cast<double>(max_) - min_) : ""),
      Line(StatNames[kStatOutliers], CountText(outliers_)),
      Line(StatNames[kStatCount], CountText(count_)),
      Line(StatNames[kStatNulls], CountText(nulls_)),
  };
}

}  // namespace tessaro
