#pragma once
// The hourglass over the whole application while a long operation runs; the cursor before it
// comes back when the object goes, however the operation ends.

#include <QApplication>
#include <QCursor>

namespace tessaro {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace tessaro
