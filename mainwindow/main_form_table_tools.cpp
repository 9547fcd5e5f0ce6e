// The table view's tools: copying to the clipboard, the copy separator, double-clicks and
// column sizing, sorting, saving the grid, the null value, column and selection statistics,
// and the distinct-value page with its painters.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/output_name.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/form_tables.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/table_cell_painting.h"
#include "platform/progress.h"
#include "platform/qt_colour.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Above this many cells a tool's work is worth a progress report.
constexpr std::int64_t kProgressCells = 100'000;

CellBlock ToBlock(const GridRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
GridRect ToRect(const CellBlock& block) { return {block.left, block.top, block.right, block.bottom}; }

QString JoinLines(const std::vector<std::string>& lines) {
  QString text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += DisplayText(lines[i]);
  }
  return text;
}

}  // namespace

void TCSVMainForm::ConnectTableTools() {
  for (QAction* item : {CopySelection1, CopyColumns1, CopyRows1, CopyAll1})
    connect(item, &QAction::triggered, this, [this, item] { CopySelection1Click(item); });
  for (QAction* item : {TabSeparator1, CommaSelparator1})
    connect(item, &QAction::triggered, this, [this, item] { TabSeparator1Click(item); });
  connect(ResizeAllColumns1, &QAction::triggered, this, [this] { StringGridDblClick(ResizeAllColumns1); });
  for (QAction* item : {SortAscending1, SortDescending1})
    connect(item, &QAction::triggered, this, [this, item] { SortDescending1Click(item); });
  for (QAction* item : {SortAZ1, SortZA1})
    connect(item, &QAction::triggered, this, [this, item] { SortAZ1Click(item); });
  connect(SavetoFile2, &QAction::triggered, this, &TCSVMainForm::SavetoFile2Click);
  connect(SetasNullValue1, &QAction::triggered, this, [this] { SetasNullValue1Click(SetasNullValue1); });
  connect(ListDistictValues1, &QAction::triggered, this, &TCSVMainForm::ListDistictValues1Click);
  connect(MenuCalculateStats, &QAction::triggered, this, &TCSVMainForm::MenuCalculateStatsClick);
  connect(ButtonDistinctAllCols, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonDistinctAllColsClick);
  connect(StringGrid, &QAbstractItemView::clicked, this, &TCSVMainForm::StringGridClick);

  StringGridStats->SetDrawCell(
      [this](QPainter& painter, const QRect& rect, int column, int row, bool selected, bool focused) {
        StringGridStatsDrawCell(StringGridStats, painter, rect, column, row, selected, focused);
      });
  StringGridDistinct->SetDrawCell(
      [this](QPainter& painter, const QRect& rect, int column, int row, bool selected, bool focused) {
        StringGridDistinctDrawCell(StringGridDistinct, painter, rect, column, row, selected, focused);
      });
}

void TCSVMainForm::CopySelection1Click(QObject* sender) {
  CopySeparator = TabSeparator1->isChecked() ? CopySeparators[0] : CopySeparators[1];
  auto* item = qobject_cast<QAction*>(sender);
  tessaro::StringGrid* grid = ActiveGrid();
  if (!item || !grid) return;
  const HourglassCursor hourglass;
  const CellBlock block =
      CopyBlock(ToBlock(grid->Selection()), item->data().toInt(), grid->ColCount(), grid->RowCount(),
                ExcludeHeadersonCopy1->isChecked(), CSpinEditFirstData->value() - 1);
  const std::int64_t rows = std::max(block.bottom - block.top + 1, 0);
  std::optional<ProgressTask> progress;
  if (rows * std::max(block.right - block.left + 1, 0) > kProgressCells)
    progress.emplace("Copying cells", rows);
  const std::string text = CopyText([grid](int c, int r) { return grid->CellView(c, r); }, block,
                                    CopySeparator, progress ? &*progress : nullptr);
  Shell().SetClipboardText(text);
  grid->SetSelection(ToRect(block));
  grid->viewport()->update();
  ShowSelectionStats();
}

