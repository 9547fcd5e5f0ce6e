// Page "Multi XY Plot": the column list and the filter column.

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageMultiXY(QWidget* page) {
  QWidget* side = NewPanel(page, "PanelMultiXYLeft");
  ListBoxMultiXY = NewListBox(side, "ListBoxMultiXY", true);
  SetTag(ListBoxMultiXY, 0);
  ComboBoxFilterMultiXY = NewComboBox(side, "ComboBoxFilterMultiXY");
  auto* column = new QVBoxLayout(side);
  AddLabelled(column, side, "Columns:", ListBoxMultiXY);
  AddLabelled(column, side, "Filter:", ComboBoxFilterMultiXY);
  side->setMaximumWidth(220);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(side);
  layout->addStretch(1);
}

}  // namespace tessaro
