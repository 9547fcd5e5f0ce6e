// The table view: which grid the tools act on, painting the data grid, the role setters of its
// pop-up menu, the read-out under the mouse, the header-row spin edits, the status line and the
// "Tools" items that open the current file elsewhere.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/table_cell_painting.h"
#include "platform/qt_colour.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Hands a viewport's mouse events to the window's handlers.
class ViewportEvents final : public QObject {
 public:
  using Handler = std::function<void(QMouseEvent&)>;
  ViewportEvents(QWidget* viewport, Handler move, Handler doubleClick)
      : QObject(viewport), move_(std::move(move)), doubleClick_(std::move(doubleClick)) {
    viewport->setMouseTracking(true);
    viewport->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove && move_) move_(static_cast<QMouseEvent&>(*event));
    if (event->type() == QEvent::MouseButtonDblClick && doubleClick_) {
      doubleClick_(static_cast<QMouseEvent&>(*event));
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  Handler move_;
  Handler doubleClick_;
};

void Select(QComboBox* box, int index) {
  const QSignalBlocker blocker(box);
  box->setCurrentIndex(index);
}

// Sets a check box as a click would leave it; its click handlers run when it changes.
void SetChecked(QCheckBox* box, bool checked) {
  if (box->isChecked() == checked) return;
  box->setChecked(checked);
  emit box->clicked(checked);
}

}  // namespace

void TCSVMainForm::ConnectTableView() {
  StringGrid->SetDrawCell(
      [this](QPainter& painter, const QRect& rect, int column, int row, bool selected, bool) {
        StringGridDrawCell(StringGrid, painter, rect, column, row, selected);
      });
  StringGridDepthFromTo->SetDrawCell(
      [this](QPainter& painter, const QRect& rect, int column, int row, bool selected, bool) {
        StringGridDrawCell(StringGridDepthFromTo, painter, rect, column, row, selected);
      });

  for (tessaro::StringGrid* grid : {StringGrid, StringGridStats, StringGridDistinct}) {
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this, [this, grid](QPoint position) {
      StringGridContextPopup(grid, position);
      PopupMenu1->popup(grid->viewport()->mapToGlobal(position));
    });
  }
  // These grids have menus of their own; the position is remembered all the same.
  for (tessaro::StringGrid* grid : {StringGridDepthFromTo, StringGridBlockMap}) {
    if (grid->contextMenuPolicy() != Qt::CustomContextMenu) grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this, grid](QPoint position) { StringGridContextPopup(grid, position); });
  }

  const auto moveHandler = [this](tessaro::StringGrid* grid) {
    return [this, grid](QMouseEvent& event) {
      StringGridMouseMove(grid, event.buttons(), event.position().toPoint());
    };
  };
  const auto doubleClickHandler = [this](tessaro::StringGrid* grid) {
    return [this, grid](QMouseEvent& event) { StringGridDblClick(grid, event.position().toPoint()); };
  };
  for (tessaro::StringGrid* grid : {StringGrid, StringGridDepthFromTo, StringGridStats})
    new ViewportEvents(grid->viewport(), moveHandler(grid), doubleClickHandler(grid));
  // The XY page's point grid: the hint, the copy keys, and the copy and sort items in its menu.
  new ViewportEvents(StringGridItem->viewport(), moveHandler(StringGridItem), nullptr);
  StringGridItem->addActions({CopySelection1, CopyColumns1, CopyRows1, CopyAll1});
  PopupMenuItem->addSeparator();
  PopupMenuItem->addActions({CopySelection1, CopyAll1, SortAscending1, SortDescending1, SortAZ1, SortZA1});
  for (tessaro::StringGrid* grid :
       {StringGridWOR, StringGridFromTo, StringGridFrToRelativePaths, StringGridDistinct})
    new ViewportEvents(grid->viewport(), nullptr, doubleClickHandler(grid));

  SelectionStatsTimer = new QTimer(this);
  SelectionStatsTimer->setObjectName("SelectionStatsTimer");
  SelectionStatsTimer->setSingleShot(true);
  SelectionStatsTimer->setInterval(0);
  connect(SelectionStatsTimer, &QTimer::timeout, this, &TCSVMainForm::ShowSelectionStats);
  for (tessaro::StringGrid* grid : {StringGrid, StringGridStats})
    connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
      if (!SelectionStatsTimer->isActive()) SelectionStatsTimer->start();
    });

  connect(Xcolumn1, &QAction::triggered, this, &TCSVMainForm::Xcolumn1Click);
  connect(Ycolumn1, &QAction::triggered, this, &TCSVMainForm::Ycolumn1Click);
  connect(SetLinecolumn1, &QAction::triggered, this, &TCSVMainForm::SetLinecolumn1Click);
  connect(SetLinkColumn1, &QAction::triggered, this, &TCSVMainForm::SetLinkColumn1Click);
  connect(SetCommandColumn1, &QAction::triggered, this, &TCSVMainForm::SetCommandColumn1Click);
  for (QAction* item : {SetColourColumn1, Inverted1, Distinct1, DistinctInverted1})
    connect(item, &QAction::triggered, this, [this, item] { SetColourColumn1Click(item); });
  for (QAction* item : {MenuExplorerWindow, MenuOpenAssociated, MenuCommandPrompt, MenuOpenTextEditor})
    connect(item, &QAction::triggered, this, [this, item] { MenuExplorerWindowClick(item); });
  for (QSpinBox* spin : {CSpinEditLabels, CSpinEditFirstData})
    connect(spin, &QSpinBox::valueChanged, this, &TCSVMainForm::CSpinEditLabelsChange);
}

