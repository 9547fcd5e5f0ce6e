// A large table named on the command line of a fresh main window, for bench/large_open.py: the
// window is made as the program makes it (the large-file question answered "Yes", "Auto plot on
// load" as the options say), and the probe notes when the window is first painted and when the
// load's progress is first shown, then checks that the first plot and the Stats page cover every
// row. Prints "key=value" pairs:
//   shown_ms        from the start until the window is first painted
//   progress_ms     from the start until the load's progress is shown
//   open_ms         from the start until the window is made, its file loaded and plotted
//   total_ms        open_ms and the first paint of the page shown
//   stats_ms        the Stats page shown (every column's statistics made)
//   open_peak_bytes peak resident memory above what the process held before the window, until
//                   the page is painted
//   net_peak_bytes  the same, with the Stats page made
//   rows            data rows of the table; plotted, stats_count: points of the first plot
//                   and the count of the first column on the Stats page
//
//   large_open_probe PATH

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "bench/bench_support.h"
#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when a task's progress is first shown.
class ShownProgress final : public tessaro::ProgressInterface {
 public:
  void Begin(const std::string&, std::int64_t, bool) override { ++depth_; }
  bool Step(std::int64_t) override { return true; }
  void Caption(const std::string&) override {}
  void Show() override {
    if (!shown) shown = Clock::now();
  }
  void End() override { --depth_; }
  bool Running() const override { return depth_ > 0; }

  std::optional<Clock::time_point> shown;

 private:
  int depth_ = 0;
};

// Notes the first paint of any main window.
class FirstPaint final : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!painted && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && qobject_cast<tessaro::TCSVMainForm*>(widget->window())) painted = Clock::now();
    }
    return false;
  }
  std::optional<Clock::time_point> painted;
};

std::string StatsCell(const tessaro::StringGrid& grid, const char* statistic, int column) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.Cell(0, r) == statistic) return grid.Cell(column + 1, r);
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tessaro::ScriptedPrompts prompts;
  prompts.AnswerQuestion(tessaro::PromptAnswer::Yes);
  const tessaro::ScopedPrompts scopedPrompts(prompts);
  ShownProgress progress;
  const tessaro::ScopedProgress scopedProgress(progress);
  FirstPaint paints;
  app.installEventFilter(&paints);
  const long base = tessaro::bench::ProcessStatusKiB("VmRSS");

  const auto start = Clock::now();
  tessaro::TCSVMainForm form(nullptr, std::string(argv[1]));
  const auto opened = Clock::now();
  form.show();
  QApplication::processEvents();
  form.grab();
  const auto painted = Clock::now();
  const long openPeakKiB = tessaro::bench::ProcessStatusKiB("VmHWM");

  auto from = Clock::now();
  // As a click on its tab: the page is turned and filled.
  form.ShowPage(form.TabSheetStats);
  form.PageControl1Change();
  const double statsMs = Milliseconds(from, Clock::now());
  const long peakKiB = tessaro::bench::ProcessStatusKiB("VmHWM");
  if (!form.CurrentTable || !paints.painted || !progress.shown) {
    std::fprintf(stderr, "the table was not opened with its window and progress shown\n");
    return 1;
  }
  const int rows = form.CurrentTable->rowCount - form.CurrentTable->firstDataRow;
  std::printf(
      "shown_ms=%.2f progress_ms=%.2f open_ms=%.2f total_ms=%.2f stats_ms=%.2f open_peak_bytes=%ld net_peak_bytes=%ld "
      "rows=%d "
      "plotted=%d stats_count=%s\n",
      Milliseconds(start, *paints.painted), Milliseconds(start, *progress.shown), Milliseconds(start, opened),
      Milliseconds(start, painted), statsMs, (openPeakKiB - base) * 1024, (peakKiB - base) * 1024, rows, form.Series1->Count(),
      StatsCell(*form.StringGridStats, "count", 0).c_str());
  return 0;
}
