// Page "Compositing": the hole, depth and compositing field choices.

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageCompositing(QWidget* page) {
  QWidget* top = NewPanel(page, "PanelCompositingTop");
  ComboBoxHoleID = NewComboBox(top, "ComboBoxHoleID");
  ComboBoxDepth = NewComboBox(top, "ComboBoxDepth");
  ComboBoxCompositing = NewComboBox(top, "ComboBoxCompositing");
  auto* row = new QHBoxLayout(top);
  AddLabelled(row, top, "Hole ID:", ComboBoxHoleID);
  AddLabelled(row, top, "Depth:", ComboBoxDepth);
  AddLabelled(row, top, "Compositing Field", ComboBoxCompositing);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(top);
  layout->addStretch(1);
}

}  // namespace tessaro
