// Page "Update": the field to update, the operation and its value, and up to two conditions.

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageUpdate(QWidget* page) {
  ComboBoxUPDField = NewComboBox(page, "ComboBoxUPDField");
  RadioGroupUpdateOption =
      NewRadioGroup(page, "RadioGroupUpdateOption", "Operation", {"Set to", "Add to", "Multiply by"});
  EditUPDValue = NewEdit(page, "EditUPDValue", "");
  ComboBoxUPDWhere1 = NewComboBox(page, "ComboBoxUPDWhere1");
  ComboBoxUPDOperator1 = NewComboBox(page, "ComboBoxUPDOperator1");
  EditUPDVal1 = NewEdit(page, "EditUPDVal1", "");
  RadioGroupUPDAndOr = NewRadioGroup(page, "RadioGroupUPDAndOr", "", {"AND", "OR"});
  ComboBoxUPDWhere2 = NewComboBox(page, "ComboBoxUPDWhere2");
  ComboBoxUPDOperator2 = NewComboBox(page, "ComboBoxUPDOperator2");
  EditUPDVal2 = NewEdit(page, "EditUPDVal2", "");
  Button11 = NewButton(page, "Button11", "Apply Update");
  ComboBoxUPDOperator1->setMinimumContentsLength(3);
  ComboBoxUPDOperator2->setMinimumContentsLength(3);
  auto* grid = new QGridLayout(page);
  grid->addWidget(NewLabel(page, "Field to update:"), 0, 0);
  grid->addWidget(ComboBoxUPDField, 0, 1);
  grid->addWidget(RadioGroupUpdateOption->buttons().front()->parentWidget(), 0, 2, 2, 1);
  grid->addWidget(EditUPDValue, 0, 3);
  grid->addWidget(NewLabel(page, "Where Field:"), 2, 0);
  grid->addWidget(ComboBoxUPDWhere1, 2, 1);
  grid->addWidget(ComboBoxUPDOperator1, 2, 2);
  grid->addWidget(EditUPDVal1, 2, 3);
  grid->addWidget(RadioGroupUPDAndOr->buttons().front()->parentWidget(), 3, 0, 1, 2);
  grid->addWidget(NewLabel(page, "Field:"), 4, 0);
  grid->addWidget(ComboBoxUPDWhere2, 4, 1);
  grid->addWidget(ComboBoxUPDOperator2, 4, 2);
  grid->addWidget(EditUPDVal2, 4, 3);
  grid->addWidget(Button11, 5, 3);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(4, 1);
}

}  // namespace tessaro
