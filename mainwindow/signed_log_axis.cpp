#include "mainwindow/signed_log_axis.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace tessaro {

namespace {

// log10 of 2 to 9, to three decimals: the minor ticks inside a decade.
constexpr double kMinorTicks[] = {0.301, 0.477, 0.602, 0.699, 0.778, 0.845, 0.903, 0.954};

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace

TEM_PlotHelper::TEM_PlotHelper() { SetThreshold(false, "0"); }

void TEM_PlotHelper::SetThreshold(bool linearRequest, std::string_view text) {
  Linear = linearRequest;
  const double v = ToFloat(text, DUMMY);
  // The decade search needs a finite float: anything beyond reads as no number.
  if (IsNullValue(v) || v == 0.0 || !std::isfinite(v) || std::fabs(v) > FLT_MAX) {
    Linear = true;
    return;
  }
  float t = std::fabs(static_cast<float>(v));
  if (t < 0.0001f) t = 0.0001f;
  volatile float lower = 0.00001f;  // every product rounded to a float
  volatile float upper = 0.0001f;
  while (!(lower <= t && t < upper)) {
    lower = lower * 10.0f;
    upper = upper * 10.0f;
  }
  Threshold = lower;
  MinusThreshold = -Threshold;
  Offset = static_cast<float>(1.0 - std::log10(static_cast<double>(Threshold)));
  exponent_ = static_cast<int>(std::lround(std::log10(static_cast<double>(Threshold))));

  char text4[64];
  if (Threshold >= 0.2f) {
    std::snprintf(text4, sizeof text4, "%.0f", static_cast<double>(Threshold));
  } else {
    std::snprintf(text4, sizeof text4, "%.4f", static_cast<double>(Threshold));
  }
  std::string label = text4;
  if (label.find('.') != std::string::npos)
    while (!label.empty() && label.back() == '0') label.pop_back();
  LabelStats = StatsCalculator(3.0);
  LabelStats.AddText(label);
  thresholdLabel_ = Trimmed(LabelStats.StatText(kStatMax));
}

double TEM_PlotHelper::Transform(double value) {
  if (Linear) return value;
  Magnitude = static_cast<float>(std::fabs(value));
  Sign = value < 0 ? -1.0f : 1.0f;
  if (Magnitude > Threshold)
    return Sign * (std::log10(static_cast<double>(Magnitude)) + static_cast<double>(Offset));
  return Sign * static_cast<double>(Magnitude) / static_cast<double>(Threshold);
}

std::vector<AxisLabel> TEM_PlotHelper::LogLabels(double aMin, double aMax) const {
  std::vector<AxisLabel> labels;
  labels.push_back({1.0, thresholdLabel_});
  for (int i = 9; i >= 1; --i) labels.push_back({i / 10.0, " "});
  labels.push_back({0.0, "0"});
  for (int i = 1; i <= 9; ++i) labels.push_back({-i / 10.0, " "});
  labels.push_back({-1.0, "-" + thresholdLabel_});

  // Past the float range no value has a position: a wider range is cut there.
  constexpr double kReach = 100.0;
  if (!(aMin <= aMax)) return labels;
  const double from = std::trunc(std::max(aMin, -kReach) - 1.0);
  const double to = std::min(aMax, kReach) + 1.0;
  for (double p = from; p < to; p += 1.0) {
    const int k = static_cast<int>(p);
    const int magnitude = k < 0 ? -k : k;
    if (k == 0 || magnitude < -exponent_) continue;
    const int decade = exponent_ + magnitude - 1;
    if (magnitude >= 2 && decade >= 0)
      labels.push_back({p, (k < 0 ? "-1" : "1") + std::string(static_cast<std::size_t>(decade), '0')});
    for (double tick : kMinorTicks) labels.push_back({k > 0 ? p + tick : p - tick, " "});
  }
  return labels;
}

}  // namespace tessaro
