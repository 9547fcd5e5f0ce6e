#include "mainwindow/ui/chart_tools.h"

#include <QRect>
#include <cmath>

#include "mainwindow/chart_fit.h"
#include "mainwindow/line_plot.h"
#include "platform/ui/chart.h"

namespace tessaro {
namespace {

LineSeries* FindTrendLine(Chart& chart) {
  for (int i = 1; i < chart.SeriesCount(); ++i)
    if (chart.Series(i)->SeriesKind() == ChartSeries::Kind::FastLine && chart.Series(i)->Tag == kTrendLineTag)
      return static_cast<LineSeries*>(chart.Series(i));
  return nullptr;
}

// Calls visit(x, y) for every point of a series of the kinds that hold points.
template <class Visit>
void ForEachPoint(const ChartSeries& series, Visit visit) {
  if (const auto* points = dynamic_cast<const PointSeries*>(&series)) {
    for (int i = 0; i < points->Count(); ++i) visit(points->X(i), points->Y(i));
  } else if (const auto* line = dynamic_cast<const LineSeries*>(&series)) {
    for (int i = 0; i < line->Count(); ++i) visit(line->X(i), line->Y(i));
  } else if (const auto* bars = dynamic_cast<const BarSeries*>(&series)) {
    for (int i = 0; i < bars->Count(); ++i) visit(bars->X(i), bars->Y(i));
  } else if (const auto* horizontal = dynamic_cast<const HorizBarSeries*>(&series)) {
    for (int i = 0; i < horizontal->Count(); ++i) visit(horizontal->Length(i), horizontal->Y(i));
  }
}

}  // namespace

void SetEqualAspect(Chart* chart, float margin) {
  if (!chart) return;
  chart->Refresh();
  MinMax x, y;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    const ChartSeries* series = chart->Series(i);
    if (series->Count() == 0) continue;
    const double dx = (series->MaxX() - series->MinX()) * margin;
    const double dy = (series->MaxY() - series->MinY()) * margin;
    x.Add(series->MinX() - dx);
    x.Add(series->MaxX() + dx);
    y.Add(series->MinY() - dy);
    y.Add(series->MaxY() + dy);
  }
  if (x.count == 0) return;
  ChartAxis& bottom = chart->Axis(AxisId::Bottom);
  ChartAxis& left = chart->Axis(AxisId::Left);
  left.SetAutomatic(false);
  bottom.SetAutomatic(false);
  // New ranges bring new axis labels, which may move the plot's edges: fit again until the
  // plotting area keeps its size.
  QRect area;
  for (int pass = 0; pass < 4 && chart->PlotArea() != area; ++pass) {
    area = chart->PlotArea();
    const double pw = std::abs(bottom.CalcPosValue(bottom.Maximum()) - bottom.CalcPosValue(bottom.Minimum()));
    const double ph = std::abs(left.CalcPosValue(left.Maximum()) - left.CalcPosValue(left.Minimum()));
    const AxisSpans spans = EqualAspectSpans(x, y, pw, ph);
    left.SetMinMax(spans.yMinimum, spans.yMaximum);
    bottom.SetMinMax(spans.xMinimum, spans.xMaximum);
    chart->Refresh();
  }
}

void AddTrendLine(Chart* chart) {
  if (!chart || chart->SeriesCount() == 0 || !chart->Series(0)) return;
  LineSeries* trend = FindTrendLine(*chart);
  if (!trend) {
    trend = chart->AddFastLineSeries();
    trend->SetTitle("Trend Line");
    trend->SetColour(0);
    trend->SetPenWidth(2);
    trend->Tag = kTrendLineTag;
  }
  // The title before any equation: the remembered one while the chart still shows it.
  const std::string current = chart->Title();
  const std::string& remembered = chart->Keyword;
  if (remembered.empty() || !(current == remembered || current.starts_with(remembered + "  ("))) {
    chart->Keyword = current;
  }
  const std::string title = chart->Keyword;
  chart->SetTitle(title);
  trend->Clear();

  TrendSums sums;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    const ChartSeries* series = chart->Series(i);
    if (series == trend || series->Vertical() != VerticalAxis::Left) break;
    ForEachPoint(*series, [&](double x, double y) { sums.Add(x, y); });
  }
  const TrendFit fit = sums.Fit();
  if (fit.count == 0) return;
  const double x1 = chart->Series(0)->MinX();
  const double x2 = chart->Series(0)->MaxX();
  trend->AddXY(x1, fit.slope * x1 + fit.intercept);
  trend->AddXY(x2, fit.slope * x2 + fit.intercept);
  chart->SetTitle(title + "  (" + TrendEquation(fit) + ")");
  chart->Refresh();
}

void RemoveTrendLine(Chart* chart) {
  if (!chart || chart->SeriesCount() < 2) return;
  if (LineSeries* trend = FindTrendLine(*chart)) chart->RemoveSeries(trend);
}

void ClearChartSeries(Chart* chart) {
  if (!chart) return;
  chart->RemoveAllSeries();
}

void ZoomAxesByLabel(Chart* chart, std::initializer_list<AxisId> axes, Qt::KeyboardModifiers modifiers) {
  if (!chart) return;
  const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
  for (AxisId id : axes) {
    ChartAxis& axis = chart->Axis(id);
    if (ctrl && !shift) {
      axis.SetAutomatic(true);
      continue;
    }
    const auto [minimum, maximum] = LabelZoom(axis.Minimum(), axis.Maximum(), shift);
    axis.SetAutomatic(false);
    axis.SetMinMax(minimum, maximum);
  }
  chart->Refresh();
}

}  // namespace tessaro
