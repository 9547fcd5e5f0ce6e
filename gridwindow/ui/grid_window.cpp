#include "gridwindow/ui/grid_window.h"

#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/min_max_form.h"
#include "gridwindow/ui/rastel_form.h"

namespace tessaro {

QWidget* OpenGridWindow(QWidget* owner, const std::string& path) {
  auto* window = new TRastelForm(owner, true);
  window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
  window->show();
  window->OpenGridFile(path);
  return window;
}

void SetMainWindowMaker(MainWindowMaker maker) { TRastelForm::SetMainWindowMaker(std::move(maker)); }

GridWindowDialogs::GridWindowDialogs() : rangeDialog_(std::make_unique<QtRangeDialog>()) {
  SetRangeDialog(rangeDialog_.get());
}

GridWindowDialogs::~GridWindowDialogs() { SetRangeDialog(nullptr); }

}  // namespace tessaro
