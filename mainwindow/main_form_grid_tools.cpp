// The grid tools of the pop-up menu and of "Tools": removing sequential duplicates, stripping
// cells to numbers, filtering by the selected value, deleting and clearing, the correlation of
// two columns, pivoting, file lists of selected paths, the record index and path splitting;
// also column widths, the font reset key, the status bar's double click, "Map Labels" and the
// "Update" page. The work itself is window-free (table_tools.h).

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/form_tables.h"
#include "mainwindow/main_form.h"
#include "mainwindow/table_tools.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// The page's operator combos list UpdateOperators in the order of UpdateOperator.
static_assert(UpdateOperators.size() == static_cast<std::size_t>(UpdateOperator::LessOrEqual) + 1);

// The font reset's size in points.
constexpr int kResetPointSize = 10;

CellBlock BlockOf(const GridRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

TableCellAt CellsOf(const tessaro::StringGrid* grid) {
  return [grid](int column, int row) { return grid->CellView(column, row); };
}

// Hands the key presses of a window's widgets to its key handler before the widgets see them.
class KeyPreview final : public QObject {
 public:
  explicit KeyPreview(TCSVMainForm* form) : QObject(form), form_(form) { qApp->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != form_) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    return form_->FormKeyDown(key->key(), key->modifiers());
  }

 private:
  TCSVMainForm* form_;
};

// The rectangle cut to the grid's cells (which may have become fewer).
GridRect ClampedToGrid(const GridRect& rect, const tessaro::StringGrid& grid) {
  GridRect clamped = rect;
  clamped.right = std::min(clamped.right, grid.ColCount() - 1);
  clamped.bottom = std::min(clamped.bottom, grid.RowCount() - 1);
  clamped.left = std::min(clamped.left, clamped.right);
  clamped.top = std::min(clamped.top, clamped.bottom);
  return clamped;
}

}  // namespace

void TCSVMainForm::ConnectGridTools() {
  connect(Resizeallcolumnssameasthisone1, &QAction::triggered, this,
          &TCSVMainForm::Resizeallcolumnssameasthisone1Click);
  connect(MenuCorrelation, &QAction::triggered, this, &TCSVMainForm::MenuCorrelationClick);
  connect(RemoveSequentialDuplicates1, &QAction::triggered, this, &TCSVMainForm::RemoveSequentialDuplicates1Click);
  for (QAction* item : {StriptoNumericonly1, StriptoNumericonly2})
    connect(item, &QAction::triggered, this, [this, item] { StriptoNumericonly1Click(item); });
  for (QAction* item : {FilterbySelection1, FilterbySelectionInverted1})
    connect(item, &QAction::triggered, this, [this, item] { FilterbySelection1Click(item); });
  for (QAction* item : {DeleteColumns1, DeleteRows1, ClearSelection1})
    connect(item, &QAction::triggered, this, [this, item] { DeleteColumns1Click(item); });
  connect(SplitFiletoDrivePathNameExt1, &QAction::triggered, this,
          &TCSVMainForm::SplitFiletoDrivePathNameExt1Click);
  connect(PivotTable1, &QAction::triggered, this, &TCSVMainForm::PivotTable1Click);
  connect(PopupMenu1, &QMenu::aboutToShow, this, &TCSVMainForm::PopupMenu1Popup);
  connect(AddLineIndexColumn1, &QAction::triggered, this, &TCSVMainForm::AddLineIndexColumn1Click);
  connect(SplitRecordsonchar1, &QAction::triggered, this, &TCSVMainForm::SplitRecordsonchar1Click);
  connect(ButtonMapLabels, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonMapLabelsClick);
  connect(Button11, &QAbstractButton::clicked, this, &TCSVMainForm::Button11Click);
  OnDoubleClick(StatusBar, [this] { StatusBarDblClick(); });
  new KeyPreview(this);
}

void TCSVMainForm::Resizeallcolumnssameasthisone1Click() {
  int column = -1;
  int row = -1;
  tessaro::StringGrid* grid = PopupCell(column, row);
  if (!grid) return;
  column -= GridColumnOffset(grid);  // the grid's own column under the mouse
  if (column < 0 || column >= grid->ColCount()) return;
  const int width = grid->ColWidth(column);
  grid->SetDefaultColWidth(width);
  for (int c = 0; c < grid->ColCount(); ++c) grid->SetColWidth(c, width);
}

