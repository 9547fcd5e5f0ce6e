#pragma once
// The test page's fixes of IP data shown in a string grid.

#include <string>

#include "tools/ip_data_fixes.h"

namespace tessaro {

class StringGrid;

// Adds the northing offset to every cell below headerRow of the columns whose headerRow cell
// names a northing. The grid alone changes: the table and its file stay as they are.
void FixNorthingsInGrid(StringGrid& grid, int headerRow);

// SaveFormatted of the file at sourcePath with the grid's rows from headerRow as fixed-width rows.
SaveFormattedResult SaveGridFormatted(const StringGrid& grid, const std::string& sourcePath, int headerRow);

}  // namespace tessaro
