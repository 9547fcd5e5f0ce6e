#include "mainwindow/chart_fit.h"

#include <cmath>
#include <cstdio>

namespace tessaro {
namespace {
bool InRange(double v) { return v > -1e30 && v < 1e30; }
}  // namespace

void TrendSums::Add(double x, double y) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  const float xy = fx * fy;
  if (InRange(fx)) {
    sumX_ += fx;
    sumXX_ += static_cast<double>(fx) * fx;
  }
  if (InRange(fy)) {
    sumY_ += fy;
    sumYY_ += static_cast<double>(fy) * fy;
  }
  if (InRange(xy)) sumXY_ += xy;
  ++count_;
}

TrendFit TrendSums::Fit() const {
  TrendFit fit;
  fit.count = count_;
  if (count_ == 0) return fit;
  const double n = count_;
  const float sxy = static_cast<float>(n * sumXY_ - sumX_ * sumY_);
  const float sxx = static_cast<float>(n * sumXX_ - sumX_ * sumX_);
  const float syy = static_cast<float>(n * sumYY_ - sumY_ * sumY_);
  fit.slope = sxx != 0.0f ? sxy / sxx : 0.0f;
  fit.intercept = static_cast<float>((sumY_ - static_cast<double>(fit.slope) * sumX_) / n);
  const float spread = sxx * syy;
  fit.r = spread > 0.0f ? sxy / std::sqrt(spread) : 0.0f;
  return fit;
}

std::string TrendEquation(const TrendFit& fit) {
  char buffer[160];
  std::snprintf(buffer, sizeof buffer, "y = %.4fx %1s %.4f ; R\xB2 = %.4f", static_cast<double>(fit.slope),
                fit.intercept < 0 ? "-" : "+", std::fabs(static_cast<double>(fit.intercept)),
                static_cast<double>(fit.r) * fit.r);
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
