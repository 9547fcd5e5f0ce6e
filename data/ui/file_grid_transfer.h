#pragma once
// Copying a loaded table into the program's string grid and back, and the grid forms of the
// distinct-value list.

#include <string>
#include <vector>

#include "data/file_grid.h"

namespace tessaro {

class StringGrid;

// Sizes the grid to the table (row count, column count) and copies every cell; cells a short
// row lacks are empty. On failure shows "Error Loading Rows / Columns: <row>,<column>" and stops.
void ToStringGrid(const FileGrid& table, StringGrid& grid);
// Replaces the table's rows by the grid's rows; each row's comma text is appended as a raw line.
void FromStringGrid(FileGrid& table, const StringGrid& grid);
// Loads path as a table (default split) into the grid. False for a missing grid.
bool LoadGridFromFile(StringGrid* grid, const std::string& path);
// The distinct non-empty texts of a grid column from row first on, in order of first appearance.
std::vector<DistinctValue> DistinctGridValues(const StringGrid& grid, int column, int first);

}  // namespace tessaro
