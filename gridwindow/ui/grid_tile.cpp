#include "gridwindow/ui/grid_tile.h"

#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "data/grid/ui/grid_image.h"

namespace tessaro {

namespace {
constexpr const char* kGridProperty = "grid";
}

GridTile::GridTile(QWidget* parent) : QWidget(parent), grid_(MakeWindowGrid(this)) {
  setObjectName("GridTile");
  hide();
  if (QLabel* view = Image()) {
    view->setProperty(kGridProperty, QVariant::fromValue(reinterpret_cast<quintptr>(grid_.get())));
    view->setMouseTracking(true);
    view->move(0, 0);
    // The grid's images make their view hidden (a working copy of a grid shows nothing); the
    // tile's own grid is the one the user sees, whenever the tile is shown.
    view->show();
  }
}

GridTile::GridTile(QWidget* parent, const QImage& picture, const QString& hint, double aspect)
    : QWidget(parent), picture_(new QLabel(this)) {
  const bool usable = std::isfinite(aspect) && aspect > 0;
  pictureAspect_ = usable ? aspect : picture.height() > 0 ? static_cast<double>(picture.width()) / picture.height() : 1;
  setObjectName("GridTile");
  hide();
  picture_->setObjectName("TernaryImage");
  picture_->setPixmap(QPixmap::fromImage(picture));
  picture_->setScaledContents(true);
  picture_->setToolTip(hint);
  picture_->setMouseTracking(true);
  picture_->move(0, 0);
}

GridTile::~GridTile() {
  // The grid's images delete the view; the markers are children of this tile.
  grid_.reset();
}

GridImages* GridTile::Images() const { return grid_ ? ImagesOf(*grid_) : nullptr; }

QLabel* GridTile::Image() const {
  if (picture_) return picture_;
  GridImages* images = Images();
  return images ? images->View() : nullptr;
}

void GridTile::FollowGridSize() {
  QLabel* view = Image();
  if (view && picture_) {
    // As GridDataDB::FitImage: the side that binds fills the tile, the other follows the aspect.
    const double across = height() * pictureAspect_;
    if (across <= width())
      view->setGeometry(0, 0, std::max(1, static_cast<int>(std::lround(across))), height());
    else
      view->setGeometry(0, 0, width(), std::max(1, static_cast<int>(std::lround(width() / pictureAspect_))));
  }
  if (!view || !grid_) return;
  view->resize(std::clamp(grid_->imageWidth, 0, QWIDGETSIZE_MAX), std::clamp(grid_->imageHeight, 0, QWIDGETSIZE_MAX));
  view->setToolTip(QString::fromStdString(grid_->fileName));
}

GridDataDB* GridOfView(const QWidget* view) {
  if (!view) return nullptr;
  return reinterpret_cast<GridDataDB*>(view->property(kGridProperty).value<quintptr>());
}

}  // namespace tessaro
