#pragma once
// A grid window as the window tests use it: built as a stand-alone window, shown offscreen at
// 1000 x 700 in its normal state, and kept when closed so the test can look at it afterwards.

#include <QApplication>
#include <QSettings>
#include <memory>

#include "gridwindow/ui/rastel_form.h"
#include "platform/settings_store.h"

namespace tessaro::test {

// Forgets what an earlier grid window stored, so the next one starts as on a first run.
inline void ForgetGridWindowSettings() {
  auto store = settings::OpenStore();
  store->remove(kRastelSection);
  store->sync();
}

// Shows form (a grid window already built) as above.
inline void ShowGridWindow(TRastelForm& form) {
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  form.setWindowState(Qt::WindowNoState);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
}

inline std::unique_ptr<TRastelForm> ShowGridWindow() {
  auto form = std::make_unique<TRastelForm>(nullptr, true);
  ShowGridWindow(*form);
  return form;
}

}  // namespace tessaro::test
