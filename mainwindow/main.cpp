// The program's entry point.

#include <QApplication>
#include <clocale>
#include <exception>
#include <string>
#include <vector>

#include "data/ui/projection_chooser_dialog.h"
#include "foundation/constants.h"
#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/min_max_form.h"
#include "mainwindow/command_line.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/grid_window_link.h"
#include "platform/prompts.h"
#include "platform/ui/qt_prompts.h"
#include "platform/ui/status_bar_progress.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt takes the locale from the environment; numbers are read and written with "." always.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName("Kesk");
  QApplication::setApplicationName(tessaro::ProductName());
  // The first main window ends the program when it closes; the others only hide.
  QApplication::setQuitOnLastWindowClosed(false);
  // QApplication has taken its own options out of argv; the rest are ours, as bytes.
  tessaro::SetProcessArguments(std::vector<std::string>(argv + 1, argv + argc));

  tessaro::QtPrompts prompts;
  tessaro::SetPrompts(&prompts);
  tessaro::StatusBarProgress progress;
  tessaro::SetProgress(&progress);
  tessaro::QtProjectionChooser projectionChooser;
  tessaro::SetProjectionChooser(&projectionChooser);
  tessaro::LinkGridWindowToMainWindow();
  tessaro::QtRangeDialog rangeDialog;
  tessaro::SetRangeDialog(&rangeDialog);
  int status = 0;
  try {
    tessaro::TCSVMainForm form;
    progress.SetFallbackWindow(&form);
    form.show();
    status = QApplication::exec();
  } catch (const std::exception& error) {
    tessaro::ShowError(error.what(), tessaro::ProductName());
  } catch (...) {
    tessaro::ShowError("", tessaro::ProductName());
  }
  tessaro::SetRangeDialog(nullptr);
  tessaro::SetProjectionChooser(nullptr);
  tessaro::SetProgress(nullptr);
  tessaro::SetPrompts(nullptr);
  return status;
}
