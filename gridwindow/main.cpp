// The stand-alone grid window: the window made by class handles the command line; closing it
// ends the program.

#include <QApplication>
#include <exception>

#include "app/ui/program_start.h"
#include "gridwindow/ui/grid_window.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/prompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  tessaro::ProgramStart start(argc, argv);
  tessaro::GridWindowDialogs gridDialogs;
  int status = 0;
  try {
    // The window deletes itself when closed; the program ends with its last window.
    auto* form = new tessaro::TRastelForm(nullptr);
    start.Progress().SetFallbackWindow(form);
    form->show();
    status = QApplication::exec();
  } catch (const std::exception& error) {
    tessaro::ShowError(error.what(), "Rastel");
  } catch (...) {
    tessaro::ShowError("", "Rastel");
  }
  return status;
}
