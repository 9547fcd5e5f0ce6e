// The recent-files items at the end of the "&File" menu.

#include <QAction>
#include <QByteArray>
#include <QMenu>
#include <QVariant>

#include "app/recent_files.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "mainwindow/main_form.h"
#include "platform/text_codec.h"

namespace tessaro {
namespace {

constexpr int kRecentItemTag = 1;

std::string HintOf(const QObject* item) { return item->property("hint").toByteArray().toStdString(); }

}  // namespace

std::string TCSVMainForm::UpdateRecentList() {
  std::string current;
  if (CurrentTable) {
    current = CurrentTable->path;
    OpenDialog1.folder = CurrentTable->folder;
  }
  return tessaro::UpdateRecentList(RegReadString("RecentFiles", "Tessaro"), current, RecentFileExists);
}

void TCSVMainForm::RebuildRecentMenu() {
  RemoveRecentItems();
  const std::string stored = UpdateRecentList();
  const std::vector<std::string> entries = RecentEntries(stored);
  int n = 0;
  for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(kRecentMenuEntries); ++i) {
    const std::string& path = entries[i];
    if (!RecentFileExists(path)) continue;
    ++n;
    auto* item = new QAction(DisplayText(RecentItemCaption(n, path)), FileMenu);
    item->setObjectName(QString("RecentFile%1").arg(n));
    item->setShortcut(QKeySequence(QString("Alt+%1").arg(n)));
    item->setProperty("hint", QByteArray::fromStdString(path));
    item->setStatusTip(DisplayText(path));
    item->setData(kRecentItemTag);
    connect(item, &QAction::triggered, this, [this, item] { RecentFileMenuClick(item); });
    FileMenu->addAction(item);
    if (i == 0) FirstRecentItem = item;
  }
  RegWriteString("RecentFiles", stored, "Tessaro");
}

void TCSVMainForm::RemoveRecentItems() {
  FirstRecentItem = nullptr;
  for (QAction* item : FileMenu->actions()) {
    if (item->data().toInt() != kRecentItemTag) continue;
    FileMenu->removeAction(item);
    // Deleted later: the item may be the one whose click is running.
    item->deleteLater();
  }
}

void TCSVMainForm::RecentFileMenuClick(QObject* sender) {
  auto* item = qobject_cast<QAction*>(sender);
  if (!item) return;
  const std::string path = HintOf(item);
  if (RecentFileExists(path)) OpenDataFile(path, false);
}

}  // namespace tessaro
