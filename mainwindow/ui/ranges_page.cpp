// Handlers of the "Ranges" page (values binned by a fixed increment) and of the Tools item
// "Con to Log Res".

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <cmath>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/form_tables.h"
#include "mainwindow/log_resistivity.h"
#include "mainwindow/main_form.h"
#include "mainwindow/range_bins.h"
#include "mainwindow/table_view.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// The edit's text as a number; nullopt when it is none.
std::optional<double> EditNumber(const LabeledEdit* edit) {
  const double value = ToDouble(TextBytes(edit->text()), std::nan(""));
  return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

}  // namespace

void TCSVMainForm::ConnectRanges() {
  connect(Button17, &QPushButton::clicked, this, &TCSVMainForm::Button17Click);
  connect(Button18, &QPushButton::clicked, this, &TCSVMainForm::Button18Click);
  connect(Button19, &QPushButton::clicked, this, &TCSVMainForm::Button19Click);
  connect(Button20, &QPushButton::clicked, this, &TCSVMainForm::Button20Click);
  connect(ContoLogRes1, &QAction::triggered, this, &TCSVMainForm::ContoLogRes1Click);
  ContoLogRes1->setEnabled(true);
}

void TCSVMainForm::Button17Click() {
  if (!CurrentTable) {
    CurrentTable = std::make_unique<TabGrid>();
    FromStringGrid(*CurrentTable, *StringGrid);
  }
  const int field = ComboBoxRangeField->currentIndex();
  if (!CurrentTable->IsValidColumn(field)) return;
  StatsCalculator& stats = CurrentTable->ColumnStats(field);
  LERangeMin->setText(DisplayText(TrimControls(stats.StatText(kStatMin))));
  LERangeMax->setText(DisplayText(TrimControls(stats.StatText(kStatMax))));
}

void TCSVMainForm::Button18Click() {
  if (!CurrentTable) return ShowMessage("Error!");
  const int field = ComboBoxRangeField->currentIndex();
  if (field < 0 || field >= StringGrid->ColCount() || !CurrentTable->IsValidColumn(field))
    return ShowMessage("Field choice Error!");
  const std::optional<double> min = EditNumber(LERangeMin);
  if (!min) return ShowMessage("Min Error!");
  const std::optional<double> max = EditNumber(LERangeMax);
  if (!max) return ShowMessage("Max Error!");
  const std::optional<double> increment = EditNumber(LERangeInc);
  if (!increment) return ShowMessage("Inc Error!");
  if (*min > *max) return ShowMessage("Min > Max Error!");
  const std::optional<RangeBins> bins = BuildRangeBins(*min, *max, *increment);
  if (!bins) return ShowMessage("Inc Error!");

  const HourglassCursor hourglass;
  const int columns = StringGrid->ColCount();
  std::vector<CellRow> rows;
  rows.reserve(static_cast<std::size_t>(StringGrid->RowCount()));
  for (int r = 0; r < StringGrid->RowCount(); ++r) rows.push_back(StringGrid->Row(r));
  AddRangeColumns(rows, columns, CurrentTable->headerRow, CurrentTable->firstDataRow, field, *bins,
                  CurrentTable->nullValue);
  StringGridRanges->Assign(std::move(rows), columns + 6);
}

void TCSVMainForm::Button19Click() {
  CopySeparator = TabSeparator1->isChecked() ? CopySeparators[0] : CopySeparators[1];
  const HourglassCursor hourglass;
  const tessaro::StringGrid* grid = StringGridRanges;
  const CellBlock all{0, 0, grid->ColCount() - 1, grid->RowCount() - 1};
  const auto cellAt = [grid](int c, int r) { return grid->CellView(c, r); };
  Shell().SetClipboardText(CopyText(cellAt, all, CopySeparator));
}

void TCSVMainForm::Button20Click() {
  const HourglassCursor hourglass;
  SortGridByColumn(StringGridRanges, StringGridRanges->ColCount() - 1, false, true);
  auto* window = new TCSVMainForm(parentWidget(), false);
  window->setAttribute(Qt::WA_DeleteOnClose);
  CopyGrid(StringGridRanges, window->StringGrid);
  window->SetupFieldsAndAutoPlot(true);
  window->CurrentTable = std::make_unique<TabGrid>();
  FromStringGrid(*window->CurrentTable, *window->StringGrid);
  RangesWindow = window;
  window->show();
}

void TCSVMainForm::ContoLogRes1Click() {
  if (!CurrentTable) return;
  std::vector<std::string_view> cells;
  cells.reserve(static_cast<std::size_t>(StringGrid->RowCount()));
  for (int r = 0; r < StringGrid->RowCount(); ++r) cells.push_back(StringGrid->CellView(0, r));
  if (cells.empty()) return;
  std::string path = CurrentTable->path + ".mod";
  // A table typed or pasted has no file to write beside: the user says where.
  if (CurrentTable->path.empty()) {
    FileDialogRequest request;
    request.title = "Save Log Resistivity Model";
    request.fileName = "model.mod";
    request.filter = "Model (*.mod);;All Files (*)";
    request.defaultSuffix = "mod";
    const std::optional<std::string> chosen = Prompts().SaveFile(request);
    if (!chosen) return;
    path = *chosen;
  } else if (!MayWriteOutput(path, path)) {
    return;
  }
  AtomicFile file(path);
  if (file.Write(LogResistivityText(cells)) && file.Commit()) return;
  ShowError("Error Saving File: " + path + "\n" + file.Error());
}

}  // namespace tessaro
