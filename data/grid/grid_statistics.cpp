#include "data/grid/grid_statistics.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "data/grid/grid_model.h"
#include "data/grid/grid_texts.h"
#include "foundation/constants.h"
#include "foundation/outlier_rejection.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {


// The median's passes: buckets by the top 16 bits of a value's order key, and cells per block.
constexpr int kMedianBuckets = 1 << 16;
constexpr std::int64_t kMedianBlockCells = std::int64_t{1} << 20;

// The float's bits as an unsigned key that sorts as the values do (-0 just below +0).
std::uint32_t OrderKey(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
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

namespace {

// Lanes of a block's summary, joined in a fixed order at the end.
struct Lanes {
  static constexpr std::size_t kCount = 8;
  double sum[kCount] = {};
  double squares[kCount] = {};
  std::int64_t kept[kCount] = {};
  float low[kCount];
  float high[kCount];
  float keptLow[kCount];
  float keptHigh[kCount];

  Lanes() {
    std::fill_n(low, kCount, 1e32f);
    std::fill_n(keptLow, kCount, 1e32f);
    std::fill_n(high, kCount, -1e32f);
    std::fill_n(keptHigh, kCount, -1e32f);
  }

  void Add(std::size_t lane, float value, float null) {
    // The float comparison with -1e32f is the double comparison with -1e32: no float lies
    // between them. +Inf holds no value: it would stretch the range to no end.
    const bool holds = IsGridValue(value, null);
    low[lane] = holds && value < low[lane] ? value : low[lane];
    high[lane] = holds && value > high[lane] ? value : high[lane];
    const bool keep = KeepsValue(value, null);
    const double v = keep ? value : 0.0;
    sum[lane] += v;
    squares[lane] += v * v;
    kept[lane] += keep;
    keptLow[lane] = keep && value < keptLow[lane] ? value : keptLow[lane];
    keptHigh[lane] = keep && value > keptHigh[lane] ? value : keptHigh[lane];
  }

  CellSummary Join(std::size_t cells) {
    for (std::size_t width = kCount / 2; width > 0; width /= 2)
      for (std::size_t lane = 0; lane < width; ++lane) {
        sum[lane] += sum[lane + width];
        squares[lane] += squares[lane + width];
        kept[lane] += kept[lane + width];
        low[lane] = std::min(low[lane], low[lane + width]);
        high[lane] = std::max(high[lane], high[lane + width]);
        keptLow[lane] = std::min(keptLow[lane], keptLow[lane + width]);
        keptHigh[lane] = std::max(keptHigh[lane], keptHigh[lane + width]);
      }
    CellSummary summary;
    summary.cells = static_cast<std::int64_t>(cells);
    summary.rangeMin = low[0];
    summary.rangeMax = high[0];
    summary.kept = kept[0];
    summary.sum = sum[0];
    summary.sumSquares = squares[0];
    summary.keptMin = keptLow[0];
    summary.keptMax = keptHigh[0];
    return summary;
  }
};

#if defined(__SSE2__)

// Cell i of a group of eight goes to lane i, the same lanes as Lanes::Add, so the vector loop
// and the plain loop below it agree on which sum each cell joins.
std::size_t AddVectorised(std::span<const float> cells, float nullValue, Lanes& lanes) {
  const std::size_t whole = cells.size() / 8 * 8;
  if (whole == 0) return 0;
  const __m128 belowRange = _mm_set1_ps(kGridNull);
  const __m128 aboveRange = _mm_set1_ps(kGridAboveValues);
  const __m128 belowKept = _mm_set1_ps(-1e30f);
  const __m128 aboveKept = _mm_set1_ps(1e30f);
  const __m128 null = _mm_set1_ps(nullValue);
  const __m128 dummy = _mm_set1_ps(DUMMY);
  const __m128 noLow = _mm_set1_ps(1e32f);
  const __m128 noHigh = _mm_set1_ps(-1e32f);
  __m128d sum[4], squares[4];
  for (int i = 0; i < 4; ++i) sum[i] = squares[i] = _mm_setzero_pd();
  __m128i kept[2] = {_mm_setzero_si128(), _mm_setzero_si128()};
  __m128 low[2] = {noLow, noLow}, high[2] = {noHigh, noHigh};
  __m128 keptLow[2] = {noLow, noLow}, keptHigh[2] = {noHigh, noHigh};
  const float* data = cells.data();
  // Kept counts are 32-bit per lane: a block never holds 2^31 cells.
  for (std::size_t i = 0; i < whole; i += 8) {
    for (int half = 0; half < 2; ++half) {
      const __m128 v = _mm_loadu_ps(data + i + 4 * half);
      const __m128 notNull = _mm_cmpneq_ps(v, null);  // true for NaN, which fails the next tests
      const __m128 holds =
          _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(v, belowRange), _mm_cmplt_ps(v, aboveRange)), notNull);
      const __m128 keep = _mm_and_ps(_mm_and_ps(_mm_cmpgt_ps(v, belowKept), _mm_cmplt_ps(v, aboveKept)),
                                     _mm_and_ps(notNull, _mm_cmpneq_ps(v, dummy)));
      low[half] = _mm_min_ps(low[half], _mm_or_ps(_mm_and_ps(holds, v), _mm_andnot_ps(holds, noLow)));
      high[half] = _mm_max_ps(high[half], _mm_or_ps(_mm_and_ps(holds, v), _mm_andnot_ps(holds, noHigh)));
      keptLow[half] = _mm_min_ps(keptLow[half], _mm_or_ps(_mm_and_ps(keep, v), _mm_andnot_ps(keep, noLow)));
      keptHigh[half] = _mm_max_ps(keptHigh[half], _mm_or_ps(_mm_and_ps(keep, v), _mm_andnot_ps(keep, noHigh)));
      kept[half] = _mm_sub_epi32(kept[half], _mm_castps_si128(keep));
      const __m128 values = _mm_and_ps(keep, v);
      const __m128d first = _mm_cvtps_pd(values);
      const __m128d second = _mm_cvtps_pd(_mm_movehl_ps(values, values));
      sum[2 * half] = _mm_add_pd(sum[2 * half], first);
      sum[2 * half + 1] = _mm_add_pd(sum[2 * half + 1], second);
      squares[2 * half] = _mm_add_pd(squares[2 * half], _mm_mul_pd(first, first));
      squares[2 * half + 1] = _mm_add_pd(squares[2 * half + 1], _mm_mul_pd(second, second));
    }
  }
  for (int half = 0; half < 2; ++half) {
    _mm_storeu_ps(lanes.low + 4 * half, low[half]);
    _mm_storeu_ps(lanes.high + 4 * half, high[half]);
    _mm_storeu_ps(lanes.keptLow + 4 * half, keptLow[half]);
    _mm_storeu_ps(lanes.keptHigh + 4 * half, keptHigh[half]);
    std::int32_t counts[4];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(counts), kept[half]);
    for (int lane = 0; lane < 4; ++lane) lanes.kept[4 * half + lane] = counts[lane];
  }
  for (int pair = 0; pair < 4; ++pair) {
    _mm_storeu_pd(lanes.sum + 2 * pair, sum[pair]);
    _mm_storeu_pd(lanes.squares + 2 * pair, squares[pair]);
  }
  return whole;
}

