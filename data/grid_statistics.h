#pragma once
// Statistics of a grid's cells: sum, mean and standard deviation with k-sigma outlier
// rejection, median, range, counts of values and nulls. The cells are scanned where they lie
// instead of being copied into a list of values, so a grid of 10^8 cells costs no second buffer;
// only the median copies the kept values.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessaro {

class GridStatistics {
 public:
  // Outlier factor in standard deviations.
  static constexpr double kOutlierFactor = 3.0;

  // Forgets everything fed so far.
  void Clear();
  // Counts values, nulls, sum, sum of squares and range of cells. A cell is kept when it lies
  // strictly between -1e30 and 1e30 and differs from nullValue and DUMMY; others are nulls.
  void Fill(std::span<const float> cells, float nullValue);
  // Mean and sd with rejection passes over the same cells given to Fill; sets Computed().
  void Calculate(std::span<const float> cells);
  bool Computed() const { return computed_; }

  std::int64_t Count() const { return count_; }
  std::int64_t Nulls() const { return nulls_; }
  double Sum() const { return sum_; }
  double SumSquares() const { return sumSquares_; }
  float Min() const { return min_; }
  float Max() const { return max_; }
  float Mean() const { return mean_; }
  float Sd() const { return sd_; }
  float Cv() const { return cv_; }
  std::int64_t Outliers() const { return outliers_; }
  // The median of the kept cells (0 when none).
  float Median(std::span<const float> cells) const;
  // Eleven lines "%-9s: %12s", "sum" to "nulls"; calculates first when needed.
  std::vector<std::string> Report(std::span<const float> cells);

 private:
  bool Keeps(float value) const;

  float nullValue_ = -1e32f;
  std::int64_t count_ = 0;
  std::int64_t nulls_ = 0;
  double sum_ = 0;
  double sumSquares_ = 0;
  float min_ = 1e32f;
  float max_ = -1e32f;
  float mean_ = 0;
  float sd_ = 0;
  float cv_ = 0;
  std::int64_t outliers_ = 0;
  bool computed_ = false;
};

}  // namespace tessaro
