#pragma once
// The grid window's two floating charts: the histogram chart, which is also the range picker,
// and the colour bar; and what the tile pass shows on them for a grid.

#include <string>
#include <vector>

class QWidget;

namespace tessaro {

class BarSeries;
class Chart;
class GridDataDB;
class HorizBarSeries;

inline constexpr const char* kHistogramChartTitle = "CLICK HERE TO SET RANGE";

// "Chart1": hidden; title "CLICK HERE TO SET RANGE" underlined at 13 pixels; no legend; zoom
// off; right drags pan horizontally; left axis fixed; one bar series without outlines (bars).
Chart* MakeHistogramChart(QWidget* window, BarSeries*& bars);
// "Chart2": hidden; no panning, zoom off; bottom axis hidden and fixed at 0..100; right axis
// fixed, labelled with values; one horizontal bar series on it, not in the legend (scale).
Chart* MakeColourBarChart(QWidget* window, HorizBarSeries*& scale);

// The histogram chart titled with the grid's base name and its bars filled from the grid's
// histogram and colour table. A grid without a value has no range to chart: the bars are
// emptied, the axes hidden and the title says "<name>: no values".
void ShowGridHistogram(const GridDataDB& grid, Chart& chart, BarSeries& bars);
// The colour bar titled with the grid's base name and filled from its colour table; for a grid
// without a value emptied as above.
void ShowGridColourBar(const GridDataDB& grid, Chart& chart, HorizBarSeries& scale);
inline constexpr const char* kNoValuesTitle = ": no values";

// The tile pass's chart step for the grid it prepared: ShowGridHistogram and ShowGridColourBar.
void ShowGridOnCharts(const GridDataDB& grid, Chart& histogramChart, BarSeries& bars, Chart& colourBarChart,
                      HorizBarSeries& scale);

// "Save Histogram Image(s)": each grid's histogram image beside its file (its display range
// becomes the histogram range). Returns how many were written; a failure has shown its message
// and the next grid goes on.
int SaveGridHistogramImages(const std::vector<GridDataDB*>& grids);

}  // namespace tessaro
