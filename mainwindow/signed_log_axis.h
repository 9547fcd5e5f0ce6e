#pragma once
// The signed logarithmic axis of the TEM plots: linear between minus and plus a threshold T,
// one unit per decade beyond it on both sides. TEM_PlotHelper maps values to axis positions and
// writes the axis' labels; the label list is worked out here without a chart, and the ui part
// (SetAxis, SetLogLabels, SetAutoLabels) hands it to a chart axis.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/stats.h"

namespace tessaro {

class ChartAxis;

// A label of a custom axis: text at an axis position (" " draws a bare tick).
struct AxisLabel {
  double position = 0.0;
  std::string text;
};

class TEM_PlotHelper {
 public:
  // Starts linear (threshold text "0").
  TEM_PlotHelper();

  // The threshold from text: the power of ten at or below |value| (at least 0.0001), found in
  // single precision. A text that is no finite single-precision number, or is 0, makes the axis
  // linear and leaves the rest as it was. linearRequest keeps the axis linear either way.
  void SetThreshold(bool linearRequest, std::string_view text);
  // The axis position of value: value itself when linear, value / T within ±T, and
  // sign · (log10 |value| + Offset) beyond it.
  double Transform(double value);
  // The labels of a signed-log axis showing positions aMin..aMax, in the order they are added.
  std::vector<AxisLabel> LogLabels(double aMin, double aMax) const;
  // The threshold label at +1 ("1", "10", "0.01", ...).
  const std::string& ThresholdLabel() const { return thresholdLabel_; }

  // The chart side (mainwindow/ui/tem_axis.cpp). Nothing for a null axis.
  // Automatic flag and, when not automatic, the range of the data values min..max; then the
  // labels: automatic when linear, else the log labels of the range the axis shows.
  void SetAxis(ChartAxis* axis, bool automatic, float min, float max);
  void SetLogLabels(ChartAxis* axis);
  void SetAutoLabels(ChartAxis* axis);

  StatsCalculator LabelStats{3.0};  // holds the threshold's label text
  float Sign = 1.0f;                // sign of the last value transformed
  float Offset = 0.0f;              // 1 - log10(Threshold)
  bool Linear = true;
  float Threshold = 1.0f;
  float MinusThreshold = -1.0f;
  float Magnitude = 0.0f;  // |last value transformed|

 private:
  int exponent_ = 0;  // Threshold is the float nearest 10^exponent_
  std::string thresholdLabel_;
};

}  // namespace tessaro
