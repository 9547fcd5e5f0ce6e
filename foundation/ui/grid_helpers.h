#pragma once
// Whole-grid operations on a StringGrid: saving, copying, sorting, sizing and deleting.

#include <string>

#include "platform/ui/string_grid.h"

namespace tessaro {

// Writes every row (fixed rows too) as one comma-joined CR LF line; a cell holding a comma, a
// double quote or a character up to code 32 is quoted with inner quotes doubled, so the
// comma-text reader gives the cells back. quote is kept for callers: quoting is always on.
// False for a null grid or a file that cannot be written (the old file then stays); error, when
// given, then gets the system's reason.
// Rows from leftOutFirst up to (not with) leftOutEnd are not written: a log's units row between
// its names and its data is no record of a comma table.
bool SaveGridCsv(const StringGrid* grid, const std::string& path, bool quote = true,
                 std::string* error = nullptr, int leftOutFirst = 0, int leftOutEnd = 0);
// The target takes the source's column and row counts and cells; false when either is null.
bool CopyGrid(const StringGrid* source, StringGrid* target);
// Sorts rows firstRow..RowCount-1 by the cells of column (the rows above stay). Numeric: by value, a cell
// that is no number counting as -99999; text: ignoring case. Ties go by the row's text
// ignoring case; descending is the exact reverse of ascending. False for a null grid or when
// memory runs out (the grid then stays as it was).
bool SortGridByColumn(StringGrid* grid, int column, bool descending, bool numeric, int firstRow = 1);
// The order SortGridByColumn gives rows (rows before firstRow first, as they are): for each
// place, the index of the row that goes there. Needs no window.
std::vector<int> SortedRowOrder(const CellRows& rows, int column, bool descending, bool numeric, int firstRow = 1);
// Sizes a column to its widest text in the grid's font, raised to minWidth and cut to
// maxWidth when each is above 0, plus the grid line and two blanks. Nothing outside the grid.
void FitColumnWidth(StringGrid* grid, int column, int minWidth, int maxWidth);
void FitAllColumnWidths(StringGrid* grid, int minWidth, int maxWidth);
// Default row height := height of "X" in the grid's font + 12.
void SetGridRowHeight(StringGrid* grid);
// Remove one column (row); nothing for an index outside the grid.
void DeleteGridColumn(StringGrid* grid, int index);
void DeleteGridRow(StringGrid* grid, int index);

}  // namespace tessaro
