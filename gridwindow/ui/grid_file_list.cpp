#include "gridwindow/ui/grid_file_list.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "foundation/ascii_text.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/ui/grid_tile.h"
#include "platform/text_codec.h"

namespace tessaro {

GridFileListModel::GridFileListModel(QObject* parent) : QAbstractListModel(parent) {}

GridFileListModel::~GridFileListModel() = default;

int GridFileListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : Count(); }

QVariant GridFileListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= Count()) return {};
  if (role == Qt::DisplayRole) return DisplayText(Text(index.row()));
  return {};
}

int GridFileListModel::Find(const std::string& name) const {
  const std::string wanted = AsciiLowered(name);
  for (int i = 0; i < Count(); ++i)
    if (AsciiLowered(Text(i)) == wanted) return i;
  return -1;
}

void GridFileListModel::Fill(const std::string& folder, const std::string& mask,
                             std::vector<std::unique_ptr<GridTile>>& orphans) {
  beginResetModel();
  const std::string newFolder = FolderWithSlash(folder);
  // The same listing read again keeps the tiles of the names still there.
  const bool same = newFolder == folder_ && mask == mask_;
  std::vector<Item> old = std::move(items_);
  items_.clear();
  folder_ = newFolder;
  mask_ = mask;
  for (std::string& name : ListMaskedFiles(folder_, mask)) items_.push_back({std::move(name), nullptr});
  if (same) {
    for (Item& item : old)
      if (item.picture) items_.push_back(std::move(item));
    for (Item& item : old) {
      if (!item.tile || item.picture) continue;
      auto found = std::find_if(items_.begin(), items_.end(), [&](const Item& now) { return now.name == item.name; });
      if (found != items_.end()) found->tile = std::move(item.tile);
    }
  }
  for (Item& item : old)
    if (item.tile) orphans.push_back(std::move(item.tile));
  endResetModel();
}

int GridFileListModel::AddPictureItem(const std::string& name, std::unique_ptr<GridTile> tile) {
  const int row = Count();
  beginInsertRows(QModelIndex(), row, row);
  items_.push_back({name, std::move(tile), true});
  endInsertRows();
  return row;
}

GridTile* GridFileListModel::Tile(int item) const {
  if (item < 0 || item >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(item)].tile.get();
}

void GridFileListModel::SetTile(int item, std::unique_ptr<GridTile> tile) {
  if (item >= 0 && item < Count()) items_[static_cast<std::size_t>(item)].tile = std::move(tile);
}

std::vector<GridTile*> GridFileListModel::Tiles() const {
  std::vector<GridTile*> tiles;
  for (const Item& item : items_)
    if (item.tile) tiles.push_back(item.tile.get());
  return tiles;
}

void GridFileListModel::ReleaseTiles() {
  for (Item& item : items_) item.tile.reset();
}

namespace {

// Items claim no width of their own, so each is as wide as the list: a long name is elided to
// the list's width instead of widening the list or scrolling it sideways.
class ListWideItems final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {1, QStyledItemDelegate::sizeHint(option, index).height()};
  }
};

}  // namespace

GridFileListView::GridFileListView(QWidget* parent) : QListView(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  setUniformItemSizes(true);
  setItemDelegate(new ListWideItems(this));
  // Outputs differ at the end of their names ("..._2_CLIP.grd"), which the elision keeps.
  setTextElideMode(Qt::ElideMiddle);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void GridFileListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    emit RightClicked();
    return;
  }
  QListView::mousePressEvent(event);
}

void GridFileListView::mouseReleaseEvent(QMouseEvent* event) {
  QListView::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton) emit Clicked();
}

void GridFileListView::mouseDoubleClickEvent(QMouseEvent* event) {
  QListView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

void GridFileListView::mouseMoveEvent(QMouseEvent* event) {
  QListView::mouseMoveEvent(event);
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid()) emit MouseOverItem(index.row());
}

void GridFileListView::keyPressEvent(QKeyEvent* event) {
  QListView::keyPressEvent(event);
  // The old list reported a selection moved by the keys as a click.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Space: emit Clicked(); break;
    default: break;
  }
}

}  // namespace tessaro
