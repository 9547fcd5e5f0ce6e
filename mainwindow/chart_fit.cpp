#include "mainwindow/chart_fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessaro {
namespace {
bool InRange(double v) { return v > -1e30 && v < 1e30; }
}  // namespace

void TrendSums::Add(double x, double y) {
  ++count_;
  if (!InRange(x) || !InRange(y)) return;
  // Welford's update: each sum grows by products of deviations, never by squares of the values.
  ++fitted_;
  const double n = static_cast<double>(fitted_);
  const double dx = x - meanX_;
  const double dy = y - meanY_;
  meanX_ += dx / n;
  meanY_ += dy / n;
  sxx_ += dx * (x - meanX_);
  syy_ += dy * (y - meanY_);
  sxy_ += dx * (y - meanY_);
}

TrendFit TrendSums::Fit() const {
  TrendFit fit;
  fit.count = count_;
  if (fitted_ == 0) return fit;
  fit.slope = sxx_ > 0.0 ? sxy_ / sxx_ : 0.0;
  fit.intercept = meanY_ - fit.slope * meanX_;
  if (sxx_ > 0.0 && syy_ > 0.0) fit.r = std::clamp(sxy_ / std::sqrt(sxx_ * syy_), -1.0, 1.0);
  return fit;
}

std::string TrendEquation(const TrendFit& fit) {
  char buffer[160];
  // A slope that rounds to 0 is written without the sign its last bits may carry.
  const double slope = std::fabs(fit.slope) < 0.00005 ? 0.0 : fit.slope;
  std::snprintf(buffer, sizeof buffer, "y = %.4fx %1s %.4f ; R\xB2 = %.4f", slope,
                fit.intercept < 0 ? "-" : "+", std::fabs(fit.intercept), fit.r * fit.r);
  return buffer;
}

AxisSpans EqualAspectSpans(const MinMax& x, const MinMax& y, double pixelWidth, double pixelHeight) {
  const float xr = static_cast<float>(x.Range());
  const float yr = static_cast<float>(y.Range());
  const float r = std::max(xr, yr);
  const float q = xr / yr;
  const float s = pixelHeight > 0 ? static_cast<float>(pixelWidth / pixelHeight) : q;
  AxisSpans spans;
  spans.xMinimum = static_cast<float>(x.min);
  spans.yMinimum = static_cast<float>(y.min);
  if (s > q) {
    spans.yMaximum = spans.yMinimum + r;
    spans.xMaximum = spans.xMinimum + r * s;
  } else {
    // The plot is narrower than the data: the vertical span grows by q / s so that both axes
    // keep one scale (the bottom axis spans r * q, which holds every x).
    spans.yMaximum = spans.yMinimum + r * q / s;
    spans.xMaximum = spans.xMinimum + r * q;
  }
  return spans;
}

}  // namespace tessaro
