// Page "Text": the memo that shows a file as text, with the buttons that load it as a table.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageText(QWidget* page) {
  auto* buttons = new QWidget(page);
  buttons->setObjectName("PanelMemoLoad");
  auto* row = new QHBoxLayout(buttons);
  row->setContentsMargins(0, 0, 0, 0);
  ButtonMemoLoad = NewButton(buttons, "ButtonMemoLoad", "Load Comma Separated");
  Button31 = NewButton(buttons, "Button31", "Load Tab Separated");
  Button30 = NewButton(buttons, "Button30", "Load Whitespace Separated (Comma Space Tab)");
  Button32 = NewButton(buttons, "Button32", "Load Custom Separated ->");
  EditMemoLoadChar = NewEdit(buttons, "EditMemoLoadChar", "-");
  EditMemoLoadChar->setToolTip("Enter custom separator character");
  EditMemoLoadChar->setMaximumWidth(40);
  int tag = 0;
  for (QPushButton* button : {ButtonMemoLoad, Button31, Button30, Button32}) {
    SetTag(button, tag++);
    row->addWidget(button);
  }
  row->addWidget(EditMemoLoadChar);
  row->addStretch(1);

  Memo = NewMemo(page, "Memo");
  SetTag(Memo, 0);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(buttons);
  layout->addWidget(Memo, 1);
}

}  // namespace tessaro
