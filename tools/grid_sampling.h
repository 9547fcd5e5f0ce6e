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

// For rows firstRow..rows-1 of cells: the grid's value at the row's X and Y (read by the double
// rule, DUMMY when no number) with decimals places; points outside the grid get the grid's
// outside value. Rows are sampled on all cores.
std::vector<std::string> SampleGridValues(const GridDataDB& grid, const TextCells& cells, int xColumn,
                                          int yColumn, int firstRow, int decimals);

}  // namespace tessaro
