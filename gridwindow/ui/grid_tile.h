#pragma once
// A tile of the grid window: a panel that holds one grid's image view and its cursor marker.
// The tile owns its grid (whose display holds the view and the markers); freeing the tile frees
// both. The view may be larger than the tile (zoom) or moved inside it (pan); the tile clips it.

#include <QLabel>
#include <QWidget>
#include <memory>

#include "data/grid/grid_model.h"

namespace tessaro {

class GridImages;

class GridTile final : public QWidget {
  Q_OBJECT
 public:
  // A hidden tile in parent with a grid whose images belong to this tile; the grid's view shows
  // whenever the tile does.
  explicit GridTile(QWidget* parent);
  // A hidden tile in parent showing a picture of no grid (a composed image) with hint as its tool
  // tip. The picture covers ground aspect times as wide as high, and is drawn in those
  // proportions, as large as the tile allows, from its top-left corner as a grid's image is.
  GridTile(QWidget* parent, const QImage& picture, const QString& hint, double aspect);
  ~GridTile() override;

  GridDataDB* Grid() const { return grid_.get(); }
  GridImages* Images() const;
  // The grid's image view (the tile's "image"), or null.
  QLabel* Image() const;
  // The view's size follows the grid's image size (clamped to Qt's widget limit); a picture
  // tile's view is fitted into the tile in the picture's proportions.
  void FollowGridSize();

  // The window's count of re-apply passes when this tile's grid was last prepared; a tile that
  // was hidden through a later one is prepared again when it shows.
  int appliedRevision = 0;

 private:
  std::unique_ptr<GridDataDB> grid_;
  QLabel* picture_ = nullptr;  // the view of a tile without a grid
  double pictureAspect_ = 1;   // width over height of the ground the picture covers
};

// The grid whose image a view shows (its "tag"), or null.
GridDataDB* GridOfView(const QWidget* view);

}  // namespace tessaro
