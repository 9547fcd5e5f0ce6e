// The grid window's file list: its folder and masks, stepping, the item hint, drops, the
// recent-grid list and the small folder commands.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "app/recent_files.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/shell.h"
#include "platform/text_codec.h"

namespace tessaro {

std::string TRastelForm::ListFolder() const { return FileList->Folder(); }

std::string TRastelForm::ResolveInFolder(const std::string& name) const {
  const std::string path = ToForwardSlashes(name);
  if (path.empty() || path.front() == '/') return path;
  return ListFolder() + path;
}

void TRastelForm::FillFileList(const std::string& folder, const std::string& mask) {
  const QSignalBlocker blocker(FileListBox1->selectionModel());
  ++listGeneration_;
  FileList->Fill(folder, mask, orphans_);
  FileListChange();
}

void TRastelForm::SetListFolder(const std::string& folder) {
  if (FolderWithSlash(folder) == FileList->Folder()) return;
  FillFileList(folder, FileList->Mask());
}

std::vector<int> TRastelForm::SelectedItems() const {
  std::vector<int> items;
  for (const QModelIndex& index : FileListBox1->selectionModel()->selectedIndexes()) items.push_back(index.row());
  std::sort(items.begin(), items.end());
  return items;
}

int TRastelForm::CurrentItem() const {
  const QModelIndex current = FileListBox1->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TRastelForm::SelectItems(const std::vector<int>& items) {
  QItemSelection selection;
  for (const int item : items)
    if (item >= 0 && item < FileList->Count()) selection.select(FileList->index(item), FileList->index(item));
  QItemSelectionModel* model = FileListBox1->selectionModel();
  model->select(selection, QItemSelectionModel::ClearAndSelect);
  if (!items.empty() && items.front() >= 0 && items.front() < FileList->Count() && CurrentItem() < 0)
    model->setCurrentIndex(FileList->index(items.front()), QItemSelectionModel::NoUpdate);
}

void TRastelForm::FileListChange() {
  const auto selected = SelectedItems().size();
  Difference1->setEnabled(selected > 1);
  SaveGrid1->setEnabled(selected == 1);
  Ternary1->setEnabled(selected > 2);
}

void TRastelForm::FileListBox1Change() { FileListChange(); }

void TRastelForm::MenuPriorClick() { StepItem(-1); }

void TRastelForm::MenuNextClick() { StepItem(1); }

void TRastelForm::StepItem(int direction) {
  FileListBox1->Tag = 1;
  const int count = FileList->Count();
  const int k = count == 0 ? -1 : CurrentItem();
  QItemSelectionModel* model = FileListBox1->selectionModel();
  if (k >= 0) model->select(FileList->index(k), QItemSelectionModel::Deselect);
  int next = k;
  if (count > 0) {
    if (direction < 0)
      next = k > 0 ? k - 1 : count - 1;
    else
      next = (k >= 0 && k < count - 1) ? k + 1 : 0;
    model->setCurrentIndex(FileList->index(next), QItemSelectionModel::Select);
  }
  FileListBox1->Tag = 0;
  if (next != k) FileListBox1Click();
}

void TRastelForm::IncludeERS1Click() {
  if (IncludeERS1->isChecked()) {
    IncludeERS1->setText("Exclude ERS Files");
    FillFileList(ListFolder(), "*.grd;*.ers");
  } else {
    IncludeERS1->setText("Include ERS Files");
    FillFileList(ListFolder(), "*.grd");
  }
}

void TRastelForm::Button1Click() {
  const std::string text = ToForwardSlashes(ComboBoxFilter->currentText().toStdString());
  const std::size_t slash = text.find_last_of('/');
  if (slash == std::string::npos)
    FillFileList(ListFolder(), text);
  else
    FillFileList(text.substr(0, slash + 1), text.substr(slash + 1));
}

void TRastelForm::FileListBox1MouseMove(int item) {
  if (item < 0 || item >= FileList->Count()) return;
  const std::string text = FileList->Text(item) + " " + FileSizeText(FileList->PathOf(item));
  StatusPanels[11]->setText(DisplayText(text));
  FileListBox1->setToolTip(DisplayText(text));
}

void TRastelForm::FileListBox1DblClick() {
  HistogramRebuildRequest = true;
  ReapplyRequest = true;
  ShowSelectedGrids(false);
  HistogramRebuildRequest = false;
}

void TRastelForm::MenuViewDirectoryClick() { Shell().OpenDocument(ListFolder()); }

void TRastelForm::ButtonCWD_toClipboardClick() {
  std::string folder = ListFolder();
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  Shell().SetClipboardText(folder);
}

void TRastelForm::LoadRecent1Click() {
  OverlayFileName = RegReadString("Overlay.FileName", kRastelSection);
  LoadOverlayFile(OverlayFileName);
}

std::string TRastelForm::UpdateRecentList() {
  const std::string stored = RegReadString("RecentFiles", kRastelSection);
  std::string front;
  for (const int item : SelectedItems()) {
    GridDataDB* grid = GridOfImage(ImageOfPanel(PanelOfItem(item)));
    if (!grid) continue;
    front = grid->fileName;
    OpenDialog.folder = grid->file.Folder;
    break;
  }
  return tessaro::UpdateRecentList(stored, front, RecentFileExists);
}

void TRastelForm::RemoveRecentFileItems() {
  for (QAction* item : recentItems_) {
    MenuFile->removeAction(item);
    removeAction(item);
    delete item;
  }
  recentItems_.clear();
  FirstRecentItem = nullptr;
}

void TRastelForm::UpdateRecentFilesMenu() {
  RemoveRecentFileItems();
  const std::string text = UpdateRecentList();
  const std::vector<std::string> entries = RecentEntries(text);
  int n = 0;
  for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(kRecentMenuEntries); ++i) {
    const std::string& path = entries[i];
    if (!RecentFileExists(path)) continue;
    ++n;
    auto* item = new QAction(DisplayText(RecentItemCaption(n, path)), MenuFile);
    item->setData(DisplayText(path));
    item->setProperty("hint", DisplayText(path));
    item->setProperty("tag", 1);
    item->setShortcut(QKeySequence(QString("Alt+%1").arg(n)));
    item->setShortcutContext(Qt::WindowShortcut);
    MenuFile->addAction(item);
    addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { RecentFileClick(item); });
    recentItems_.push_back(item);
    if (n == 1) FirstRecentItem = item;
  }
  RegWriteString("RecentFiles", text, kRastelSection);
}

