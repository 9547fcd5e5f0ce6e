// Drawing a grid's overlay layers, the digitised polygon and loading the layer slots.

#include <QImage>

#include "data/grid/grid_model.h"
#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "data/mapinfo/ui/layer_drawing.h"
#include "data/mapinfo/ui/polygon_draw.h"

namespace tessaro {

void GridDataDB::LoadTenementOverlay(const std::string& path) { DrawOverlay(FillOverlaySlot(TenementLayer, path)); }

void GridDataDB::LoadOverlay(const std::string& path) { DrawOverlay(FillOverlaySlot(OverlayLayer, path)); }

void GridDataDB::LoadIpdOverlay(const std::string& path) { DrawOverlay(FillOverlaySlot(IpdLayer, path)); }

void GridDataDB::DrawOverlay(TabGrid* layer) {
  // A raster registration or a plain table loads but is no layer to draw over a grid.
  if (layer == nullptr || !layer->loaded || !layer->vector) return;
  QImage* image = display ? display->PaintImage() : nullptr;
  if (image == nullptr || image->isNull()) return;
  layer->labelFeatures = false;
  layer->showCoordSys = false;
  layer->clearBackground = false;
  layer->eachAxisScale = true;
  layer->dataExtents[0].Reset();
  layer->dataExtents[0].Add(imageRanges.minEast);
  layer->dataExtents[0].Add(imageRanges.maxEast);
  layer->dataExtents[1].Reset();
  layer->dataExtents[1].Add(imageRanges.minNorth);
  layer->dataExtents[1].Add(imageRanges.maxNorth);
  DrawLayer(*layer, image);
  display->Painted();
}

void GridDataDB::DrawPolygonOverlay(const POLYGON* polygon) {
  if (polygon == nullptr) return;
  QImage* image = display ? display->PaintImage() : nullptr;
  if (image == nullptr || image->isNull()) return;
  DrawPolygon(*polygon, image, ImagePlan(image->width(), image->height()));
  display->Painted();
}

}  // namespace tessaro
