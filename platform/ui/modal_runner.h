#pragma once
// Every modal form of the program is shown through RunModal, so a test can replace the modal
// loop by its own look at the form and never block.

#include <functional>

class QDialog;

namespace tessaro {

using ModalRunner = std::function<int(QDialog& dialog)>;

// Shows dialog modally through the installed runner and returns its result code.
int RunModal(QDialog& dialog);
// Installs a runner (an empty one restores QDialog::exec). Returns the previous one.
ModalRunner SetModalRunner(ModalRunner runner);

class ScopedModalRunner {
 public:
  explicit ScopedModalRunner(ModalRunner runner) : previous_(SetModalRunner(std::move(runner))) {}
  ~ScopedModalRunner() { SetModalRunner(std::move(previous_)); }
  ScopedModalRunner(const ScopedModalRunner&) = delete;
  ScopedModalRunner& operator=(const ScopedModalRunner&) = delete;

 private:
  ModalRunner previous_;
};

}  // namespace tessaro
