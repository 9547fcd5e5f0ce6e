// Page "Output Tools": its sub-page "Save MI Vectors" with the end-point columns.

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageOutputTools(QWidget* page) {
  PageControl3 = NewPageControl(page, "PageControl3");
  QWidget* vectors = AddPage(PageControl3, "TabSheetSaveMIVectors", "Save MI Vectors");
  ComboBoxPX1 = NewComboBox(vectors, "ComboBoxPX1");
  ComboBoxPY1 = NewComboBox(vectors, "ComboBoxPY1");
  ComboBoxPX2 = NewComboBox(vectors, "ComboBoxPX2");
  ComboBoxPY2 = NewComboBox(vectors, "ComboBoxPY2");
  auto* grid = new QGridLayout(vectors);
  grid->addWidget(NewLabel(vectors, "X1:"), 0, 0);
  grid->addWidget(ComboBoxPX1, 0, 1);
  grid->addWidget(NewLabel(vectors, "Y1:"), 1, 0);
  grid->addWidget(ComboBoxPY1, 1, 1);
  grid->addWidget(NewLabel(vectors, "X2:"), 2, 0);
  grid->addWidget(ComboBoxPX2, 2, 1);
  grid->addWidget(NewLabel(vectors, "Y2:"), 3, 0);
  grid->addWidget(ComboBoxPY2, 3, 1);
  CheckBoxSaveAllFields = NewCheckBox(vectors, "CheckBoxSaveAllFields", "Save All data fields", false);
  grid->addWidget(CheckBoxSaveAllFields, 4, 1);
  Button7 = NewButton(vectors, "Button7", "Save to Map Info Table");
  grid->addWidget(Button7, 5, 1);
  MemoMIOutput = NewMemo(vectors, "MemoMIOutput");
  grid->addWidget(MemoMIOutput, 0, 2, 7, 1);
  grid->setRowStretch(6, 1);
  grid->setColumnStretch(2, 1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl3, 1);
}

}  // namespace tessaro
