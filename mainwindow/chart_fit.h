#pragma once
// The arithmetic of two chart tools: the least-squares trend line with its equation text, and
// the axis ranges that show data at equal scale on both axes.

#include <cstdint>
#include <string>

#include "foundation/geometry.h"

namespace tessaro {

struct TrendFit {
  double slope = 0;
  double intercept = 0;
  double r = 0;  // the correlation, within [-1, 1]
  int count = 0;
};

// Running sums of the points of a trend line, kept about the running means in double precision:
// projected coordinates (eastings near 500,000, northings near 7,000,000) lose their spread to
// cancellation in plain sums of squares. A point with a coordinate at or beyond +-1e30 (no
// value) is counted but not fitted.
class TrendSums {
 public:
  void Add(double x, double y);
  // Slope 0 when all x are equal, r 0 when either spread is 0; nothing fitted without points.
  TrendFit Fit() const;

 private:
  double meanX_ = 0, meanY_ = 0;
  double sxx_ = 0, syy_ = 0, sxy_ = 0;  // sums of products of the deviations from the means
  std::int64_t fitted_ = 0;
  int count_ = 0;
};

// "y = 2.0000x + 1.0000 ; R² = 1.0000", the ² as the single byte 0xB2.
std::string TrendEquation(const TrendFit& fit);

struct AxisSpans {
  float xMinimum = 0, xMaximum = 0;
  float yMinimum = 0, yMaximum = 0;
};

// Ranges for the data ranges x and y on a plot of
// pixelWidth by pixelHeight: both start at the data minimums and give one unit the same number
// of pixels on both axes, with every value inside.
AxisSpans EqualAspectSpans(const MinMax& x, const MinMax& y, double pixelWidth, double pixelHeight);

}  // namespace tessaro
