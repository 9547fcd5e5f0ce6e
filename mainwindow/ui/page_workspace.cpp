// Page "Workspace": four sub-pages: the result grid, the fixed workspace with its copy batch,
// and the two find-replace lists.

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/ui/form_fonts.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"
#include "tools/ui/workspace_page.h"

namespace tessaro {
namespace {

// The result grid's font: Courier New (or the system's monospace) at 13 pixels.
constexpr int kResultFontPixels = 13;

// A sub-page holding a row of buttons above its main control.
QHBoxLayout* ButtonsAbove(QWidget* page, QWidget* main) {
  auto* layout = new QVBoxLayout(page);
  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  layout->addWidget(main, 1);
  return buttons;
}

// The names of a find-replace list's grid and of its "Load List", "Save List" and "Add Row +".
struct ListNames {
  const char* grid;
  const char* load;
  const char* save;
  const char* add;
};

// A find-replace list sub-page: a two-column grid with its fixed first row, edited in place,
// under its three buttons.
tessaro::StringGrid* BuildList(QWidget* page, const ListNames& names, QPushButton*& load, QPushButton*& save,
                               QPushButton*& add) {
  tessaro::StringGrid* grid = NewStringGrid(page, names.grid);
  grid->SetColCount(2);
  grid->SetRowCount(2);
  grid->SetFixedRows(1);
  grid->SetEditing(true);
  grid->setContextMenuPolicy(Qt::CustomContextMenu);
  load = NewButton(page, names.load, "Load List");
  save = NewButton(page, names.save, "Save List");
  add = NewButton(page, names.add, "Add Row +");
  QHBoxLayout* buttons = ButtonsAbove(page, grid);
  for (QWidget* button : {load, save, add}) buttons->addWidget(button);
  buttons->addStretch(1);
  return grid;
}

}  // namespace

void TCSVMainForm::BuildPageWorkspace(QWidget* page) {
  PageControl2 = NewPageControl(page, "PageControl2");
  QWidget* files = AddPage(PageControl2, "TabSheetWorkspaceFiles", "Files");
  QWidget* fixed = AddPage(PageControl2, "TabSheetFixedWorkspace", "Fixed workspace");
  QWidget* findReplace = AddPage(PageControl2, "TabSheetFindReplace", "Find Replace Strings");
  QWidget* relative = AddPage(PageControl2, "TabSheetFindReplaceRelative", "Find Replace Relative Paths");

  StringGridWOR = NewStringGrid(files, "StringGridWOR");
  QFont font = MonospaceFont();
  font.setPixelSize(kResultFontPixels);
  StringGridWOR->setFont(font);
  StringGridWOR->SetCellDelegate(new WorkspaceGridDelegate(StringGridWOR));
  StringGridWOR->setContextMenuPolicy(Qt::CustomContextMenu);
  ButtonWOR = NewButton(files, "ButtonWOR", "Check file paths");
  Button2 = NewButton(files, "Button2", "Test Relative Paths");
  SetTag(Button2, 1);
  QHBoxLayout* fileButtons = ButtonsAbove(files, StringGridWOR);
  fileButtons->addWidget(ButtonWOR);
  fileButtons->addWidget(Button2);
  fileButtons->addStretch(1);

  MemoFixedWor = NewMemo(fixed, "MemoFixedWor");
  ButtonFixWor = NewButton(fixed, "ButtonFixWor", "FIX WORKSPACE");
  ButtonSaveWorkSpace = NewButton(fixed, "ButtonSaveWorkSpace", "Save Workspace");
  ButtonCreateBatchCopy = NewButton(fixed, "ButtonCreateBatchCopy", "Create Batch for Copy");
  EditFolderName = NewEdit(fixed, "EditFolderName", "");
  MemoCopyWORBatch = NewMemo(fixed, "MemoCopyWORBatch");
  auto* fixedLayout = new QVBoxLayout(fixed);
  auto* fixedButtons = new QHBoxLayout;
  fixedButtons->addWidget(ButtonFixWor);
  fixedButtons->addWidget(ButtonSaveWorkSpace);
  fixedButtons->addWidget(ButtonCreateBatchCopy);
  fixedButtons->addWidget(EditFolderName, 1);
  fixedLayout->addLayout(fixedButtons);
  fixedLayout->addWidget(MemoFixedWor, 1);
  fixedLayout->addWidget(MemoCopyWORBatch, 1);

  StringGridFromTo = BuildList(
      findReplace, {"StringGridFromTo", "ButtonLoadFromToList", "ButtonSaveFromToList", "ButtonAddRow"},
      ButtonLoadFromToList, ButtonSaveFromToList, ButtonAddRow);
  StringGridFrToRelativePaths = BuildList(
      relative, {"StringGridFrToRelativePaths", "ButtonLoadFrToRelList", "ButtonSaveFrToRelList", "Button5"},
      ButtonLoadFrToRelList, ButtonSaveFrToRelList, Button5);

  SaveDialogWOR = {"Save Workspace", "", "", "Workspace (*.wor)", "wor"};
  SaveDialogFromTo = {"Save As", "", "ReplaceStrings_List.csv", "Comma Separated Values (*.csv)", "csv"};
  OpenDialogFromTo = {"Open", "", "ReplaceStrings_List.csv",
                      "Comma Separated Values (*.csv);;Station File (*.stn);;All Files (*)", "csv"};

  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl2, 1);
}

}  // namespace tessaro
