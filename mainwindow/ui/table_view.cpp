// The table view's menus (the pop-up menu of the data, statistics and distinct-value grids,
// and the table view's items of "Tools") and the status line's place.

#include <QAction>
#include <QMenu>
#include <QStatusBar>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

QAction* Item(QMenu* menu, const char* name, const char* caption, int tag = 0,
              const QKeySequence& shortcut = {}) {
  return NewMenuItem(menu, name, caption, shortcut, tag);
}

}  // namespace

void TCSVMainForm::BuildTableView() {
  QMenu* menu = PopupMenu1;
  CopySelection1 = Item(menu, "CopySelection1", "Copy Selection", 0, QKeySequence(Qt::CTRL | Qt::Key_C));
  CopyColumns1 =
      Item(menu, "CopyColumns1", "Copy Column(s)", 1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  CopyRows1 = Item(menu, "CopyRows1", "Copy Row(s)", 2, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R));
  CopyAll1 = Item(menu, "CopyAll1", "Copy All", 3, QKeySequence(Qt::CTRL | Qt::Key_A));
  menu->addSeparator();
  ResizeAllColumns1 = Item(menu, "ResizeAllColumns1", "Resize All Columns");
  SortAscending1 = Item(menu, "SortAscending1", "Sort Ascending", 0);
  SortDescending1 = Item(menu, "SortDescending1", "Sort Descending", 1);
  SortAZ1 = Item(menu, "SortAZ1", "Sort A -> Z", 0);
  SortZA1 = Item(menu, "SortZA1", "Sort Z -> A", 1);
  menu->addSeparator();
  Xcolumn1 = Item(menu, "Xcolumn1", "Set X column", 1);
  Ycolumn1 = Item(menu, "Ycolumn1", "Set Y column", 2);
  SetLinecolumn1 = Item(menu, "SetLinecolumn1", "Set Line column", 3);
  SetLinkColumn1 = Item(menu, "SetLinkColumn1", "Set Link column", 4);
  SetColourColumn1 = Item(menu, "SetColourColumn1", "Set Colour Column", 0);
  SetColourAdvanced1 = new QMenu("Set Colour Advanced", menu);
  SetColourAdvanced1->setObjectName("SetColourAdvanced1");
  menu->addMenu(SetColourAdvanced1);
  Inverted1 = Item(SetColourAdvanced1, "Inverted1", "Inverted", 2);
  Distinct1 = Item(SetColourAdvanced1, "Distinct1", "Distinct", 3);
  DistinctInverted1 = Item(SetColourAdvanced1, "DistinctInverted1", "Distinct-Inverted", 1);
  SetCommandColumn1 = Item(menu, "SetCommandColumn1", "Set Command Column", 5);
  menu->addSeparator();
  SavetoFile2 = Item(menu, "SavetoFile2", "Save to File...");
  SetasNullValue1 = Item(menu, "SetasNullValue1", "Set as Null Value");
  menu->addSeparator();
  ListDistictValues1 = Item(menu, "ListDistictValues1", "ListDistictValues");

  ools1->addSeparator();
  MenuCalculateStats = Item(ools1, "MenuCalculateStats", "Calculate Stats");
  MenuNumericalSort = Item(ools1, "MenuNumericalSort", "Numerical Sort");
  MenuNumericalSort->setCheckable(true);
  MenuNumericalSort->setChecked(true);
  MenuNumericalSort->setVisible(false);
  MenuExplorerWindow = Item(ools1, "MenuExplorerWindow", "Explorer Window", 0);
  MenuOpenAssociated = Item(ools1, "MenuOpenAssociated", "Open File with Associated Application", 1);
  MenuCommandPrompt = Item(ools1, "MenuCommandPrompt", "Command Prompt", 2);
  MenuOpenTextEditor = Item(ools1, "MenuOpenTextEditor", "Text Editor", 3);

  // The status line's text sits 5 pixels in.
  StatusBar->setStyleSheet("QStatusBar { padding-left: 5px; }");

  // The pop-up's keys act where the grids that carry it have the focus.
  for (QAction* action : PopupMenu1->actions()) action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  for (tessaro::StringGrid* grid : {StringGrid, StringGridStats, StringGridDistinct})
    grid->addActions({CopySelection1, CopyColumns1, CopyRows1, CopyAll1});
}

}  // namespace tessaro
