#pragma once
// What a tile pass draws over one grid: the full steps after a render (tenement, overlay table,
// digitised polygon, the ".con" and ".ipd" files beside the grid) and the light steps of a pass
// without render (the profile line, and while digitising the line files and the polygon).

#include <string>

namespace tessaro {

class GridDataDB;
class POLYGON;

// The window's overlay state a pass draws from.
struct OverlayChoices {
  bool showTenement = true;
  std::string tenementFile;            // the file of the checked zone ("" for none)
  std::string overlayFile;             // the overlay table ("" for none)
  const POLYGON* digitised = nullptr;  // the polygon being digitised, when there is one
  bool conIfExists = false;            // draw the ".con" file named after the grid
  bool ipdIfExists = true;             // draw the first ".ipd" file of the grid's folder
};

// After a render: the tenement, the overlay table, the digitised polygon, then the ".con" file
// (which takes the overlay table's slot) and the ".ipd" file.
void RunFullOverlaySteps(GridDataDB& grid, const OverlayChoices& choices);
// Without a render: when the profile window shows and the grid has a profile, the clean image
// again with the full steps' layers and the profile line over them; while digitising, the clean
// image again with the ".con" and ".ipd" files (reused while unchanged) and the polygon. The
// tenement and overlay table return with the next full pass.
void RunLightOverlaySteps(GridDataDB& grid, const OverlayChoices& choices, bool profileShowing, bool digitising);

}  // namespace tessaro
