// Page "Update": the field, the two conditions' fields and their operators.

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageUpdate(QWidget* page) {
  ComboBoxUPDField = NewComboBox(page, "ComboBoxUPDField");
  ComboBoxUPDWhere1 = NewComboBox(page, "ComboBoxUPDWhere1");
  ComboBoxUPDOperator1 = NewComboBox(page, "ComboBoxUPDOperator1");
  ComboBoxUPDWhere2 = NewComboBox(page, "ComboBoxUPDWhere2");
  ComboBoxUPDOperator2 = NewComboBox(page, "ComboBoxUPDOperator2");
  ComboBoxUPDOperator1->setMinimumContentsLength(3);
  ComboBoxUPDOperator2->setMinimumContentsLength(3);
  auto* grid = new QGridLayout(page);
  grid->addWidget(NewLabel(page, "Update Field:"), 0, 0);
  grid->addWidget(ComboBoxUPDField, 0, 1);
  grid->addWidget(NewLabel(page, "Where:"), 1, 0);
  grid->addWidget(ComboBoxUPDWhere1, 1, 1);
  grid->addWidget(ComboBoxUPDOperator1, 1, 2);
  grid->addWidget(NewLabel(page, "And:"), 2, 0);
  grid->addWidget(ComboBoxUPDWhere2, 2, 1);
  grid->addWidget(ComboBoxUPDOperator2, 2, 2);
  grid->setRowStretch(3, 1);
  grid->setColumnStretch(3, 1);
}

}  // namespace tessaro
