// The grid window's histogram and colour-bar charts (the range pick, "Set Limits", the range
// dialog, the histogram file) and the File-menu saves of the selected tiles' grids.

#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "data/grid/grid_model.h"
#include "foundation/ui/colour_bar.h"
#include "gridwindow/grid_image_saves.h"
#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/histogram_charts.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/ui/chart.h"

namespace tessaro {

namespace {

// Both charts open at the window's top-left corner; shown together, the colour bar would hide
// the histogram's count axis, so it moves beside the histogram (as far right as the window lets
// it). Charts the user has dragged apart stay where they are.
void KeepColourBarBesideHistogram(Chart& histogram, Chart& colourBar) {
  if (!histogram.isVisible() || !colourBar.isVisible()) return;
  if (!histogram.geometry().intersects(colourBar.geometry())) return;
  const QWidget* area = colourBar.parentWidget();
  const int widest = area ? area->width() - colourBar.width() : histogram.geometry().right() + 1;
  colourBar.move(std::max(0, std::min(histogram.geometry().right() + 1, widest)), histogram.y());
}

}  // namespace

void TRastelForm::ConnectCharts() {
  Chart1->resize(520, 300);
  Chart2->resize(140, 420);
  connect(SaveImages1, &QAction::triggered, this, &TRastelForm::Save1Click);
  connect(SaveMapInfoTAB1, &QAction::triggered, this, &TRastelForm::SaveMapInfoTAB1Click);
  connect(SaveHistogramsAsText1, &QAction::triggered, this, &TRastelForm::SaveHistogram1Click);
  connect(SaveHistogramImages1, &QAction::triggered, this, &TRastelForm::SaveHistogramImage1Click);
  connect(ViewHistogram1, &QAction::triggered, this, &TRastelForm::ViewHistogram1Click);
  connect(ViewColourBar1, &QAction::triggered, this, &TRastelForm::ViewColourBar1Click);
  connect(CheckBoxUseSetLimits, &QCheckBox::clicked, this, &TRastelForm::CheckBoxUseSetLimitsClick);
  connect(ButtonLoadHistogramFile, &QPushButton::clicked, this, &TRastelForm::ButtonLoadHistogramFileClick);
  OnDoubleClick(EditHistogramName, [this] { ButtonLoadHistogramFileClick(); });
  connect(Chart1, &Chart::MousePressed, this, &TRastelForm::Chart1MouseDown);
  connect(Chart1, &Chart::MouseMoved, this, &TRastelForm::Chart1MouseMove);
  connect(Chart1, &Chart::MouseReleased, this, &TRastelForm::Chart1MouseUp);
  connect(Chart1, &Chart::Scrolled, this, &TRastelForm::Chart1Scroll);
  connect(Chart1, &Chart::TitleClicked, this, &TRastelForm::Chart1ClickTitle);
  Chart1->AfterDraw = [this](QPainter&) { Chart1AfterDraw(); };
  connect(Chart2, &Chart::MousePressed, this, [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint at) {
    DragControlDown(ColourBarChartDrag, modifiers, at.x(), at.y());
  });
  connect(Chart2, &Chart::MouseMoved, this, [this](Qt::KeyboardModifiers modifiers, QPoint at) {
    DragControlMove(ColourBarChartDrag, modifiers, at.x(), at.y());
  });
  connect(Chart2, &Chart::MouseReleased, this, [this](Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint) {
    DragControlUp(ColourBarChartDrag, modifiers);
  });
}

std::vector<GridDataDB*> TRastelForm::SelectedTileGrids() const {
  std::vector<GridDataDB*> grids;
  for (const int item : SelectedItems())
    if (GridTile* tile = PanelOfItem(item))
      if (GridDataDB* grid = tile->Grid()) grids.push_back(grid);
  return grids;
}

void TRastelForm::Save1Click() { SaveGridImages(SelectedTileGrids()); }

void TRastelForm::SaveMapInfoTAB1Click() { SaveGridRasterTabs(SelectedTileGrids()); }

void TRastelForm::SaveHistogram1Click() {
  const HourglassCursor hourglass;
  SaveGridHistogramTexts(SelectedTileGrids());
}

void TRastelForm::SaveHistogramImage1Click() {
  const HourglassCursor hourglass;
  SaveGridHistogramImages(SelectedTileGrids());
}

void TRastelForm::ViewHistogram1Click() {
  if (!HistogramViewed) {
    HistogramViewed = true;
    if (!CheckBoxUseSetLimits->isChecked()) {
      CheckBoxUseSetLimits->setChecked(true);
      CheckBoxUseSetLimitsClick();
    }
  }
  const bool shown = ViewHistogram1->isChecked();
  Chart1->setVisible(shown);
  Chart1->move(0, 0);
  if (shown) Chart1->raise();
  KeepColourBarBesideHistogram(*Chart1, *Chart2);
  ViewHistogram1->setText(shown ? "H&ide Histogram" : " V&iew Histogram");
  if (!shown) return;
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  if (grids.empty()) return;
  ShowGridHistogram(*grids.front(), *Chart1, *Series1);
}

void TRastelForm::ViewColourBar1Click() {
  const bool shown = ViewColourBar1->isChecked();
  ViewColourBar1->setText(shown ? "Hide Colour &Bar" : " View Colour &Bar");
  Chart2->setVisible(shown);
  if (shown) Chart2->raise();
  KeepColourBarBesideHistogram(*Chart1, *Chart2);
  if (!shown) return;
  const std::vector<GridDataDB*> grids = SelectedTileGrids();
  if (grids.empty()) return;
  ShowGridColourBar(*grids.front(), *Chart2, *Series2);
}

void TRastelForm::CheckBoxUseSetLimitsClick() {
  if (CheckBoxUseSetLimits->isChecked() && CheckBoxHistogram->isChecked()) {
    CheckBoxHistogram->setChecked(false);
    CheckBoxHistogramClick();
  }
  Chart1->Tag = CheckBoxUseSetLimits->isChecked() ? 1 : 0;
  ReapplyRequest = true;
  ShowSelectedGrids(true);
}

void TRastelForm::ButtonLoadHistogramFileClick() {
  FileDialogRequest request = OpenDialogHistogram;
  if (const auto chosen = Prompts().OpenFile(request)) {
    EditHistogramName->setText(QString::fromStdString(*chosen));
    RefreshSelection();
  }
}

void TRastelForm::SetPickedRange(double minimum, double maximum) {
  PickedMin = minimum;
  PickedMax = maximum;
  Chart1->Axis(AxisId::Bottom).SetMinMax(minimum, maximum);
  Chart1AfterDraw();
}

void TRastelForm::Chart1AfterDraw() {
  if (!HistogramRangeKnown) {
    StatusPanels[8]->setText(QString::fromStdString(HistogramRangeStatus("Min: ", kGridNull)));
    StatusPanels[9]->setText(QString::fromStdString(HistogramRangeStatus("Max: ", kGridNull)));
    return;
  }
  const ChartAxis& bottom = Chart1->Axis(AxisId::Bottom);
  double minimum = bottom.Minimum();
  double maximum = bottom.Maximum();
  // The axis shows a reversed pick in order; the status shows it as it was given.
  if (PickedMin > PickedMax && minimum == PickedMax && maximum == PickedMin) std::swap(minimum, maximum);
  StatusPanels[8]->setText(QString::fromStdString(HistogramRangeStatus("Min: ", minimum)));
  StatusPanels[9]->setText(QString::fromStdString(HistogramRangeStatus("Max: ", maximum)));
}

void TRastelForm::Chart1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint position) {
  // A click on the title opens the range dialog on the range picked so far: it picks nothing.
  TitlePressed = Chart1->TitleContains(position);
  if (TitlePressed) return;
  if (!DragControlDown(HistogramChartDrag, modifiers, position.x(), position.y())) return;
  RangePick.Press(Chart1->Axis(AxisId::Bottom).CalcPosPoint(position.x()));
  RangeFrom = RangePick.rangeFrom;
  ChartScrolled = false;
}

