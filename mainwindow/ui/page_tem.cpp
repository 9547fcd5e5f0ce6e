// Page "TEM Profile": the component and channel choices beside the profile chart.

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"

namespace tessaro {

void TCSVMainForm::BuildPageTEM(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelTEMLeft");
  ComboBoxComp = NewComboBox(side, "ComboBoxComp");
  ListBoxTEM = NewListBox(side, "ListBoxTEM", true);
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Component:", ComboBoxComp);
  AddLabelled(column, side, "Channels:", ListBoxTEM);
  side->setMaximumWidth(220);
  ChartTEM = NewChart(page, "ChartTEM");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addWidget(ChartTEM, 1);
}

}  // namespace tessaro
