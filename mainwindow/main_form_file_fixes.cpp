// The file fixes of the "Tools" menu: each works on the current table's file and writes beside it.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "tools/file_fixes.h"

namespace tessaro {

namespace {

// The closing text of a fix, or its error.
void Report(const FileFixResult& result) {
  if (!result.Ok()) {
    ShowError(result.error);
  } else if (!result.message.empty()) {
    ShowMessage(result.message);
  }
}

}  // namespace

void TCSVMainForm::ConnectFileFixes() {
  connect(LastNonEmptyCell1, &QAction::triggered, this, &TCSVMainForm::LastNonEmptyCell1Click);
  for (QAction* item : {SplitFileByField11, SplitFileByLineFieldDontSaveLineField1})
    connect(item, &QAction::triggered, this, [this, item] { SplitFileByField11Click(item); });
  connect(FixCorlewGravitycsvFile1, &QAction::triggered, this, &TCSVMainForm::FixCorlewGravitycsvFile1Click);
  connect(AddCoordinatesMenu, &QAction::triggered, this, &TCSVMainForm::AddCoordinatesMenuClick);
  for (QAction* item : {LastNonEmptyCell1, SplitFileByField11, SplitFileByLineFieldDontSaveLineField1,
                        FixCorlewGravitycsvFile1, AddCoordinatesMenu})
    item->setEnabled(true);
}

void TCSVMainForm::LastNonEmptyCell1Click() {
  if (!CurrentTable) return;
  FileFixResult result;
  {
    const HourglassCursor wait;
    result = LastNonEmptyCell(*CurrentTable);
  }
  Report(result);
}

void TCSVMainForm::SplitFileByField11Click(QObject* sender) {
  if (!CurrentTable) return;
  const auto* item = qobject_cast<QAction*>(sender);
  SplitByLineRequest request;
  request.path = CurrentTable->path;
  request.lineColumn = ComboBoxLine->currentIndex();
  request.columnCount = CurrentTable->columnCount;
  request.firstDataRow = CSpinEditFirstData->value();
  request.dropLineField = item && item->data().toInt() != 0;
  request.appendFiles = CheckBoxSplitByLines_append->isChecked();
  request.max100Records = CheckBoxSplitByLine_Max100Records->isChecked();
  SplitByLineResult result;
  {
    const HourglassCursor wait;
    result = SplitFileByLineField(request);
  }
  if (!result.error.empty()) {
    ShowMessage(result.error);
  } else if (!result.failed.empty()) {
    ShowError(result.message);
  } else {
    ShowMessage(result.message);
  }
}

void TCSVMainForm::FixCorlewGravitycsvFile1Click() {
  if (!CurrentTable) return;
  FileFixResult result;
  {
    const HourglassCursor wait;
    result = FixGravityFile(CurrentTable->path);
  }
  Report(result);
}

void TCSVMainForm::AddCoordinatesMenuClick() {
  if (!CurrentTable) return;
  AddCoordinatesRequest request;
  request.linkColumn = ComboBoxLinkCol->currentIndex();
  if (request.linkColumn < 0 || request.linkColumn > CurrentTable->columnCount) {
    ShowMessage(kAddCoordinatesNeedsLink);
    return;
  }
  FileDialogRequest open;
  open.title = "Open Station File";
  open.folder = CurrentTable->folder;
  open.filter = "Station File (*.stn);;All files (*)";
  request.stationPath = Prompts().OpenFile(open).value_or("");
  FileDialogRequest save;
  save.title = "Save As";
  save.folder = CurrentTable->folder;
  save.fileName = CoordinatesSaveName(*CurrentTable);
  save.filter = "CSV files (*.csv);;All files (*)";
  request.savePath = Prompts().SaveFile(save).value_or("");
  const HourglassCursor wait;
  AddStationCoordinates(*CurrentTable, request);
}

}  // namespace tessaro
