#include "mainwindow/main_form.h"

#include "foundation/constants.h"
#include "tessaro_version.h"

namespace tessaro {

QString ApplicationTitle() {
  return QString::fromLatin1(ProductName()) + ": v" + QString::fromLatin1(TESSARO_VERSION);
}

TCSVMainForm::TCSVMainForm(QWidget* owner) : QMainWindow(owner) {
  setObjectName("CSVMainForm");
  setWindowTitle(ApplicationTitle());
  resize(1024, 720);
}

}  // namespace tessaro
