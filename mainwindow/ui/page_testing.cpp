// Page "TESTING": three sub-pages; the receiver header memo on the second, the IP data fixes on
// the third, which is shown first.

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageTesting(QWidget* page) {
  PageControl4 = NewPageControl(page, "PageControl4");
  QWidget* notes = AddPage(PageControl4, "TabSheetTestingNotes", "Notes");
  TabSheet13 = AddPage(PageControl4, "TabSheet13", "IP Header");
  TabSheetTestingIP = AddPage(PageControl4, "TabSheetTestingIP", "IP Data");

  Memo2 = NewMemo(notes, "Memo2", "Memo2");
  auto* notesLayout = new QVBoxLayout(notes);
  notesLayout->addWidget(Memo2, 1);

  Memo1 = NewMemo(TabSheet13, "Memo1", "DECODE .bin^ file - Double Click to load");
  auto* memoLayout = new QVBoxLayout(TabSheet13);
  memoLayout->addWidget(Memo1, 1);

  Button12 = NewButton(TabSheetTestingIP, "Button12", "Button12");
  Button14 = NewButton(TabSheetTestingIP, "Button14", "IP DAT Fix Northings + 6700000");
  Button15 = NewButton(TabSheetTestingIP, "Button15", "Save Formatted");
  Memo3 = NewMemo(TabSheetTestingIP, "Memo3", "Memo3");
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {Button12, Button14, Button15}) buttons->addWidget(button);
  buttons->addStretch(1);
  auto* ipLayout = new QVBoxLayout(TabSheetTestingIP);
  ipLayout->addLayout(buttons);
  ipLayout->addWidget(Memo3, 1);

  PageControl4->setCurrentIndex(2);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl4, 1);
}

}  // namespace tessaro
