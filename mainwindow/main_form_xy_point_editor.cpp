// The XY plot's interaction: axis options and label clicks, the point inspector that shows and
// edits the data row of a clicked point, the chart's appearance toggles and the X/Y swap.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/mapinfo/tab_grid.h"
#include "foundation/colour_helpers.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/form_tables.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/xy_interaction.h"
#include "platform/prompts.h"
#include "platform/qt_colour.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Runs a handler at every mouse press on a widget, with the press's modifiers.
class PressFilter final : public QObject {
 public:
  PressFilter(QWidget* control, std::function<void(Qt::KeyboardModifiers)> handler)
      : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) handler_(static_cast<QMouseEvent*>(event)->modifiers());
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void(Qt::KeyboardModifiers)> handler_;
};

// Runs a handler when Enter or Return reaches a widget.
class EnterFilter final : public QObject {
 public:
  EnterFilter(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        handler_();
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

// Paints the inspector: rows of the role columns in their role colour (a later role wins), the
// colour-by row's name marked with an arrow, names in bold, text 2 pixels in.
class InspectorDelegate final : public QStyledItemDelegate {
 public:
  InspectorDelegate(QObject* parent, std::function<std::array<int, 6>()> roles)
      : QStyledItemDelegate(parent), roles_(std::move(roles)) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const std::array<int, 6> roles = roles_();
    int tint = -1;
    for (int role = 0; role < 6; ++role)
      if (roles[static_cast<std::size_t>(role)] == index.row()) tint = role;
    QString text = index.data().toString();
    painter->save();
    if (tint >= 0) painter->fillRect(option.rect, ToQColor(RoleColours()[static_cast<std::size_t>(tint)]));
    else if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, option.palette.highlight());
    else painter->fillRect(option.rect, option.palette.base());
    if (index.column() == 0) {
      if (roles[kRoleColourBy] == index.row()) text += "   ------>";
      QFont bold = option.font;
      bold.setBold(true);
      painter->setFont(bold);
    }
    const QRect inner = option.rect.adjusted(2, 2, 0, 0);
    painter->setClipRect(option.rect);
    painter->drawText(inner, Qt::AlignLeft | Qt::AlignTop, text);
    painter->restore();
  }

 private:
  std::function<std::array<int, 6>()> roles_;
};

}  // namespace