void TCSVMainForm::TabSeparator1Click(QObject* sender) {
  if (auto* item = qobject_cast<QAction*>(sender))
    CopySeparator = CopySeparators[static_cast<std::size_t>(item->data().toInt() == 1 ? 1 : 0)];
}

void TCSVMainForm::StringGridDblClick(QObject* sender, std::optional<QPoint> position) {
  tessaro::StringGrid* grid = qobject_cast<tessaro::StringGrid*>(sender);
  const bool resizeAll = !grid && qobject_cast<QAction*>(sender);
  if (resizeAll) grid = ActiveGrid();
  if (!grid) return;
  const QPoint at = position ? *position : grid->viewport()->mapFromGlobal(QCursor::pos());
  int column = -1;
  int row = -1;
  grid->MouseToCell(at, column, row);
  if (resizeAll || at.y() < grid->DefaultRowHeight()) {
    const int first = resizeAll ? 0 : column;
    const int last = resizeAll ? grid->ColCount() - 1 : column;
    for (int k = std::max(first, 0); k <= last && k < grid->ColCount(); ++k) FitColumnWidth(grid, k, -1, -1);
    grid->viewport()->update();
    return;
  }
  if (column >= 0 && column == ComboBoxLinkCol->currentIndex() && CurrentTable) {
    const AFile link(grid->Cell(column, row), CurrentTable->folder);
    const bool existingFile = link.AnyFound && !link.IsFolder && !link.ResolvedPath.empty();
    if (existingFile && CheckBoxLinkOpenFile->isChecked()) {
      OpenFile(AFile(link.ResolvedPath, {}));
    } else {
      ShowInExplorer(link);
    }
    return;
  }
  if (column >= 0 && column == CommandColumn && CurrentTable) {
    RunProgram(grid->Cell(column, row));
    return;
  }
  QFont font = grid->font();
  font.setPointSize(10);
  grid->setFont(font);
  grid->SetDefaultRowHeight(24);
  AutoSizeColumns(grid);
  grid->viewport()->update();
}

namespace {

void SortByPopupColumn(TCSVMainForm& form, QObject* sender, bool numeric) {
  auto* item = qobject_cast<QAction*>(sender);
  tessaro::StringGrid* grid = form.ActiveGrid();
  if (!item || !grid) return;
  int column = -1;
  int row = -1;
  form.PopupCell(column, row);
  const int sortColumn = column - form.GridColumnOffset(grid);
  if (column >= 0 && sortColumn >= 0 && sortColumn < grid->ColCount()) {
    const HourglassCursor hourglass;
    // The header, units and other rows above the data stay where they are.
    const int firstRow = grid == form.StringGrid ? form.CSpinEditFirstData->value() - 1 : 1;
    SortGridByColumn(grid, sortColumn, item->data().toInt() != 0, numeric, firstRow);
    // The point grid's rows no longer follow the table's columns.
    if (grid == form.StringGridItem) form.InspectorSorted = true;
  }
  grid->viewport()->update();
}

}  // namespace

void TCSVMainForm::SortDescending1Click(QObject* sender) {
  SortByPopupColumn(*this, sender, MenuNumericalSort->isChecked());
}

void TCSVMainForm::SortAZ1Click(QObject* sender) { SortByPopupColumn(*this, sender, false); }

void TCSVMainForm::SavetoFile2Click() {
  if (!CurrentTable) return;
  // The table saves' dialog, with their filter.
  SaveDialog1.folder = CurrentTable->folder;
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  // Named after the input and what the grid shows.
  const char* suffix = grid == StringGridStats      ? "_stats.csv"
                       : grid == StringGridDistinct ? "_distinct.csv"
                       : grid == StringGridItem     ? "_point.csv"
                       : grid == StringGridWOR      ? "_workspace_check.csv"
                       : grid == StringGridFromTo   ? "_from_to.csv"
                                                    : "_saved.csv";
  const std::optional<std::string> path = Prompts().SaveFile(ProposeOutput(SaveDialog1, CurrentTable->path, suffix));
  if (!path) return;
  const HourglassCursor hourglass;
  std::string reason;
  // The data grid's rows between its header row and its first data row (a log's units) are no
  // data lines; the other grids are written whole.
  const int leftOutFirst = grid == StringGrid ? CSpinEditLabels->value() : 0;
  const int leftOutEnd = grid == StringGrid ? CSpinEditFirstData->value() - 1 : 0;
  // A save that fails says so: the user must not believe the grid was saved.
  if (!SaveGridCsv(grid, *path, true, &reason, leftOutFirst, leftOutEnd)) {
    ShowError("Error Saving File: " + *path + "\n" + reason);
    return;
  }
  if (grid == StringGrid) MarkGridSaved();
}

