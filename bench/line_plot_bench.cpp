// The line plot of a large table in a fresh process, for bench/line_plot_vs_matplotlib.py:
// loads PATH (columns Dist, Mag, Alt, Grad), draws Mag and Alt on the left axis and Grad on the
// right against Dist, and times the plan and fill (ButtonGoLineClick: every cell read once, the
// series built and handed to the chart), the painting (Render at WIDTH by HEIGHT) and a PNG save
// of the chart, printed as "key=value" pairs.
//   line_plot_bench PATH WIDTH HEIGHT [OUT.png]

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QListWidget>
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
  form.OpenDataFile(argv[1], false);
  form.ShowPage(form.TabSheetLinePlot);
  form.ComboBoxX2->setCurrentIndex(0);
  form.ListBoxY->clearSelection();
  form.ListBoxYSecondAxis->clearSelection();
  form.ListBoxY->item(1)->setSelected(true);
  form.ListBoxY->item(2)->setSelected(true);
  form.ListBoxYSecondAxis->item(3)->setSelected(true);
  // The chart alone on screen at the size measured, so that a save writes that size.
  form.Chart2->setParent(nullptr);
  form.Chart2->resize(width, height);
  form.Chart2->show();
  QApplication::processEvents();

  const auto start = Clock::now();
  form.ButtonGoLineClick();
  const auto filled = Clock::now();
  const QImage image = form.Chart2->Render(width, height);
  const auto painted = Clock::now();
  const std::string out = argc > 4 ? argv[4] : std::string("/tmp/line_plot_bench.png");
  const bool saved = !form.Chart2->SaveImage(out).empty();
  const auto written = Clock::now();
  int points = 0;
  for (int i = 0; i < form.Chart2->SeriesCount(); ++i) points += form.Chart2->Series(i)->Count();
  const QImage written_image(QString::fromStdString(out));
  std::printf("points=%d plan_fill_ms=%.2f paint_ms=%.2f png_save_ms=%.2f saved=%d saved_width=%d saved_height=%d\n", points,
              Milliseconds(start, filled), Milliseconds(filled, painted), Milliseconds(painted, written), saved ? 1 : 0,
              written_image.width(), written_image.height());
  form.Chart2->setParent(&form);  // the form deletes it
  return 0;
}
