#pragma once
// The texts the grid window shows of a grid's figures: values at the precision a 32-bit cell
// holds, map coordinates with the decimals the cell size needs, and the statistics report.

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

class StatsCalculator;

// A grid value or a figure derived from grid values: 7 significant digits (what a float cell
// holds), trailing zeros dropped; whole numbers from a million up to 10^15 in full, and an
// exponent below 10^-4 and beyond. A value that is not 0 never shows as 0. "n/a" for a value
// that is no number.
std::string GridFigureText(double value);

// The decimals a map coordinate of a grid of this cell size needs: enough to tell a hundredth of
// a cell, at least 2, and at least 6 for longitude and latitude (a tenth of a metre).
int CoordinateDecimals(double cellSize, bool lonLat);
// A coordinate with decimals places, right-aligned in 9 characters; "off grid" for a position
// outside the grid (kGridNull, or no number).
std::string CoordinateText(double value, int decimals);
inline constexpr const char* kOffGrid = "off grid";

// What the statistics report shows of a set of grid cells.
struct GridFigures {
  std::int64_t count = 0;  // cells holding a value
  std::int64_t nulls = 0;
  double sum = 0;
  double trimmedMean = 0;  // mean and sd after k-sigma outlier rejection
  double trimmedSd = 0;
  std::int64_t outliers = 0;
  double median = 0;
  double min = 0;
  double max = 0;
};

// The figures of a calculator fed with grid cells (its mean and sd are the trimmed ones).
GridFigures FiguresOf(StatsCalculator& stats);

// The report, one "%-9s: %12s" line per figure: the sum, the plain mean (sum over count), the
// trimmed mean, sd and cv (cv for a trimmed mean other than 0), the median, min, max, range,
// outliers, count and nulls. Without a value: kNoValuesLine, then count and nulls only.
std::vector<std::string> GridStatsReport(const GridFigures& figures);
inline constexpr const char* kNoValuesLine = "no values: no cell holds one";

}  // namespace tessaro
