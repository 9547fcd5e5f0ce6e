// The program's entry point.

#include <QApplication>
#include <clocale>
#include <exception>

#include "foundation/constants.h"
#include "mainwindow/main_form.h"
#include "data/ui/projection_chooser_dialog.h"
#include "platform/prompts.h"
#include "platform/ui/qt_prompts.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt takes the locale from the environment; numbers are read and written with "." always.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName("Kesk");
  QApplication::setApplicationName(tessaro::ProductName());
  QApplication::setApplicationDisplayName(tessaro::ApplicationTitle());

  tessaro::QtPrompts prompts;
  tessaro::SetPrompts(&prompts);
  tessaro::QtProjectionChooser projectionChooser;
  tessaro::SetProjectionChooser(&projectionChooser);
  int status = 1;
  try {
    tessaro::TCSVMainForm form;
    form.show();
    status = QApplication::exec();
  } catch (const std::exception& error) {
    tessaro::ShowError(error.what(), tessaro::ProductName());
  }
  tessaro::SetProjectionChooser(nullptr);
  tessaro::SetPrompts(nullptr);
  return status;
}
