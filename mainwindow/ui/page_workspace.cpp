// Page "Workspace": four sub-pages; the result grid on the first, the find-replace list on the
// third.

#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/ui/form_fonts.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::BuildPageWorkspace(QWidget* page) {
  PageControl2 = NewPageControl(page, "PageControl2");
  QWidget* files = AddPage(PageControl2, "TabSheetWorkspaceFiles", "Files");
  AddPage(PageControl2, "TabSheetFixedWorkspace", "Fixed workspace");
  QWidget* findReplace = AddPage(PageControl2, "TabSheetFindReplace", "Find Replace Strings");
  AddPage(PageControl2, "TabSheetFindReplaceRelative", "Find Replace Relative Paths");

  StringGridWOR = NewStringGrid(files, "StringGridWOR");
  StringGridWOR->setFont(MonospaceFont());
  auto* filesLayout = new QVBoxLayout(files);
  filesLayout->addWidget(StringGridWOR, 1);

  StringGridFromTo = NewStringGrid(findReplace, "StringGridFromTo");
  StringGridFromTo->SetColCount(2);
  StringGridFromTo->SetEditing(true);
  auto* findLayout = new QVBoxLayout(findReplace);
  findLayout->addWidget(StringGridFromTo, 1);

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl2, 1);
}

}  // namespace tessaro