void TRastelForm::Chart1MouseMove(Qt::KeyboardModifiers modifiers, QPoint position) {
  DragControlMove(HistogramChartDrag, modifiers, position.x(), position.y());
}

void TRastelForm::Chart1Scroll() {
  RangePick.Scrolled();
  ChartScrolled = true;
}

void TRastelForm::Chart1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers modifiers, QPoint position) {
  if (std::exchange(TitlePressed, false)) return;
  const bool wasDragging = HistogramChartDrag.dragging;
  if (!DragControlUp(HistogramChartDrag, modifiers)) return;
  // A Ctrl press that ended without Ctrl held leaves no pick behind it.
  if (wasDragging) return;
  const ChartAxis& bottom = Chart1->Axis(AxisId::Bottom);
  const HistogramRangePick::Range range =
      RangePick.Release(bottom.CalcPosPoint(position.x()), bottom.Minimum(), bottom.Maximum(), LimitMin, LimitMax);
  RangeFrom = RangePick.rangeFrom;
  RangeTo = RangePick.rangeTo;
  SetPickedRange(range.minimum, range.maximum);
  ReapplyRequest = true;
  ShowSelectedGrids(true);
}

void TRastelForm::Chart1ClickTitle() {
  const std::optional<AskedRange> range = RangeDialog().AskRange(PickedMin, PickedMax);
  if (!range) return;
  SetPickedRange(range->minimum, range->maximum);
  ReapplyRequest = true;
  ShowSelectedGrids(false);
}

}  // namespace tessaro
