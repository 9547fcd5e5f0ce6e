// The parts of a grid's overlays that need no drawing code: the slots and the clean image.

#include <QImage>
#include <cstring>

#include "data/grid_model.h"
#include "data/tab_grid.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

OverlaySlot::OverlaySlot() = default;
OverlaySlot::OverlaySlot(OverlaySlot&&) noexcept = default;
OverlaySlot& OverlaySlot::operator=(OverlaySlot&&) noexcept = default;
OverlaySlot::~OverlaySlot() = default;

MAPPLAN GridDataDB::ImagePlan(int width, int height) const {
  MAPPLAN result;
  result.worldExtents[0].min = imageRanges.minEast;
  result.worldExtents[0].max = imageRanges.maxEast;
  result.worldExtents[1].min = imageRanges.minNorth;
  result.worldExtents[1].max = imageRanges.maxNorth;
  result.screenExtents[4].min = 0;
  result.screenExtents[4].max = width;
  result.screenExtents[5].min = 0;
  result.screenExtents[5].max = height;
  result.FitEachAxis();
  return result;
}

void GridDataDB::RestoreCleanImage() {
  QImage* image = display ? display->PaintImage() : nullptr;
  QImage* clean = display ? display->CleanPaintImage() : nullptr;
  if (image == nullptr || clean == nullptr || clean->isNull()) return;
  // An image of its own with the clean one's layout takes the clean pixels in place, on all
  // cores, so no new block of the image's size is made at every redraw.
  if (image->isDetached() && image->size() == clean->size() && image->format() == clean->format() &&
      image->bytesPerLine() == clean->bytesPerLine()) {
    const auto lineBytes = static_cast<std::size_t>(clean->bytesPerLine());
    const uchar* from = clean->constBits();
    uchar* to = image->bits();
    ParallelBlocks(clean->height(), 256, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
      std::memcpy(to + static_cast<std::size_t>(begin) * lineBytes, from + static_cast<std::size_t>(begin) * lineBytes,
                  static_cast<std::size_t>(end - begin) * lineBytes);
    });
    return;
  }
  *image = *clean;  // shared until the next drawing copies it
}

}  // namespace tessaro
