// Page "Block Shredding": the block map.

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageBlockShredding(QWidget* page) {
  StringGridBlockMap = NewStringGrid(page, "StringGridBlockMap");
  StringGridBlockMap->SetColCount(2);
  StringGridBlockMap->SetEditing(true);
  auto* layout = new QVBoxLayout(page);
  AddLabelled(layout, page, "Block Strings", StringGridBlockMap);
  MemoDFN = new QPlainTextEdit(page);
  MemoDFN->setObjectName("MemoDFN");
  MemoDFN->setReadOnly(true);
  layout->addWidget(MemoDFN);
}

}  // namespace tessaro
