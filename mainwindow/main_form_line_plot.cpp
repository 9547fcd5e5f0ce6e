// The LINE PLOT page: drawing the plot from the data grid's cells, its list and grouping
// handlers, the axis label zoom, legend and inversion, the sketch drawn over the chart with the
// middle button, and saving or copying the chart as an image.

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <cstdio>
#include <qcustomplot.h>

#include "data/mapinfo/polygon.h"
#include "data/mapinfo/projection_chooser.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/output_name.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/line_plot.h"
#include "mainwindow/main_form.h"
#include "mainwindow/plot_registration.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/ui/keyboard_selection.h"
#include "platform/atomic_file.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

constexpr int kFirstRowRole = Qt::UserRole;
constexpr int kLastRowRole = Qt::UserRole + 1;

// Runs handler for the Delete key on a control; other keys pass on.
class DeleteKeyFilter final : public QObject {
 public:
  DeleteKeyFilter(QWidget* control, std::function<void()> handler) : QObject(control), handler_(std::move(handler)) {
    control->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      handler_();
      return true;
    }
    return false;
  }

 private:
  std::function<void()> handler_;
};

// Presses on a label, with the keys held.
class LabelPressFilter final : public QObject {
 public:
  LabelPressFilter(QWidget* label, std::function<void(Qt::KeyboardModifiers)> handler)
      : QObject(label), handler_(std::move(handler)) {
    label->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) handler_(static_cast<QMouseEvent*>(event)->modifiers());
    return false;
  }

 private:
  std::function<void(Qt::KeyboardModifiers)> handler_;
};

std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->isSelected()) rows.push_back(row);
  return rows;
}

VerticalAxis ChartAxisOf(LineAxis axis) {
  switch (axis) {
    case LineAxis::Left: return VerticalAxis::Left;
    case LineAxis::Right: return VerticalAxis::Right;
    case LineAxis::Both: return VerticalAxis::Both;
  }
  return VerticalAxis::Left;
}

// The widest item's text, in pixels.
int WidestItem(const QListWidget* list) {
  int widest = 0;
  for (int item = 0; item < list->count(); ++item)
    widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(item)->text()));
  return widest;
}

// Sizes the list's columns for its "columns" property (0: one column, no wrapping).
void FitListColumns(QListWidget* list) {
  const int columns = list->property("columns").toInt();
  if (columns <= 0) {
    list->setGridSize(QSize());
    return;
  }
  // A column is never narrower than the widest name: fewer columns show, the rest scroll.
  constexpr int kItemPadding = 12;
  const int width = std::max(list->viewport()->width() / columns, WidestItem(list) + kItemPadding);
  list->setGridSize(QSize(std::max(1, width), list->fontMetrics().height() + 2));
}

}  // namespace

