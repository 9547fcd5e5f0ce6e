// Page "LAS Plots": the log list, the depth and gamma columns and the plot panel.

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageLASPlots(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelLASLeft");
  ListBoxLASLogs = NewListBox(side, "ListBoxLASLogs", true);
  ComboBoxLASY = NewComboBox(side, "ComboBoxLASY");
  ComboBoxGammaCPS = NewComboBox(side, "ComboBoxGammaCPS");
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Logs:", ListBoxLASLogs);
  AddLabelled(column, side, "Y:", ComboBoxLASY);
  AddLabelled(column, side, "Gamma CPS:", ComboBoxGammaCPS);
  side->setMaximumWidth(220);
  PanelLASPlots = NewPanel(page, "PanelLASPlots");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addWidget(PanelLASPlots, 1);
}

}  // namespace tessaro
