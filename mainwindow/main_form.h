#pragma once
// The main window.

#include <QMainWindow>

namespace tessaro {

class TCSVMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TCSVMainForm(QWidget* owner = nullptr);
};

// "Tessaro: v" followed by the four-part version.
QString ApplicationTitle();

}  // namespace tessaro
