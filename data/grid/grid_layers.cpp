// The parts of a grid's overlays that need no drawing code: the slots and the clean image.

#include <QImage>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

OverlaySlot::OverlaySlot() = default;
OverlaySlot::OverlaySlot(OverlaySlot&&) noexcept = default;
OverlaySlot& OverlaySlot::operator=(OverlaySlot&&) noexcept = default;
OverlaySlot::~OverlaySlot() = default;

TabGrid* FillOverlaySlot(OverlaySlot& slot, const std::string& path) {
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
