#pragma once
// Mean and standard deviation with iterative k-sigma outlier rejection over values where they
// lie: a column's list of doubles or a grid's float cells, without a copy of either.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/parallel_blocks.h"

namespace tessaro {

// The rejection loop stops on its own only when sd reaches 0 or the mean repeats; a kept set
// that alternates between two states would go on for ever.
inline constexpr int kMaxRejectionPasses = 100;

// The smallest spread, relative to the values' magnitude, that sums taken without a shift still
// resolve (a sum of squares of 10^8 values loses about 1e-12 of itself to rounding).
inline constexpr double kPlainSumsResolution = 1e-5;

// Count, sum and the squares of the values taken relative to a shift (a value of the data):
// with large values and a small spread, such as eastings, the plain sum of squares minus
// sum^2/n loses every significant digit. A shift of 0 gives the plain sums.
struct Moments {
  double shift = 0;
  std::int64_t count = 0;
  double sum = 0;
  double shiftedSum = 0;
  double shiftedSquares = 0;

  void Add(double v) {
    ++count;
    sum += v;
    const double d = v - shift;
    shiftedSum += d;
    shiftedSquares += d * d;
  }
  // Adds the moments of the values that follow these (same shift). Joining a run of blocks in
  // their order onto empty moments gives, for a single block, that block's sums bit for bit.
  void Append(const Moments& next) {
    count += next.count;
    sum += next.sum;
    shiftedSum += next.shiftedSum;
    shiftedSquares += next.shiftedSquares;
  }
  // Sample standard deviation; 0 for fewer than two values or a non-positive variance.
  double Sd() const {
    if (count < 2) return 0;
    const double deviation = shiftedSquares - shiftedSum * shiftedSum / static_cast<double>(count);
    return deviation > 0 ? std::sqrt(deviation / static_cast<double>(count - 1)) : 0;
  }
};

// Sums of a run of values in kMomentLanes interleaved lanes (value i joins lane i % kMomentLanes,
// the last few lane 0), joined pairwise in a fixed order: the adders work side by side instead of
// each waiting on one running sum, so the result differs from a plain sum in the last bits but
// never from run to run.
inline constexpr std::size_t kMomentLanes = 8;

struct LaneSums {
  Moments moments;            // of the values kept
  double plainSquares = 0;    // the kept values' squares without the shift
  std::int64_t rejected = 0;  // values keep accepts that fall outside [low, high]
};

// The values that keep accepts, within [low, high] unless keepAll.
template <typename T, typename Keep>
LaneSums SumInLanes(std::span<const T> values, double shift, bool keepAll, double low, double high, Keep keep) {
  constexpr std::size_t L = kMomentLanes;
  double sum[L] = {}, shifted[L] = {}, squares[L] = {}, plain[L] = {};
  std::int64_t count[L] = {}, rejected[L] = {};
  // A value left out adds +0.0, which changes no sum: a sum begun at +0.0 is never -0.0.
  const auto add = [&](std::size_t lane, T value) {
    const double v = value;
    const bool accepted = keep(value);
    const bool inside = keepAll || !(v < low || v > high);
    const bool kept = accepted && inside;
    rejected[lane] += accepted && !inside;
    count[lane] += kept;
    const double x = kept ? v : 0.0;
    const double d = kept ? v - shift : 0.0;
    sum[lane] += x;
    plain[lane] += x * x;
    shifted[lane] += d;
    squares[lane] += d * d;
  };
  const std::size_t n = values.size();
  std::size_t i = 0;
  for (; i + L <= n; i += L)
    for (std::size_t lane = 0; lane < L; ++lane) add(lane, values[i + lane]);
  for (; i < n; ++i) add(0, values[i]);
  for (std::size_t width = L / 2; width > 0; width /= 2)
    for (std::size_t lane = 0; lane < width; ++lane) {
      sum[lane] += sum[lane + width];
      plain[lane] += plain[lane + width];
      shifted[lane] += shifted[lane + width];
      squares[lane] += squares[lane + width];
      count[lane] += count[lane + width];
      rejected[lane] += rejected[lane + width];
    }
  LaneSums result;
  result.moments.shift = shift;
  result.moments.count = count[0];
  result.moments.sum = sum[0];
  result.moments.shiftedSum = shifted[0];
  result.moments.shiftedSquares = squares[0];
  result.plainSquares = plain[0];
  result.rejected = rejected[0];
  return result;
}

struct Spread {
  double mean = 0;
  double sd = 0;
  std::int64_t outliers = 0;  // values outside the last pass's k-sigma band
};

// The spread of the values keep accepts. all holds their moments (its shift is used for every
// pass); min and max their range: values that are all equal have sd 0, and no pass runs. With
// shifted sums any spread has its sd, however small the values (TEM channels near 1e-9). Plain
// sums (a shift of 0) lose a spread below about 1e-5 of the values' magnitude to rounding, so
// such a spread gives sd 0 there. Each pass then keeps the values within mean +- k sd and recomputes
// both, until sd is 0, the mean repeats or kMaxRejectionPasses have run. k = -1 keeps all: the
// mean and sd of all stand without a pass, which is what a pass would give when all was summed
// as the passes sum (value after value, or in the same blocks of lanes).
// With a blockSize, a list of more than one block is summed in fixed blocks of that many values
// on the machine's cores, each in lanes (SumInLanes), joined in block order: the result depends
// on blockSize, never on the thread count. A list of one block is summed value after value.
template <typename T, typename Keep>
Spread RejectOutliers(std::span<const T> values, const Moments& all, T min, T max, double k, Keep keep,
                      std::int64_t blockSize = 0) {
  Spread spread;
  if (all.count == 1) {
    spread.mean = all.sum;
  } else if (all.count >= 2) {
    spread.mean = all.sum / static_cast<double>(all.count);
    const double magnitude = std::max(std::fabs(static_cast<double>(min)), std::fabs(static_cast<double>(max)));
    const double noise = all.shift == 0 ? magnitude * kPlainSumsResolution : 0.0;
    if (static_cast<double>(max) - static_cast<double>(min) > noise) spread.sd = all.Sd();
  }
  if (k == -1) return spread;
  const std::int64_t count = static_cast<std::int64_t>(values.size());
  const std::int64_t blocks = blockSize > 0 ? BlockCount(count, blockSize) : 1;
  std::vector<Moments> blockKept;
  std::vector<std::int64_t> blockRejected;
  double previousMean = 0;
  for (int pass = 0; pass < kMaxRejectionPasses && spread.sd != 0 && spread.mean != previousMean; ++pass) {
    previousMean = spread.mean;
    const double low = spread.mean - spread.sd * k;
    const double high = spread.mean + spread.sd * k;
    Moments kept;
    kept.shift = all.shift;
    std::int64_t rejected = 0;
    if (blocks <= 1) {
      for (const T value : values) {
        if (!keep(value)) continue;
        const double v = value;
        if (v < low || v > high) {
          ++rejected;
        } else {
          kept.Add(v);
        }
      }
    } else {
      blockKept.assign(static_cast<std::size_t>(blocks), Moments());
      blockRejected.assign(static_cast<std::size_t>(blocks), 0);
      ParallelBlocks(count, blockSize, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
        const LaneSums sums =
            SumInLanes(values.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
                       all.shift, false, low, high, keep);
        blockKept[static_cast<std::size_t>(block)] = sums.moments;
        blockRejected[static_cast<std::size_t>(block)] = sums.rejected;
      });
      for (std::size_t b = 0; b < blockKept.size(); ++b) {
        kept.Append(blockKept[b]);
        rejected += blockRejected[b];
      }
    }
    spread.outliers = rejected;
    if (kept.count > 0) spread.mean = kept.sum / static_cast<double>(kept.count);
    spread.sd = kept.Sd();
  }
  return spread;
}

}  // namespace tessaro
