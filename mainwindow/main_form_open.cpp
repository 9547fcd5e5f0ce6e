// Opening a file as the current table: the open dialog, drops, reload, the load modes, the
// direct load into the grid and column sizing.

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "app/recent_files.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/my_file.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/grid_text_files.h"
#include "mainwindow/file_opening.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/file_drops.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// A column is never narrower than this when sized to its cells.
constexpr int kMinimumColumnWidth = 10;

// A file this large takes long enough to read that its load shows at once.
constexpr std::int64_t kShowLoadSize = 16'000'000;

// The phases of a load, as steps of its progress.
enum LoadPhase { kReading, kFillingGrid, kSettingUp, kLoadPhases };

std::string NameOf(const std::string& path) {
  std::string folder, name, base, extension;
  SplitPath(path, folder, name, base, extension);
  return name;
}

}  // namespace

void TCSVMainForm::ConnectOpen() {
  OpenDialog1 = OpenDialogRequest(OpenDialog1.folder, OpenDialog1.fileName);
  connect(Open1, &QAction::triggered, this, &TCSVMainForm::Open1Click);
  connect(Reload1, &QAction::triggered, this, &TCSVMainForm::ButtonReloadClick);
  connect(ButtonReload, &QPushButton::clicked, this, &TCSVMainForm::ButtonReloadClick);
  connect(MITabListAllNodes, &QAction::triggered, this, &TCSVMainForm::MITabListAllNodesClick);
  connect(LoadModeGroup, &QActionGroup::triggered, this, &TCSVMainForm::MenuLoadusingTabDelimitedValuesClick);
  connect(MenuLoadfiledirecttogrid, &QAction::triggered, this, &TCSVMainForm::MenuLoadfiledirecttogridClick);
  // Memos take a dragged file's text themselves; a file dropped on one opens like any drop.
  for (QPlainTextEdit* memo : findChildren<QPlainTextEdit*>())
    PassFileDrops(memo, [this](const QList<QUrl>& urls) { WMDropFiles(urls); });
}

void TCSVMainForm::OpenDataFile(const std::string& path, bool noAutoPlot) {
  // An empty or binary file would replace the table with nothing or with garbage.
  if (const std::optional<std::string> problem = UnreadableInputMessage(path)) {
    ShowMessage(*problem);
    return;
  }
  const std::int64_t size = FileSize64(path);
  PromptAnswer answer = PromptAnswer::Yes;
  if (const std::optional<std::string> text = LargeFilePromptText(size))
    answer = Prompts().Question(*text, kLargeFileTitle, PromptButtons::YesNoCancel, PromptIcon::Warning);
  const LargeFileDecision decision = DecideLargeFile(size, answer);
  // A declined file leaves the window as it was: the table, the grid, and the path that Reload,
  // the Text page and the tools use.
  if (!decision.load) return;
  // The prompt's answer is for this file only; "Load Header Only" stays as the user set it.
  const bool headerOnly = decision.headerOnly.value_or(MenuLoadHeaderOnly->isChecked());

  const HourglassCursor hourglass;
  // A window still being made from the command line is shown before a long load, so that its
  // progress is seen rather than nothing at all for seconds.
  if (size > kShowLoadSize && ShowBeforeLongLoad && !isVisible()) {
    show();
    QCoreApplication::processEvents();
  }
  ProgressTask progress("Loading " + NameOf(path), kLoadPhases);
  if (size > kShowLoadSize) progress.Show();
  // A log may be refused once it has been read (rows that do not fit its curves), so the table
  // shown stays until then; any other file lets it go first, so that two large tables are never
  // held at once.
  const bool mayBeRefused = !headerOnly && IsLasPath(path);
  if (!mayBeRefused) CurrentTable.reset();
  auto table = std::make_unique<TabGrid>(
      path, MITabListAllNodes->isChecked(), headerOnly,
      MenuLoadusingTabDelimitedValues->isChecked(), false, CheckBoxAutoCorrect_MI_Tab->isChecked(), true);
  table->strictComma = LoadusingStrictCommaDelimited1->isChecked();
  table->commaFallback = true;
  table->Load(path, false);
  if (!table->loadProblem.empty()) {
    ShowMessage(RefusedFileMessage(path, table->loadProblem));
    return;
  }

  CurrentFilePath = path;
  {
    const QSignalBlocker blocker(Memo);
    SetTag(Memo, 0);
    Memo->clear();
    MemoShownAs = MemoEncoding::Utf8;
  }
  // Every way of opening draws the new layer when the map is shown, as the Open item does.
  MapRedrawArmed = Autoplotonload1->isChecked();
  StatusBar->clearMessage();
  // Distinct colours belong to the table they were made from.
  DistinctColourList.reset();
  // Values kept for undoing inspector updates belong to the table they were made from.
  EditedRowsBefore.clear();
  CurrentTable = std::move(table);
  // A "Try DFN Load" that found no definition for the previous table says nothing about this one.
  MenuSaveMapInfoTabHeader->setEnabled(true);
  // The velocity conversion runs once per loaded table.
  Formula_Slowness_to_Velocity->setData(0);
  ForgetTableViewCaches();

  progress.Update(kFillingGrid);
  progress.Caption("Filling the grid with " + NameOf(path));
  ToStringGrid(*CurrentTable, *StringGrid);
  TableReplaced();

  progress.Update(kSettingUp);
  progress.Caption("Setting up the fields of " + NameOf(path));
  if (CheckBoxAutoXYPlot->isChecked()) SetupFieldsAndAutoPlot(noAutoPlot);
  RebuildRecentMenu();
  if (CheckBoxAutoResizeCol->isChecked()) AutoSizeColumns(StringGrid);
  // How the table was read, before the presets of its kind, whose own word on it comes last.
  if (!CurrentTable->loadNote.empty()) SetStatusText(CurrentTable->loadNote);
  ApplyPresetsByKind();
  // A layer loaded while the map is shown, and not drawn by the set-up (a reload), is drawn
  // here: the map never stays empty or shows the previous picture.
  if (PageControl1->currentWidget() == TabSheetMap && MapImage && MapImage->pixmap().isNull() &&
      CurrentTable->loaded)
    DrawMapImage();
  progress.Update(kLoadPhases);
  OpenDialog1.fileName = path;
  // A partly loaded table looks like a whole one: the status line says what is missing.
  if (headerOnly) {
    SetStatusText(NameOf(path) + ": only the first " + std::to_string(kHeaderOnlyLines) +
                  " lines are loaded (Load Header Only)" +
                  (CurrentTable->loadNote.empty() ? "" : ". " + CurrentTable->loadNote));
  }
  MarkGridSaved();
}

