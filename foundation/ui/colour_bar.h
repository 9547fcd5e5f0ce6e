#pragma once
// A colour table drawn as a colour scale on a chart, and a 4,096-bin histogram drawn as coloured
// bars or as a line. Bars and points stand at lo + i * (hi - lo) / 4,096 for i = 0 .. 4,094.

#include <cstdint>
#include <span>

#include "foundation/colours.h"
#include "platform/ui/chart.h"

namespace tessaro {

// Fills series with the table's 4,095-bar scale over its range (horizontal bars of length
// 100), fixes the right axis to that range without offsets and the bottom axis to 0..100.
// Refreshes the chart.
void FillColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series);

// FillColourBar, then titles the chart with the table's name and, when marker is not DUMMY and
// the chart has exactly two series, puts one black bar at marker into the second (a chart with
// one series shows no marker). Refreshes the chart.
void DrawColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series, float marker);

// The span the histogram charts cover: the histogram's range (min..max), or the chart's
// bottom-axis range when the chart's Tag is not 0.
struct HistogramSpan {
  double lo = 0;
  double hi = 0;
};
HistogramSpan HistogramChartSpan(const Chart& chart, float histogramMin, float histogramMax);

// The render counts of a histogram (counts: its 4,096 bins) as 4,095 bars over the chart's span,
// coloured by the table set to that span, so the colours run linearly through the table
// whatever the colouring. The series' vertical axis is fixed to 0 .. the largest count; with the
// chart's Tag 0 the bottom axis is fixed to the span. Refreshes the chart.
void FillHistogramBars(float histogramMin, float histogramMax, std::span<const std::int32_t> counts,
                       Chart& chart, BarSeries& series, COLOURS table);

// The same for a line of a histogram's table entries (4,096 of them) in the series' colour.
void FillHistogramLine(float histogramMin, float histogramMax, std::span<const std::int32_t> entries,
                       Chart& chart, LineSeries& series);

}  // namespace tessaro
