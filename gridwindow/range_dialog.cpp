#include "gridwindow/range_dialog.h"

namespace tessaro {

namespace {

class HeadlessRangeDialog final : public RangeDialogInterface {
 public:
  std::optional<AskedRange> AskRange(double, double) override { return std::nullopt; }
};

RangeDialogInterface*& Installed() {
  static RangeDialogInterface* dialog = nullptr;
  return dialog;
}

}  // namespace

RangeDialogInterface& RangeDialog() {
  static HeadlessRangeDialog headless;
  RangeDialogInterface* dialog = Installed();
  return dialog ? *dialog : headless;
}

RangeDialogInterface* SetRangeDialog(RangeDialogInterface* dialog) {
  RangeDialogInterface* previous = Installed();
  Installed() = dialog;
  return previous;
}

std::optional<AskedRange> ScriptedRangeDialog::AskRange(double minimum, double maximum) {
  const std::size_t index = shown_.size();
  shown_.push_back({minimum, maximum});
  return index < answers_.size() ? answers_[index] : std::nullopt;
}

}  // namespace tessaro
