#pragma once
// The grid window's file list: the grid files of one folder matching a mask, each item holding
// the tile that shows it (none until it is first shown). The model owns the tiles of its items;
// when the list is filled anew, the tiles of the items gone are handed back to the window,
// which frees them at its next tile pass.

#include <QAbstractListModel>
#include <QListView>
#include <memory>
#include <string>
#include <vector>

namespace tessaro {

class GridTile;

class GridFileListModel final : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit GridFileListModel(QObject* parent = nullptr);
  ~GridFileListModel() override;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Text(int item) const { return items_[static_cast<std::size_t>(item)].name; }
  // The item whose text equals name ignoring case, or -1.
  int Find(const std::string& name) const;
  // The folder listed ("/" at the end; "" before the first) and the mask.
  const std::string& Folder() const { return folder_; }
  const std::string& Mask() const { return mask_; }
  // The full path of an item.
  std::string PathOf(int item) const { return folder_ + Text(item); }

  // Lists folder with mask anew. The tiles of the items that were listed go to orphans.
  void Fill(const std::string& folder, const std::string& mask,
            std::vector<std::unique_ptr<GridTile>>& orphans);

  // Appends an item that is no file (a composed image) carrying its tile; such items stay when
  // the same listing is read again. Returns the item.
  int AddPictureItem(const std::string& name, std::unique_ptr<GridTile> tile);

  GridTile* Tile(int item) const;
  void SetTile(int item, std::unique_ptr<GridTile> tile);
  // Every tile held, for the window's own walks; in item order.
  std::vector<GridTile*> Tiles() const;
  // Frees every tile.
  void ReleaseTiles();

 private:
  struct Item {
    std::string name;
    std::unique_ptr<GridTile> tile;
    bool picture = false;
  };
  std::vector<Item> items_;
  std::string folder_;
  std::string mask_;
};

// The list view: multi-select; a click, double click and the mouse over an item are reported
// to the window, which also reads its Tag (1 while a handler changes the selection).
class GridFileListView final : public QListView {
  Q_OBJECT
 public:
  explicit GridFileListView(QWidget* parent = nullptr);
  int Tag = 0;

 signals:
  void Clicked();
  void DoubleClicked();
  void RightClicked();
  void MouseOverItem(int item);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace tessaro
