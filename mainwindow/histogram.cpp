#include "mainwindow/histogram.h"

#include <algorithm>

#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {
namespace {

constexpr double kNoNumber = -1e32;
constexpr std::int64_t kBlockRows = 1 << 16;

struct BlockCounts {
  std::vector<std::int64_t> bins;
  std::int64_t below = 0;
  std::int64_t above = 0;
};

void CountBlock(const HistogramChoice& choice, const HistogramCounts& shape, const GridCellView& cell, int from,
                int to, BlockCounts& out) {
  const double lo = shape.lo, hi = shape.hi, width = shape.width;
  const int bins = static_cast<int>(shape.bins.size());
  out.bins.assign(shape.bins.size(), 0);
  for (int row = from; row < to; ++row) {
    const double v = ToFloat(cell(choice.column, row), kNoNumber);
    if (v == kNoNumber || choice.nulls.Matches(v)) continue;
    const double position = (v - lo) / width;
    if (choice.autoLimits) {
      // Truncation toward zero: a value less than a bin below the minimum still lands in bin 0,
      // and the maximum itself (position = bins) in the last bin.
      if (position <= -1.0 || position >= bins + 1.0) continue;
      const int index = std::min(static_cast<int>(position), bins - 1);
      ++out.bins[static_cast<std::size_t>(index)];
      continue;
    }
    if (v < lo) {
      ++out.below;
    } else if (v > hi) {
      ++out.above;
    } else {
      const int index = std::clamp(static_cast<int>(position), 0, bins - 1);
      ++out.bins[static_cast<std::size_t>(index)];
    }
  }
}

}  // namespace

std::optional<std::pair<double, double>> HistogramValueRange(const HistogramChoice& choice, const GridCellView& cell) {
  struct Range {
    double lo = 0, hi = 0;
    bool any = false;
  };
  const std::int64_t rows = std::max(0, choice.lastRow - choice.firstRow + 1);
  std::vector<Range> parts(static_cast<std::size_t>(BlockCount(rows, kBlockRows)));
  ParallelBlocks(rows, kBlockRows, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    Range& part = parts[static_cast<std::size_t>(block)];
    for (int row = choice.firstRow + static_cast<int>(begin); row < choice.firstRow + static_cast<int>(end); ++row) {
      const double v = ToFloat(cell(choice.column, row), kNoNumber);
      if (v == kNoNumber || choice.nulls.Matches(v)) continue;
      part.lo = part.any ? std::min(part.lo, v) : v;
      part.hi = part.any ? std::max(part.hi, v) : v;
      part.any = true;
    }
  });
  std::optional<std::pair<double, double>> range;
  for (const Range& part : parts) {
    if (!part.any) continue;
    if (!range) range.emplace(part.lo, part.hi);
    range->first = std::min(range->first, part.lo);
    range->second = std::max(range->second, part.hi);
  }
  return range;
}

HistogramCounts CountHistogram(const HistogramChoice& choice, const GridCellView& cell) {
  HistogramCounts counts;
  counts.lo = choice.lo;
  counts.hi = choice.hi;
  counts.outliers = !choice.autoLimits && choice.showOutliers;
  if (choice.bins < 1) return counts;
  const double range = choice.hi - choice.lo;
  counts.width = range / choice.bins;
  if (!(range > 0) || !(counts.width > 0)) return counts;
  counts.bins.assign(static_cast<std::size_t>(choice.bins), 0);
  const std::int64_t rows = std::max(0, choice.lastRow - choice.firstRow + 1);
  std::vector<BlockCounts> parts(static_cast<std::size_t>(BlockCount(rows, kBlockRows)));
  ParallelBlocks(rows, kBlockRows, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    CountBlock(choice, counts, cell, choice.firstRow + static_cast<int>(begin), choice.firstRow + static_cast<int>(end),
               parts[static_cast<std::size_t>(block)]);
  });
  for (const BlockCounts& part : parts) {
    for (std::size_t i = 0; i < counts.bins.size(); ++i) counts.bins[i] += part.bins[i];
    counts.below += part.below;
    counts.above += part.above;
  }
  if (!counts.outliers) counts.below = counts.above = 0;
  return counts;
}

HistogramBars HistogramBarPositions(const HistogramCounts& counts) {
  HistogramBars bars;
  const std::size_t n = counts.bins.size();
  bars.xs.reserve(n);
  bars.counts.reserve(n);
  bars.cumulative.reserve(n);
  std::int64_t total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    total += counts.bins[i];
    bars.xs.push_back(counts.lo + static_cast<double>(i) * counts.width);
    bars.counts.push_back(static_cast<double>(counts.bins[i]));
    bars.cumulative.push_back(static_cast<double>(total));
  }
  bars.belowX = counts.lo - counts.width;
  bars.aboveX = counts.hi + counts.width;
  return bars;
}

std::string HistogramTitle(const std::string& baseName, const std::string& extension, const std::string& column,
                           int bins) {
  return "HISTOGRAM: " + baseName + extension + ": " + column + " (bins " + std::to_string(bins) + ")";
}

}  // namespace tessaro
