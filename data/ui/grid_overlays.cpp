// Drawing a grid's overlay layers, the digitised polygon and loading the layer slots.

#include <QImage>
#include <filesystem>
#include <system_error>

#include "data/grid_model.h"
#include "data/polygon.h"
#include "data/tab_grid.h"
#include "data/ui/layer_drawing.h"
#include "data/ui/polygon_draw.h"
#include "foundation/file_paths.h"

namespace tessaro {

namespace {

// The slot's layer for path: the one it holds while that file keeps its size and time stamp,
// else a new load. Null when the file does not exist; the slot is then left as it was.
TabGrid* FillSlot(OverlaySlot& slot, const std::string& path) {
  const std::string existing = FindExistingFile(path);
  if (existing.empty()) return nullptr;
  std::error_code error;
  const auto size = std::filesystem::file_size(existing, error);
  const std::int64_t bytes = error ? -1 : static_cast<std::int64_t>(size);
  const auto time = std::filesystem::last_write_time(existing, error);
  const std::int64_t ticks = error ? 0 : static_cast<std::int64_t>(time.time_since_epoch().count());
  const bool unchanged = slot.layer && slot.path == existing && bytes >= 0 && slot.fileSize == bytes &&
                         slot.fileTime == ticks;
  if (!unchanged) {
    slot.layer = std::make_unique<TabGrid>(existing, true, false, false, false, false, false);
    slot.path = existing;
    slot.fileSize = bytes;
    slot.fileTime = ticks;
  }
  return slot.layer.get();
}

}  // namespace

void GridDataDB::LoadTenementOverlay(const std::string& path) { DrawOverlay(FillSlot(TenementLayer, path)); }

void GridDataDB::LoadOverlay(const std::string& path) { DrawOverlay(FillSlot(OverlayLayer, path)); }

void GridDataDB::LoadIpdOverlay(const std::string& path) { DrawOverlay(FillSlot(IpdLayer, path)); }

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
