// Page "Stats": the column statistics grid.

#include <QVBoxLayout>

#include "app/ui/form_fonts.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageStats(QWidget* page) {
  StringGridStats = NewStringGrid(page, "StringGridStats");
  StringGridStats->setFont(MonospaceFont());
  StringGridStats->SetTag(-1);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(StringGridStats, 1);
}

}  // namespace tessaro
