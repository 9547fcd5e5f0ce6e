#pragma once
// "Sample grid values...": the grid's value under every data row's point, as texts.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/text_cells.h"

namespace tessaro {

class GridDataDB;

// "Grid sample No of decimal places:" as a whole number, 2 when it is not one.
int SampleDecimals(std::string_view option);

// The text a sample without value is written as: the table's null value as the shortest text
// that reads back as it, so the table itself takes the cell for null.
std::string SampleNullText(float tableNull);

// For rows firstRow..rows-1 of cells: the grid's value at the row's X and Y with decimals
// places. A row whose X or Y is no number or null (DUMMY or tableNull), a point off the grid and
// a point on a cell without value (the grid's own null, such as an .ers NullCellValue or the
// .grd's -1e32) get SampleNullText(tableNull), never a number of the grid's. Rows are sampled on
// all cores.
std::vector<std::string> SampleGridValues(const GridDataDB& grid, const TextCells& cells, int xColumn,
                                          int yColumn, int firstRow, int decimals, float tableNull);

}  // namespace tessaro
