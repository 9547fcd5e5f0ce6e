// The grid tools' items: their part of the data grid's pop-up menu and two items of "Tools".

#include <QAction>
#include <QMenu>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {

void TCSVMainForm::BuildTableToolsMenu() {
  QMenu* menu = PopupMenu1;
  menu->addSeparator();
  Resizeallcolumnssameasthisone1 =
      NewMenuItem(menu, "Resizeallcolumnssameasthisone1", "Resize all columns same as this one");
  MenuCorrelation = NewMenuItem(menu, "MenuCorrelation", "Correlation");
  MenuCorrelation->setEnabled(false);
  RemoveSequentialDuplicates1 = NewMenuItem(menu, "RemoveSequentialDuplicates1", "Remove Sequential Duplicates");
  RemoveSequentialDuplicates1->setToolTip(
      "remove sequential duplicates from colum right-clicked on, can also specify Line column as a Key column");
  StriptoNumericonly2 = NewMenuItem(menu, "StriptoNumericonly2", "Strip to Numeric (trim)", {}, 1);
  StriptoNumericonly1 = NewMenuItem(menu, "StriptoNumericonly1", "Strip to Numeric", {}, 0);
  FilterbySelection1 = NewMenuItem(menu, "FilterbySelection1", "Filter by Selection", {}, 0);
  FilterbySelectionInverted1 =
      NewMenuItem(menu, "FilterbySelectionInverted1", "Filter by Selection - Inverted", {}, 1);
  SplitFiletoDrivePathNameExt1 =
      NewMenuItem(menu, "SplitFiletoDrivePathNameExt1", "Split File to Drive Path Name Ext");
  PivotTable1 = NewMenuItem(menu, "PivotTable1", "Pivot Table");
  menu->addSeparator();
  DeleteColumns1 = NewMenuItem(menu, "DeleteColumns1", "Delete Column(s)", {}, 1);
  DeleteRows1 = NewMenuItem(menu, "DeleteRows1", "Delete Row(s)", {}, 2);
  ClearSelection1 = NewMenuItem(menu, "ClearSelection1", "Clear Selection", {}, 3);
  menu->setToolTipsVisible(true);

  AddLineIndexColumn1 = NewMenuItem(ools1, "AddLineIndexColumn1", "Add Record Index Field");
  SplitRecordsonchar1 = NewMenuItem(ools1, "SplitRecordsonchar1", "Split Records on char...");
  SplitRecordsonchar1->setVisible(false);
}

}  // namespace tessaro
