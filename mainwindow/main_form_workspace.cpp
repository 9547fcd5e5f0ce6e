// Page "Workspace": checking the current workspace's table paths, the fixed workspace and its
// copy script, and the two find-replace lists.

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>

#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/string_grid.h"
#include "tools/ui/workspace_page.h"

namespace tessaro {
namespace {

std::string FolderOf(const std::string& path) {
  std::string folder, name, base, ext;
  SplitPath(path, folder, name, base, ext);
  return folder;
}

std::string NameOf(const std::string& path) {
  std::string folder, name, base, ext;
  SplitPath(path, folder, name, base, ext);
  return name;
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.empty()) return lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 1;
  }
}

// The save dialog of the fixed workspace: in the workspace's folder, proposing its full name
// followed by "_FIXED_.wor".
FileDialogRequest FixedWorkspaceDialog(const FileDialogRequest& base, const std::string& workspace) {
  FileDialogRequest dialog = base;
  dialog.folder = FolderOf(workspace);
  dialog.fileName = NameOf(FixedWorkspaceName(workspace));
  return dialog;
}

// The fixed text of the current workspace with the entries of the last check (when it checked
// this file), shown in MemoFixedWor. A workspace that cannot be read is reported.
FixedWorkspace FixAndShow(TCSVMainForm& form) {
  const WorkspaceCheck& check = form.LastWorkspaceCheck;
  const bool checked = check.workspacePath == form.CurrentFilePath;
  const SplitRule rule = form.CurrentTable ? form.CurrentTable->SelectedRule() : check.rule;
  FixedWorkspace fixed =
      FixWorkspace(form.CurrentFilePath, checked ? check.entries : std::vector<WorkspaceEntry>(), rule);
  if (!fixed.error.empty()) {
    ShowError(fixed.error);
    return fixed;
  }
  form.FixedWorkspaceLines = fixed.lines;
  form.MemoFixedWor->setPlainText(DisplayText(JoinLines(fixed.lines)));
  return fixed;
}

}  // namespace

void TCSVMainForm::ConnectWorkspace() {
  connect(ButtonWOR, &QAbstractButton::clicked, this, [this] { ButtonWORClick(ButtonWOR); });
  connect(Button2, &QAbstractButton::clicked, this, [this] { ButtonWORClick(Button2); });
  connect(ButtonFixWor, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonFixWorClick);
  connect(ButtonSaveWorkSpace, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonSaveWorkSpaceClick);
  connect(ButtonLoadFromToList, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonLoadFromToListClick);
  connect(ButtonSaveFromToList, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonSaveFromToListClick);
  connect(ButtonAddRow, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonAddRowClick);
  connect(ButtonLoadFrToRelList, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonLoadFrToRelListClick);
  connect(ButtonSaveFrToRelList, &QAbstractButton::clicked, this, &TCSVMainForm::ButtonSaveFrToRelListClick);
  connect(Button5, &QAbstractButton::clicked, this, &TCSVMainForm::Button5Click);

  new MouseMoveHook(StringGridWOR->viewport(), [this](QPoint position) { StringGridWORMouseMove(position); });
  connect(StringGridWOR, &QWidget::customContextMenuRequested, this, [this](QPoint position) {
    WorkspacePos = position;
    PopupMenuWorkspace->popup(StringGridWOR->viewport()->mapToGlobal(position));
  });
  for (tessaro::StringGrid* list : {StringGridFromTo, StringGridFrToRelativePaths}) {
    connect(list, &QWidget::customContextMenuRequested, this, [this, list](QPoint position) {
      PopupListGrid = list;
      PopupMenuRelativePaths->popup(list->viewport()->mapToGlobal(position));
    });
  }
  connect(FindDirectory1, &QAction::triggered, this, &TCSVMainForm::FindDirectory1Click);
  connect(PopupAddRow, &QAction::triggered, this, &TCSVMainForm::PopupAddRowClick);
  connect(PopupLoadList, &QAction::triggered, this, &TCSVMainForm::PopupLoadListClick);
  connect(PopupSaveList, &QAction::triggered, this, &TCSVMainForm::PopupSaveListClick);
  for (QAction* item : {FindDirectory1, PopupAddRow, PopupLoadList, PopupSaveList}) item->setEnabled(true);
  // The result grid copies and resizes as every other grid does: the table tools' own items,
  // which act on the grid of the page shown.
  PopupMenuWorkspace->insertActions(FindDirectory1, {CopySelection1, CopyColumns1, CopyRows1});
  PopupMenuWorkspace->insertAction(FindDirectory1, ResizeAllColumns1);
}