void TCSVMainForm::MenuCorrelationClick() {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  const GridRect selection = grid->Selection();
  if (selection.right != selection.left + 1) return;
  std::string message;
  {
    const HourglassCursor hourglass;
    message = CorrelationMessage(CellsOf(grid), BlockOf(selection),
                                 CurrentTable ? std::optional<double>(CurrentTable->nullValue) : std::nullopt);
  }
  ShowMessage(message);
}

void TCSVMainForm::RemoveSequentialDuplicates1Click() {
  int column = -1;
  int row = -1;
  tessaro::StringGrid* grid = PopupCell(column, row);
  if (!grid) return;
  // The grid in front keeps its edits: its own rows are de-duplicated, by its own column.
  column -= grid->Tag();
  if (column < 0 || column >= grid->ColCount()) {
    ShowMessage("Error selecting duplicates column!");
    return;
  }
  const bool dataGrid = grid == StringGrid;
  // The line column names a column of the data grid only.
  const int line = ComboBoxLine->currentIndex();
  const int key = dataGrid && line >= 0 && line < grid->ColCount() ? line : column;
  const int firstDataRow = dataGrid ? CSpinEditFirstData->value() - 1 : 1;
  const HourglassCursor hourglass;
  const int rowsBefore = grid->RowCount();
  std::vector<bool> drop;
  grid->EditRows([&](CellRows& rows, int& colCount) {
    drop = SequentialDuplicateRows(rows, colCount, key, column, firstDataRow);
    EraseRows(rows, drop);
  });
  grid->viewport()->update();
  if (dataGrid) TableFollowsDataGrid(rowsBefore, drop);
}

void TCSVMainForm::TableFollowsDataGrid(int rowsBefore, const std::vector<bool>& drop) {
  // The table still holding the grid's rows row for row loses the same rows and keeps its own
  // text of the others; otherwise it is made again from the grid.
  if (CurrentTable && CurrentTable->rowCount == rowsBefore) {
    CurrentTable->EraseRows(drop);
    return;
  }
  if (!CurrentTable) CurrentTable = std::make_unique<TabGrid>();
  const float nullValue = CurrentTable->nullValue;
  FromStringGrid(*CurrentTable, *StringGrid);
  CurrentTable->nullValue = nullValue;
  CurrentTable->headerRow = std::max(CSpinEditLabels->value() - 1, 0);
  CurrentTable->firstDataRow = std::max(CSpinEditFirstData->value() - 1, 0);
}

void TCSVMainForm::StriptoNumericonly1Click(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  tessaro::StringGrid* grid = ActiveGrid();
  if (!item || !grid) return;
  const HourglassCursor hourglass;
  const CellBlock block = BlockOf(grid->Selection());
  const bool trim = item->data().toInt() == 1;
  const int columns = grid->ColCount();
  grid->EditCells([&](CellRows& rows) { StripToNumeric(rows, columns, block, trim); });
}

void TCSVMainForm::FilterbySelection1Click(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  tessaro::StringGrid* grid = ActiveGrid();
  if (!item || !grid) return;
  const HourglassCursor hourglass;
  const GridRect selection = grid->Selection();
  const std::string value = grid->Cell(selection.left, selection.top);
  const int firstDataRow = CSpinEditFirstData->value() - 1;
  const bool inverted = item->data().toInt() == 1;
  grid->EditRows([&](CellRows& rows, int&) {
    FilterRowsByValue(rows, selection.left, value, firstDataRow, inverted);
  });
  grid->viewport()->update();
}

void TCSVMainForm::DeleteColumns1Click(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  tessaro::StringGrid* grid = ActiveGrid();
  if (!item || !grid) return;
  const HourglassCursor hourglass;
  const GridRect selection = grid->Selection();
  if (selection.right < selection.left || selection.bottom < selection.top) return;
  switch (item->data().toInt()) {
    case 1: grid->DeleteColumns(selection.left, selection.right - selection.left + 1); break;
    case 2: grid->DeleteRows(selection.top, selection.bottom - selection.top + 1); break;
    case 3: {
      const int columns = grid->ColCount();
      grid->EditCells([&](CellRows& rows) { ClearBlock(rows, columns, BlockOf(selection)); });
      break;
    }
    default: return;
  }
  grid->SetSelection(ClampedToGrid(selection, *grid));
  grid->viewport()->update();
  ShowSelectionStats();
}