void TRastelForm::RecentFileClick(QAction* item) {
  if (!item) return;
  const std::string path = item->data().toString().toStdString();
  if (!RecentFileExists(path)) return;
  OpenGridFile(path);
  ZoomExtents1Click();
}

void TRastelForm::DropFiles(const std::vector<std::string>& paths) {
  if (paths.empty()) return;
  const std::string& path = paths.front();
  std::string folder, name, base, ext;
  SplitPath(path, folder, name, base, ext);
  const std::string lowered = AsciiLowered(ext);
  if (lowered == ".grd")
    OpenGridFile(path);
  else if (lowered == ".tab")
    LoadOverlayFile(path);
}

// Drops reach the window's own handlers before the main window's layout looks at them.
bool TRastelForm::event(QEvent* event) {
  if (event->type() == QEvent::DragEnter) {
    dragEnterEvent(static_cast<QDragEnterEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::Drop) {
    dropEvent(static_cast<QDropEvent*>(event));
    return true;
  }
  return QMainWindow::event(event);
}

void TRastelForm::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TRastelForm::DropMime(const QMimeData& mime) {
  std::vector<std::string> paths;
  for (const QUrl& url : mime.urls())
    if (url.isLocalFile()) paths.push_back(url.toLocalFile().toStdString());
  DropFiles(paths);
}

void TRastelForm::dropEvent(QDropEvent* event) {
  DropMime(*event->mimeData());
  event->acceptProposedAction();
}

}  // namespace tessaro
