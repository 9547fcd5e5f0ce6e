// One coloured XY plot of a large table in a fresh process, for bench/xy_plot_vs_matplotlib.py:
// loads PATH (columns X, Y and a colour value), then times the plot's gathering (ButtonGoClick,
// which reads the grid's cells and colours every point) and its painting (Render at WIDTH by
// HEIGHT), printed as "key=value" pairs.
//   xy_plot_probe PATH WIDTH HEIGHT [OUT.png]

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QSpinBox>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/probe_support.h"
#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

using tessaro::bench::Clock;
using tessaro::bench::Milliseconds;

int main(int argc, char** argv) {
  int width = 0, height = 0;
  if (!tessaro::bench::ProbeArguments(argc, argv, "PATH WIDTH HEIGHT [OUT.png]", width, height)) return 2;
  QApplication app(argc, argv);
  tessaro::TCSVMainForm form(nullptr, false);
  tessaro::bench::OpenProbeTable(form, argv[1], form.TabSheetXYPlot);
  form.ComboBoxColourBy->setCurrentIndex(2);
  form.Chart1->resize(width, height);

  const auto start = Clock::now();
  form.ButtonGoClick();
  const auto gathered = Clock::now();
  const QImage image = form.Chart1->Render(width, height);
  const auto painted = Clock::now();
  if (argc > 4) image.save(argv[4]);
  std::printf("points=%d gather_ms=%.2f paint_ms=%.2f total_ms=%.2f\n", form.Series1->Count(),
              Milliseconds(start, gathered), Milliseconds(gathered, painted), Milliseconds(start, painted));
  return 0;
}
