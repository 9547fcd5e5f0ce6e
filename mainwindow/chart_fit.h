#pragma once
// The arithmetic of two chart tools: the least-squares trend line with its equation text, and
// the axis ranges that show data at equal scale on both axes.

#include <string>

#include "foundation/geometry.h"

namespace tessaro {

struct TrendFit {
  float slope = 0;
  float intercept = 0;
  float r = 0;  // the correlation
  int count = 0;
};

// Sums of the points of a trend line. A coordinate at or beyond +-1e30 is left out of its sums
// but the point is still counted.
class TrendSums {
 public:
  void Add(double x, double y);
  // Slope 0 when all x are equal, r 0 when either spread is 0; nothing fitted without points.
  TrendFit Fit() const;

 private:
  double sumX_ = 0, sumY_ = 0, sumXY_ = 0, sumXX_ = 0, sumYY_ = 0;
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
