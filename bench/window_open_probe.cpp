// One table opened in the main window in a fresh process, for bench/window_open.py: the file
// goes through the command line (the large-file question answered "Yes", column sizing on) to the
// first painted page: with --auto-plot "Auto plot on load" stays ticked as the program starts, so
// the XY plot of the columns the header names is drawn and shown, as a user opening the file
// meets it; without it the item is unticked and the "CSV DATA" page is painted. Then "Copy All"
// and the selection statistics of one whole column. Prints "key=value" pairs:
//   load_ms        reading and splitting the file
//   grid_ms        the table's rows into the data grid
//   rest_ms        field lists (with the automatic plot), recent files, column sizing and presets
//   fields_ms      the field lists once more, alone
//   sizing_ms      the column sizing once more, alone
//   paint_ms       showing the window until its first paint is done
//   total_ms       from the command line to the painted page
//   net_peak_bytes peak resident memory above what the process held before the open
//   copy_all_ms, column_stats_ms
//
//   window_open_probe PATH [--auto-plot]

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_support.h"
#include "mainwindow/main_form.h"
#include "platform/progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Notes when the open's phases begin: its captions name them.
class PhaseClock final : public tessaro::ProgressInterface {
 public:
  void Begin(const std::string&, std::int64_t, bool) override { ++depth_; }
  bool Step(std::int64_t) override { return true; }
  void Caption(const std::string& caption) override {
    if (caption.rfind("Filling the grid", 0) == 0 && !gridStart) gridStart = Clock::now();
    if (caption.rfind("Setting up the fields", 0) == 0 && !fieldsStart) fieldsStart = Clock::now();
  }
  void Show() override {}
  void End() override { --depth_; }
  bool Running() const override { return depth_ > 0; }

  std::optional<Clock::time_point> gridStart;
  std::optional<Clock::time_point> fieldsStart;

 private:
  int depth_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const bool autoPlot = argc == 3 && std::string(argv[2]) == "--auto-plot";
  if (argc != 2 && !autoPlot) {
    std::fprintf(stderr, "usage: %s PATH [--auto-plot]\n", argv[0]);
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  tessaro::ScriptedPrompts prompts;
  prompts.AnswerQuestion(tessaro::PromptAnswer::Yes);
  const tessaro::ScopedPrompts scopedPrompts(prompts);
  PhaseClock phases;
  const tessaro::ScopedProgress scopedProgress(phases);

  tessaro::TCSVMainForm form(nullptr, false);
  // The window starts maximised. The offscreen platform applies that only after the first paint,
  // which a desktop's window manager does before it, so the window is shown at one fixed size.
  form.setWindowState(Qt::WindowNoState);
  form.resize(1600, 1000);
  form.Autoplotonload1->setChecked(autoPlot);
  const long base = tessaro::bench::ProcessStatusKiB("VmRSS");

  const auto start = Clock::now();
  form.OpenFromCommandLine(argv[1]);
  const auto opened = Clock::now();
  form.show();
  QApplication::processEvents();
  form.grab();  // the first paint of the page, done now rather than when the loop gets to it
  const auto painted = Clock::now();
  const long peakKiB = tessaro::bench::ProcessStatusKiB("VmHWM");
  if (!phases.gridStart || !phases.fieldsStart || form.StringGrid->RowCount() < 2) {
    std::fprintf(stderr, "the table was not opened\n");
    return 1;
  }

  auto from = Clock::now();
  form.SetupFieldsAndAutoPlot(true);  // the field lists alone, without the plot
  const double fieldsMs = Milliseconds(from, Clock::now());
  from = Clock::now();
  form.AutoSizeColumns(form.StringGrid);
  const double sizingMs = Milliseconds(from, Clock::now());

  form.ShowPage(form.TabSheetCSVData);  // "Copy All" and the selection act on the table's page
  from = Clock::now();
  form.CopyAll1->trigger();
  const double copyMs = Milliseconds(from, Clock::now());
  form.StringGrid->SetSelection({3, 0, 3, form.StringGrid->RowCount() - 1});
  from = Clock::now();
  form.ShowSelectionStats();
  const double statsMs = Milliseconds(from, Clock::now());

  std::printf(
      "load_ms=%.2f grid_ms=%.2f rest_ms=%.2f fields_ms=%.2f sizing_ms=%.2f paint_ms=%.2f total_ms=%.2f "
      "net_peak_bytes=%ld copy_all_ms=%.2f column_stats_ms=%.2f rows=%d\n",
      Milliseconds(start, *phases.gridStart), Milliseconds(*phases.gridStart, *phases.fieldsStart),
      Milliseconds(*phases.fieldsStart, opened), fieldsMs, sizingMs, Milliseconds(opened, painted),
      Milliseconds(start, painted), (peakKiB - base) * 1024, copyMs, statsMs, form.StringGrid->RowCount());
  std::fprintf(stderr, "%s\n", form.StatusText().c_str());
  return 0;
}
