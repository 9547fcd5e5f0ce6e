// Page "Block Shredding": the block map.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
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
  EditBlockStarter = NewEdit(page, "EditBlockStarter", "$Rx");
  AddLabelled(layout, page, "Block Starter string", EditBlockStarter);
  AddLabelled(layout, page, "Block Strings", StringGridBlockMap);
  EditBeginChar = NewEdit(page, "EditBeginChar", "$");
  AddLabelled(layout, page, "Block header begin character", EditBeginChar);
  EditDataBlockEnd = NewEdit(page, "EditDataBlockEnd", " ");
  AddLabelled(layout, page, "Data block end character (default space)", EditDataBlockEnd);
  EditStripEndString = NewEdit(page, "EditStripEndString", " m");
  AddLabelled(layout, page, "Strip characters from end of field", EditStripEndString);
  BitBtn1 = NewButton(page, "BitBtn1", "Execute");
  layout->addWidget(BitBtn1);
  Button1 = NewButton(page, "Button1", "Save Output");
  layout->addWidget(Button1);
  MemoBlock = new QPlainTextEdit(page);
  MemoBlock->setObjectName("MemoBlock");
  layout->addWidget(MemoBlock);
  MemoCOMM = new QPlainTextEdit(page);
  MemoCOMM->setObjectName("MemoCOMM");
  layout->addWidget(MemoCOMM);
  MemoDFN = new QPlainTextEdit(page);
  MemoDFN->setObjectName("MemoDFN");
  MemoDFN->setReadOnly(true);
  layout->addWidget(MemoDFN);
}

}  // namespace tessaro
