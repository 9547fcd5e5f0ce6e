// The multi-XY page of a large table in a fresh process, for bench/multi_xy_vs_matplotlib.py:
// loads PATH (X, Y and six value columns), selects the six columns, then times the plot
// (ButtonGoMultiXYClick: cells read, coloured and handed to six charts as arrays) and the
// painting of the six charts at WIDTH by HEIGHT each, printed as "key=value" pairs. Also times
// showing the first chart in the floating window (whole-array copies).
//   multi_xy_probe PATH WIDTH HEIGHT

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "bench/probe_support.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/ui/xy_chart.h"
#include "platform/ui/chart.h"

using tessaro::bench::Clock;
using tessaro::bench::Milliseconds;

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (!tessaro::bench::ProbeArguments(argc, argv, "PATH WIDTH HEIGHT", width, height)) return 2;
  QApplication app(argc, argv);
  tessaro::TCSVMainForm form(nullptr, false);
  tessaro::bench::OpenProbeTable(form, argv[1], form.TabSheetMultiXY);
  tessaro::SetTag(form.ListBoxMultiXY, 1);
  for (int item = 2; item < 8 && item < form.ListBoxMultiXY->count(); ++item) form.ListBoxMultiXY->item(item)->setSelected(true);
  tessaro::SetTag(form.ListBoxMultiXY, 0);

  const auto start = Clock::now();
  form.ButtonGoMultiXYClick();
  const auto gathered = Clock::now();
  int points = 0;
  for (tessaro::XYChart* chart : form.XYCharts) {
    if (!chart || !chart->selected) continue;
    points += chart->data->Count();
    const QImage image = chart->chart->Render(width, height);
    (void)image;
  }
  const auto painted = Clock::now();
  tessaro::XYChart* first = form.XYCharts.size() > 2 ? form.XYCharts[2] : nullptr;
  if (first) form.ShowFloatingXYPlot(first->chart);
  const auto floated = Clock::now();
  std::printf("points=%d gather_ms=%.2f paint_ms=%.2f total_ms=%.2f float_ms=%.2f\n", points,
              Milliseconds(start, gathered), Milliseconds(gathered, painted), Milliseconds(start, painted),
              Milliseconds(painted, floated));
  return 0;
}
