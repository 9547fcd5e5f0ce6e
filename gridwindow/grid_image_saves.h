#pragma once
// The grid window's File-menu saves, for the grids of the selected tiles: the painted pictures
// with their georeference files, the raster tables that register the grid files, and the
// histogram outputs. Each asks what it must through the projection chooser and Prompts().

#include <optional>
#include <string>
#include <vector>

#include "platform/coordinate_system.h"

namespace tessaro {

class GridDataDB;

// The projection the first of the grids names for itself (an .ers header's), which the chooser
// offers first; none when no grid names one.
std::optional<DataProjection> ProjectionOfGrids(const std::vector<GridDataDB*>& grids);

// The ending of a saved picture by its colouring: "_L.bmp" linear, "_H.bmp" histogram-equalised,
// each with "_grey" before ".bmp" for grey colouring.
std::string SavedImageSuffix(bool grey, bool equalised);
// Where a grid's picture is saved: the grid file's folder and base name (the trimmed file name)
// followed by SavedImageSuffix of its colouring.
std::string SavedImagePath(const GridDataDB& grid);

// "Save Image(s)": asks for the coordinate system once (offering ProjectionOfGrids); nothing is written when that is
// cancelled. Each grid takes the clause and writes its picture and three georeference files; a
// grid that fails has shown its message and the next goes on. Returns how many grids were saved.
int SaveGridImages(const std::vector<GridDataDB*>& grids);

// "Save MapInfo TAB": asks for the coordinate system once (as above); nothing without it. Each grid takes
// the clause; its table beside the grid file is written, after "Output TAB file Exists!" is
// answered with OK when it exists (Cancel skips that grid). Returns how many were written.
int SaveGridRasterTabs(const std::vector<GridDataDB*>& grids);

// "Save Histogram(s) as text": each grid's histogram table beside its file. Returns how many were
// written; a failure has shown its message and the next grid goes on.
int SaveGridHistogramTexts(const std::vector<GridDataDB*>& grids);

}  // namespace tessaro
