#include "gridwindow/ui/histogram_charts.h"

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

void ShowGridOnCharts(const GridDataDB& grid, Chart& histogramChart, BarSeries& bars, Chart& colourBarChart,
                      HorizBarSeries& scale) {
  histogramChart.SetTitle(grid.file.BaseName.empty() ? grid.file.Name : grid.file.BaseName);
  const auto [low, high] = grid.histogram.CountsRange();
  FillHistogramBars(low, high, grid.histogram.counts, histogramChart, bars, grid.colours);
  FillColourBar(grid.colours, colourBarChart, scale);
}

int SaveGridHistogramImages(const std::vector<GridDataDB*>& grids) {
  int saved = 0;
  for (GridDataDB* grid : grids)
    if (grid) saved += grid->SaveHistogramImage("", false) ? 1 : 0;
  return saved;
}

}  // namespace tessaro