void TCSVMainForm::BuildXYPlotInteraction(QWidget* page, QBoxLayout* options, QBoxLayout* body) {
  QWidget* bar = PanelXYPlotOptions;
  CheckBoxInvertX = NewCheckBox(bar, "CheckBoxInvertX", "Invert X", false);
  CheckBoxXLog = NewCheckBox(bar, "CheckBoxXLog", "Log", false);
  CheckBoxInvertY = NewCheckBox(bar, "CheckBoxInvertY", "Invert Y", false);
  CheckBoxYLog = NewCheckBox(bar, "CheckBoxYLog", "Log", false);
  CheckBoxSquareMap = NewCheckBox(bar, "CheckBoxSquareMap", "1:1", false);
  CheckBoxSquareMap->setToolTip("Force 1:1 aspect ratio");
  CheckBoxXYPlotFixAxis = NewCheckBox(bar, "CheckBoxXYPlotFixAxis", "Fix Axis", false);
  CheckBoxXYPlotFixAxis->setToolTip("Fix Chart Axis");
  ButtonClearChart1 = NewButton(bar, "ButtonClearChart1", "Toggle Titles etc.");
  ButtonEditChart1 = NewButton(bar, "ButtonEditChart1", "Edit Chart");
  ButtonEditChart1->setVisible(false);
  LabelX->setToolTip("Click to squish X axis, shift+click to expand, ctrl+click to reset");
  LabelY->setToolTip("Click to squish Y axis, shift+click to expand, ctrl+click to reset");
  LabelSwapXY->setToolTip("Swap X and Y Axis selections");
  LabelXYColourLabel->setToolTip("Double click to see colour legend");
  const int before = options->count() - 1;  // ahead of the closing stretch
  int at = before;
  for (QWidget* control :
       {static_cast<QWidget*>(CheckBoxInvertX), static_cast<QWidget*>(CheckBoxXLog),
        static_cast<QWidget*>(CheckBoxInvertY), static_cast<QWidget*>(CheckBoxYLog),
        static_cast<QWidget*>(CheckBoxSquareMap), static_cast<QWidget*>(CheckBoxXYPlotFixAxis),
        static_cast<QWidget*>(ButtonClearChart1), static_cast<QWidget*>(ButtonEditChart1)})
    options->insertWidget(at++, control);

  PanelXYPloLLeft = NewPanel(page, "PanelXYPloLLeft");
  PanelXYPloLLeft->setMaximumWidth(260);
  StringGridItem = NewStringGrid(PanelXYPloLLeft, "StringGridItem");
  StringGridItem->SetColCount(2);
  StringGridItem->SetRowCount(1);
  StringGridItem->SetFixedRows(0);
  StringGridItem->SetEditing(true);
  StringGridItem->SetTag(0);
  StringGridItem->SetColWidth(0, 110);
  StringGridItem->SetCellDelegate(new InspectorDelegate(StringGridItem, [this] {
    return std::array<int, 6>{ComboBoxX->currentIndex(), ComboBoxY->currentIndex(), ComboBoxLine->currentIndex(),
                              ComboBoxLinkCol->currentIndex(), CommandColumn, ComboBoxColourBy->currentIndex()};
  }));
  ButtonUpdateCSVDataPoint = NewButton(PanelXYPloLLeft, "ButtonUpdateCSVDataPoint", "Update CSV Data Grid");
  Button10 = NewButton(PanelXYPloLLeft, "Button10", "Undo Update");
  PopupMenuItem = new QMenu(this);
  PopupMenuItem->setObjectName("PopupMenuItem");
  GotoIndex1 = PopupMenuItem->addAction("Goto Index");
  GotoIndex1->setObjectName("GotoIndex1");
  auto* column = new QVBoxLayout(PanelXYPloLLeft);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(NewLabel(PanelXYPloLLeft, "Data Point"));
  column->addWidget(StringGridItem, 1);
  column->addWidget(ButtonUpdateCSVDataPoint);
  column->addWidget(Button10);
  body->insertWidget(0, PanelXYPloLLeft);
  PanelXYPloLLeft->setVisible(false);

  MemoUnits = NewMemo(PanelXYPlotRight, "MemoUnits");
  MemoUnits->setMaximumHeight(60);
  if (auto* right = qobject_cast<QBoxLayout*>(PanelXYPlotRight->layout())) right->addWidget(MemoUnits);
}

void TCSVMainForm::ConnectXYPlotInteraction() {
  for (QCheckBox* box : {CheckBoxInvertY, CheckBoxInvertX, CheckBoxXLog, CheckBoxYLog})
    connect(box, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxInvertYClick);
  connect(CheckBoxSquareMap, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxSquareMapClick);
  connect(CheckBoxXYPlotFixAxis, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxXYPlotFixAxisClick);
  new PressFilter(LabelX, [this](Qt::KeyboardModifiers modifiers) { LabelXMouseDown(modifiers); });
  new PressFilter(LabelY, [this](Qt::KeyboardModifiers modifiers) { LabelYMouseDown(modifiers); });
  new PressFilter(LabelSwapXY, [this](Qt::KeyboardModifiers) { LabelSwapXYMouseDown(); });
  connect(ComboBoxSymbolStyle, &QComboBox::activated, this, &TCSVMainForm::ComboBoxSymbolStyleChange);
  connect(Chart1, &Chart::PointClicked, this, [this](ChartSeries* series, int index, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    Series1ClickPointer(series, index);
    Chart1Click();
  });
  connect(Chart1, &Chart::ClickedBackground, this, [this](Qt::MouseButton button) {
    if (button == Qt::LeftButton) Chart1Click();
  });
  for (tessaro::Chart* chart : {Chart1, ChartColourBar})
    connect(chart, &Chart::MouseDoubleClicked, this, [this, chart] { Chart1DblClick(chart); });
  OnDoubleClick(StringGridItem, [this] { StringGridItemDblClick(); });
  connect(StringGridItem->Model(), &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft) {
    if (!StringGridItem->property("filling").toBool()) EditedItemRow = topLeft.row();
  });
  new EnterFilter(StringGridItem, [this] { ButtonUpdateCSVDataPointClick(); });
  if (auto* delegate = StringGridItem->itemDelegate())
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
              if (hint == QAbstractItemDelegate::SubmitModelCache) ButtonUpdateCSVDataPointClick();
            });
  StringGridItem->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGridItem, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
    StringGridContextPopup(StringGridItem, position);
    PopupMenuItem->popup(StringGridItem->viewport()->mapToGlobal(position));
  });
  connect(GotoIndex1, &QAction::triggered, this, &TCSVMainForm::GotoIndex1Click);
  connect(ButtonUpdateCSVDataPoint, &QPushButton::clicked, this, &TCSVMainForm::ButtonUpdateCSVDataPointClick);
  connect(Button10, &QPushButton::clicked, this, &TCSVMainForm::Button10Click);
  connect(ButtonClearChart1, &QPushButton::clicked, this, &TCSVMainForm::ButtonClearChart1Click);
  connect(ButtonEditChart1, &QPushButton::clicked, this, &TCSVMainForm::ButtonEditChart1Click);
  connect(MemoUnits, &QPlainTextEdit::textChanged, this, &TCSVMainForm::MemoUnitsChange);
}

