#pragma once
// The window-free part of the Histogram page: equal-width bin counts of one grid column's
// texts, the two outlier counts and the positions of the bars and the cumulative line.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "mainwindow/xy_plot.h"

namespace tessaro {

// What the page reads from its controls before counting.
struct HistogramChoice {
  int column = -1;
  int firstRow = 1;  // the first data row of the grid (from 0)
  int lastRow = 0;   // the grid's last row
  int bins = 100;
  double lo = 0;  // the limits as read from the Min and Max edits
  double hi = 0;
  bool autoLimits = true;    // lo and hi are HistogramValueRange's
  bool showOutliers = true;  // counts outside typed limits (ignored with autoLimits)
  NullValues nulls{-99999.0};  // the column's (FileGrid::ColumnNullValues)
};

// The counts of a drawing. width is (hi - lo) / bins; empty bins when hi is not above lo.
struct HistogramCounts {
  double lo = 0;
  double hi = 0;
  double width = 0;
  std::vector<std::int64_t> bins;
  std::int64_t below = 0;  // values below lo (typed limits with outliers shown)
  std::int64_t above = 0;  // values above hi
  bool outliers = false;   // whether the two outlier bars are drawn
};

// The least and the greatest of the values CountHistogram counts (numbers other than the null
// values in rows firstRow..lastRow of choice.column); nullopt when there is none. The automatic
// limits: every counted value then lies within them.
std::optional<std::pair<double, double>> HistogramValueRange(const HistogramChoice& choice, const GridCellView& cell);

// Counts the texts of choice.column in rows firstRow..lastRow, read as numbers; empty texts,
// texts that are no number and the null values are skipped. With autoLimits a value's bin is
// (v - lo) / width truncated toward zero and the bin just past the last counts in the last
// (the maximum itself); with typed limits a value counts in a bin only when lo <= v <= hi and
// the others only in the outlier counts. The rows are read on every core (cell must allow it).
HistogramCounts CountHistogram(const HistogramChoice& choice, const GridCellView& cell);

// The bars and the cumulative line of counts: bar i at lo + i * width; the outlier bars, when
// drawn, at lo - width and hi + width (not part of the cumulative line).
struct HistogramBars {
  std::vector<double> xs;
  std::vector<double> counts;
  std::vector<double> cumulative;
  double belowX = 0;
  double aboveX = 0;
};
HistogramBars HistogramBarPositions(const HistogramCounts& counts);

// The chart title: "HISTOGRAM: <base name><extension>: <column> (bins <n>)".
std::string HistogramTitle(const std::string& baseName, const std::string& extension, const std::string& column,
                           int bins);

}  // namespace tessaro
