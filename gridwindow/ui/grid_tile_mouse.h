#pragma once
// What the mouse does to the shown tiles' widgets: the linked cursor markers, the probe
// markers and the pan of the tile images.

#include <vector>

namespace tessaro {

class GridDataDB;

// Centres every shown grid's cursor marker on image pixel (x, y), visible on every tile but the
// one under the mouse (under, which may be null).
void MoveLinkedCursorMarkers(const std::vector<GridDataDB*>& shown, const GridDataDB* under, int x, int y);
// Centres every shown grid's probe marker on image pixel (x, y) and shows it.
void ShowProbeMarkers(const std::vector<GridDataDB*>& shown, int x, int y);
// Moves every shown grid's image view by (dx, dy) inside its panel.
void PanTileViews(const std::vector<GridDataDB*>& shown, int dx, int dy);

}  // namespace tessaro