void TCSVMainForm::ConnectLinePlot() {
  connect(ButtonGoLine, &QPushButton::clicked, this, [this] { ButtonGoLineClick(); });
  connect(ComboBoxX2, &QComboBox::activated, this, [this] { ButtonGoLineClick(); });
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis, ListBoxIndividual}) {
    connect(list, &QListWidget::itemClicked, this, [this] { ButtonGoLineClick(); });
    OnKeyboardSelection(list, [this] { ButtonGoLineClick(); });
  }
  connect(RadioGroupSumLines, &QButtonGroup::idClicked, this, [this] { ButtonGoLineClick(); });
  if (ComboBoxCompositing)
    connect(ComboBoxCompositing, &QComboBox::activated, this, [this] { ButtonGoLineClick(); });
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis, ListBoxIndividual, ListBoxMultiXY}) {
    if (!list) continue;
    OnDoubleClick(list, [this, list] { ListBoxYDblClick(list); });
    new DeleteKeyFilter(list, [this, list] { ListBoxYDblClick(list); });
  }
  for (QComboBox* box : {ComboBoxX2, ComboBoxX2Top})
    if (box) new DeleteKeyFilter(box, [this, box] { ComboBoxX2KeyDown(box); });
  connect(RadioGroupMultiLine, &QButtonGroup::idClicked, this, [this] { RadioGroupMultiLineClick(); });
  new LabelPressFilter(LabelLineX, [this](Qt::KeyboardModifiers keys) { LabelLineXMouseDown(keys); });
  new LabelPressFilter(LabelLineY, [this](Qt::KeyboardModifiers keys) { LabelLineYMouseDown(keys); });
  connect(CheckBoxInvertMultiXY_Y, &QCheckBox::clicked, this, [this] { CheckBoxInvertMultiXY_YClick(); });
  connect(RadioGroupLinePlotLegend, &QButtonGroup::idClicked, this,
          [this] { RadioGroupLinePlotLegendClick(RadioGroupLinePlotLegend); });
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis}) {
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](QPoint position) { PopupMenu5->popup(list->mapToGlobal(position)); });
  }
  for (QAction* item : PopupMenu5->actions())
    connect(item, &QAction::triggered, this, [this, item] { N1Column1Click(item->data().toInt()); });
  N1Column1Click(4);
  // The columns follow the names listed and the room the page gives.
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis}) {
    // The models outlive their lists' own parts while the window is destroyed.
    const auto fit = [list] {
      if (qobject_cast<QListWidget*>(static_cast<QObject*>(list))) FitListColumns(list);
    };
    connect(list->model(), &QAbstractItemModel::rowsInserted, this, fit);
    connect(list->model(), &QAbstractItemModel::modelReset, this, fit);
    connect(list->model(), &QAbstractItemModel::dataChanged, this, fit);
    OnResize(list->viewport(), fit);
  }
  // The legend is shown as the radio group says from the start.
  RadioGroupLinePlotLegendClick(RadioGroupLinePlotLegend);
  connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
  connect(ButtonSaveChartImage, &QPushButton::clicked, this, [this] { ButtonSaveChartImageClick(); });
  connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(); });
  connect(Button16, &QPushButton::clicked, this, [this] { Button16Click(); });

  connect(Chart2, &Chart::MousePressed, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position) { Chart2MouseDown(button, position); });
  connect(Chart2, &Chart::MouseMoved, this, [this](Qt::KeyboardModifiers keys, QPoint position) { Chart2MouseMove(keys, position); });
  connect(Chart2, &Chart::MouseReleased, this,
          [this](Qt::MouseButton button, Qt::KeyboardModifiers keys, QPoint position) { Chart2MouseUp(button, keys, position); });
  Chart2->AfterDraw = [this](QPainter& painter) { Chart2AfterDraw(painter); };

  // Tools > Charts > "Save Line Chart To default file"; Ctrl+P saves it on this page and goes to
  // the previous file elsewhere.
  auto* charts = new QMenu("Charts", ools1);
  charts->setObjectName("Charts1");
  charts->menuAction()->setObjectName("Charts1Item");
  ools1->addMenu(charts);
  SaveLineCharttodefaultfile1 = charts->addAction("Save Line Chart To default file");
  SaveLineCharttodefaultfile1->setObjectName("SaveLineCharttodefaultfile1");
  ShowSharedKey(SaveLineCharttodefaultfile1, QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(SaveLineCharttodefaultfile1, &QAction::triggered, this, [this] { ButtonSaveChartImageClick(); });
  ShowSharedKey(PreviousFileinDirectorysameext1, QKeySequence(Qt::CTRL | Qt::Key_P));
  ShortcutCtrlP = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
  ShortcutCtrlP->setObjectName("ShortcutCtrlP");
  connect(ShortcutCtrlP, &QShortcut::activated, this, &TCSVMainForm::SharedKeyCtrlP);

  LabelXYPlotLabel = NewLabel(PanelXYPlotTop, "Label:", "LabelXYPlotLabel");
  LabelXYPlotLabel->setToolTip("Double click to save chart");
  if (PanelXYPlotTop->layout()) PanelXYPlotTop->layout()->addWidget(LabelXYPlotLabel);
  OnDoubleClick(LabelXYPlotLabel, [this] { LabelXYPlotLabelDblClick(); });
}

