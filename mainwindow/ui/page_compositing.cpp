// Page "Compositing": the hole, depth and compositing field choices, "Go" and the output grid.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/form_fonts.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageCompositing(QWidget* page) {
  QWidget* top = NewPanel(page, "PanelCompositingTop");
  ComboBoxHoleID = NewComboBox(top, "ComboBoxHoleID");
  ComboBoxDepth = NewComboBox(top, "ComboBoxDepth");
  ComboBoxCompositing = NewComboBox(top, "ComboBoxCompositing");
  CheckBoxCaseSensitive = NewCheckBox(top, "CheckBoxCaseSensitive", "Case Sensitive", false);
  CheckBoxComposotingFromTo =
      NewCheckBox(top, "CheckBoxComposotingFromTo", "Depth is \"From\", next field is \"To\"", false);
  ButtonGoCompositing = NewButton(top, "ButtonGoCompositing", "Go");
  auto* rows = new QVBoxLayout(top);
  auto* fields = new QHBoxLayout;
  AddLabelled(fields, top, "Hole ID:", ComboBoxHoleID);
  AddLabelled(fields, top, "Depth:", ComboBoxDepth);
  AddLabelled(fields, top, "Compositing Field", ComboBoxCompositing);
  fields->addStretch(1);
  auto* choices = new QHBoxLayout;
  choices->addWidget(CheckBoxCaseSensitive);
  choices->addWidget(CheckBoxComposotingFromTo);
  choices->addWidget(ButtonGoCompositing);
  choices->addStretch(1);
  rows->addLayout(fields);
  rows->addLayout(choices);

  StringGridDepthFromTo = NewStringGrid(page, "StringGridDepthFromTo");
  StringGridDepthFromTo->setFont(MonospaceFont());
  StringGridDepthFromTo->setContextMenuPolicy(Qt::CustomContextMenu);

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(top);
  layout->addWidget(StringGridDepthFromTo, 1);
}

}  // namespace tessaro
