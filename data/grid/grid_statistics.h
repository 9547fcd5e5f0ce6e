#pragma once
// Statistics of a grid's cells: sum, mean and standard deviation with k-sigma outlier
// rejection, median, range, counts of values and nulls. The cells are scanned where they lie
// instead of being copied into a list of values, so a grid of 10^8 cells costs no second buffer;
// only the median copies the kept values.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace tessaro {

// What one pass over grid cells finds: the range of the cells that hold a value (above -1e32 and
// not the null value; NaN never holds one) and the count, sums and range of the cells that the
// statistics keep (also strictly inside +-1e30 and not DUMMY).
struct CellSummary {
  std::int64_t cells = 0;
  float rangeMin = 1e32f;
  float rangeMax = -1e32f;
  std::int64_t kept = 0;
  double sum = 0;
  double sumSquares = 0;
  float keptMin = 1e32f;
  float keptMax = -1e32f;

  // Takes in the summary of the cells that follow these.
  void Append(const CellSummary& next);
};

// Cells per block of a summary. The blocks and the order in which their summaries are joined
// depend on this size alone, so a summary is the same to the last bit on 1 thread or 64.
inline constexpr std::int64_t kSummaryBlockCells = std::int64_t{1} << 20;

// One block's summary, in lanes that the compiler keeps in vector registers.
CellSummary SummariseBlock(std::span<const float> cells, float nullValue);
// The summary of all cells, block by block on the worker threads.
CellSummary SummariseCells(std::span<const float> cells, float nullValue);
// For readers: fill(begin, end) puts cells [begin, end) in place, then that block is summarised
// while it is still in the cache. Blocks are those of SummariseCells, so the result equals
// SummariseCells of the filled cells. False when any fill returned false.
bool FillAndSummariseCells(std::span<float> cells, float nullValue,
                           const std::function<bool(std::int64_t begin, std::int64_t end)>& fill,
                           CellSummary& summary);

class GridStatistics {
 public:
  // Outlier factor in standard deviations.
  static constexpr double kOutlierFactor = 3.0;

  // Forgets everything fed so far.
  void Clear();
  // Counts values, nulls, sum, sum of squares and range of cells. A cell is kept when it lies
  // strictly between -1e30 and 1e30 and differs from nullValue and DUMMY; others are nulls.
  void Fill(std::span<const float> cells, float nullValue);
  // The same as Fill from a summary of the cells taken with the same null value.
  void Take(const CellSummary& summary, float nullValue);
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
  // The report of GridStatsReport (grid_texts.h); calculates first when needed.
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
