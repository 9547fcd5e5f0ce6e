// Page "LAS Plots": the log list, the depth and gamma columns, the eU3O8 and reflectance tools,
// the plot settings and the plot panel.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageLASPlots(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelLASLeft");
  ListBoxLASLogs = NewListBox(side, "ListBoxLASLogs", true);
  ComboBoxLASY = NewComboBox(side, "ComboBoxLASY");
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Logs:", ListBoxLASLogs);
  AddLabelled(column, side, "Y:", ComboBoxLASY);

  GroupBoxLASeU3O8 = new QGroupBox("eU3O8", side);
  GroupBoxLASeU3O8->setObjectName("GroupBoxLASeU3O8");
  ComboBoxGammaCPS = NewComboBox(GroupBoxLASeU3O8, "ComboBoxGammaCPS");
  Button6 = NewButton(GroupBoxLASeU3O8, "Button6", "Add eU3O8");
  auto* gamma = new QVBoxLayout(GroupBoxLASeU3O8);
  AddLabelled(gamma, GroupBoxLASeU3O8, "Gamma CPS:", ComboBoxGammaCPS);
  gamma->addWidget(Button6);
  column->addWidget(GroupBoxLASeU3O8);

  GroupBoxReflectance = new QGroupBox("Reflectance", side);
  GroupBoxReflectance->setObjectName("GroupBoxReflectance");
  EditHalfWidth = NewEdit(GroupBoxReflectance, "EditHalfWidth", "5.0");
  auto* slowness = new QGroupBox("Slowness column:", GroupBoxReflectance);
  slowness->setObjectName("RadioGroupSlownessCol");
  RadioGroupSlownessCol = new QButtonGroup(slowness);
  auto* slownessRow = new QHBoxLayout(slowness);
  for (const char* item : {"2", "3"}) {
    auto* radio = new QRadioButton(item, slowness);
    radio->setObjectName(QString("RadioSlownessCol") + item);
    RadioGroupSlownessCol->addButton(radio, RadioGroupSlownessCol->buttons().size());
    slownessRow->addWidget(radio);
  }
  RadioGroupSlownessCol->button(1)->setChecked(true);
  CheckBoxSlownessinFeet =
      NewCheckBox(GroupBoxReflectance, "CheckBoxSlownessinFeet", "Slowness in \u00b5s/ft", false);
  CheckBoxSlownessinFeet->setToolTip("Check this if Slowwness is in units of \u00b5s/ft");
  Button3 = NewButton(GroupBoxReflectance, "Button3", "Calculate Reflectance");
  Button3->setToolTip("Assumes col 1 is slowness, col 2 is density");
  auto* reflectance = new QVBoxLayout(GroupBoxReflectance);
  AddLabelled(reflectance, GroupBoxReflectance, "Refl. \u00bd Width (m):", EditHalfWidth);
  reflectance->addWidget(slowness);
  reflectance->addWidget(CheckBoxSlownessinFeet);
  reflectance->addWidget(Button3);
  column->addWidget(GroupBoxReflectance);

  side->setMaximumWidth(220);

  // The plot settings above the plots.
  Panel10 = NewPanel(page, "Panel10");
  EditFilterWidth = NewEdit(Panel10, "EditFilterWidth", "1");
  EditFilterWidth->setMaximumWidth(60);
  UpDown1 = NewSpinEdit(Panel10, "UpDown1", 1, 100000, 1);
  UpDown1->setFixedWidth(18);  // the arrows only: the edit beside it shows the width
  CheckBoxOneLASChart = NewCheckBox(Panel10, "CheckBoxOneLASChart", "One Chart", false);
  CheckBoxLAS_Log10 = NewCheckBox(Panel10, "CheckBoxLAS_Log10", "Log10", false);
  ButtonGO_LASPlots = NewButton(Panel10, "ButtonGO_LASPlots", "Refresh");
  Button4 = NewButton(Panel10, "Button4", "Save LAS...");
  auto* settings = new QHBoxLayout(Panel10);
  settings->setContentsMargins(4, 2, 4, 2);
  settings->addWidget(NewLabel(Panel10, "Filter:"));
  settings->addWidget(EditFilterWidth);
  settings->addWidget(UpDown1);
  settings->addWidget(CheckBoxOneLASChart);
  settings->addWidget(CheckBoxLAS_Log10);
  settings->addWidget(ButtonGO_LASPlots);
  settings->addStretch(1);
  settings->addWidget(Button4);

  // The charts stand side by side in list order, each as wide as the others. A log of many
  // curves scrolls them sideways: the page never asks for more width than the screen has.
  auto* scroller = new QScrollArea(page);
  scroller->setObjectName("ScrollBoxLASPlots");
  scroller->setFrameShape(QFrame::NoFrame);
  scroller->setWidgetResizable(true);
  scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PanelLASPlots = NewPanel(scroller, "PanelLASPlots");
  auto* charts = new QHBoxLayout(PanelLASPlots);
  charts->setContentsMargins(0, 0, 0, 0);
  charts->setSpacing(0);
  scroller->setWidget(PanelLASPlots);

  auto* plots = new QVBoxLayout();
  plots->setContentsMargins(0, 0, 0, 0);
  plots->setSpacing(0);
  plots->addWidget(Panel10);
  plots->addWidget(scroller, 1);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addLayout(plots, 1);
}

}  // namespace tessaro
