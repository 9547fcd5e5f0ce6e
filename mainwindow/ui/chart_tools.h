#pragma once
// Tools that work on any chart of the window: equal scales, the trend line, removing series and
// the axis zoom of a click on an axis' label.

#include <QFlags>
#include <initializer_list>

#include "platform/ui/chart.h"

namespace tessaro {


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
// A click on an axis' label: with Ctrl (and not Shift) the axes return to automatic ranges;
// otherwise each is widened by 5 % of its range at each end, narrowed with Shift, and fixed.
void ZoomAxesByLabel(Chart* chart, std::initializer_list<AxisId> axes, Qt::KeyboardModifiers modifiers);

}  // namespace tessaro
