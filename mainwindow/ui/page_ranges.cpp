// Page "Ranges": the field whose values are binned, the bins' Min, Max and Increment, the
// buttons and the results grid.

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageRanges(QWidget* page) {
  ComboBoxRangeField = NewComboBox(page, "ComboBoxRangeField");
  LERangeMin = NewLabeledEdit(page, "LERangeMin", "Min", "");
  LERangeMax = NewLabeledEdit(page, "LERangeMax", "Max", "");
  LERangeInc = NewLabeledEdit(page, "LERangeInc", "Increment", "");
  Button17 = NewButton(page, "Button17", "Get Min Max");
  Button18 = NewButton(page, "Button18", "Generate Range Fields Values");
  Button19 = NewButton(page, "Button19", "Copy Results to Clipboard");
  Button20 = NewButton(page, "Button20", "Open results in New Window");
  StringGridRanges = NewStringGrid(page, "StringGridRanges");
  StringGridRanges->SetColCount(6);
  StringGridRanges->SetFixedCols(0);
  StringGridRanges->SetDefaultColWidth(120);

  auto* row = new QHBoxLayout;
  AddLabelled(row, page, "Range Field:", ComboBoxRangeField);
  for (QWidget* control : std::initializer_list<QWidget*>{LERangeMin, LERangeMax, LERangeInc, Button17, Button18,
                                                          Button19, Button20})
    row->addWidget(control);
  row->addStretch(1);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(row);
  layout->addWidget(StringGridRanges, 1);
}

}  // namespace tessaro
