#include "gridwindow/ui/histogram_charts.h"

#include <initializer_list>
#include <string>

#include "data/grid/grid_model.h"
#include "foundation/ui/colour_bar.h"
#include "platform/ui/chart.h"

namespace tessaro {

Chart* MakeHistogramChart(QWidget* window, BarSeries*& bars) {
  auto* chart = new Chart(window);
  chart->setObjectName("Chart1");
  chart->hide();
  QFont font = chart->TitleFont();
  font.setUnderline(true);
  font.setPixelSize(13);
  chart->SetTitleFont(font);
  chart->SetTitle(kHistogramChartTitle);
  chart->SetLegendVisible(false);
  chart->View3D = false;
  chart->SetZoomEnabled(false);
  chart->SetPanning(ChartPanning::Horizontal);
  chart->Axis(AxisId::Left).SetAutomatic(false);
  bars = chart->AddBarSeries();
  bars->SetTitle("Series1");
  return chart;
}

Chart* MakeColourBarChart(QWidget* window, HorizBarSeries*& scale) {
  auto* chart = new Chart(window);
  chart->setObjectName("Chart2");
  chart->hide();
  chart->SetLegendVisible(false);
  chart->View3D = false;
  chart->SetZoomEnabled(false);
  chart->SetPanning(ChartPanning::None);
  ChartAxis& bottom = chart->Axis(AxisId::Bottom);
  bottom.SetVisible(false);
  bottom.SetAutomatic(false);
  bottom.SetMaximum(100);
  chart->Axis(AxisId::Left).SetVisible(false);
  chart->Axis(AxisId::Right).SetAutomatic(false);
  scale = chart->AddHorizBarSeries(AxisId::Right);
  scale->SetTitle("Series2");
  scale->SetShowInLegend(false);
  return chart;
}

namespace {

std::string ChartName(const GridDataDB& grid) {
  return grid.file.BaseName.empty() ? grid.file.Name : grid.file.BaseName;
}

// Titles the chart for the grid; for a grid without a value also empties the series and hides
// the value axes, whose range would be the -1e32..1e32 of no values at all. True when the grid
// has values to chart.
bool TitleForGrid(const GridDataDB& grid, Chart& chart, ChartSeries& series, std::initializer_list<AxisId> axes) {
  const bool values = !grid.HoldsNoValue();
  chart.SetTitle(values ? ChartName(grid) : ChartName(grid) + kNoValuesTitle);
  for (const AxisId axis : axes) chart.Axis(axis).SetVisible(values);
  if (!values) {
    series.Clear();
    chart.Refresh();
  }
  return values;
}

}  // namespace

void ShowGridHistogram(const GridDataDB& grid, Chart& chart, BarSeries& bars) {
  if (!TitleForGrid(grid, chart, bars, {AxisId::Bottom, AxisId::Left})) return;
  const auto [low, high] = grid.histogram.CountsRange();
  FillHistogramBars(low, high, grid.histogram.counts, chart, bars, grid.colours);
}

void ShowGridColourBar(const GridDataDB& grid, Chart& chart, HorizBarSeries& scale) {
  if (!TitleForGrid(grid, chart, scale, {AxisId::Right})) return;
  FillColourBar(grid.colours, chart, scale);
}

void ShowGridOnCharts(const GridDataDB& grid, Chart& histogramChart, BarSeries& bars, Chart& colourBarChart,
                      HorizBarSeries& scale) {
  ShowGridHistogram(grid, histogramChart, bars);
  ShowGridColourBar(grid, colourBarChart, scale);
}

int SaveGridHistogramImages(const std::vector<GridDataDB*>& grids) {
  int saved = 0;
  for (GridDataDB* grid : grids)
    if (grid) saved += grid->SaveHistogramImage("", false) ? 1 : 0;
  return saved;
}

}  // namespace tessaro
