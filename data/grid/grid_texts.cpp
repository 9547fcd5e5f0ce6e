#include "data/grid/grid_texts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/grid/grid_model.h"
#include "foundation/constants.h"
#include "foundation/stats.h"

namespace tessaro {

namespace {

std::string Printed(const char* format, double value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

std::string Printed(const char* format, int decimals, double value) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, decimals, value);
  return buffer;
}

std::string Line(const char* name, const std::string& value) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "%-9s: %12s", name, value.c_str());
  return buffer;
}

}  // namespace

std::string GridFigureText(double value) {
  if (std::isnan(value)) return "n/a";
  const double size = std::fabs(value);
  // %.7g would turn 6,987,654.3 into 6.987654e+06: a whole number reads better.
  if (size >= 1e6 && size < 1e15) return Printed("%.0f", value);
  return Printed("%.7g", value);
}

int CoordinateDecimals(double cellSize, bool lonLat) {
  const int least = lonLat ? 6 : 2;
  const double size = std::fabs(cellSize);
  if (!(size > 0) || !std::isfinite(size)) return least;
  // A hundredth of the cell: 10^-d <= size / 100.
  const int needed = static_cast<int>(std::ceil(-std::log10(size / 100) - 1e-9));
  return std::clamp(needed, least, 12);
}

std::string CoordinateText(double value, int decimals) {
  if (!std::isfinite(value) || value <= kGridNull) return kOffGrid;
  return Printed("%9.*f", decimals, value);
}

GridFigures FiguresOf(StatsCalculator& stats) {
  GridFigures figures;
  figures.count = stats.GetCount();
  figures.nulls = stats.GetNulls();
  if (figures.count == 0) return figures;
  figures.sum = stats.GetSum();
  figures.trimmedMean = stats.GetMean();
  figures.trimmedSd = stats.GetSd();
  figures.outliers = stats.GetOutliers();
  figures.median = stats.GetMedian();
  figures.min = stats.GetMin();
  figures.max = stats.GetMax();
  return figures;
}

std::vector<std::string> GridStatsReport(const GridFigures& f) {
  const auto count = [](std::int64_t n) { return std::to_string(n); };
  if (f.count <= 0) return {kNoValuesLine, Line(StatNames[kStatCount], "0"), Line(StatNames[kStatNulls], count(f.nulls))};
  const double plainMean = f.sum / static_cast<double>(f.count);
  // The spread relative to the mean's size, whatever its sign; no figure beside a mean of 0.
  const std::string cv =
      f.trimmedMean != 0 ? GridFigureText(std::fabs(f.trimmedSd / f.trimmedMean) * 100) : "n/a";
  return {
      Line(StatNames[kStatSum], GridFigureText(f.sum)),
      Line(StatNames[kStatMean], GridFigureText(plainMean)),
      Line("trim mean", GridFigureText(f.trimmedMean)),
      Line("trim sd", GridFigureText(f.trimmedSd)),
      Line("trim cv %", cv),
      Line(StatNames[kStatMedian], GridFigureText(f.median)),
      Line(StatNames[kStatMin], GridFigureText(f.min)),
      Line(StatNames[kStatMax], GridFigureText(f.max)),
      Line(StatNames[kStatRange], GridFigureText(f.max - f.min)),
      Line(StatNames[kStatOutliers], count(f.outliers)),
      Line(StatNames[kStatCount], count(f.count)),
      Line(StatNames[kStatNulls], count(f.nulls)),
  };
}

}  // namespace tessaro
