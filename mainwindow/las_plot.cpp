#include "mainwindow/las_plot.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "data/table/file_grid.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

constexpr double kMissing = std::numeric_limits<double>::quiet_NaN();

// A sum that samples join and leave for as long as the window runs down the log: each step
// keeps the rounding error it made (Neumaier), so a million steps drift no further than one.
class RunningSum {
 public:
  void Add(double x) {
    const double t = sum_ + x;
    compensation_ += std::abs(sum_) >= std::abs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
    ++count_;
  }
  void Remove(double x) {
    --count_;
    if (count_ == 0) {
      sum_ = compensation_ = 0.0;
      return;
    }
    const double t = sum_ - x;
    compensation_ += std::abs(sum_) >= std::abs(x) ? (sum_ - t) - x : (-x - t) + sum_;
    sum_ = t;
  }
  int Count() const { return count_; }
  double Mean() const { return (sum_ + compensation_) / count_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
  int count_ = 0;
};

bool Drawn(double value, bool logValues) { return !std::isnan(value) && (!logValues || value > 0.0); }

}  // namespace

int LasFilterWidth(std::string_view text) { return ToWholeNumber(text, 0); }

std::vector<double> LasColumnValues(const FileGrid& table, int column, int first) {
  first = std::max(first, 0);
  std::vector<double> values;
  if (first >= table.rowCount) return values;
  values.resize(static_cast<std::size_t>(table.rowCount - first));
  const float null = table.nullValue;
  // Reading the numbers is most of the work: blocks of rows on every core.
  constexpr std::int64_t kBlockRows = 1 << 15;
  ParallelBlocks(table.rowCount - first, kBlockRows, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    for (std::int64_t i = begin; i < end; ++i) {
      const double value = table.CellFloat(column, first + static_cast<int>(i));
      const auto single = static_cast<float>(value);
      values[static_cast<std::size_t>(i)] = single == DUMMY || single == null ? kMissing : value;
    }
  });
  return values;
}

LasCurvePoints LasCurveFromValues(std::span<const double> values, std::span<const double> depths, int width,
                                  bool logValues, MinMax& range) {
  LasCurvePoints points;
  const std::size_t n = std::min(values.size(), depths.size());
  const auto add = [&](double value, double depth) {
    points.values.push_back(value);
    points.depths.push_back(depth);
    range.Add(depth);
  };
  if (width <= 1) {
    for (std::size_t i = 0; i < n; ++i)
      if (!std::isnan(depths[i]) && Drawn(values[i], logValues)) add(values[i], depths[i]);
    return points;
  }
  const auto w = static_cast<std::size_t>(width);
  const std::size_t h = w / 2;
  if (n < 2 * h + 1 || n < w) return points;
  const auto sample = [&](std::size_t j) { return std::isnan(depths[j]) ? kMissing : values[j]; };
  RunningSum window;
  for (std::size_t j = 0; j < w; ++j)
    if (const double v = sample(j); !std::isnan(v)) window.Add(v);
  // Row i's window starts at i - h; the last row is the last whose window stays in the table.
  for (std::size_t i = h; i + h < n; ++i) {
    if (i > h) {
      if (const double v = sample(i - h - 1); !std::isnan(v)) window.Remove(v);
      if (const double v = sample(i - h + w - 1); !std::isnan(v)) window.Add(v);
    }
    if (std::isnan(depths[i]) || window.Count() == 0) continue;
    const double mean = window.Mean();
    if (Drawn(mean, logValues)) add(mean, depths[i]);
  }
  return points;
}

LasPlotData MakeLasPlotData(const FileGrid& table, const LasPlotRequest& request, const LasCurvesDone& progress) {
  LasPlotData data;
  const int first = std::max(table.firstDataRow, 0);
  const std::vector<double> depths = LasColumnValues(table, request.depthColumn, first);
  data.curves.reserve(request.curveColumns.size());
  for (int column : request.curveColumns) {
    const std::vector<double> values = LasColumnValues(table, column, first);
    data.curves.push_back(
        LasCurveFromValues(values, depths, request.filterWidth, request.logValues, data.depthRange));
    if (progress) progress(static_cast<int>(data.curves.size()));
  }
  return data;
}

}  // namespace tessaro
