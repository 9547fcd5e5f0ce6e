// Page "LINE PLOT": the X choice, the two Y lists and the grouping column beside the chart.

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TCSVMainForm::BuildPageLinePlot(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelLinePlotLeft");
  ComboBoxX2 = NewComboBox(side, "ComboBoxX2");
  ListBoxY = NewListBox(side, "ListBoxY", true);
  ListBoxYSecondAxis = NewListBox(side, "ListBoxYSecondAxis", true);
  ComboBoxFilterLinePlot = NewComboBox(side, "ComboBoxFilterLinePlot");
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "X:", ComboBoxX2);
  AddLabelled(column, side, "Y:", ListBoxY);
  AddLabelled(column, side, "Y (second axis):", ListBoxYSecondAxis);
  AddLabelled(column, side, "Filter:", ComboBoxFilterLinePlot);
  side->setMaximumWidth(220);

  Chart2 = NewChart(page, "Chart2");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addWidget(Chart2, 1);
}

}  // namespace tessaro
