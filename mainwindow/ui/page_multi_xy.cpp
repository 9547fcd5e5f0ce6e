// Page "Multi XY Plot": the column list and the filter column, the stacked charts, and the point
// inspector with the clicked chart's colour bar.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageMultiXY(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelMultiXYLeft");
  ListBoxMultiXY = NewListBox(side, "ListBoxMultiXY", true);
  SetTag(ListBoxMultiXY, 0);
  ComboBoxFilterMultiXY = NewComboBox(side, "ComboBoxFilterMultiXY");
  ComboBox1 = NewComboBox(side, "ComboBox1");
  ComboBox1->setToolTip("Auto Select Items");
  for (const char* item : {"", "phz", "rho", "%diff", "obs", "mod", "(Z)", "(err)"}) ComboBox1->addItem(item);
  ButtonGoMultiXY = NewButton(side, "ButtonGoMultiXY", "Plot Multi XY");
  TrackBarMultiXYSize = new QSlider(Qt::Horizontal, side);
  TrackBarMultiXYSize->setObjectName("TrackBarMultiXYSize");
  TrackBarMultiXYSize->setRange(1, 50);
  TrackBarMultiXYSize->setValue(6);
  SetTag(TrackBarMultiXYSize, 2);
  CheckBoxAbs = NewCheckBox(side, "CheckBoxAbs", "Absolute Value Colouring", true);
  CheckBoxFilterMultiXY = NewCheckBox(side, "CheckBoxFilterMultiXY", "Filter", false);
  ButtonShowFirstChart = NewButton(side, "ButtonShowFirstChart", "Show First Chart");
  ButtonShowFirstChart->setVisible(false);
  CheckBoxMultiXYDefaultRanges = NewCheckBox(side, "CheckBoxMultiXYDefaultRanges", "Default IP Data Ranges", true);
  CheckBoxMultiXYDefaultRanges->setToolTip("Inverted colour for resistivity, ±20 for %diff, ±4 for Z Score");
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Columns:", ListBoxMultiXY);
  column->addWidget(ComboBox1);
  column->addWidget(ButtonGoMultiXY);
  AddLabelled(column, side, "Size:", TrackBarMultiXYSize);
  column->addWidget(CheckBoxAbs);
  column->addWidget(CheckBoxMultiXYDefaultRanges);
  column->addWidget(CheckBoxFilterMultiXY);
  AddLabelled(column, side, "Filter:", ComboBoxFilterMultiXY);
  column->addWidget(ButtonShowFirstChart);
  side->setMaximumWidth(220);

  PanelMultiXY = NewPanel(page, "PanelMultiXY");
  auto* charts = new QVBoxLayout(PanelMultiXY);
  charts->setContentsMargins(0, 0, 0, 0);
  charts->setSpacing(0);
  // Below the shown charts, which share the height equally up to the greatest height each is
  // given; the rest of the height, if any, is left here.
  charts->addStretch(0);

  PanelMultiXYPlotLeft = NewPanel(page, "PanelMultiXYPlotLeft");
  PanelMultiXYPlotLeft->setMaximumWidth(240);
  StringGridMultiXYItem = NewStringGrid(PanelMultiXYPlotLeft, "StringGridMultiXYItem");
  StringGridMultiXYItem->SetColCount(2);
  StringGridMultiXYItem->SetRowCount(1);
  StringGridMultiXYItem->SetColWidth(0, 110);
  Chart3 = NewChart(PanelMultiXYPlotLeft, "Chart3");
  HorizBarSeries1 = Chart3->AddHorizBarSeries(AxisId::Right);
  Chart3->AddHorizBarSeries(AxisId::Right);  // the marker of the clicked value
  Chart3->Axis(AxisId::Left).SetVisible(false);
  Chart3->setVisible(false);
  auto* inspector = new QVBoxLayout(PanelMultiXYPlotLeft);
  inspector->setContentsMargins(0, 0, 0, 0);
  inspector->addWidget(StringGridMultiXYItem, 1);
  inspector->addWidget(Chart3, 1);
  PanelMultiXYPlotLeft->setVisible(false);

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addWidget(PanelMultiXY, 1);
  layout->addWidget(PanelMultiXYPlotLeft);
}

}  // namespace tessaro