tessaro::StringGrid* TCSVMainForm::ActiveGrid() const {
  QWidget* page = PageControl1->currentWidget();
  if (page == TabSheetCSVData) return StringGrid;
  if (page == TabSheetWorkspace) {
    if (PageControl2->currentIndex() == 0) return StringGridWOR;
    if (PageControl2->currentIndex() == 2) return StringGridFromTo;
    return nullptr;
  }
  if (page == TabSheetStats) return StringGridStats;
  if (page == TabSheetDistinctValues) return StringGridDistinct;
  if (page == TabSheetXYPlot) return StringGridItem;
  return nullptr;
}

int TCSVMainForm::GridColumnOffset(const tessaro::StringGrid* grid) const {
  // The point grid's Tag is the point it shows; its rows, not its columns, are the table's.
  return grid == StringGridItem ? 0 : grid->Tag();
}

tessaro::StringGrid* TCSVMainForm::PopupCell(int& column, int& row) const {
  column = row = -1;
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return nullptr;
  grid->MouseToCell(GridPopupPos, column, row);
  column += GridColumnOffset(grid);
  return grid;
}

TableRoles TCSVMainForm::CurrentRoles() const {
  TableRoles roles;
  roles.x = ComboBoxX->currentIndex();
  roles.y = ComboBoxY->currentIndex();
  roles.line = ComboBoxLine->currentIndex();
  roles.link = ComboBoxLinkCol->currentIndex();
  roles.command = CommandColumn;
  roles.colourBy = ComboBoxColourBy->currentIndex();
  return roles;
}

void TCSVMainForm::ForgetTableViewCaches() {
  LinkKinds.Clear();
  ColourBy.reset();
  ColourByKey = {};
  ViewCacheTable = CurrentTable.get();
}

