#include "gridwindow/ui/grid_overlay_steps.h"

#include "data/grid/grid_model.h"
#include "gridwindow/grid_overlay_files.h"

namespace tessaro {

namespace {

void DrawLineFiles(GridDataDB& grid, const OverlayChoices& choices) {
  if (choices.conIfExists) {
    const std::string con = ConOverlayPath(grid.fileName);
    if (!con.empty()) grid.LoadOverlay(con);
  }
  if (choices.ipdIfExists) {
    const std::string ipd = FirstIpdPath(grid.fileName);
    if (!ipd.empty()) grid.LoadIpdOverlay(ipd);
  }
}

}  // namespace

void RunFullOverlaySteps(GridDataDB& grid, const OverlayChoices& choices) {
  if (choices.showTenement) grid.LoadTenementOverlay(choices.tenementFile);
  if (!choices.overlayFile.empty()) grid.LoadOverlay(choices.overlayFile);
  grid.DrawPolygonOverlay(choices.digitised);
  DrawLineFiles(grid, choices);
}

void RunLightOverlaySteps(GridDataDB& grid, const OverlayChoices& choices, bool profileShowing, bool digitising) {
  // Digitising draws the tiles afresh below, so the profile's layers would be wiped at once.
  if (profileShowing && grid.profile && !digitising) {
    // The line is drawn over the overlays again, not over the bare picture: a zoom or reselect
    // while the profile window shows keeps the tiles' layers (each file is reused while unchanged).
    grid.RestoreCleanImage();
    RunFullOverlaySteps(grid, choices);
    grid.DrawProfile(false);
  }
  if (!digitising) return;
  grid.RestoreCleanImage();
  DrawLineFiles(grid, choices);
  grid.DrawPolygonOverlay(choices.digitised);
}

}  // namespace tessaro
