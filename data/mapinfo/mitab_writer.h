#pragma once
// MITAB: the layer object every MapInfo table output is collected in. Fill its fields and
// features (and, when wanted, its colour table and clause), then call WriteTab or WritePointsTab.

#include "data/mapinfo/tab_grid.h"

namespace tessaro {

// The clause a writer starts with: longitude and latitude on WGS 84.
inline constexpr const char* kWriterCoordSys = "CoordSys Earth Projection 1, 104";

class MITAB : public TabGrid {
 public:
  // An empty layer with the default clause, one row per part, no caption and no clearing.
  MITAB();
};

}  // namespace tessaro
