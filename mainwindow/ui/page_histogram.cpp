// Page "Histogram": the column list, the bin and limit controls, the chart and the column's
// statistics.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/ui/form_fonts.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageHistogram(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelHistogramLeft");
  ListBoxHistogram = NewListBox(side, "ListBoxHistogram", false);
  ButtonHistGo = NewButton(side, "ButtonHistGo", "&Go!");
  SpinEditHistBins = NewSpinEdit(side, "SpinEditHistBins", 2, 4096, 100);
  CheckBoxHistAutoLimits = NewCheckBox(side, "CheckBoxHistAutoLimits", "AutoLimits", true);
  LabeledEditHistMin = NewLabeledEdit(side, "LabeledEditHistMin", "Min", "");
  LabeledEditHistMax = NewLabeledEdit(side, "LabeledEditHistMax", "Max", "");
  LabeledEditHistMin->setEnabled(false);
  LabeledEditHistMax->setEnabled(false);
  CheckBoxShowOutliers = NewCheckBox(side, "CheckBoxShowOutliers", "Show Outliers", true);
  Label2 = NewLabel(side, "Histogram Bin-width Optimization", "Label2");
  Label2->setStyleSheet("color: blue; text-decoration: underline;");
  Label2->setCursor(Qt::PointingHandCursor);

  // The legend choice of the chart, kept hidden as the form has it.
  RadioGroupHistLegend = NewRadioGroup(side, "RadioGroupHistLegend", "Legend Position",
                                       {"Left", "Right", "Top", "Bottom", "None"}, 4);
  SetTag(RadioGroupHistLegend, 1);
  QWidget* legendBox = RadioGroupHistLegend->buttons().front()->parentWidget();
  legendBox->setVisible(false);

  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(2, 2, 2, 2);
  column->addWidget(ListBoxHistogram, 1);
  column->addWidget(ButtonHistGo);
  column->addWidget(NewLabel(side, "Numbr of Bins"));
  column->addWidget(SpinEditHistBins);
  column->addWidget(CheckBoxHistAutoLimits);
  column->addWidget(LabeledEditHistMin);
  column->addWidget(LabeledEditHistMax);
  column->addWidget(CheckBoxShowOutliers);
  column->addWidget(Label2);
  column->addWidget(legendBox);
  side->setMaximumWidth(220);

  Chart4 = NewChart(page, "Chart4");
  // The first, last and outlier bars are drawn whole.
  Chart4->SetPadToMarks(true);
  Chart4->SetLegendVisible(false);
  Chart4->Axis(AxisId::Left).SetTitle("Count");
  Chart4->Axis(AxisId::Right).SetTitle("Cumulative Count");
  Chart4->setStyleSheet("background: white;");
  Series5 = Chart4->AddBarSeries(VerticalAxis::Left);
  Series6 = Chart4->AddLineSeries(VerticalAxis::Right);
  Series6->SetColour(0x000000);
  Series6->SetPenWidth(3);
  Series6->SetShowInLegend(false);

  StringGridHistogramStats = NewStringGrid(page, "StringGridHistogramStats");
  StringGridHistogramStats->setFont(MonospaceFont());
  StringGridHistogramStats->SetColCount(2);
  StringGridHistogramStats->setMaximumWidth(260);

  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addWidget(Chart4, 1);
  layout->addWidget(StringGridHistogramStats);
}

}  // namespace tessaro