#else

std::size_t AddVectorised(std::span<const float>, float, Lanes&) { return 0; }

#endif

}  // namespace

CellSummary SummariseBlock(std::span<const float> cells, float nullValue) {
  // Independent lanes keep the adders busy (one running sum would wait on each addition) and
  // fill vector registers. Every test is a select, not a branch.
  Lanes lanes;
  std::size_t done = AddVectorised(cells, nullValue, lanes);
  for (; done + Lanes::kCount <= cells.size(); done += Lanes::kCount)
    for (std::size_t lane = 0; lane < Lanes::kCount; ++lane) lanes.Add(lane, cells[done + lane], nullValue);
  for (; done < cells.size(); ++done) lanes.Add(0, cells[done], nullValue);
  return lanes.Join(cells.size());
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

// The moments of the cells the statistics keep, their squares taken about shift, block by block
// on the worker threads and joined in block order.
Moments ShiftedMoments(std::span<const float> cells, double shift, float null) {
  const auto count = static_cast<std::int64_t>(cells.size());
  std::vector<Moments> blocks(static_cast<std::size_t>(BlockCount(count, kSummaryBlockCells)));
  ParallelBlocks(count, kSummaryBlockCells, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    blocks[static_cast<std::size_t>(block)] =
        SumInLanes(cells.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)), shift, true,
                   0.0, 0.0, [null](float value) { return KeepsValue(value, null); })
            .moments;
  });
  Moments all;
  all.shift = shift;
  for (const Moments& block : blocks) all.Append(block);
  return all;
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
  // Large values of a small spread (6,987,649 to 6,987,660) have a spread the plain sums cannot
  // resolve: they are summed again about a value of their own, so the spread is not shown as 0.
  const double magnitude = std::max(std::fabs(static_cast<double>(min_)), std::fabs(static_cast<double>(max_)));
  if (count_ >= 2 && max_ > min_ && static_cast<double>(max_) - min_ <= magnitude * kPlainSumsResolution)
    all = ShiftedMoments(cells, min_, null);
  const Spread spread = RejectOutliers<float>(cells, all, min_, max_, kOutlierFactor,
                                              [null](float value) { return KeepsValue(value, null); });
  mean_ = static_cast<float>(spread.mean);
  sd_ = static_cast<float>(spread.sd);
  outliers_ = spread.outliers;
  cv_ = mean_ != 0 ? std::fabs(sd_ / mean_) * 100 : 0;
  computed_ = true;
}