void TCSVMainForm::StringGridDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect,
                                      int column, int row, bool selected) {
  TabGrid* table = CurrentTable.get();
  if (table != ViewCacheTable) ForgetTableViewCaches();
  CellPaintContext context;
  context.headerRow = CSpinEditLabels->value() - 1;
  context.firstDataRow = CSpinEditFirstData->value() - 1;
  context.fixedRows = grid->FixedRows();
  context.roles = CurrentRoles();
  context.tableLoaded = table != nullptr;
  context.nullValue = table ? table->nullValue : 0.0f;
  context.entryColour = FromQColor(grid->palette().base().color());
  const std::string_view text = grid->CellView(column, row);
  const int colourColumn = context.roles.colourBy;
  if (table && colourColumn >= 0 && row >= context.fixedRows) {
    // The colouring is made again only when the column, its options or its range change.
    StatsCalculator& stats = table->ColumnStats(colourColumn);
    const bool distinct = CheckBoxColByDistinct->isChecked();
    if (distinct && (!DistinctColourList || DistinctColourColumn != colourColumn)) {
      DistinctColourList = table->DistinctValues(colourColumn, context.firstDataRow);
      DistinctColourColumn = colourColumn;
    }
    const std::array<double, 6> key = {static_cast<double>(colourColumn),
                                       CheckBoxCLUTRainBow->isChecked() ? 1.0 : 0.0,
                                       CheckBoxInvertColour->isChecked() ? 1.0 : 0.0,
                                       distinct ? 1.0 + static_cast<double>(DistinctColourList->size()) : 0.0,
                                       stats.GetColourMin(),
                                       stats.GetColourMax()};
    if (!ColourBy || key != ColourByKey) {
      ColourBy = MakeColourByTable(CheckBoxCLUTRainBow->isChecked(), CheckBoxInvertColour->isChecked(),
                                   stats.GetColourMin(), stats.GetColourMax(),
                                   distinct ? &*DistinctColourList : nullptr);
      ColourByKey = key;
    }
    context.colourBy = &*ColourBy;
  }
  ColumnBarRange bar;
  if (table && table->HasColumnStats(column)) {
    StatsCalculator& stats = table->columnStats[static_cast<std::size_t>(column)];
    bar = {true, stats.GetColourMin(), stats.GetColourMax() - stats.GetColourMin()};
  }
  LinkKind link = LinkKind::None;
  if (table && column == context.roles.link && row != context.headerRow)
    link = LinkKinds.Of(text, table->folder);
  const CellLook look = PaintTableCell(context, column, row, text, grid->CellView(colourColumn, row), bar,
                                       link, selected, rect.width());
  PaintTableCellLook(painter, rect, grid->font(), DisplayText(text), look);
}

namespace {

// The column under the pop-up when it is one of the data grid's columns; -1 otherwise.
int PopupDataColumn(const TCSVMainForm& form, tessaro::StringGrid*& grid) {
  int column = -1;
  int row = -1;
  grid = form.PopupCell(column, row);
  return column >= 0 && column < form.StringGrid->ColCount() ? column : -1;
}

void SetRole(TCSVMainForm& form, QComboBox* box) {
  tessaro::StringGrid* grid = nullptr;
  const int column = PopupDataColumn(form, grid);
  if (column >= 0) Select(box, column);
  if (grid) grid->viewport()->update();
}

}  // namespace

void TCSVMainForm::Xcolumn1Click() { SetRole(*this, ComboBoxX); }
void TCSVMainForm::Ycolumn1Click() { SetRole(*this, ComboBoxY); }
void TCSVMainForm::SetLinecolumn1Click() { SetRole(*this, ComboBoxLine); }
void TCSVMainForm::SetLinkColumn1Click() { SetRole(*this, ComboBoxLinkCol); }

void TCSVMainForm::SetCommandColumn1Click() {
  tessaro::StringGrid* grid = nullptr;
  const int column = PopupDataColumn(*this, grid);
  if (column >= 0) CommandColumn = column;
  if (grid) grid->viewport()->update();
}

