#pragma once
// Tools that work on any chart of the window: equal scales, the trend line and removing series.

namespace tessaro {

class Chart;
class ChartSeries;

// The trend line's mark in a series' Tag.
inline constexpr int kTrendLineTag = -99999;

// Fixes both axes so that one unit takes as many pixels across as up, every series inside
// (each widened by margin times its extent).
void SetEqualAspect(Chart* chart, float margin);
// The least-squares line through the points of the series before the first one that is the
// trend line or not on the left axis, drawn across series 0's X range in a black fast line
// (made once, Tag kTrendLineTag), with its equation after the plot's title.
void AddTrendLine(Chart* chart);
// Deletes the trend line; the title is left as it is.
void RemoveTrendLine(Chart* chart);
// Deletes every series of the chart.
void ClearChartSeries(Chart* chart);

}  // namespace tessaro
