#include "mainwindow/ui/grid_window_link.h"

#include "gridwindow/ui/grid_window.h"
#include "mainwindow/main_form.h"

namespace tessaro {

void LinkGridWindowToMainWindow() {
  SetMainWindowMaker([](QWidget* owner, const std::string& commandText) -> QWidget* {
    return new TCSVMainForm(owner, commandText);
  });
}

}  // namespace tessaro
