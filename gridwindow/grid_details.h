#pragma once
// The text of the grid window's details memo: a title, then per grid its header, ranges,
// histogram and statistics, each followed, when an overlay table exists, by the statistics of
// the grid's cells inside the overlay's polygons.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tessaro {

class GridDataDB;
class StatsCalculator;

inline constexpr const char* kDetailsTitle = "GRID DETAILS - DOUBLE CLICK TO HIDE";

// The statistics of a grid's cells inside the polygons of the overlay table at overlayPath;
// null when the overlay gives none (not a vector table).
using InsidePolygonStats =
    std::function<std::unique_ptr<StatsCalculator>(GridDataDB& grid, const std::string& overlayPath)>;

// The statistics of the grid's cells inside the overlay's polygons
// (GridDataDB::StatsInsidePolygons with the inside flag set): what the window passes.
std::unique_ptr<StatsCalculator> StatsInsideOverlay(GridDataDB& grid, const std::string& overlayPath);

// The memo's lines: the title, then for every grid (null entries skipped) its statistics filled
// when needed and its details (GridDataDB::WriteDetails); when overlayPath names an existing
// file and inside is given, the block "---------------", "INSIDE POLYGTON STATISTICS", the
// overlay path, the calculator's grid statistics report (GridStatsReport) and "---------------"
// for each grid whose calculator is not null. Entries holding several lines are split, so every
// entry is one line.
std::vector<std::string> DetailsMemoLines(const std::vector<GridDataDB*>& grids, const std::string& overlayPath,
                                          const InsidePolygonStats& inside);

// The lines joined by line feeds, as the memo shows them.
std::string DetailsMemoText(const std::vector<std::string>& lines);

}  // namespace tessaro
