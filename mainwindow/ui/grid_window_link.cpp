#include "mainwindow/ui/grid_window_link.h"

#include "gridwindow/ui/rastel_form.h"
#include "mainwindow/main_form.h"

namespace tessaro {

void LinkGridWindowToMainWindow() {
  TRastelForm::SetMainWindowMaker([](QWidget* owner, const std::string& commandText) -> QWidget* {
    return new TCSVMainForm(owner, commandText);
  });
}

}  // namespace tessaro