// ---------------------------------------------------------------------------------------------
// Axes

void TCSVMainForm::CheckBoxInvertYClick() {
  Chart1->Axis(AxisId::Left).SetInverted(CheckBoxInvertY->isChecked());
  Chart1->Axis(AxisId::Bottom).SetInverted(CheckBoxInvertX->isChecked());
  Chart1->Axis(AxisId::Left).SetLogarithmic(CheckBoxYLog->isChecked());
  Chart1->Axis(AxisId::Bottom).SetLogarithmic(CheckBoxXLog->isChecked());
  Chart1->Refresh();
}

void TCSVMainForm::CheckBoxSquareMapClick() {
  if (CheckBoxSquareMap->isChecked()) {
    SetEqualAspect(Chart1, 0.0f);
    return;
  }
  Chart1->Axis(AxisId::Left).SetAutomatic(true);
  Chart1->Axis(AxisId::Bottom).SetAutomatic(true);
  Chart1->Refresh();
}

void TCSVMainForm::CheckBoxXYPlotFixAxisClick() {
  const bool automatic = !CheckBoxXYPlotFixAxis->isChecked();
  Chart1->Axis(AxisId::Left).SetAutomatic(automatic);
  Chart1->Axis(AxisId::Bottom).SetAutomatic(automatic);
  Chart1->Refresh();
}

void TCSVMainForm::LabelXMouseDown(Qt::KeyboardModifiers modifiers) { AxisLabelMouseDown(AxisId::Bottom, modifiers); }
void TCSVMainForm::LabelYMouseDown(Qt::KeyboardModifiers modifiers) { AxisLabelMouseDown(AxisId::Left, modifiers); }

void TCSVMainForm::AxisLabelMouseDown(AxisId axisId, Qt::KeyboardModifiers modifiers) {
  ChartAxis& axis = Chart1->Axis(axisId);
  double factor = 0.05;
  if (modifiers & Qt::ShiftModifier) {
    factor = -0.05;
  } else if (modifiers & Qt::ControlModifier) {
    axis.SetAutomatic(true);
    Chart1->Refresh();
    return;
  }
  const AxisRange range = WidenedAxisRange(axis.Minimum(), axis.Maximum(), factor);
  axis.SetAutomatic(false);
  axis.SetMinMax(range.minimum, range.maximum);
  Chart1->Refresh();
}

