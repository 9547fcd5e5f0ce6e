#pragma once
// A grid window as the window tests use it: built as a stand-alone window, shown offscreen at
// 1000 x 700 in its normal state, and kept when closed so the test can look at it afterwards.

#include <QApplication>
#include <memory>

#include "gridwindow/ui/rastel_form.h"

namespace tessaro::test {

inline std::unique_ptr<TRastelForm> ShowGridWindow() {
  auto form = std::make_unique<TRastelForm>(nullptr, true);
  form->setAttribute(Qt::WA_DeleteOnClose, false);
  form->setWindowState(Qt::WindowNoState);
  form->resize(1000, 700);
  form->show();
  QApplication::processEvents();
  return form;
}

}  // namespace tessaro::test