void TCSVMainForm::SplitFiletoDrivePathNameExt1Click() {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  {
    const HourglassCursor hourglass;
    const GridRect selection = grid->Selection();
    Shell().SetClipboardText(FileListOfCells(CellsOf(grid), BlockOf(selection)));
    grid->SetSelection(selection);
    grid->viewport()->update();
    ShowSelectionStats();
  }
  // The new window loads the clipboard as a table (and empties it) while it starts.
  auto* window = new TCSVMainForm(parentWidget(), std::string("/clipboard"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  SplitFileWindow = window;
  window->show();
  {
    const QSignalBlocker blocker(window->ComboBoxLinkCol);
    if (window->ComboBoxLinkCol->count() > 0) window->ComboBoxLinkCol->setCurrentIndex(0);
  }
  window->ShowPage(window->TabSheetCSVData);
}

void TCSVMainForm::PivotTable1Click() {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  const HourglassCursor hourglass;
  grid->SetTransposed(!grid->Transposed());
  const int fixedRows = grid->FixedRows();
  const int fixedCols = grid->FixedCols();
  grid->EditRows([](CellRows& rows, int& colCount) { PivotRows(rows, colCount); });
  grid->SetFixedRows(fixedCols);
  grid->SetFixedCols(fixedRows);
  grid->viewport()->update();
  ShowSelectionStats();
}

void TCSVMainForm::PopupMenu1Popup() {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  const GridRect selection = grid->Selection();
  MenuCorrelation->setEnabled(selection.right == selection.left + 1);
}

void TCSVMainForm::AddLineIndexColumn1Click() {
  const HourglassCursor hourglass;
  StringGrid->EditRows([](CellRows& rows, int& colCount) { AddRecordIndex(rows, colCount); });
}

void TCSVMainForm::SplitRecordsonchar1Click() {
  const HourglassCursor hourglass;
  StringGrid->EditRows([](CellRows& rows, int& colCount) { SplitRecordsOnSeparator(rows, colCount); });
}

void TCSVMainForm::ButtonMapLabelsClick() { SetupFieldsAndAutoPlot(false); }

void TCSVMainForm::StatusBarDblClick() { Shell().SetClipboardText(StatusText()); }

bool TCSVMainForm::FormKeyDown(int key, Qt::KeyboardModifiers shift) {
  if (!(shift & Qt::ControlModifier)) return false;
  // Keypad 0, or the code the same key sends without Num Lock (also the Insert key's).
  const bool reset = (key == Qt::Key_0 && (shift & Qt::KeypadModifier)) || key == Qt::Key_Insert;
  if (!reset) return false;
  if (tessaro::StringGrid* grid = ActiveGrid()) {
    QFont font = grid->font();
    font.setPointSize(kResetPointSize);
    grid->setFont(font);
    AutoSizeColumns(grid);
    SetGridRowHeight(grid);
  } else {
    QFont font = Memo->font();
    font.setPointSize(kResetPointSize);
    Memo->setFont(font);
  }
  return true;
}

void TCSVMainForm::Button11Click() {
  if (!CurrentTable) return;
  const int operator1 = ComboBoxUPDOperator1->currentIndex();
  const int operator2 = ComboBoxUPDOperator2->currentIndex();
  const int operators = static_cast<int>(UpdateOperators.size());
  if (operator1 < 0 || operator1 >= operators || operator2 < 0 || operator2 >= operators) return;
  const auto condition = [&](QComboBox* column, int op, QLineEdit* value) -> std::optional<UpdateCondition> {
    const std::string text = TextBytes(value->text());
    if (!CurrentTable->IsValidColumn(column->currentIndex()) || text.empty()) return std::nullopt;
    return UpdateCondition{column->currentIndex(), static_cast<UpdateOperator>(op), text};
  };
  const std::optional<UpdateCondition> first = condition(ComboBoxUPDWhere1, operator1, EditUPDVal1);
  UpdateRequest request;
  request.target = ComboBoxUPDField->currentIndex();
  request.value = TextBytes(EditUPDValue->text());
  if (!CurrentTable->IsValidColumn(request.target) || request.value.empty() || !first) return;
  request.first = *first;
  request.second = condition(ComboBoxUPDWhere2, operator2, EditUPDVal2);
  request.either = RadioGroupUPDAndOr->checkedId() == 1;
  request.action = static_cast<UpdateAction>(std::clamp(RadioGroupUpdateOption->checkedId(), 0, 2));
  int count = 0;
  {
    const HourglassCursor hourglass;
    const int firstDataRow = CSpinEditFirstData->value() - 1;
    const int columns = StringGrid->ColCount();
    StringGrid->EditCells(
        [&](CellRows& rows) { count = ApplyConditionalUpdate(rows, columns, firstDataRow, request); });
  }
  if (count > 0) ShowMessage("Changed Total: " + std::to_string(count) + " item(s)");
}

}  // namespace tessaro
