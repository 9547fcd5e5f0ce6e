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

#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace {
using Clock = std::chrono::steady_clock;
double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s PATH WIDTH HEIGHT [OUT.png]\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int width = std::atoi(argv[2]), height = std::atoi(argv[3]);
  tessaro::TCSVMainForm form(nullptr, false);
  form.OpenDataFile(argv[1], true);
  form.ShowPage(form.TabSheetXYPlot);
  form.ComboBoxX->setCurrentIndex(0);
  form.ComboBoxY->setCurrentIndex(1);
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
