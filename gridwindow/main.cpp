// The stand-alone grid window: the window made by class handles the command line; closing it
// ends the program.

#include <QApplication>
#include <clocale>
#include <exception>
#include <string>
#include <vector>

#include "data/projection_chooser.h"
#include "data/ui/projection_chooser_dialog.h"
#include "foundation/constants.h"
#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/min_max_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "mainwindow/command_line.h"
#include "platform/prompts.h"
#include "platform/ui/qt_prompts.h"
#include "platform/ui/status_bar_progress.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName("Kesk");
  QApplication::setApplicationName(tessaro::ProductName());
  tessaro::SetProcessArguments(std::vector<std::string>(argv + 1, argv + argc));

  tessaro::QtPrompts prompts;
  tessaro::SetPrompts(&prompts);
  tessaro::StatusBarProgress progress;
  tessaro::SetProgress(&progress);
  tessaro::QtProjectionChooser projectionChooser;
  tessaro::SetProjectionChooser(&projectionChooser);
  tessaro::QtRangeDialog rangeDialog;
  tessaro::SetRangeDialog(&rangeDialog);
  int status = 0;
  try {
    // The window deletes itself when closed; the program ends with its last window.
    auto* form = new tessaro::TRastelForm(nullptr);
    progress.SetFallbackWindow(form);
    form->show();
    status = QApplication::exec();
  } catch (const std::exception& error) {
    tessaro::ShowError(error.what(), "Rastel");
  } catch (...) {
    tessaro::ShowError("", "Rastel");
  }
  tessaro::SetRangeDialog(nullptr);
  tessaro::SetProjectionChooser(nullptr);
  tessaro::SetProgress(nullptr);
  tessaro::SetPrompts(nullptr);
  return status;
}
