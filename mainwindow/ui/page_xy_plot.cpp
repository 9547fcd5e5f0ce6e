// Page "XY PLOT": the role choices above the chart and the colour panel beside it.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TCSVMainForm::BuildPageXYPlot(QWidget* page) {
  PanelXYPlotTop = NewPanel(page, "PanelXYPlotTop");
  ComboBoxX = NewComboBox(PanelXYPlotTop, "ComboBoxX");
  ComboBoxY = NewComboBox(PanelXYPlotTop, "ComboBoxY");
  ComboBoxColourBy = NewComboBox(PanelXYPlotTop, "ComboBoxColourBy");
  ComboBoxLine = NewComboBox(PanelXYPlotTop, "ComboBoxLine");
  ComboBoxLinkCol = NewComboBox(PanelXYPlotTop, "ComboBoxLinkCol");
  ComboBoxFilter = NewComboBox(PanelXYPlotTop, "ComboBoxFilter");
  ButtonGo = NewButton(PanelXYPlotTop, "ButtonGo", "Plot");
  SetTag(ButtonGo, 0);
  TrackBarX = new QSlider(Qt::Horizontal, PanelXYPlotTop);
  TrackBarX->setObjectName("TrackBarX");
  TrackBarX->setRange(1, 100);
  TrackBarX->setValue(4);
  TrackBarX->setMaximumWidth(120);
  auto* top = new QHBoxLayout(PanelXYPlotTop);
  top->setContentsMargins(4, 2, 4, 2);
  AddLabelled(top, PanelXYPlotTop, "X:", ComboBoxX);
  AddLabelled(top, PanelXYPlotTop, "Y:", ComboBoxY);
  AddLabelled(top, PanelXYPlotTop, "Line:", ComboBoxLine);
  AddLabelled(top, PanelXYPlotTop, "Link:", ComboBoxLinkCol);
  AddLabelled(top, PanelXYPlotTop, "Colour By:", ComboBoxColourBy);
  AddLabelled(top, PanelXYPlotTop, "Filter:", ComboBoxFilter);
  top->addWidget(ButtonGo);
  AddLabelled(top, PanelXYPlotTop, "Size:", TrackBarX);
  top->addStretch(1);

  Chart1 = NewChart(page, "Chart1");

  PanelXYPlotRight = NewPanel(page, "PanelXYPlotRight");
  CheckBoxInvertColour = NewCheckBox(PanelXYPlotRight, "CheckBoxInvertColour", "Invert", false);
  CheckBoxColByDistinct = NewCheckBox(PanelXYPlotRight, "CheckBoxColByDistinct", "Distinct", false);
  EditColMinVal = NewEdit(PanelXYPlotRight, "EditColMinVal", "");
  EditColMaxVal = NewEdit(PanelXYPlotRight, "EditColMaxVal", "");
  SetTag(EditColMinVal, 0);
  SetTag(EditColMaxVal, 0);
  auto* right = new QVBoxLayout(PanelXYPlotRight);
  right->addWidget(CheckBoxInvertColour);
  right->addWidget(CheckBoxColByDistinct);
  AddLabelled(right, PanelXYPlotRight, "Max:", EditColMaxVal);
  AddLabelled(right, PanelXYPlotRight, "Min:", EditColMinVal);
  right->addStretch(1);
  PanelXYPlotRight->setVisible(false);

  auto* body = new QHBoxLayout;
  body->addWidget(Chart1, 1);
  body->addWidget(PanelXYPlotRight);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelXYPlotTop);
  layout->addLayout(body, 1);
}

}  // namespace tessaro