void TCSVMainForm::ComboBoxSymbolStyleChange() {
  Series1->SetStyle(static_cast<PointerStyle>(std::clamp(ComboBoxSymbolStyle->currentIndex(), 0, kPointerStyleCount - 1)));
  Chart1->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Point clicks and the inspector

void TCSVMainForm::Series1ClickPointer(ChartSeries* series, int index) {
  auto* points = dynamic_cast<PointSeries*>(series);
  // The multi-XY inspector maps the point through the clicked chart's rows.
  if (points) ClickedChart = series->Tag;
  ShowPointInspector(index);
  if (!points || index < 0 || index >= points->Count()) return;
  HighlightMultiXYPoint(points->X(index), points->Y(index));
  MultiXYChartClicked(ToFloat(points->Label(index), DUMMY));
}

void TCSVMainForm::Chart1Click() {
  if (PointClicked) {
    PointClicked = false;
    return;
  }
  StringGridItem->setProperty("filling", true);
  for (int row = 0; row < StringGridItem->RowCount(); ++row) StringGridItem->SetCell(1, row, "");
  StringGridItem->setProperty("filling", false);
  StringGridItem->SetTag(-2);
  InspectedPoint = -1;
  InspectedRow = -1;
}

void TCSVMainForm::ShowPointInspector(int index) {
  if (PageControl1->currentWidget() != TabSheetXYPlot) {
    ShowMultiXYInspector(index);
    return;
  }
  if (index < 0 || index >= static_cast<int>(XYPlotRows.size())) return;
  const int row = XYPlotRows[static_cast<std::size_t>(index)];
  if (row < 0 || row >= StringGrid->RowCount()) return;
  if (!PanelXYPloLLeft->isVisibleTo(this)) {
    PanelXYPloLLeft->setVisible(true);
    CheckBoxSquareMapClick();
  }
  FillXYInspector(index, row);
  FocusEditedItem();
  PointClicked = true;
}

void TCSVMainForm::FillXYInspector(int index, int row) {
  const int columns = StringGrid->ColCount();
  const int header = CSpinEditLabels->value() - 1;
  StringGridItem->setProperty("filling", true);
  StringGridItem->SetRowCount(columns + 1);
  for (int column = 0; column < columns; ++column) {
    StringGridItem->SetCell(0, column, StringGrid->CellView(column, header));
    StringGridItem->SetCell(1, column, StringGrid->CellView(column, row));
  }
  StringGridItem->SetCell(0, columns, "Index");
  StringGridItem->SetCell(1, columns, std::to_string(index));
  StringGridItem->setProperty("filling", false);
  StringGridItem->SetTag(index);
  InspectorSorted = false;
  InspectedPoint = index;
  InspectedRow = row;
}

void TCSVMainForm::FocusEditedItem() {
  if (EditedItemRow < 0 || EditedItemRow >= StringGridItem->RowCount()) return;
  StringGridItem->SetCurrentCell(1, EditedItemRow);
  if (!StringGridItem->isVisible()) return;
  StringGridItem->setFocus();
  StringGridItem->edit(StringGridItem->Model()->index(EditedItemRow, 1));
}

void TCSVMainForm::StringGridItemDblClick() {
  PanelXYPloLLeft->setVisible(false);
  CheckBoxSquareMapClick();
}

int TCSVMainForm::EditableInspectedRow() {
  if (!CurrentTable || InspectedPoint < 0 || StringGridItem->Tag() != InspectedPoint) return -1;
  if (InspectedRow < 0 || InspectedRow >= StringGrid->RowCount()) return -1;
  if (EditedRowsTable != CurrentTable.get()) {
    EditedRowsBefore.clear();
    EditedRowsTable = CurrentTable.get();
  }
  return InspectedRow;
}

void TCSVMainForm::SaveEditingBackup() {
  // A table without a file (the clipboard's) has nowhere beside it to keep a backup.
  if (!CurrentTable || CurrentTable->path.empty()) return;
  const std::string backup = CurrentTable->path + "_EDITING_BACKUP.csv";
  std::string error;
  // The edit stays in the grid either way; the user must know it is not kept on disk.
  if (!SaveGridCsv(StringGrid, backup, true, &error))
    ShowError("The editing backup could not be written:\n" + backup + "\n" + error +
                  "\nThe edit is in the table only; save the table to keep it.",
              "Editing Backup");
}

void TCSVMainForm::ButtonUpdateCSVDataPointClick() {
  const int row = EditableInspectedRow();
  if (row < 0) return;
  // Sorted, the rows no longer name the columns they would be written to.
  if (InspectorSorted) {
    ShowMessage("The point's fields are sorted - nothing updated.\nClick the point again to edit it.");
    return;
  }
  const int columns = StringGrid->ColCount();
  if (!EditedRowsBefore.contains(row)) {
    std::vector<std::string> before;
    before.reserve(static_cast<std::size_t>(columns));
    for (int column = 0; column < columns; ++column) before.push_back(StringGrid->Cell(column, row));
    EditedRowsBefore.emplace(row, std::move(before));
  }
  for (int column = 0; column < columns && column < StringGridItem->RowCount(); ++column)
    StringGrid->SetCell(column, row, StringGridItem->CellView(1, column));
  SaveEditingBackup();
  ButtonGoClick();
  FocusEditedItem();
}

void TCSVMainForm::Button10Click() {
  const int row = EditableInspectedRow();
  if (row < 0) return;
  const auto found = EditedRowsBefore.find(row);
  if (found == EditedRowsBefore.end()) return;
  const std::vector<std::string>& before = found->second;
  for (int column = 0; column < static_cast<int>(before.size()) && column < StringGrid->ColCount(); ++column)
    StringGrid->SetCell(column, row, before[static_cast<std::size_t>(column)]);
  EditedRowsBefore.erase(found);
  SaveEditingBackup();
  const int point = InspectedPoint;
  ButtonGoClick();
  FillXYInspector(point, row);
  FocusEditedItem();
}

void TCSVMainForm::GotoIndex1Click() {
  const int last = StringGridItem->RowCount() - 1;
  if (last < 0) return;
  const int index = ToWholeNumber(StringGridItem->CellView(1, last), -1);
  if (index < 0) return;
  // The index counts plotted points: the point's own grid row is the one to show.
  const int row = index == InspectedPoint && InspectedRow >= 0 ? InspectedRow
                  : index < static_cast<int>(XYPlotRows.size()) ? XYPlotRows[static_cast<std::size_t>(index)]
                                                                 : -1;
  if (row < 0 || row >= StringGrid->RowCount()) return;
  StringGrid->scrollTo(StringGrid->Model()->index(row, 0), QAbstractItemView::PositionAtTop);
  StringGrid->SetCurrentCell(StringGrid->Col() < 0 ? 0 : StringGrid->Col(), row);
  PageControl1->setCurrentWidget(TabSheetCSVData);
}

// ---------------------------------------------------------------------------------------------
// The chart's look

void TCSVMainForm::Chart1DblClick(tessaro::Chart* chart) {
  if (!chart) return;
  const std::string current = chart->Axis(AxisId::Right).ValueFormat();
  const std::string format = Prompts().InputText("Axis Format", "New Axis Format:", current).value_or(current);
  for (AxisId axis : {AxisId::Right, AxisId::Left, AxisId::Top, AxisId::Bottom}) chart->Axis(axis).SetValueFormat(format);
  chart->Refresh();
}

void TCSVMainForm::ButtonClearChart1Click() {
  Chart1Decorations = !Chart1Decorations;
  for (AxisId axis : {AxisId::Left, AxisId::Bottom, AxisId::Right, AxisId::Top})
    Chart1->Axis(axis).SetVisible(Chart1Decorations && (axis == AxisId::Left || axis == AxisId::Bottom));
  if (!Chart1Decorations) {
    Chart1HiddenTitle = Chart1->Title();
    Chart1->SetTitle("");
  } else if (Chart1->Title().empty()) {
    Chart1->SetTitle(Chart1HiddenTitle);
  }
  CheckBoxSquareMapClick();
}

void TCSVMainForm::ButtonEditChart1Click() { EditChart(*Chart1, this); }

void TCSVMainForm::MemoUnitsChange() {
  ChartColourBar->SetFoot(TextBytes(MemoUnits->toPlainText()));
  ChartColourBar->Refresh();
}

void TCSVMainForm::LabelSwapXYMouseDown() {
  {
    const PlotsSuspended suspended(*this);
    const QSignalBlocker blockX(ComboBoxX), blockY(ComboBoxY);
    const int x = ComboBoxX->currentIndex();
    ComboBoxX->setCurrentIndex(ComboBoxY->currentIndex());
    ComboBoxY->setCurrentIndex(x);
  }
  ButtonGoClick();
}

}  // namespace tessaro
