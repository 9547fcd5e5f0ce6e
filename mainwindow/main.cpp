// The program's entry point.

#include <QApplication>
#include <exception>

#include "app/ui/program_start.h"
#include "foundation/constants.h"
#include "gridwindow/ui/grid_window.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/grid_window_link.h"
#include "platform/prompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The first main window ends the program when it closes; the others only hide.
  QApplication::setQuitOnLastWindowClosed(false);
  tessaro::ProgramStart start(argc, argv);
  tessaro::GridWindowDialogs gridDialogs;
  tessaro::LinkGridWindowToMainWindow();
  int status = 0;
  try {
    tessaro::TCSVMainForm form;
    start.Progress().SetFallbackWindow(&form);
    form.show();
    status = QApplication::exec();
  } catch (const std::exception& error) {
    tessaro::ShowError(error.what(), tessaro::ProductName());
  } catch (...) {
    tessaro::ShowError("", tessaro::ProductName());
  }
  return status;
}
