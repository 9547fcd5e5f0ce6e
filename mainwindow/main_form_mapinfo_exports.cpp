// The MapInfo exports of the loaded table: flight paths, points, all columns, vectors, hole IDs
// and the re-coloured copy. The work is in tools/; these read the controls and ask the questions.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"
#include "tools/flight_path.h"
#include "tools/point_exports.h"
#include "tools/ui/export_prompts.h"
#include "tools/ui/grid_rows.h"

namespace tessaro {

namespace {

constexpr const char* kCompletedOk = "Completed OK";

SurveyExportRequest RequestFromRoles(const TCSVMainForm& form) {
  SurveyExportRequest request;
  request.inputPath = form.CurrentFilePath;
  request.xColumn = form.ComboBoxX->currentIndex();
  request.yColumn = form.ComboBoxY->currentIndex();
  request.lineColumn = form.ComboBoxLine->currentIndex();
  request.linkColumn = form.ComboBoxLinkCol->currentIndex();
  request.colourColumn = form.ComboBoxColourBy->currentIndex();
  request.firstDataRow = form.CSpinEditFirstData->value();
  request.rainbow = form.CheckBoxCLUTRainBow->isChecked();
  request.invert = form.CheckBoxInvertColour->isChecked();
  return request;
}

// The save dialog, then the projection chooser, into the request; false when either is cancelled.
bool AskOutput(const TabGrid& table, std::string_view suffix, SurveyExportRequest& request) {
  std::optional<std::string> path = AskTabPath(table, suffix);
  if (!path) return false;
  std::optional<std::string> clause = AskCoordSys(&table);
  if (!clause) return false;
  request.outputPath = std::move(*path);
  request.clause = std::move(*clause);
  return true;
}

// The roles, the save dialog and the chooser of a flight path; false when the export stops.
bool AskFlightPath(const TCSVMainForm& form, SurveyExportRequest& request) {
  if (!form.CurrentTable) return false;
  request = RequestFromRoles(form);
  if (request.lineColumn < 0 || request.xColumn < 0 || request.yColumn < 0) {
    ShowError(kLineXYRolesError);
    return false;
  }
  return AskOutput(*form.CurrentTable, "_FlightPath.tab", request);
}

// The export's error, or the closing text once a table was written.
void Report(const SurveyExportResult& result, const std::string& done = kCompletedOk) {
  if (!result.error.empty()) {
    ShowError(result.error);
  } else if (result.Ok() && !done.empty()) {
    ShowMessage(done);
  }
}

}  // namespace

void TCSVMainForm::ConnectMapInfoExports() {
  connect(MenuSaveFlightPath, &QAction::triggered, this, &TCSVMainForm::MenuSaveFlightPathClick);
  connect(SaveFlightPathFromTableGrid1, &QAction::triggered, this,
          &TCSVMainForm::SaveFlightPathFromTableGrid1Click);
  connect(MenuSaveMITabpoints, &QAction::triggered, this, &TCSVMainForm::MenuSaveMITabpointsClick);
  connect(SaveMITabALLPoints1, &QAction::triggered, this, &TCSVMainForm::SaveMITabALLPoints1Click);
  connect(ExtractHoleIDs1, &QAction::triggered, this, &TCSVMainForm::ExtractHoleIDs1Click);
  connect(saveMIcopy1, &QAction::triggered, this, &TCSVMainForm::saveMIcopy1Click);
  connect(Button7, &QAbstractButton::clicked, this, &TCSVMainForm::Button7Click);
  connect(ComboBoxPX1, &QComboBox::activated, this, &TCSVMainForm::ComboBoxPX1Change);
  connect(ComboBoxPY1, &QComboBox::activated, this, &TCSVMainForm::ComboBoxPY1Change);
  for (QAction* item : {MenuSaveFlightPath, SaveFlightPathFromTableGrid1, MenuSaveMITabpoints,
                        SaveMITabALLPoints1, ExtractHoleIDs1, saveMIcopy1})
    item->setEnabled(true);
}

void TCSVMainForm::MenuSaveFlightPathClick() {
  SurveyExportRequest request;
  if (!AskFlightPath(*this, request)) return;
  const HourglassCursor wait;
  Report(SaveFlightPathFromFile(request, *CurrentTable));
}

void TCSVMainForm::SaveFlightPathFromTableGrid1Click() {
  SurveyExportRequest request;
  if (!AskFlightPath(*this, request)) return;
  const HourglassCursor wait;
  GridRows rows(*StringGrid, request.firstDataRow);
  Report(SaveFlightPath(request, *CurrentTable, rows));
}

void TCSVMainForm::MenuSaveMITabpointsClick() {
  if (!CurrentTable) return;
  SurveyExportRequest request = RequestFromRoles(*this);
  if (request.xColumn < 0 || request.yColumn < 0) return ShowError(kXYRolesError);
  if (!AskOutput(*CurrentTable, "_POINTS.tab", request)) return;
  const HourglassCursor wait;
  Report(SavePointsTab(request, *CurrentTable, ComboBoxLinkCol->currentText().toStdString()));
}

void TCSVMainForm::SaveMITabALLPoints1Click() {
  SurveyExportRequest request = RequestFromRoles(*this);
  if (!CurrentTable || request.xColumn < 0 || request.yColumn < 0) return ShowError(kXYRolesError);
  const bool prompts = !CheckBoxNoPromptsMIPoints->isChecked();
  if (prompts && !CurrentTable->statsMade &&
      Prompts().Question("Calculate stats and continue?", "CONFIRM SAVE", PromptButtons::YesNo,
                         PromptIcon::Question) != PromptAnswer::Yes)
    return;
  std::optional<ChosenProjection> last;
  if (prompts) {
    if (!AskOutput(*CurrentTable, "_POINTS_ALL.tab", request)) return;
  } else {
    request.outputPath = ProposedTabPath(*CurrentTable, "_POINTS_ALL.tab");
    // Without prompts the coordinates still need a projection someone chose: eastings written
    // under the chooser's built-in longitude/latitude clause would land on the wrong continent.
    last = LastChosenCoordSys();
    if (last) {
      request.clause = last->clause;
    } else {
      std::optional<std::string> clause = AskCoordSys(CurrentTable.get());
      if (!clause) return;
      request.clause = std::move(*clause);
    }
  }
  SurveyExportResult result;
  {
    const HourglassCursor wait;
    result = SavePointsAllColumns(request, *CurrentTable);
  }
  Report(result, prompts ? kCompletedOk : "");
  if (last && result.Ok())
    StatusBar->showMessage(DisplayText("Saved " + request.outputPath +
                                       " with the last chosen projection: " + last->name));
}

void TCSVMainForm::Button7Click() {
  if (!CurrentTable) return;
  VectorExportRequest request;
  request.x1Column = ComboBoxPX1->currentIndex();
  request.y1Column = ComboBoxPY1->currentIndex();
  request.x2Column = ComboBoxPX2->currentIndex();
  request.y2Column = ComboBoxPY2->currentIndex();
  if (request.x1Column < 0 || request.y1Column < 0 || request.x2Column < 0 || request.y2Column < 0)
    return ShowError(kXYRolesError);
  std::optional<std::string> path = AskTabPath(*CurrentTable, "_MapInfo.tab");
  if (!path) return;
  std::optional<std::string> clause = AskCoordSys(CurrentTable.get());
  if (!clause) return;
  request.outputPath = *path;
  request.clause = *clause;
  request.allFields = CheckBoxSaveAllFields->isChecked();
  request.log = [this](const std::string& line) {
    MemoMIOutput->appendPlainText(QString::fromStdString(line));
  };
  const HourglassCursor wait;
  GridRows rows(*StringGrid, CSpinEditFirstData->value());
  Report(SaveVectors(request, *CurrentTable, rows), "Saving MI table - Completed OK");
}

void TCSVMainForm::ComboBoxPX1Change() {
  const QSignalBlocker block(ComboBoxPX2);
  ComboBoxPX2->setCurrentIndex(ComboBoxPX1->currentIndex());
}

void TCSVMainForm::ComboBoxPY1Change() {
  const QSignalBlocker block(ComboBoxPY2);
  const int next = ComboBoxPY1->currentIndex() + 1;
  ComboBoxPY2->setCurrentIndex(next < ComboBoxPY2->count() ? next : -1);
}

void TCSVMainForm::ExtractHoleIDs1Click() {
  if (!CurrentTable) return;
  std::optional<std::string> path = AskTabPath(*CurrentTable, "_HoleIDs.tab");
  if (!path) return;
  const HourglassCursor wait;
  Report(SaveHoleIds(CurrentFilePath, *path));
}

void TCSVMainForm::saveMIcopy1Click() {
  if (!CurrentTable) return;
  // The XY plot settles the colour range edits the copy takes its range from.
  if (PageControl1->currentWidget() != TabSheetXYPlot) {
    ShowPage(TabSheetXYPlot);
    ButtonGoClick();
  }
  std::optional<std::string> path = AskTabPath(*CurrentTable, "_Coloured.tab");
  if (!path) return Prompts().TimedMessage("Save Cancelled", "Nothing Done!", 4000);
  ShowPage(TabSheetXYPlot);
  ButtonGoClick();
  RecolourRequest request;
  request.outputPath = *path;
  request.colourColumn = ComboBoxColourBy->currentIndex();
  request.invert = CheckBoxInvertColour->isChecked();
  request.minimum = ToDouble(EditColMinVal->text().toStdString(), DUMMY);
  request.maximum = ToDouble(EditColMaxVal->text().toStdString(), DUMMY);
  bool saved = false;
  {
    const HourglassCursor wait;
    saved = SaveRecolouredCopy(*CurrentTable, request);
  }
  if (saved) {
    Prompts().TimedMessage("Saved to File: " + *path, "Saved OK", 2000);
  } else {
    Prompts().TimedMessage("Save Failed", "Nothing Done!", 4000);
  }
}

}  // namespace tessaro