void TCSVMainForm::SetasNullValue1Click(QObject* sender) {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!qobject_cast<QAction*>(sender) || !grid) return;
  const HourglassCursor hourglass;
  const GridRect selection = grid->Selection();
  if (!CurrentTable) return;
  CurrentTable->nullValue = static_cast<float>(ToFloat(grid->CellView(selection.left, selection.top), DUMMY));
  StatisticsChanged();
}

bool TCSVMainForm::TableHoldsDataGrid() const {
  const TabGrid& table = *CurrentTable;
  const int rows = StringGrid->RowCount();
  if (table.rowCount != rows || static_cast<int>(table.rows.size()) != rows || table.columnCount != StringGrid->ColCount())
    return false;
  // The grid is given the table's rows and shares them until it changes one.
  for (int r = 0; r < rows; ++r)
    if (!table.rows[static_cast<std::size_t>(r)].SharesRecordWith(StringGrid->Row(r))) return false;
  return true;
}

TabGrid* TCSVMainForm::StatsTable() {
  if (!CurrentTable) return nullptr;
  // Statistics describe the rows the user sees: a grid edited since the load (cells typed,
  // columns deleted, rows cleared or sorted) is taken into the table first.
  if (!TableHoldsDataGrid()) {
    TableFollowsDataGrid(-1, {});
    CurrentTable->statsMade = false;
  }
  return CurrentTable.get();
}

void TCSVMainForm::StatisticsChanged() {
  if (!CurrentTable) return;
  const bool made = CurrentTable->statsMade;
  CurrentTable->statsMade = false;
  // Distinct colours are listed from the first data row on.
  DistinctColourList.reset();
  // Statistics already made are shown by the grid's value bars: they are made again at once.
  if (made) MenuCalculateStatsClick();
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetStats) {
    TableViewPageShown(page);
  } else if (page == TabSheetHistogram) {
    ButtonHistGoClick();
  } else if (page == TabSheetXYPlot && ComboBoxColourBy->currentIndex() >= 0) {
    ButtonGoClick();
  }
  StringGrid->viewport()->update();
}

void TCSVMainForm::MenuCalculateStatsClick() {
  if (!CurrentTable) {
    // A grid filled without a file (the clipboard) becomes a table of its own.
    CurrentTable = std::make_unique<TabGrid>();
    FromStringGrid(*CurrentTable, *StringGrid);
  }
  StatsTable();
  ProgressTask progress("Calculating column statistics", 0);
  if (static_cast<std::int64_t>(CurrentTable->rowCount) * CurrentTable->columnCount > kProgressCells)
    progress.Show();
  const HourglassCursor hourglass;
  CurrentTable->ComputeColumnStats(-1);
}

void TCSVMainForm::ShowSelectionStats() {
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid || !CurrentTable) return;
  const CellBlock block = ToBlock(grid->Selection());
  std::optional<SelectionSegment> segment;
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  const int offset = GridColumnOffset(grid);
  if (x >= 0 && y >= 0 && x == offset + block.left && y == offset + block.right &&
      block.top < block.bottom) {
    segment = SelectionSegment{ToFloat0(grid->CellView(block.left, block.top)),
                               ToFloat0(grid->CellView(block.right, block.top)),
                               ToFloat0(grid->CellView(block.left, block.bottom)),
                               ToFloat0(grid->CellView(block.right, block.bottom))};
  }
  SetStatusText(SelectionStatsLine([grid](int c, int r) { return grid->CellView(c, r); }, block,
                                   CurrentTable->nullValue, segment));
}

