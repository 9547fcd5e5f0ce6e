// The options page and its settings; the logging-file reload, the editing mode, stepping to the
// next file of the folder, the external program and the status bar's click.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>

#include "app/recent_files.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/neighbour_file.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

constexpr const char* kOptionsKey = "Tessaro";
constexpr int kReloadInterval = 1000;  // ms

// Hands each key press of the edit to handler before the edit sees it.
class KeyDownFilter : public QObject {
 public:
  KeyDownFilter(QObject* owner, std::function<void()> handler)
      : QObject(owner), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) handler_();
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace

void TCSVMainForm::ConnectOptions() {
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(kReloadInterval);
  connect(Timer1, &QTimer::timeout, this, &TCSVMainForm::Timer1Timer);
  connect(ButtonSaveOptions, &QPushButton::clicked, this, &TCSVMainForm::ButtonSaveOptionsClick);
  LabeledEditStatsStringWidth->Edit()->installEventFilter(
      new KeyDownFilter(LabeledEditStatsStringWidth, [this] { LabeledEditStatsStringWidthKeyDown(); }));
  connect(MenuLoggingFileAutoReload, &QAction::triggered, this,
          &TCSVMainForm::MenuLoggingFileAutoReloadClick);
  connect(MenuAllowEditing, &QAction::triggered, this, &TCSVMainForm::MenuAllowEditingClick);
  connect(Saveoverwritecurrentfile1, &QAction::triggered, this,
          &TCSVMainForm::Saveoverwritecurrentfile1Click);
  for (QAction* item : {NextFileinDirectorysameext1, PreviousFileinDirectorysameext1}) {
    connect(item, &QAction::triggered, this,
            [this, item] { NextFileinDirectorysameext1Click(item->data().toInt()); });
  }
  connect(ExecProgram11, &QAction::triggered, this, &TCSVMainForm::ExecProgram11Click);
  OnClick(StatusBar, [this] { StatusBarClick(); });
  UpdateSaveShortcut();
}

void TCSVMainForm::LoadOptions() {
  RestoreOptionControls(kOptionsKey, PanelOptions);
  UpdateExecProgramItem();
}

void TCSVMainForm::SaveOptions() {
  SaveControls(PanelOptions, kOptionsKey);
  UpdateExecProgramItem();
}

void TCSVMainForm::ButtonSaveOptionsClick() { SaveOptions(); }

void TCSVMainForm::LabeledEditStatsStringWidthKeyDown() {
  bool whole = false;
  const int width = LabeledEditStatsStringWidth->text().trimmed().toInt(&whole);
  StatsStringWidth = whole ? width : 5;
}

void TCSVMainForm::UpdateExecProgramItem() {
  const std::string program = TextBytes(LabeledEditExecProgram1->text());
  ExecProgram11->setVisible(!program.empty() && RecentFileExists(program));
}

void TCSVMainForm::UpdateSaveShortcut() {
  const QKeySequence key(Qt::CTRL | Qt::Key_S);
  const bool overwrite = Saveoverwritecurrentfile1->isEnabled();
  Saveoverwritecurrentfile1->setShortcut(overwrite ? key : QKeySequence());
  if (auto* saveToFile = findChild<QAction*>("SavetoFile3"))
    saveToFile->setShortcut(overwrite ? QKeySequence() : key);
}

void TCSVMainForm::MenuLoggingFileAutoReloadClick() {
  const bool logging = MenuLoggingFileAutoReload->isChecked();
  if (logging) {
    Timer1->start();
  } else {
    Timer1->stop();
  }
  Saveoverwritecurrentfile1->setEnabled(logging && MenuAllowEditing->isChecked());
  UpdateSaveShortcut();
}

void TCSVMainForm::MenuAllowEditingClick() {
  StringGrid->SetEditing(MenuAllowEditing->isChecked());
  // The item shows only where the save acts: both modes on.
  Saveoverwritecurrentfile1->setEnabled(MenuAllowEditing->isChecked() &&
                                        MenuLoggingFileAutoReload->isChecked());
  UpdateSaveShortcut();
}

void TCSVMainForm::Timer1Timer() {
  // The reload may ask about a large file; ticks meanwhile must not start a second load under
  // the first one. Nor may a tick load a table while other work runs with its progress shown.
  if (ReloadTickRunning || Progress().Running() || !CurrentTable) return;
  const std::string kept = CurrentTable->file.DateStamp;
  if (FileDateStamp(CurrentTable->file.Path, true) == kept) return;
  ReloadTickRunning = true;
  ButtonReloadClick();
  if (PageControl1->currentWidget() == TabSheetText) ShowFileAsText(true);
  // The newest rows in view: the top row is the row count less the rows that fit.
  const int visible = StringGrid->viewport()->height() / std::max(1, StringGrid->DefaultRowHeight());
  const int top = std::max(0, StringGrid->RowCount() - visible);
  StringGrid->doItemsLayout();  // the reload has just reset the grid's rows
  if (top < StringGrid->RowCount())
    StringGrid->scrollTo(StringGrid->Model()->index(top, 0), QAbstractItemView::PositionAtTop);
  ReloadTickRunning = false;
}

void TCSVMainForm::Saveoverwritecurrentfile1Click() {
  if (!MenuAllowEditing->isChecked() || !MenuLoggingFileAutoReload->isChecked() || !CurrentTable) return;
  if (RefusePartialOverwrite()) return;
  if (!SaveGridCsv(StringGrid, CurrentFilePath)) {
    ShowError("Unable to save file: " + CurrentFilePath);
    return;
  }
  MarkGridSaved();
}

void TCSVMainForm::NextFileinDirectorysameext1Click(int tag) {
  if (!CurrentTable) return;
  const AFile& file = CurrentTable->file;
  const std::optional<NeighbourFile> choice =
      ChooseNeighbour(FilesWithExtension(file.Folder, file.Ext), file.Name, tag == 0);
  if (!choice) return;
  if (choice->wrapped) QApplication::beep();
  OpenDataFile(file.Folder + choice->name, false);
}

void TCSVMainForm::ExecProgram11Click() {
  const tessaro::StringGrid* grid = ActiveGrid();
  if (!grid || grid->RowCount() == 0) return;
  const GridRect selection = grid->Selection();
  const std::string cell(TrimControls(grid->Cell(selection.left, selection.top)));
  const std::string program = TextBytes(LabeledEditExecProgram1->text());
  if (program.empty() || !RecentFileExists(program)) return;
  // The cell's text is one argument and no shell sees it: blanks and "&" stay in the name.
  if (!Shell().StartDetached(program, {cell}, "")) ShowError("Unable to run '" + program + " " + cell + "'");
}

void TCSVMainForm::StatusBarClick() {
  const QList<QWidget*> controls = PanelMap->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  QString text = QString("PanelMap ControlCount: %1 They are").arg(controls.size()) + QChar(0x2026);
  for (const QWidget* control : controls) text += control->objectName() + ", ";
  StatusBar->showMessage(text);
}

}  // namespace tessaro
