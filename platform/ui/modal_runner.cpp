#include "platform/ui/modal_runner.h"

#include <QDialog>

namespace tessaro {
namespace {
ModalRunner& Installed() {
  static ModalRunner runner;
  return runner;
}
}  // namespace

int RunModal(QDialog& dialog) {
  if (Installed()) return Installed()(dialog);
  return dialog.exec();
}

ModalRunner SetModalRunner(ModalRunner runner) {
  ModalRunner previous = std::move(Installed());
  Installed() = std::move(runner);
  return previous;
}

}  // namespace tessaro
