#pragma once
// Copying a loaded table into the program's string grid and back, and the grid forms of the
// distinct-value list.

#include <string>
#include <vector>

#include "data/table/file_grid.h"

namespace tessaro {

class StringGrid;

// Sizes the grid to the table (row count, column count) and copies every cell; cells a short
// row lacks are empty. On failure shows "Error Loading Rows / Columns: <row>,<column>" and stops.
void ToStringGrid(const FileGrid& table, StringGrid& grid);
// Replaces the table's rows by the grid's rows; each row's comma text is appended as a raw line.
void FromStringGrid(FileGrid& table, const StringGrid& grid);
// Loads path as a table (default split) into the grid. False for a missing grid.
bool LoadGridFromFile(StringGrid* grid, const std::string& path);
// Fills the grid (column count + 1 columns, 19 rows) with every column's statistics; the
// calculators are read as they are, so the caller makes and computes them first.
void StatsToGrid(FileGrid& table, StringGrid& grid);
// Fills a two-column, 19-row grid with one valid column's statistics; nothing otherwise.
void ColumnStatsToGrid(FileGrid& table, StringGrid& grid, int column);
// The distinct non-empty texts of a grid column from row first on, in order of first appearance.
std::vector<DistinctValue> DistinctGridValues(const StringGrid& grid, int column, int first);

}  // namespace tessaro
