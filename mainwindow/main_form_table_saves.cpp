// The main window's saves of the shown table and its streaming tools: survey lines by point
// separation, joined samples and the first records of each survey line.

#include <QAction>
#include <QComboBox>
#include <QSpinBox>

#include "data/mapinfo/tab_grid.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/output_name.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/table_saves.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

constexpr const char* kSaveFilter = "CSV format (*.csv);;GDF format (*.dat);;All Files (*)";

// The shown grid's cells for the window-free writers.
TextCells CellsOf(const StringGrid* grid) {
  return {grid->RowCount(), grid->ColCount(), [grid](int c, int r) { return grid->CellView(c, r); }};
}

// Runs a streaming tool with its progress over the input's bytes.
StreamOutcome WithProgress(const std::string& caption, const std::string& path,
                           const std::function<StreamOutcome(const BytesRead&)>& tool) {
  const HourglassCursor hourglass;
  ProgressTask progress(caption, FileSize64(path));
  return tool([&progress](std::int64_t done) { progress.Update(done); });
}

// The messages of a streaming tool that stopped; true when it finished.
bool ReportStream(const StreamOutcome& outcome) {
  switch (outcome.status) {
    case StreamOutcome::Status::Complete: return true;
    case StreamOutcome::Status::CannotRead: ShowMessage("Unable to read input file!"); return false;
    case StreamOutcome::Status::CannotWrite:
      ShowMessage("Error opening file for writing!\n" + outcome.failedName);
      return false;
  }
  return false;
}

}  // namespace

void TCSVMainForm::ConnectTableSaves() {
  SaveDialog1.filter = kSaveFilter;
  connect(SavetoFile3, &QAction::triggered, this, &TCSVMainForm::SavetoFile3Click);
  connect(SaveOVERWRITEFile1, &QAction::triggered, this, &TCSVMainForm::SaveOVERWRITEFile1Click);
  connect(SavetoFileFixedWidth1, &QAction::triggered, this, &TCSVMainForm::SavetoFileFixedWidth1Click);
  connect(MakeLinefrompointsepdistance1, &QAction::triggered, this,
          &TCSVMainForm::MakeLinefrompointsepdistance1Click);
  connect(AddSample1, &QAction::triggered, this, &TCSVMainForm::AddSample1Click);
  connect(Saveonly100recordsperline1, &QAction::triggered, this,
          &TCSVMainForm::Saveonly100recordsperline1Click);
  UpdateSaveShortcut();
}

void TCSVMainForm::SavetoFile3Click() {
  if (!CurrentTable) return;
  SaveDialog1.folder = CurrentTable->file.Folder;
  const std::optional<std::string> path = Prompts().SaveFile(ProposeOutput(SaveDialog1, CurrentTable->path, "_saved.csv"));
  if (!path) return;
  // The rows between the header row and the first data row (a log's units) are no data lines.
  if (!SaveGridCsv(StringGrid, *path, true, nullptr, CSpinEditLabels->value(), CSpinEditFirstData->value() - 1)) {
    ShowMessage("Error Saving File: " + *path);
    return;
  }
  MarkGridSaved();
}

