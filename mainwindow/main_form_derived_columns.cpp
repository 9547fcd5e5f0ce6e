// Columns derived from the current table: "Add eU3O8", velocity from slowness, reflectance, and
// the hidden spreading tool on the data grid.

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"
#include "tools/derived_columns.h"

namespace tessaro {
namespace {

constexpr const char* kSelectGammaMessage = "Select Gamma (CPS) column";

// The velocity tool has run on the current table.
bool VelocityDone(const QAction* item) { return item->data().toInt() != 0; }

}  // namespace

void TCSVMainForm::ConnectDerivedColumns() {
  connect(Button6, &QAbstractButton::clicked, this, &TCSVMainForm::Button6Click);
  connect(Formula_Slowness_to_Velocity, &QAction::triggered, this,
          &TCSVMainForm::Formula_Slowness_to_VelocityClick);
  connect(Button3, &QAbstractButton::clicked, this, &TCSVMainForm::Reflectance1Click);
  connect(Reflectance1, &QAction::triggered, this, &TCSVMainForm::Reflectance1Click);
  connect(WaveletTransform1, &QAction::triggered, this, &TCSVMainForm::WaveletTransform1Click);
  for (QAction* item : {Formula_Slowness_to_Velocity, Reflectance1, WaveletTransform1})
    item->setEnabled(true);
  // A hidden item answers no key of its own: the window's shortcut runs it.
  auto* key = new QShortcut(Reflectance1->shortcut(), this);
  key->setObjectName("ShortcutReflectance");
  connect(key, &QShortcut::activated, this, &TCSVMainForm::Reflectance1Click);
}

void TCSVMainForm::AppendTableColumn(const std::string& name, const std::vector<std::string>& texts) {
  AppendDerivedColumn(*CurrentTable, name, texts);
  ToStringGrid(*CurrentTable, *StringGrid);
  SetupFieldsAndAutoPlot(true);
  const QSignalBlocker blocker(ComboBoxLASY);
  ComboBoxLASY->setCurrentIndex(0);
}

void TCSVMainForm::Button6Click() {
  if (!CurrentTable) return;
  const int gamma = ComboBoxGammaCPS->currentIndex();
  if (gamma < 0) {
    ShowMessage(kSelectGammaMessage);
    return;
  }
  if (gamma == 0 || gamma >= CurrentTable->columnCount) return;
  const HourglassCursor hourglass;
  // A stale page refreshes first, as for every grade.
  UpdateGammaFormula();
  const GammaFactors factors = GammaState.Factors();
  AppendTableColumn(kGradeColumnName, GradeColumnTexts(*CurrentTable, gamma, factors));
}

void TCSVMainForm::Formula_Slowness_to_VelocityClick() {
  if (!CurrentTable || VelocityDone(Formula_Slowness_to_Velocity)) return;
  if (ComboBoxLine->currentIndex() < 0) {
    const QSignalBlocker blocker(ComboBoxLine);
    ComboBoxLine->setCurrentIndex(RadioGroupSlownessCol->checkedId() == 0 ? 1 : 2);
  }
  const int slowness = ComboBoxLine->currentIndex();
  if (slowness <= 0 || slowness >= CurrentTable->columnCount) {
    ShowMessage(kNeedsSlownessColumn);
    return;
  }
  const HourglassCursor hourglass;
  AppendTableColumn(kVelocityColumnName,
                    VelocityTexts(*CurrentTable, slowness, CheckBoxSlownessinFeet->isChecked()));
  Formula_Slowness_to_Velocity->setData(1);
}

void TCSVMainForm::Reflectance1Click() {
  Formula_Slowness_to_VelocityClick();
  if (!CurrentTable) return;
  const double halfWidth = HalfWidthValue(TextBytes(EditHalfWidth->text()));
  int x = ComboBoxX->currentIndex();
  int y = ComboBoxY->currentIndex();
  if (x < 0 && y < 0) {
    // Depth, slowness and density, with the velocity the conversion appended.
    x = 3;
    y = 2;
  }
  const int columns = CurrentTable->columnCount;
  if (x <= 0 || x >= columns || y <= 0 || y >= columns) return;
  const HourglassCursor hourglass;
  AppendTableColumn(ReflectanceColumnName(halfWidth), ReflectanceTexts(*CurrentTable, x, y, halfWidth));
}

void TCSVMainForm::WaveletTransform1Click() {
  const int columns = StringGrid->ColCount();
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  if (x < 0 || x >= columns || y < 0 || y >= columns) return;
  const int firstRow = CSpinEditFirstData->value() - 1;
  const int labelRow = CSpinEditLabels->value() - 1;
  std::vector<std::string> column;
  column.reserve(static_cast<std::size_t>(StringGrid->RowCount()));
  for (int row = 0; row < StringGrid->RowCount(); ++row) column.push_back(StringGrid->Cell(y, row));
  const std::vector<std::string> spread = SpreadColumn(column, firstRow, labelRow);
  StringGrid->SetColCount(columns + 1);
  for (int row = 0; row < static_cast<int>(spread.size()); ++row)
    if (!spread[static_cast<std::size_t>(row)].empty())
      StringGrid->SetCell(columns, row, spread[static_cast<std::size_t>(row)]);
  FillFieldLists(labelRow);
}

}  // namespace tessaro
