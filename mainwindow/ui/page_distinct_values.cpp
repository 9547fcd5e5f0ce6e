// Page "Distinct Values": the distinct-values memo and grid.

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageDistinctValues(QWidget* page) {
  MemoDistinct = NewMemo(page, "MemoDistinct");
  StringGridDistinct = NewStringGrid(page, "StringGridDistinct");
  ButtonDistinctAllCols = NewButton(page, "ButtonDistinctAllCols", "All Columns ->");
  auto* side = new QVBoxLayout;
  side->addWidget(ButtonDistinctAllCols);
  side->addWidget(MemoDistinct, 1);
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addLayout(side, 1);
  layout->addWidget(StringGridDistinct, 2);
}

}  // namespace tessaro
