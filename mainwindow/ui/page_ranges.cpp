// Page "Ranges": the field whose values are binned.

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageRanges(QWidget* page) {
  ComboBoxRangeField = NewComboBox(page, "ComboBoxRangeField");
  auto* row = new QHBoxLayout;
  AddLabelled(row, page, "Field:", ComboBoxRangeField);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addStretch(1);
}

}  // namespace tessaro