void TCSVMainForm::SharedKeyCtrlP() {
  QAction* item = PageControl1->currentWidget() == TabSheetLinePlot ? SaveLineCharttodefaultfile1
                                                                     : PreviousFileinDirectorysameext1;
  if (item->isEnabled()) item->trigger();
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TCSVMainForm::ButtonGoLineClick() {
  if (Tag(ButtonGo) != 0 || !CurrentTable || PageControl1->currentWidget() != TabSheetLinePlot) return;
  RemoveTrendLine(Chart2);
  const tessaro::StringGrid& grid = *StringGrid;
  LinePlotChoice choice;
  choice.firstDataRow = CSpinEditFirstData->value() - 1;
  choice.lastRow = grid.RowCount() - 1;
  choice.columnCount = grid.ColCount();
  choice.x = ComboBoxX2->currentIndex();
  Chart2->Axis(AxisId::Bottom).SetTitle("Sample");
  ClearChartSeries(Chart2);
  for (int item = 0; item < ListBoxY->count(); ++item) choice.columnNames.push_back(TextBytes(ListBoxY->item(item)->text()));
  choice.left = SelectedRows(ListBoxY);
  choice.right = SelectedRows(ListBoxYSecondAxis);
  choice.grouping = static_cast<LineGrouping>(std::max(0, RadioGroupMultiLine->checkedId()));
  if (ComboBoxFilterLinePlot->currentIndex() >= 0) choice.filterColumnName = TextBytes(ComboBoxFilterLinePlot->currentText());
  for (int row : SelectedRows(ListBoxIndividual)) {
    const QListWidgetItem* item = ListBoxIndividual->item(row);
    choice.selectedValues.push_back(
        {TextBytes(item->text()), item->data(kFirstRowRole).toInt(), item->data(kLastRowRole).toInt()});
  }
  choice.sum = static_cast<LineSumMode>(std::max(0, RadioGroupSumLines->checkedId()));
  choice.dates = XAxisDateFormat->isChecked();
  choice.locale = QLocale();
  choice.dashSecondAxis = CheckBoxOptSecondaryAxisDashLine->isChecked();
  choice.rainbow = CheckBoxCLUTRainBow->isChecked();
  choice.fileName = CurrentTable->fileName;
  choice.nullValue = CurrentTable->nullValue;
  for (int c = 0; c < CurrentTable->columnCount; ++c)
    choice.declaredNulls.push_back(CurrentTable->ColumnNullValues(c).declared);
  if (choice.left.empty() && choice.right.empty()) {
    Chart2->Refresh();
    return;
  }

  const HourglassCursor hourglass;
  const GridCellView cell = [&grid](int column, int row) { return grid.CellView(column, row); };
  LinePlotPlan plan = PlanLinePlot(choice, cell);
  Chart2->SetTitle(plan.chartTitle);
  Chart2->Axis(AxisId::Bottom).SetTitle(plan.bottomTitle);
  if (plan.leftTitleSet) Chart2->Axis(AxisId::Left).SetTitle(plan.leftTitle);
  if (plan.rightTitleSet) Chart2->Axis(AxisId::Right).SetTitle(plan.rightTitle);
  Chart2->Axis(AxisId::Bottom).SetDateLabels(choice.dates, choice.locale.dateFormat(QLocale::ShortFormat).toStdString());
  for (LineSeriesPlan& planned : plan.series) {
    // Points in ascending X: a line that thins itself to the screen's pixel columns draws the same.
    LineSeries* series = Chart2->AddFastLineSeries(ChartAxisOf(planned.axis));
    series->Tag = planned.column;
    series->SetPenWidth(3);
    series->SetTitle(planned.title);
    series->SetColour(planned.colour);
    series->SetDash(planned.dashed ? Qt::DashLine : Qt::SolidLine);
    series->SetShowInLegend(planned.inLegend);
    series->Assign(std::move(planned.xs), std::move(planned.ys));
  }
  Chart2->Refresh();
}

// ---------------------------------------------------------------------------------------------
// Lists and grouping

void TCSVMainForm::ListBoxYDblClick(QListWidget* list) {
  {
    const QSignalBlocker blocker(list);
    list->clearSelection();
    list->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
  }
  // The multi-XY list belongs to the multi-XY plots, which redraw from it themselves.
  if (list != ListBoxMultiXY) ButtonGoLineClick();
}

void TCSVMainForm::ComboBoxX2KeyDown(QComboBox* box) {
  {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(-1);
  }
  ButtonGoLineClick();
}

void TCSVMainForm::RadioGroupMultiLineClick() {
  const int grouping = RadioGroupMultiLine->checkedId();
  const int column = ComboBoxFilterLinePlot->currentIndex();
  if (grouping != 0 && column >= 0 && column < StringGrid->ColCount()) {
    const QSignalBlocker blocker(ListBoxIndividual);
    ListBoxIndividual->clear();
    for (const DistinctValue& value : DistinctGridValues(*StringGrid, column, CSpinEditFirstData->value() - 1)) {
      auto* item = new QListWidgetItem(DisplayText(value.text), ListBoxIndividual);
      item->setData(kFirstRowRole, static_cast<int>(value.rows.min));
      item->setData(kLastRowRole, static_cast<int>(value.rows.max));
    }
  }
  if (grouping == 0) ButtonGoLineClick();
  ListBoxIndividual->setSelectionMode(grouping == 2 ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
}

void TCSVMainForm::N1Column1Click(int columns) {
  for (QListWidget* list : {ListBoxY, ListBoxYSecondAxis}) {
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(columns > 0);
    list->setResizeMode(QListView::Adjust);
    list->setProperty("columns", columns);
    FitListColumns(list);
  }
}

// ---------------------------------------------------------------------------------------------
// Axes and legend

void TCSVMainForm::LabelLineXMouseDown(Qt::KeyboardModifiers modifiers) {
  ZoomAxesByLabel(Chart2, {AxisId::Bottom}, modifiers);
}

void TCSVMainForm::LabelLineYMouseDown(Qt::KeyboardModifiers modifiers) {
  ZoomAxesByLabel(Chart2, {AxisId::Left, AxisId::Right}, modifiers);
}

void TCSVMainForm::CheckBoxInvertMultiXY_YClick() {
  const bool inverted = CheckBoxInvertMultiXY_Y->isChecked();
  Chart2->Axis(AxisId::Left).SetInverted(inverted);
  Chart2->Axis(AxisId::Right).SetInverted(inverted);
  Chart2->Refresh();
}

void TCSVMainForm::RadioGroupLinePlotLegendClick(QObject* sender) {
  auto* group = qobject_cast<QButtonGroup*>(sender);
  if (!group) group = RadioGroupLinePlotLegend;
  tessaro::Chart* chart = Tag(group) == 1 ? Chart4 : Chart2;
  const int place = group->checkedId();
  chart->SetLegendVisible(place >= 0 && place < 4);
  if (place >= 0 && place < 4) chart->SetLegendPlace(static_cast<LegendPlace>(place));
  chart->Refresh();
}

// ---------------------------------------------------------------------------------------------
// The sketch over the chart

void TCSVMainForm::Chart2MouseDown(Qt::MouseButton button, QPoint position) {
  CurrentChart = Chart2;
  if (button != Qt::MiddleButton) {
    SketchPanZoom.dragging = false;
    return;
  }
  SketchPanZoom.dragging = true;
  SketchPanZoom.dragStartX = position.x();
  SketchPanZoom.dragStartY = position.y();
  auto stroke = std::make_unique<POLYGON>();
  stroke->AddPoint(position.x(), position.y());
  SketchPolygons.push_back(std::move(stroke));
}

void TCSVMainForm::Chart2MouseMove(Qt::KeyboardModifiers modifiers, QPoint position) {
  if (!SketchPanZoom.dragging || !(modifiers & Qt::ShiftModifier) || SketchPolygons.empty()) return;
  SketchPolygons.back()->AddPoint(position.x(), position.y());
  // The stroke shows while it is drawn (Alt or not: window managers take Alt drags).
  Chart2->Plot()->replot();
}

void TCSVMainForm::Chart2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position) {
  if (button != Qt::MiddleButton || !SketchPanZoom.dragging) return;
  SketchPanZoom.dragging = false;
  const bool shift = modifiers & Qt::ShiftModifier, ctrl = modifiers & Qt::ControlModifier;
  // The press started a stroke; a drag without Shift draws a line or an ellipse, not a dot.
  if (!shift && !SketchPolygons.empty() && SketchPolygons.back()->Count() == 1) SketchPolygons.pop_back();
  if (shift && ctrl) {
    SketchVec1 = VEC();
    SketchVec2 = VEC();
    SketchPolygons.clear();
  } else if (ctrl) {
    SketchVec2.Set(SketchPanZoom.dragStartX, SketchPanZoom.dragStartY, position.x(), position.y());
  } else if (!shift) {
    SketchVec1.Set(SketchPanZoom.dragStartX, SketchPanZoom.dragStartY, position.x(), position.y());
  }
  Chart2->Plot()->replot();
}

void TCSVMainForm::Chart2AfterDraw(QPainter& painter) {
  QPen pen(QColor(255, 0, 255));
  pen.setWidth(2);
  painter.save();
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  auto pixel = [](double value) { return static_cast<int>(value); };
  if (SketchVec1.valid)
    painter.drawLine(pixel(SketchVec1.x[0]), pixel(SketchVec1.y[0]), pixel(SketchVec1.x[1]), pixel(SketchVec1.y[1]));
  if (SketchVec2.valid)
    painter.drawEllipse(QRect(QPoint(pixel(SketchVec2.x[0]), pixel(SketchVec2.y[0])),
                              QPoint(pixel(SketchVec2.x[1]), pixel(SketchVec2.y[1])))
                            .normalized());
  for (const auto& stroke : SketchPolygons) {
    if (stroke->Count() < 1) continue;
    QPolygon line;
    for (const auto& point : stroke->points) line << QPoint(pixel(point.x), pixel(point.y));
    if (line.size() == 1) {
      painter.drawPoint(line.front());
    } else {
      painter.drawPolyline(line);
    }
  }
  painter.restore();
}

// ---------------------------------------------------------------------------------------------
// Images

void TCSVMainForm::Button8Click() { Chart2->CopyToClipboard(); }

bool TCSVMainForm::ButtonSaveChartImageClick(bool quiet) {
  if (!CurrentTable) return true;
  const std::vector<int> left = SelectedRows(ListBoxY), right = SelectedRows(ListBoxYSecondAxis);
  if (left.empty() && right.empty()) return true;
  ChartImageNameParts parts;
  parts.folder = CurrentTable->folder;
  parts.baseName = CurrentTable->baseName;
  const int x = ComboBoxX2->currentIndex();
  if (x >= 0 && x < StringGrid->ColCount()) parts.xName = TextBytes(ComboBoxX2->itemText(x));
  for (int row : left) parts.yNames.push_back(TextBytes(ListBoxY->item(row)->text()));
  for (int row : right) parts.yNames.push_back(TextBytes(ListBoxYSecondAxis->item(row)->text()));
  const std::vector<int> values = SelectedRows(ListBoxIndividual);
  if (RadioGroupMultiLine->checkedId() == 1 && ComboBoxFilterLinePlot->currentIndex() >= 0 && !values.empty()) {
    parts.filtered = true;
    parts.filterColumnName = TextBytes(ComboBoxFilterLinePlot->currentText());
    parts.filterValue = TextBytes(ListBoxIndividual->item(values.front())->text());
  }
  static const char* const kExtensions[] = {".bmp", ".jpg", ".png"};
  const int format = std::clamp(RadioGroupImageFormat->checkedId(), 0, 2);
  std::string name = ChartImageName(parts, kExtensions[format]);
  // A table typed or pasted has no folder to save beside: the user says where.
  if (parts.folder.empty()) {
    if (quiet) return false;
    static const char* const kFilters[] = {"Bitmap (*.bmp)", "JPEG (*.jpg)", "PNG (*.png)"};
    FileDialogRequest request;
    request.title = "Save Plot";
    request.fileName = name;
    request.filter = std::string(kFilters[format]) + ";;All Files (*)";
    request.defaultSuffix = kExtensions[format] + 1;
    const std::optional<std::string> chosen = Prompts().SaveFile(request);
    if (!chosen) return true;
    name = *chosen;
  }
  StatusBar->showMessage(DisplayText(name));
  std::string reason;
  if (!Chart2->SaveImage(name, &reason).empty()) return true;
  const std::string text = "Could not save " + name + ": " + reason;
  StatusBar->showMessage(DisplayText(text));
  if (!quiet) ShowError(text);
  return false;
}

namespace {

// One message for the images a batch could not save.
void ReportBatchFailures(int failures) {
  if (failures > 0) ShowError(std::to_string(failures) + (failures == 1 ? " image was" : " images were") + " not saved.");
}

// True, after saying so, when the current table has no file whose folder a batch of images
// could go to.
bool TableHasNoFolder(const TabGrid* table) {
  if (!table || !table->folder.empty()) return false;
  ShowMessage("The table has no file, so there is no folder to save the plots in.\n"
              "Use \"Save Plot\" to choose where each image goes.");
  return true;
}

}  // namespace

void TCSVMainForm::Button13Click() {
  const int current = ListBoxYSecondAxis->currentRow();
  if (!CurrentTable || current < 0 || current >= StringGrid->ColCount()) return;
  if (TableHasNoFolder(CurrentTable.get())) return;
  const HourglassCursor hourglass;
  int failures = 0;
  for (int row = current; row < ListBoxYSecondAxis->count(); ++row) {
    {
      const QSignalBlocker blocker(ListBoxYSecondAxis);
      ListBoxYSecondAxis->clearSelection();
      ListBoxYSecondAxis->item(row)->setSelected(true);
      ListBoxYSecondAxis->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
    ButtonGoLineClick();
    ListBoxYSecondAxis->repaint();
    if (!ButtonSaveChartImageClick(true)) ++failures;
  }
  ReportBatchFailures(failures);
}

void TCSVMainForm::Button16Click() {
  const int current = ListBoxIndividual->currentRow();
  if (!CurrentTable || current < 0) return;
  if (TableHasNoFolder(CurrentTable.get())) return;
  const HourglassCursor hourglass;
  int failures = 0;
  for (int row = current; row < ListBoxIndividual->count(); ++row) {
    {
      const PlotsSuspended suspended(*this);
      const QSignalBlocker blocker(ListBoxIndividual);
      ListBoxIndividual->clearSelection();
      ListBoxIndividual->item(row)->setSelected(true);
      ListBoxIndividual->setCurrentRow(row, QItemSelectionModel::NoUpdate);
    }
    ButtonGoLineClick();
    if (!ButtonSaveChartImageClick(true)) ++failures;
  }
  ReportBatchFailures(failures);
}

// ---------------------------------------------------------------------------------------------
// The XY plot as a registered raster image

void TCSVMainForm::LabelXYPlotLabelDblClick() {
  FileDialogRequest request;
  request.title = "Save chart";
  request.filter = "PNG Image File (*.png)";
  request.defaultSuffix = "png";
  if (CurrentTable) request = ProposeOutput(request, CurrentTable->path, "_XYPlot.png");
  const std::optional<std::string> chosen = Prompts().SaveFile(request);
  if (!chosen) return;
  const std::string image = PlotImageName(*chosen);
  // The image and its registration are put in place together: a new image never lies beside an
  // old registration, and a failure leaves both old files as they were.
  std::string reason;
  StagedFile stagedImage;
  if (Chart1->StageImage(image, stagedImage, &reason).empty()) {
    ShowError("Could not save " + image + ": " + reason);
  } else if (const std::optional<std::string> clause = ProjectionChooser().Choose()) {
    // The plotting area's edges and the values the axes draw there.
    ChartAxis& bottom = Chart1->Axis(AxisId::Bottom);
    ChartAxis& left = Chart1->Axis(AxisId::Left);
    const double xa = bottom.Minimum(), xb = bottom.Maximum(), ya = left.Minimum(), yb = left.Maximum();
    const int pxa = static_cast<int>(bottom.CalcPosValue(xa)), pxb = static_cast<int>(bottom.CalcPosValue(xb));
    const int pya = static_cast<int>(left.CalcPosValue(ya)), pyb = static_cast<int>(left.CalcPosValue(yb));
    PlotCorners corners;
    corners.left = std::min(pxa, pxb);
    corners.right = std::max(pxa, pxb);
    corners.xLeft = pxa <= pxb ? xa : xb;
    corners.xRight = pxa <= pxb ? xb : xa;
    corners.top = std::min(pya, pyb);
    corners.bottom = std::max(pya, pyb);
    corners.yTop = pya <= pyb ? ya : yb;
    corners.yBottom = pya <= pyb ? yb : ya;
    const std::size_t slash = image.find_last_of('/');
    const std::string text =
        PlotRegistrationText(slash == std::string::npos ? image : image.substr(slash + 1), corners, *clause);
    const std::string registration = PlotRegistrationName(image);
    StagedFile stagedRegistration;
    {
      AtomicFile file(registration);
      if (!file.Write(text) || !file.Stage(stagedRegistration)) reason = file.Error();
    }
    // Both temporaries are gone before any message is shown.
    if (stagedRegistration.temporary.empty()) {
      std::remove(stagedImage.temporary.c_str());
      ShowError("Could not save " + registration + ": " + reason);
    } else if (!ReplaceFileSet({stagedImage, stagedRegistration}, {}, reason)) {
      ShowError("Could not save " + image + ": " + reason);
    }
  } else if (!ReplaceFileSet({stagedImage}, {PlotRegistrationName(image)}, reason)) {
    // Without a projection the image is saved alone, unregistered: an older registration of that
    // name would place the new picture at the old axes, so it goes with the old image.
    ShowError("Could not save " + image + ": " + reason);
  }
  ButtonSaveColourBarClick();
}

}  // namespace tessaro
