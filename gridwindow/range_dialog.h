#pragma once
// How the grid window asks for a display range ("Set Ranges"). The window installs the dialog
// (gridwindow/ui/min_max_form.h); tests install a ScriptedRangeDialog. The answer is taken as
// typed: a minimum above the maximum is handed on unchanged.

#include <optional>
#include <vector>

namespace tessaro {

struct AskedRange {
  double minimum = 0;
  double maximum = 0;
};

class RangeDialogInterface {
 public:
  virtual ~RangeDialogInterface() = default;
  // Shows the dialog with the current range; the range entered, or nullopt when cancelled.
  virtual std::optional<AskedRange> AskRange(double minimum, double maximum) = 0;
};

// The installed dialog. Before one is installed, a headless one answers every request as
// cancelled, so no code blocks.
RangeDialogInterface& RangeDialog();
// Installs a dialog (not owned); nullptr restores the headless one. Returns the previous.
RangeDialogInterface* SetRangeDialog(RangeDialogInterface* dialog);

// Answers from a script, in order; cancelled when the script is used up. Keeps what it was shown.
class ScriptedRangeDialog final : public RangeDialogInterface {
 public:
  void Answer(std::optional<AskedRange> range) { answers_.push_back(range); }
  const std::vector<AskedRange>& Shown() const { return shown_; }
  std::optional<AskedRange> AskRange(double minimum, double maximum) override;

 private:
  std::vector<std::optional<AskedRange>> answers_;
  std::vector<AskedRange> shown_;
};

// Installs a dialog for the lifetime of the object and restores the previous one after.
class ScopedRangeDialog {
 public:
  explicit ScopedRangeDialog(RangeDialogInterface& dialog) : previous_(SetRangeDialog(&dialog)) {}
  ~ScopedRangeDialog() { SetRangeDialog(previous_); }
  ScopedRangeDialog(const ScopedRangeDialog&) = delete;
  ScopedRangeDialog& operator=(const ScopedRangeDialog&) = delete;

 private:
  RangeDialogInterface* previous_;
};

}  // namespace tessaro