float GridStatistics::Median(std::span<const float> cells) const {
  // The middle ranks are found without copying the kept values: a first pass counts them by the
  // top 16 bits of an order-preserving key, a second gathers only the bucket holding the upper
  // middle rank and the largest value below that bucket. Both passes run block by block on the
  // cores and merge in block order.
  const auto count = static_cast<std::int64_t>(cells.size());
  const std::int64_t blocks = BlockCount(count, kMedianBlockCells);
  std::vector<std::vector<std::int32_t>> blockCounts(static_cast<std::size_t>(blocks));
  ParallelBlocks(count, kMedianBlockCells, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    auto& counts = blockCounts[static_cast<std::size_t>(block)];
    counts.assign(kMedianBuckets, 0);
    for (std::int64_t i = begin; i < end; ++i)
      if (Keeps(cells[i])) ++counts[OrderKey(cells[i]) >> 16];
  });
  std::vector<std::int64_t> counts(kMedianBuckets, 0);
  for (const auto& partial : blockCounts)
    for (int b = 0; b < kMedianBuckets; ++b) counts[b] += partial[b];
  std::int64_t kept = 0;
  for (std::int64_t c : counts) kept += c;
  if (kept == 0) return 0;

  const std::int64_t middle = kept / 2;
  std::uint32_t bucket = 0;
  std::int64_t below = 0;
  while (below + counts[bucket] <= middle) below += counts[bucket++];

  std::vector<std::vector<float>> blockValues(static_cast<std::size_t>(blocks));
  std::vector<float> blockMaxBelow(static_cast<std::size_t>(blocks), -1e32f);
  ParallelBlocks(count, kMedianBlockCells, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    auto& values = blockValues[static_cast<std::size_t>(block)];
    float maxBelow = -1e32f;
    for (std::int64_t i = begin; i < end; ++i) {
      const float value = cells[i];
      if (!Keeps(value)) continue;
      const std::uint32_t top = OrderKey(value) >> 16;
      if (top == bucket) values.push_back(value);
      else if (top < bucket) maxBelow = std::max(maxBelow, value);
    }
    blockMaxBelow[static_cast<std::size_t>(block)] = maxBelow;
  });
  std::vector<float> values;
  values.reserve(static_cast<std::size_t>(counts[bucket]));
  for (const auto& partial : blockValues) values.insert(values.end(), partial.begin(), partial.end());
  const auto at = static_cast<std::size_t>(middle - below);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at), values.end());
  const float upper = values[at];
  if (kept % 2 == 1) return upper;
  const float lower = at > 0 ? *std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(at))
                             : *std::max_element(blockMaxBelow.begin(), blockMaxBelow.end());
  return (lower + upper) * 0.5f;
}

std::vector<std::string> GridStatistics::Report(std::span<const float> cells) {
  if (!computed_) Calculate(cells);
  GridFigures figures;
  figures.count = count_;
  figures.nulls = nulls_;
  if (count_ > 0) {
    figures.sum = sum_;
    figures.trimmedMean = mean_;
    figures.trimmedSd = sd_;
    figures.outliers = outliers_;
    figures.median = Median(cells);
    figures.min = min_;
    figures.max = max_;
  }
  return GridStatsReport(figures);
}

}  // namespace tessaro
