#pragma once
// Mean and standard deviation with iterative k-sigma outlier rejection over values where they
// lie: a column's list of doubles or a grid's float cells, without a copy of either.

#include <cmath>
#include <cstdint>
#include <span>

namespace tessaro {

// The rejection loop stops on its own only when sd reaches 0 or the mean repeats; a kept set
// that alternates between two states would go on for ever.
inline constexpr int kMaxRejectionPasses = 100;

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
  // Sample standard deviation; 0 for fewer than two values or a non-positive variance.
  double Sd() const {
    if (count < 2) return 0;
    const double deviation = shiftedSquares - shiftedSum * shiftedSum / static_cast<double>(count);
    return deviation > 0 ? std::sqrt(deviation / static_cast<double>(count - 1)) : 0;
  }
};

struct Spread {
  double mean = 0;
  double sd = 0;
  std::int64_t outliers = 0;  // values outside the last pass's k-sigma band
};

// The spread of the values keep accepts. all holds their moments (its shift is used for every
// pass); min and max their range: sd starts at 0, so no pass runs, unless max - min, in T's
// precision, exceeds 0.0001. Each pass then keeps the values within mean +- k sd and recomputes
// both, until sd is 0, the mean repeats or kMaxRejectionPasses have run; k = -1 keeps all.
template <typename T, typename Keep>
Spread RejectOutliers(std::span<const T> values, const Moments& all, T min, T max, double k, Keep keep) {
  Spread spread;
  if (all.count == 1) {
    spread.mean = all.sum;
  } else if (all.count >= 2) {
    spread.mean = all.sum / static_cast<double>(all.count);
    if (std::fabs(static_cast<T>(min - max)) > static_cast<T>(0.0001)) spread.sd = all.Sd();
  }
  const bool keepAll = k == -1;
  double previousMean = 0;
  for (int pass = 0; pass < kMaxRejectionPasses && spread.sd != 0 && spread.mean != previousMean; ++pass) {
    previousMean = spread.mean;
    const double low = spread.mean - spread.sd * k;
    const double high = spread.mean + spread.sd * k;
    Moments kept;
    kept.shift = all.shift;
    std::int64_t rejected = 0;
    for (const T value : values) {
      if (!keep(value)) continue;
      const double v = value;
      if (!keepAll && (v < low || v > high)) {
        ++rejected;
      } else {
        kept.Add(v);
      }
    }
    spread.outliers = rejected;
    if (kept.count > 0) spread.mean = kept.sum / static_cast<double>(kept.count);
    spread.sd = kept.Sd();
  }
  return spread;
}

}  // namespace tessaro
