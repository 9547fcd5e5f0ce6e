#include "gridwindow/ui/grid_tile_mouse.h"

#include <QLabel>

#include "data/grid/grid_model.h"
#include "data/grid/ui/grid_image.h"

namespace tessaro {

void MoveLinkedCursorMarkers(const std::vector<GridDataDB*>& shown, const GridDataDB* under, int x, int y) {
  for (GridDataDB* grid : shown) {
    GridImages* images = grid ? ImagesOf(*grid) : nullptr;
    if (images == nullptr) continue;
    images->MoveCursorMarker(x, y);
    if (QLabel* marker = images->CursorMarker()) marker->setVisible(grid != under);
  }
}

void ShowProbeMarkers(const std::vector<GridDataDB*>& shown, int x, int y) {
  for (GridDataDB* grid : shown) {
    GridImages* images = grid ? ImagesOf(*grid) : nullptr;
    if (images == nullptr) continue;
    images->MoveProbeMarker(x, y);
    if (QLabel* marker = images->ProbeMarker()) marker->show();
  }
}

void PanTileViews(const std::vector<GridDataDB*>& shown, int dx, int dy) {
  for (GridDataDB* grid : shown) {
    GridImages* images = grid ? ImagesOf(*grid) : nullptr;
    QLabel* view = images ? images->View() : nullptr;
    if (view != nullptr) view->move(view->pos() + QPoint(dx, dy));
  }
}

}  // namespace tessaro
