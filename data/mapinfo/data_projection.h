#pragma once
// The coordinate system the data itself names: an ER Mapper grid's CoordinateSpace, a MapInfo
// table's CoordSys, an ASEG-GDF definition's projection record. The projection chooser offers it
// first; data that names none (a plain text table, a .grd) leaves the chooser on its last choice.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/coordinate_system.h"

namespace tessaro {

class TabGrid;

// The projection an .ers header names; none for other grids and for "RAW" headers.
std::optional<DataProjection> ProjectionOfGridFile(const std::string& path);
// A MapInfo table's clause, else the projection record of the table's ASEG-GDF definition.
std::optional<DataProjection> ProjectionOfTable(const TabGrid& table);
// The projection record of an ASEG-GDF definition, given its lines: the COORDSYS field's EPSG
// code attribute ("EPSG=28354", "EPSGCODE=28354") or its NAME ("NAME=GDA94 / MGA zone 54").
std::optional<DataProjection> ProjectionOfDfnLines(const std::vector<std::string_view>& lines);

}  // namespace tessaro
