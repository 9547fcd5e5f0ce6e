// The ASEG-GDF items of the Tools menu: import template, field table, name list, names from the
// sibling definition and the export. The work is in tools/gdf_tools; these ask and show.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>

#include "data/mapinfo/tab_grid.h"
#include "data/table/definition_readers.h"
#include "data/table/text_file_writer.h"
#include "data/table/ui/file_grid_transfer.h"
#include "mainwindow/main_form.h"
#include "platform/prompts.h"
#include "platform/ui/string_grid.h"
#include "tools/gdf_tools.h"

namespace tessaro {

namespace {

// The hourglass while an export runs.
class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void TCSVMainForm::ConnectGdfTools() {
  connect(Savei3files1, &QAction::triggered, this, &TCSVMainForm::Savei3files1Click);
  connect(MenuDFNfiledShow, &QAction::triggered, this, &TCSVMainForm::MenuDFNfiledShowClick);
  connect(Savenamfile1, &QAction::triggered, this, &TCSVMainForm::Savenamfile1Click);
  connect(MenuTryDFNLoad, &QAction::triggered, this, &TCSVMainForm::MenuTryDFNLoadClick);
  connect(MenuSaveGDF, &QAction::triggered, this, &TCSVMainForm::MenuSaveGDFClick);
  for (QAction* item : {Savei3files1, MenuDFNfiledShow, Savenamfile1, MenuTryDFNLoad, MenuSaveGDF})
    item->setEnabled(true);
  MenuDFNfiledList->menuAction()->setEnabled(true);

  SaveDialogI3 = {"Save As", "", "", "Inpit File (*.i3)", "i3"};
}

void TCSVMainForm::Savei3files1Click() {
  if (!CurrentTable) return;
  FileDialogRequest dialog = SaveDialogI3;
  dialog.folder = CurrentTable->file.Folder;
  dialog.fileName = CurrentTable->path + ".i3";
  const std::optional<std::string> target = Prompts().SaveFile(dialog);
  if (!target) return;
  ShowFileAsText(false);
  // The definition as the file holds it (the Text page shows the same lines), one entry a line.
  std::vector<std::string_view> lines;
  lines.reserve(static_cast<std::size_t>(CurrentTable->rawLines.Size()));
  for (int i = 0; i < CurrentTable->rawLines.Size(); ++i) lines.push_back(CurrentTable->rawLines.Line(i));
  const std::string bytes = ImportTemplateBytes(lines);
  if (bytes.empty()) {
    RefuseDfnNames(CurrentTable->path, kMaxDefinitionNames);
    return;
  }
  AtomicFile out(*target);
  out.Write(bytes);
  if (!out.Commit()) ShowError(out.Error());
}

void TCSVMainForm::MenuDFNfiledShowClick() {
  if (!CurrentTable) return;
  const std::vector<std::vector<std::string>> table = DfnFieldTable(*CurrentTable);
  std::vector<CellRow> rows;
  rows.reserve(table.size());
  for (const std::vector<std::string>& cells : table) rows.emplace_back(std::span<const std::string>(cells));
  StringGrid->Assign(std::move(rows), 8);
  StringGrid->SetFixedRows(0);
  StringGrid->SetFixedCols(0);
  AutoSizeColumns(StringGrid);
}

void TCSVMainForm::Savenamfile1Click() {
  if (!CurrentTable) return;
  const std::string problem = SaveNamFile(*CurrentTable);
  if (!problem.empty()) ShowMessage(problem);
}

void TCSVMainForm::MenuTryDFNLoadClick() {
  if (!CurrentTable) return;
  MenuSaveMapInfoTabHeader->setEnabled(false);
  if (!TryDfnLoad(*CurrentTable)) return;
  ToStringGrid(*CurrentTable, *StringGrid);
  SetupFieldsAndAutoPlot(false);
  MenuSaveMapInfoTabHeader->setEnabled(true);
}

void TCSVMainForm::MenuSaveGDFClick() {
  if (!CurrentTable) return;
  MemoDFN->clear();
  // The table saves' dialog, its first filter chosen.
  FileDialogRequest dialog = SaveDialog1;
  dialog.folder = CurrentTable->file.Folder;
  dialog.fileName = CurrentTable->path + ".DAT";
  const std::optional<std::string> target = Prompts().SaveFile(dialog);
  if (!target) return;
  GdfExportResult result;
  {
    const WaitCursor wait;
    result = ExportGdf(*CurrentTable, *target);
  }
  for (const std::string& line : result.defnLines) MemoDFN->appendPlainText(QString::fromStdString(line));
  // A failure was shown where it happened.
  if (result.Ok()) ShowMessage(kGdfCompleted);
}

}  // namespace tessaro
