#pragma once
// A colour table drawn as a colour scale on a chart.

#include "foundation/colours.h"
#include "platform/ui/chart.h"

namespace tessaro {

// Fills series (a series of chart) with the table's 4,095-bar scale over its range, fixes the
// right axis to that range and the bottom axis to 0..100, titles the chart with the table's
// name and, when marker is not DUMMY and the chart has exactly two series, puts one black bar
// at marker into the second (a chart with one series shows no marker). Refreshes the chart.
void DrawColourBar(const COLOURS& table, Chart& chart, HorizBarSeries& series, float marker);

}  // namespace tessaro