void TCSVMainForm::StringGridClick() { ShowSelectionStats(); }

void TCSVMainForm::ListDistictValues1Click() {
  int column = -1;
  int row = -1;
  PopupCell(column, row);
  if (column < 0 || column >= StringGrid->ColCount() || !CurrentTable) return;
  const int headerRow = CSpinEditLabels->value() - 1;
  const std::vector<std::string> lines =
      DistinctList(CurrentTable->DistinctValues(column, CSpinEditFirstData->value() - 1),
                   headerRow >= 0 ? StringGrid->CellView(column, headerRow) : std::string_view());
  MemoDistinct->setPlainText(JoinLines(lines));
  ShowPage(TabSheetDistinctValues);
}

void TCSVMainForm::ButtonDistinctAllColsClick() {
  if (!CurrentTable) return;
  const int firstDataRow = CSpinEditFirstData->value() - 1;
  const int headerRow = CSpinEditLabels->value() - 1;
  const int columns = StringGrid->ColCount();
  std::vector<std::string> headers;
  headers.reserve(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c) headers.push_back(StringGrid->Cell(c, headerRow));
  std::optional<ProgressTask> progress;
  if (static_cast<std::int64_t>(CurrentTable->rowCount) * columns > kProgressCells)
    progress.emplace("Listing distinct values", columns);
  const HourglassCursor hourglass;
  const DistinctColumns distinct = MakeDistinctColumns(
      *CurrentTable, headers, firstDataRow, StringGrid->RowCount(), progress ? &*progress : nullptr);
  std::vector<CellRow> rows(static_cast<std::size_t>(distinct.rowCount));
  std::vector<std::string_view> cells(static_cast<std::size_t>(columns));
  for (int r = 0; r < distinct.rowCount; ++r) {
    for (int c = 0; c < columns; ++c) {
      const auto& list = distinct.columns[static_cast<std::size_t>(c)];
      cells[static_cast<std::size_t>(c)] = r < static_cast<int>(list.size())
                                               ? std::string_view(list[static_cast<std::size_t>(r)])
                                               : std::string_view();
    }
    rows[static_cast<std::size_t>(r)] = CellRow(std::span<const std::string_view>(cells));
  }
  StringGridDistinct->Assign(std::move(rows), columns);
  StringGridDistinct->SetFixedRows(1);
  MemoDistinct->setPlainText(JoinLines(distinct.memoLines));
  AutoSizeColumns(StringGridDistinct);
}

void TCSVMainForm::StringGridStatsDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect,
                                           int column, int row, bool selected, bool focused) {
  const bool transposed = grid->Transposed();
  const std::string_view label = transposed ? grid->CellView(column, 0) : grid->CellView(0, row);
  const GridCellLook look =
      StatsCellLook(CurrentRoles(), transposed ? row : column, transposed ? column : row, grid->FixedRows(),
                    label, selected, FromQColor(grid->palette().base().color()));
  PaintGridCellLook(painter, rect, grid->font(), DisplayText(grid->CellView(column, row)), look, focused);
}

void TCSVMainForm::StringGridDistinctDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect,
                                              int column, int row, bool selected, bool focused) {
  const GridCellLook look =
      DistinctCellLook(CurrentRoles(), column, row, selected, FromQColor(grid->palette().base().color()));
  PaintGridCellLook(painter, rect, grid->font(), DisplayText(grid->CellView(column, row)), look, focused);
}

void TCSVMainForm::TableViewPageShown(QWidget* page) {
  if (page == TabSheetStats) {
    MenuCalculateStatsClick();
    StringGridStats->SetTransposed(false);
    if (!CurrentTable) return;
    StatsToGrid(*CurrentTable, *StringGridStats);
    AutoSizeColumns(StringGridStats);
  }
  if (page == TabSheetDistinctValues && MemoDistinct->toPlainText().isEmpty()) ButtonDistinctAllColsClick();
}

}  // namespace tessaro
