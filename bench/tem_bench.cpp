// The TEM profile of a large file in a fresh process, for bench/tem_vs_matplotlib.py: loads
// PATH (a TEM file with its channel file), then times the profile redraw (ButtonGOTEMClick:
// cells read, values transformed, series and axis labels made; then one Render at WIDTH by
// HEIGHT) and the decay view's update for mouse moves across the plot, printed as "key=value".
//   tem_bench PATH WIDTH HEIGHT [OUT.png]

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"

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
  form.ChartTEM->resize(width, height);
  form.OpenDataFile(argv[1], false);  // selects the channels and draws the profile once
  form.ShowPage(form.TabSheetTEM);

  const auto start = Clock::now();
  form.ButtonGOTEMClick();
  const auto drawn = Clock::now();
  const QImage image = form.ChartTEM->Render(width, height);
  const auto painted = Clock::now();
  if (argc > 4) image.save(argv[4]);

  // Mouse moves across the plotting area, one decay update each.
  const QRect area = form.ChartTEM->PlotArea();
  const int moves = 200;
  const auto movesStart = Clock::now();
  for (int i = 0; i < moves; ++i)
    form.ChartTEMMouseMove(QPoint(area.left() + (area.width() - 1) * i / (moves - 1), area.center().y()));
  const auto movesEnd = Clock::now();
  int points = 0;
  for (int i = 0; i < form.ChartTEM->SeriesCount(); ++i) points += form.ChartTEM->Series(i)->Count();
  std::printf("series=%d points=%d redraw_ms=%.2f paint_ms=%.2f total_ms=%.2f decay_ms=%.3f\n",
              form.ChartTEM->SeriesCount(), points, Milliseconds(start, drawn), Milliseconds(drawn, painted),
              Milliseconds(start, painted), Milliseconds(movesStart, movesEnd) / moves);
  return 0;
}