void TCSVMainForm::SetColourColumn1Click(QObject* sender) {
  tessaro::StringGrid* grid = nullptr;
  const int column = PopupDataColumn(*this, grid);
  if (column < 0) return;
  if (CurrentTable) CurrentTable->ComputeColumnStats(column);
  Select(ComboBoxColourBy, column);
  // As choosing it in the XY plot's list: the range is the new column's and the colour panel shows.
  ResetColourRange();
  PanelXYPlotRight->setVisible(true);
  if (auto* item = qobject_cast<QAction*>(sender)) {
    const int tag = item->data().toInt();
    SetChecked(CheckBoxColByDistinct, tag % 2 == 1);
    SetChecked(CheckBoxInvertColour, tag % 3 != 0);
  }
  if (CheckBoxColByDistinct->isChecked() && CurrentTable) {
    DistinctColourList = CurrentTable->DistinctValues(column, CSpinEditFirstData->value() - 1);
    DistinctColourColumn = column;
  }
  if (tessaro::StringGrid* active = ActiveGrid()) active->viewport()->update();
}

void TCSVMainForm::StringGridContextPopup(tessaro::StringGrid*, QPoint position) { GridPopupPos = position; }

void TCSVMainForm::StringGridMouseMove(tessaro::StringGrid*, Qt::MouseButtons buttons, QPoint position) {
  if (buttons.testFlag(Qt::LeftButton) && !SelectionStatsTimer->isActive()) SelectionStatsTimer->start();
  tessaro::StringGrid* grid = ActiveGrid();
  if (!grid) return;
  int column = -1;
  int row = -1;
  grid->MouseToCell(position, column, row);
  const std::string text = grid->Cell(column, row);
  grid->setToolTip(
      DisplayText(text + " (Col: " + std::to_string(column + 1) + ", Row: " + std::to_string(row + 1) + ")"));
  if (column == ComboBoxLinkCol->currentIndex()) {
    grid->viewport()->setCursor(Qt::PointingHandCursor);
  } else {
    grid->viewport()->unsetCursor();
  }
}

void TCSVMainForm::CSpinEditLabelsChange() {
  if (!CurrentTable || StringGrid->RowCount() <= 1) return;
  const int labels = CSpinEditLabels->value();
  const int firstData = CSpinEditFirstData->value();
  // The grid cannot fix every row: such a header row leaves everything as it was.
  if (labels >= StringGrid->RowCount()) return;
  StringGrid->SetFixedRows(labels);
  // Each change below runs this handler again for the first-data spin edit.
  if (labels <= CurrentTable->headerRow && firstData >= labels) CSpinEditFirstData->setValue(labels + 1);
  if (labels >= CSpinEditFirstData->value()) CSpinEditFirstData->setValue(labels + 1);
  SetupFieldsAndAutoPlot(true);
  StringGrid->viewport()->update();
  const int headerRow = std::max(labels - 1, 0);
  const int firstDataRow = std::max(CSpinEditFirstData->value() - 1, 0);
  if (headerRow == CurrentTable->headerRow && firstDataRow == CurrentTable->firstDataRow) return;
  CurrentTable->headerRow = static_cast<std::int16_t>(headerRow);
  CurrentTable->firstDataRow = static_cast<std::int16_t>(firstDataRow);
  // The statistics are named by the header row and count from the first data row.
  StatisticsChanged();
}

// The status line is the status bar's message, which the other tools of the window write too.
void TCSVMainForm::SetStatusText(const std::string& text) {
  StatusBar->showMessage(DisplayText(text));
  StatusBar->repaint();
}

std::string TCSVMainForm::StatusText() const { return TextBytes(StatusBar->currentMessage(), {}); }

void TCSVMainForm::MenuExplorerWindowClick(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  if (!CurrentTable || !item) return;
  const AFile& file = CurrentTable->file;
  switch (item->data().toInt()) {
    case 0: ShowInExplorer(file); break;
    case 1: OpenFile(file); break;
    case 2: OpenCommandPrompt(file); break;
    case 3: OpenInTextEditor(file); break;
    default: break;
  }
}

}  // namespace tessaro
