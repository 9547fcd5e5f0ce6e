// Page "TEM Profile": the component and channel choices, the axis and filter controls, the
// profile chart and the decay chart of the station under the mouse.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TCSVMainForm::BuildPageTEM(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelTEMLeft");
  ComboBoxComp = NewComboBox(side, "ComboBoxComp");
  ButtonGOTEM = NewButton(side, "ButtonGOTEM", "&Go!");
  ListBoxTEM = NewListBox(side, "ListBoxTEM", true);
  ComboBoxTEMPlotType = NewComboBox(side, "ComboBoxTEMPlotType");
  ComboBoxTEMPlotType->addItems({"Pseudo", "Log", "Linear"});
  ComboBoxTEMPlotType->setCurrentIndex(0);
  LabeledEditLinearCutoff = NewLabeledEdit(side, "LabeledEditLinearCutoff", "Linear Cutoff", "1");
  CheckBoxTEMBW = NewCheckBox(side, "CheckBoxTEMBW", "B && W", false);
  CheckBoxTEMAutoRange = NewCheckBox(side, "CheckBoxTEMAutoRange", "Auto Range", true);
  ButtonTEMSetMin = NewButton(side, "ButtonTEMSetMin", "Set Y Min");
  ButtonTEMSetMax = NewButton(side, "ButtonTEMSetMax", "Set Y  Max");
  ButtonTEM_Print = NewButton(side, "ButtonTEM_Print", "Print to Default Printer...");
  SpinEditTEMFilter = NewSpinEdit(side, "SpinEditTEMFilter", 1, 50, 1);
  SpinEditTEMFilter->setSingleStep(2);
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Components", ComboBoxComp);
  column->addWidget(ButtonGOTEM);
  AddLabelled(column, side, "Channels:", ListBoxTEM);
  column->addWidget(ComboBoxTEMPlotType);
  column->addWidget(LabeledEditLinearCutoff);
  column->addWidget(CheckBoxTEMBW);
  column->addWidget(CheckBoxTEMAutoRange);
  column->addWidget(ButtonTEMSetMin);
  column->addWidget(ButtonTEMSetMax);
  column->addWidget(ButtonTEM_Print);
  AddLabelled(column, side, "Filter Sample Width:", SpinEditTEMFilter);
  side->setMaximumWidth(220);

  ChartTEM = NewChart(page, "ChartTEM");
  ChartTEM->SetTitle("Line Plot");
  ChartTEM->Axis(AxisId::Bottom).SetTitle("X");
  ChartTEM->Axis(AxisId::Left).SetTitle("Y");
  ChartDecay = NewChart(page, "ChartDecay");
  ChartDecay->SetTitle("Decay");
  ChartDecay->Axis(AxisId::Bottom).SetTitle("Time");
  SeriesDecay = ChartDecay->AddFastLineSeries();
  SeriesDecay->SetColour(0xFF0000);  // blue
  SeriesDecay->SetPenWidth(3);

  auto* charts = new QVBoxLayout();
  charts->addWidget(ChartTEM, 3);
  charts->addWidget(ChartDecay, 1);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addLayout(charts, 1);
}

}  // namespace tessaro
