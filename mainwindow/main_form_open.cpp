// Opening a file as the current table.

#include <QAction>
#include <QCheckBox>

#include "data/tab_grid.h"
#include "data/ui/file_grid_transfer.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void TCSVMainForm::OpenDataFile(const std::string& path, [[maybe_unused]] bool noAutoPlot) {
  CurrentTable.reset();
  CurrentFilePath = path;
  auto table = std::make_unique<TabGrid>(
      path, MITabListAllNodes->isChecked(), MenuLoadHeaderOnly->isChecked(),
      MenuLoadusingTabDelimitedValues->isChecked(), false, CheckBoxAutoCorrect_MI_Tab->isChecked(), true);
  table->strictComma = LoadusingStrictCommaDelimited1->isChecked();
  table->Load(path, false);
  CurrentTable = std::move(table);
  ToStringGrid(*CurrentTable, *StringGrid);
  RebuildRecentMenu();
  OpenDialog1.fileName = path;
}

}  // namespace tessaro
