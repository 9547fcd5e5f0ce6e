// Page "Distinct Values": the distinct-values memo and grid.

#include <QHBoxLayout>
#include <QPlainTextEdit>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageDistinctValues(QWidget* page) {
  MemoDistinct = NewMemo(page, "MemoDistinct");
  StringGridDistinct = NewStringGrid(page, "StringGridDistinct");
  auto* layout = new QHBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StringGridDistinct, 1);
  layout->addWidget(MemoDistinct, 1);
}

}  // namespace tessaro
