// Page "TESTING": three sub-pages; the receiver header memo on the second, the third shown first.

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildPageTesting(QWidget* page) {
  PageControl4 = NewPageControl(page, "PageControl4");
  AddPage(PageControl4, "TabSheetTestingNotes", "Notes");
  TabSheet13 = AddPage(PageControl4, "TabSheet13", "IP Header");
  AddPage(PageControl4, "TabSheetTestingIP", "IP Data");
  Memo1 = NewMemo(TabSheet13, "Memo1", "DECODE .bin^ file - Double Click to load");
  auto* memoLayout = new QVBoxLayout(TabSheet13);
  memoLayout->addWidget(Memo1, 1);
  PageControl4->setCurrentIndex(2);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl4, 1);
}

}  // namespace tessaro