void TCSVMainForm::Open1Click() {
  const std::optional<std::string> path = Prompts().OpenFile(OpenDialog1);
  if (!path) return;
  const HourglassCursor hourglass;
  OpenDataFile(*path, false);
}

void TCSVMainForm::WMDropFiles(const QList<QUrl>& urls) {
  if (const std::optional<std::string> path = FirstLocalFile(urls)) OpenDataFile(*path, false);
}

void TCSVMainForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData() && FirstLocalFile(event->mimeData()->urls())) event->acceptProposedAction();
}

void TCSVMainForm::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData() && FirstLocalFile(event->mimeData()->urls())) event->acceptProposedAction();
}

void TCSVMainForm::dropEvent(QDropEvent* event) {
  if (!event->mimeData() || !FirstLocalFile(event->mimeData()->urls())) return;
  event->acceptProposedAction();
  // Opened once the drag has ended, so the program the file came from is not kept waiting.
  QTimer::singleShot(0, this, [this, urls = event->mimeData()->urls()] { WMDropFiles(urls); });
}

void TCSVMainForm::ButtonReloadClick() {
  if (RecentFileExists(CurrentFilePath)) OpenDataFile(CurrentFilePath, true);
}

void TCSVMainForm::MITabListAllNodesClick() {
  ButtonReloadClick();
  ShowPage(TabSheetCSVData);
}

void TCSVMainForm::MenuLoadusingTabDelimitedValuesClick() {
  ButtonReloadClick();
  SetupFieldsAndAutoPlot(false);
}

void TCSVMainForm::MenuLoadfiledirecttogridClick() {
  if (!CurrentTable) return;
  MyFile file(CurrentTable->path);
  if (!file.OpenRead()) {
    ShowError("Unable to read input file!\n" + CurrentTable->path + "\n" + file.Error());
    return;
  }
  const HourglassCursor hourglass;
  ProgressTask progress("Loading " + NameOf(CurrentTable->path) + " into the grid",
                        FileSize64(CurrentTable->path));
  LoadIntoGrid(file, *StringGrid, &progress);
  file.Close();
}

void TCSVMainForm::AutoSizeColumns(tessaro::StringGrid* grid) {
  FitAllColumnWidths(grid, kMinimumColumnWidth, 0);
}

}  // namespace tessaro
