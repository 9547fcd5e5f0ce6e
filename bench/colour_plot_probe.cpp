// The XY plot of a large table coloured by a column as a user colours it, for
// bench/colour_plot.py: the table is opened in a shown main window with the program's status-bar
// progress, plotted plain ("Plot"), then coloured by choosing a column in "Colour By:". For each
// step the probe notes the time, the longest gap between two repaints of the window (the
// status bar's progress repaints it while work runs) and between two turns of the event loop,
// and the peak memory above what the process held before the step. Prints "key=value" pairs:
//   rows                  data rows of the table
//   plain_ms, colour_ms   the step until the plot is drawn (its handler returned)
//   plain_paint_ms, colour_paint_ms   one repaint of the chart afterwards
//   plain_gap_ms, colour_gap_ms       longest gap between repaints of the window during the step
//   plain_turn_ms, colour_turn_ms     longest gap between event-loop turns during the step
//   plain_peak_bytes, colour_peak_bytes  peak resident memory above the start of the step
//   plotted, coloured     points drawn, and distinct colours among the first 1,000 of them
//
//   colour_plot_probe PATH COLOUR_COLUMN

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "bench/bench_support.h"
#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/status_bar_progress.h"

namespace {

// Notes every paint of a widget of the watched window while watching.
class Repaints final : public QObject {
 public:
  explicit Repaints(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watching_ && event->type() == QEvent::Paint) {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (widget && widget->window() == window_) Mark(longestPaint_, lastPaint_);
    }
    return false;
  }
  void Start() {
    clock_.start();
    lastPaint_ = lastTurn_ = 0;
    longestPaint_ = longestTurn_ = 0;
    watching_ = true;
  }
  void Turn() {
    if (watching_) Mark(longestTurn_, lastTurn_);
  }
  void Stop() {
    Mark(longestPaint_, lastPaint_);
    Mark(longestTurn_, lastTurn_);
    watching_ = false;
  }
  double LongestPaintGap() const { return longestPaint_ / 1e6; }
  double LongestTurnGap() const { return longestTurn_ / 1e6; }

 private:
  void Mark(qint64& longest, qint64& last) {
    const qint64 now = clock_.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  }
  QWidget* window_;
  QElapsedTimer clock_;
  qint64 lastPaint_ = 0, lastTurn_ = 0, longestPaint_ = 0, longestTurn_ = 0;
  bool watching_ = false;
};

// Starts a new peak: the kernel's high-water mark is set back to what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Step {
  double ms = 0, paintMs = 0, gapMs = 0, turnMs = 0;
  long peakBytes = 0;
};

Step Measure(tessaro::TCSVMainForm& form, Repaints& repaints, const std::function<void()>& act) {
  QApplication::processEvents();
  ResetPeak();
  const long base = tessaro::bench::ProcessStatusKiB("VmRSS");
  Step step;
  QElapsedTimer clock;
  repaints.Start();
  clock.start();
  act();
  step.ms = clock.nsecsElapsed() / 1e6;
  repaints.Stop();
  step.gapMs = repaints.LongestPaintGap();
  step.turnMs = repaints.LongestTurnGap();
  clock.restart();
  form.Chart1->repaint();
  step.paintMs = clock.nsecsElapsed() / 1e6;
  step.peakBytes = (tessaro::bench::ProcessStatusKiB("VmHWM") - base) * 1024;
  return step;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PATH COLOUR_COLUMN\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tessaro::ScriptedPrompts prompts;
  prompts.AnswerQuestion(tessaro::PromptAnswer::Yes);
  const tessaro::ScopedPrompts scopedPrompts(prompts);
  tessaro::StatusBarProgress progress;
  const tessaro::ScopedProgress scopedProgress(progress);

  tessaro::TCSVMainForm form(nullptr, false);
  progress.SetFallbackWindow(&form);
  form.setWindowState(Qt::WindowNoState);
  form.resize(1366, 768);
  form.show();
  QApplication::processEvents();
  form.OpenDataFile(argv[1], true);
  form.ShowPage(form.TabSheetXYPlot);
  form.ComboBoxX->setCurrentIndex(form.ComboBoxX->findText("EASTING"));
  form.ComboBoxY->setCurrentIndex(form.ComboBoxY->findText("NORTHING"));
  const int colourColumn = form.ComboBoxColourBy->findText(argv[2]);
  if (!form.CurrentTable || colourColumn < 0 || form.ComboBoxX->currentIndex() < 0 || form.ComboBoxY->currentIndex() < 0) {
    std::fprintf(stderr, "the table was not opened with EASTING, NORTHING and the column %s\n", argv[2]);
    return 1;
  }

  Repaints repaints(&form);
  app.installEventFilter(&repaints);
  QTimer turns;
  turns.setInterval(1);
  QObject::connect(&turns, &QTimer::timeout, [&] { repaints.Turn(); });
  turns.start();

  // As a click on "Plot" without a colour column, then the choice of one.
  form.ComboBoxColourBy->setCurrentIndex(-1);
  const Step plain = Measure(form, repaints, [&] { form.ButtonGoClick(); });
  const int plotted = form.Series1->Count();
  const Step colour = Measure(form, repaints, [&] {
    form.ComboBoxColourBy->setCurrentIndex(colourColumn);
    emit form.ComboBoxColourBy->activated(colourColumn);
  });
  std::set<std::uint32_t> colours;
  for (int i = 0; i < std::min(form.Series1->Count(), 1000); ++i) colours.insert(form.Series1->ColourAt(i));

  const int rows = form.CurrentTable->rowCount - form.CurrentTable->firstDataRow;
  std::printf(
      "rows=%d plotted=%d coloured=%zu plain_ms=%.1f plain_paint_ms=%.1f plain_gap_ms=%.1f plain_turn_ms=%.1f "
      "plain_peak_bytes=%ld colour_ms=%.1f colour_paint_ms=%.1f colour_gap_ms=%.1f colour_turn_ms=%.1f "
      "colour_peak_bytes=%ld\n",
      rows, plotted, colours.size(), plain.ms, plain.paintMs, plain.gapMs, plain.turnMs, plain.peakBytes, colour.ms,
      colour.paintMs, colour.gapMs, colour.turnMs, colour.peakBytes);
  return 0;
}