void TCSVMainForm::ButtonWORClick(QObject* sender) {
  if (!qobject_cast<QAbstractButton*>(sender) || !CurrentTable || !IsWorkspacePath(CurrentFilePath)) return;
  const bool testRelative = Tag(sender) == 1;
  WorkspaceCheckRequest request;
  request.workspace = CurrentTable.get();
  request.replacements = ReplacementListOf(testRelative ? *StringGridFrToRelativePaths : *StringGridFromTo);
  if (testRelative) {
    const FileDialogRequest dialog = FixedWorkspaceDialog(SaveDialogWOR, CurrentFilePath);
    const std::optional<std::string> chosen = Prompts().SaveFile(dialog);
    if (!chosen) return;
    EditFolderName->setText(DisplayText(dialog.folder));
    request.destinationName = *chosen;
  }
  LastWorkspaceCheck = CheckWorkspace(request);
  ShowWorkspaceCheck(LastWorkspaceCheck, *StringGridWOR);
  MemoCopyWORBatch->setPlainText(DisplayText(JoinLines(LastWorkspaceCheck.scriptLines)));
  const std::optional<std::string> status =
      WorkspaceStatusText(LastWorkspaceCheck, !testRelative, TextBytes(StatusBar->currentMessage()));
  if (status) StatusBar->showMessage(DisplayText(*status));
  if (!testRelative) return;
  const FixedWorkspace fixed = FixAndShow(*this);
  for (const std::string& error :
       SaveWorkspaceOutputs(request.destinationName, fixed, LastWorkspaceCheck.scriptLines).errors)
    ShowError(error);
}

void TCSVMainForm::ButtonFixWorClick() {
  if (!CurrentFilePath.empty()) FixAndShow(*this);
}

void TCSVMainForm::ButtonSaveWorkSpaceClick() {
  if (!CurrentTable) return;
  // An empty fixed text would be saved as an empty workspace, over the original if the user
  // confirmed its name.
  if (MemoFixedWor->toPlainText().isEmpty()) {
    ShowMessage(kNothingFixedMessage);
    return;
  }
  const FileDialogRequest dialog = FixedWorkspaceDialog(SaveDialogWOR, CurrentFilePath);
  const std::optional<std::string> chosen = Prompts().SaveFile(dialog);
  if (!chosen) return;
  EditFolderName->setText(DisplayText(dialog.folder));
  // The memo shows the fixed lines' bytes; where the user left them as they are, they stay.
  const std::string text = TextBytes(MemoFixedWor->toPlainText(), JoinLines(FixedWorkspaceLines));
  std::string reason;
  if (!WriteTextLines(*chosen, SplitLines(text), &reason))
    ShowError(std::string(kUnableToSaveWorkspace) + "\r\n" + reason);
}

namespace {

// A list's dialog: the find-replace list opens in the program's folder, the relative-path
// list in the folder of the current file (none when that file does not exist).
FileDialogRequest ListDialog(const TCSVMainForm& form, const tessaro::StringGrid* grid,
                             FileDialogRequest dialog) {
  dialog.folder = grid == form.StringGridFromTo ? TextBytes(QCoreApplication::applicationDirPath())
                                                : FolderOfExistingFile(form.CurrentFilePath);
  return dialog;
}

}  // namespace

void TCSVMainForm::ButtonLoadFromToListClick() {
  LoadListFile(*StringGridFromTo, ListDialog(*this, StringGridFromTo, OpenDialogFromTo));
}

void TCSVMainForm::ButtonSaveFromToListClick() {
  SaveListFile(*StringGridFromTo, ListDialog(*this, StringGridFromTo, SaveDialogFromTo));
}

void TCSVMainForm::ButtonAddRowClick() { AddListRow(*StringGridFromTo); }

void TCSVMainForm::ButtonLoadFrToRelListClick() {
  LoadListFile(*StringGridFrToRelativePaths,
               ListDialog(*this, StringGridFrToRelativePaths, OpenDialogFromTo));
}

void TCSVMainForm::ButtonSaveFrToRelListClick() {
  SaveListFile(*StringGridFrToRelativePaths,
               ListDialog(*this, StringGridFrToRelativePaths, SaveDialogFromTo));
}

void TCSVMainForm::Button5Click() { AddListRow(*StringGridFrToRelativePaths); }

void TCSVMainForm::PopupAddRowClick() {
  if (PopupListGrid) AddListRow(*PopupListGrid);
}

void TCSVMainForm::PopupLoadListClick() {
  if (PopupListGrid) LoadListFile(*PopupListGrid, ListDialog(*this, PopupListGrid, OpenDialogFromTo));
}

void TCSVMainForm::PopupSaveListClick() {
  if (PopupListGrid) SaveListFile(*PopupListGrid, ListDialog(*this, PopupListGrid, SaveDialogFromTo));
}

void TCSVMainForm::StringGridWORMouseMove(QPoint position) {
  WorkspacePos = position;
  StringGridWOR->setToolTip(QString());
  const QModelIndex cell = StringGridWOR->indexAt(position);
  if (cell.isValid())
    StringGridWOR->setToolTip(DisplayText(StringGridWOR->CellView(cell.column(), cell.row())));
}

void TCSVMainForm::FindDirectory1Click() {
  StringGridWOR->setToolTip(QString());
  const QModelIndex cell = StringGridWOR->indexAt(WorkspacePos);
  if (!cell.isValid()) return;
  const std::string text = StringGridWOR->Cell(cell.column(), cell.row());
  if (text.empty()) return;
  const std::string folder = NearestExistingFolder(text, LastWorkspaceCheck.workspaceFolder);
  if (!folder.empty()) Shell().OpenDocument(folder);
}

}  // namespace tessaro
