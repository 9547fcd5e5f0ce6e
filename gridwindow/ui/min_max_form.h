#pragma once
// "Set Ranges": the small dialog that takes a minimum and a maximum for the grid window's
// histogram range, and the RangeDialogInterface the window installs on it.

#include <QDialog>
#include <QPointer>

#include "gridwindow/range_dialog.h"

class QPushButton;

namespace tessaro {

class LabeledEdit;

class TMinMaxForm : public QDialog {
 public:
  explicit TMinMaxForm(QWidget* owner = nullptr);

  // Fills both edits with the values as the grid's figures are shown (GridFigureText), so a range
  // of tiny values is not rounded to 0.
  void SetRange(float minimum, float maximum);
  // The edits' texts as numbers; 0 for a text that is no number.
  double GetMin() const;
  double GetMax() const;
  // Enter (13) in either edit clicks OK.
  void LabeledEditMinKeyPress(int key);

  LabeledEdit* LabeledEditMin = nullptr;
  LabeledEdit* LabeledEditMax = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;
};

// The dialog above, shown through RunModal and owned by owner (or the active window).
class QtRangeDialog final : public RangeDialogInterface {
 public:
  explicit QtRangeDialog(QWidget* owner = nullptr) : owner_(owner) {}
  std::optional<AskedRange> AskRange(double minimum, double maximum) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace tessaro
