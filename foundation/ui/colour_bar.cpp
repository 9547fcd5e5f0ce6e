#include "foundation/ui/colour_bar.h"

#include <algorithm>

#include "foundation/constants.h"

namespace tessaro {

namespace {

constexpr double kBarLength = 100.0;

// The vertical axis a series is drawn against.
ChartAxis& ValueAxis(Chart& chart, const ChartSeries& series) {
  return chart.Axis(series.Vertical() == VerticalAxis::Right ? AxisId::Right : AxisId::Left);
}

// The first 4,095 entries as values, and the largest of them (0 for none).
std::vector<double> HistogramHeights(std::span<const std::int32_t> entries, std::size_t count, double& largest) {
  std::vector<double> heights(count, 0.0);
  largest = 0.0;
  for (std::size_t i = 0; i < count && i < entries.size(); ++i) {
    heights[i] = entries[i];
    largest = std::max(largest, heights[i]);
  }
  return heights;
}

// The axis rules the histogram fills share.
void FixHistogramAxes(Chart& chart, const ChartSeries& series, const HistogramSpan& span, double largest) {
  ChartAxis& value = ValueAxis(chart, series);
  value.SetAutomatic(false);
  value.SetMinMax(0.0, largest);
  if (chart.Tag == 0) {
    ChartAxis& bottom = chart.Axis(AxisId::Bottom);
    bottom.SetAutomatic(false);
    bottom.SetMinMax(span.lo, span.hi);
  }
  chart.Refresh();
}

}  // namespace

void FillColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series) {
  const ColourBarScale scale = MakeColourBarScale(table);
  series.Assign(kBarLength, scale.values, scale.colours);

  ChartAxis& right = chart.Axis(AxisId::Right);
  right.SetOffsets(0, 0);
  right.SetAutomatic(false);
  right.SetMinMax(table.GetMin(), table.GetMax());
  ChartAxis& bottom = chart.Axis(AxisId::Bottom);
  bottom.SetAutomatic(false);
  bottom.SetMinMax(0.0, kBarLength);
  chart.Refresh();
}

void DrawColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series, float marker) {
  chart.SetTitle(table.name);
  if (marker != DUMMY && chart.SeriesCount() == 2) {
    if (auto* markerSeries = dynamic_cast<HorizBarSeries*>(chart.Series(1))) {
      markerSeries->Clear();
      markerSeries->AddBar(kBarLength, marker, std::string(), 0);
    }
  }
  FillColourBar(table, chart, series);
}

HistogramSpan HistogramChartSpan(const Chart& chart, float histogramMin, float histogramMax) {
  if (chart.Tag == 0) return {histogramMin, histogramMax};
  const ChartAxis& bottom = chart.Axis(AxisId::Bottom);
  return {bottom.Minimum(), bottom.Maximum()};
}

void FillHistogramBars(float histogramMin, float histogramMax, std::span<const std::int32_t> counts,
                       Chart& chart, BarSeries& series, COLOURS table) {
  const HistogramSpan span = HistogramChartSpan(chart, histogramMin, histogramMax);
  table.SetRange(static_cast<float>(span.lo), static_cast<float>(span.hi));
  ColourBarScale scale = MakeColourBarScale(table);
  double largest = 0.0;
  std::vector<double> heights = HistogramHeights(counts, scale.values.size(), largest);
  series.Assign(std::move(scale.values), std::move(heights), std::move(scale.colours));
  FixHistogramAxes(chart, series, span, largest);
}

void FillHistogramLine(float histogramMin, float histogramMax, std::span<const std::int32_t> entries,
                       Chart& chart, LineSeries& series) {
  const HistogramSpan span = HistogramChartSpan(chart, histogramMin, histogramMax);
  std::vector<double> values = ColourBarValues(span.lo, span.hi);
  double largest = 0.0;
  std::vector<double> heights = HistogramHeights(entries, values.size(), largest);
  series.Assign(std::move(values), std::move(heights));
  FixHistogramAxes(chart, series, span, largest);
}

}  // namespace tessaro
