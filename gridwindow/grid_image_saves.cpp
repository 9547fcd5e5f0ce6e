#include "gridwindow/grid_image_saves.h"

#include "data/grid/grid_model.h"
#include "data/mapinfo/data_projection.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/ascii_text.h"
#include "foundation/file_paths.h"
#include "platform/prompts.h"

namespace tessaro {

std::string SavedImageSuffix(bool grey, bool equalised) {
  return std::string(equalised ? "_H" : "_L") + (grey ? "_grey" : "") + ".bmp";
}

std::string SavedImagePath(const GridDataDB& grid) {
  std::string folder, name, baseName, ext;
  SplitPath(TrimControls(grid.fileName), folder, name, baseName, ext);
  return folder + (baseName.empty() ? name : baseName) + SavedImageSuffix(grid.greyScale, grid.histogram.equalise);
}

std::optional<DataProjection> ProjectionOfGrids(const std::vector<GridDataDB*>& grids) {
  for (const GridDataDB* grid : grids)
    if (grid)
      if (auto own = ProjectionOfGridFile(std::string(TrimControls(grid->fileName)))) return own;
  return std::nullopt;
}

namespace {

// Asks for the coordinate system once, offering the first grid's own, and, unless that is
// cancelled, gives it to every grid and runs save on it. How many saves returned true.
template <typename Save>
int SaveWithCoordSys(const std::vector<GridDataDB*>& grids, Save save) {
  const std::optional<std::string> clause = ProjectionChooser().Choose(ProjectionOfGrids(grids));
  if (!clause) return 0;
  int saved = 0;
  for (GridDataDB* grid : grids) {
    if (!grid) continue;
    grid->coordSys = *clause;
    saved += save(*grid) ? 1 : 0;
  }
  return saved;
}

}  // namespace

int SaveGridImages(const std::vector<GridDataDB*>& grids) {
  return SaveWithCoordSys(grids, [](GridDataDB& grid) { return grid.SaveGeoreferencedImage(SavedImagePath(grid)); });
}

int SaveGridRasterTabs(const std::vector<GridDataDB*>& grids) {
  return SaveWithCoordSys(grids, [](GridDataDB& grid) {
    const std::string path = SiblingPath(grid.file, ".tab");
    if (!FindExistingFile(path).empty() &&
        Prompts().Question("Output TAB file Exists!\r\n" + path + "\r\nDo you want to overwrite?",
                           "Confirm overwrite file", PromptButtons::OkCancel,
                           PromptIcon::Question) != PromptAnswer::Ok)
      return false;
    return grid.SaveRasterTab(path);
  });
}

int SaveGridHistogramTexts(const std::vector<GridDataDB*>& grids) {
  int saved = 0;
  for (GridDataDB* grid : grids)
    if (grid) saved += grid->SaveHistogramText("") ? 1 : 0;
  return saved;
}

}  // namespace tessaro