void TCSVMainForm::SaveOVERWRITEFile1Click() {
  const std::string path = CurrentFilePath;
  if (path.empty() || FindExistingFile(path).empty()) {
    ShowMessage("No current File set! - Nothing saved");
    return;
  }
  if (RefusePartialOverwrite()) return;
  if (Prompts().Question("Confirm Overwrite of file: " + path, "CONFIRM OVERWRITE FILE",
                         PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok) {
    ShowMessage("Nothing saved!");
    return;
  }
  // A failed save leaves the old file; opening it again would pass it off as the saved one.
  if (!SaveGridCsv(StringGrid, path)) {
    ShowMessage("Error Saving File: " + path);
    return;
  }
  OpenDataFile(path, false);
}

bool TCSVMainForm::RefusePartialOverwrite() {
  if (!CurrentTable || !CurrentTable->partlyLoaded) return false;
  ShowMessage("Only part of " + CurrentTable->path +
              " is loaded (\"Load Header Only\", a large file answered \"No\", or a failed read).\n"
              "Saving it over the file would lose the rest of the file - Nothing saved.");
  return true;
}

void TCSVMainForm::SavetoFileFixedWidth1Click() {
  if (!CurrentTable) return;
  SaveDialog1.folder = CurrentTable->file.Folder;
  const std::optional<std::string> path =
      Prompts().SaveFile(ProposeOutput(SaveDialog1, CurrentTable->path, "_FixedWidth.dat"));
  if (!path) return;
  const int width = FixedFieldWidth(TextBytes(LabeledEditFixedWidth->text()));
  const SaveOutcome outcome = SaveFixedWidthLines(*path, CurrentTable->rawLines, CSpinEditLabels->value() - 1,
                                                  CellsOf(StringGrid), width, CSpinEditFirstData->value() - 1);
  if (outcome.status == SaveOutcome::Status::Failed) {
    ShowMessage("Error Saving File: " + *path + "\n" + outcome.error);
  } else if (outcome.status == SaveOutcome::Status::Saved) {
    Prompts().TimedMessage(*path, "Save Complete", 5000);
  }
}

void TCSVMainForm::MakeLinefrompointsepdistance1Click() {
  if (!CurrentTable) return;
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  const int columns = StringGrid->ColCount();
  if (x < 0 || y < 0 || x >= columns || y >= columns) {
    ShowMessage("Choose correct X and Y Fields");
    return;
  }
  const std::optional<std::string> answer =
      Prompts().InputText("Enter Minimum Separation distance", "Min Distance (m):", "50");
  const double minimum = answer ? ToDouble(*answer, 50) : 50;
  const std::string path = CurrentTable->path;
  const std::string ext = CurrentTable->file.Ext;
  const int firstData = CSpinEditFirstData->value();
  const StreamOutcome outcome =
      WithProgress("Splitting " + CurrentTable->file.Name, path, [&](const BytesRead& progress) {
        return MakeLineFields(path, ext, x, y, firstData, minimum, progress);
      });
  if (ReportStream(outcome)) ShowMessage("Split of file is complete");
}

void TCSVMainForm::AddSample1Click() {
  if (!CurrentTable) return;
  const int link = ComboBoxLinkCol->currentIndex();
  if (link < 0 || link >= CurrentTable->columnCount) {
    ShowMessage(kAddSampleNeedsLink);
    return;
  }
  FileDialogRequest open;
  open.title = "Add Sample";
  open.folder = CurrentTable->file.Folder;
  open.filter = "All Files (*)";
  if (const std::optional<std::string> sample = Prompts().OpenFile(open))
    CurrentTable->AddSample(link, *sample);
  SaveDialogFromTo.folder = CurrentTable->file.Folder;
  SaveDialogFromTo.fileName = CurrentTable->path + "_AddSample.csv";
  if (const std::optional<std::string> target = Prompts().SaveFile(SaveDialogFromTo))
    CurrentTable->SaveCsv(*target, "", false);
}

void TCSVMainForm::Saveonly100recordsperline1Click() {
  if (!CurrentTable) return;
  const int line = ComboBoxLine->currentIndex();
  if (!CurrentTable->IsValidColumn(line)) {
    ShowMessage("Choose a correct line field!");
    return;
  }
  const std::string path = CurrentTable->path;
  const std::string target = RecordsPerLinePath(CurrentTable->file);
  if (!MayWriteOutput(target, target)) return;
  const int firstData = CSpinEditFirstData->value();
  const StreamOutcome outcome = WithProgress(
      "Keeping 100 records of each line of " + CurrentTable->file.Name, path, [&](const BytesRead& progress) {
        return KeepRecordsPerLine(path, target, line, firstData, 100, progress);
      });
  if (ReportStream(outcome)) ShowMessage("Save file is complete");
}

}  // namespace tessaro
