#include "tools/ui/ip_grid_fixes.h"

#include <vector>

#include "platform/ui/string_grid.h"

namespace tessaro {

void FixNorthingsInGrid(StringGrid& grid, int headerRow) {
  std::vector<int> columns;
  for (int c = 0; c < grid.ColCount(); ++c)
    if (IsNorthingHeader(grid.CellView(c, headerRow))) columns.push_back(c);
  if (columns.empty()) return;
  grid.BeginUpdate();
  for (int r = headerRow + 1; r < grid.RowCount(); ++r)
    for (int c : columns) grid.SetCell(c, r, NorthingPlusOffset(grid.CellView(c, r), c));
  grid.EndUpdate();
}

SaveFormattedResult SaveGridFormatted(const StringGrid& grid, const std::string& sourcePath, int headerRow) {
  std::vector<std::string> cells;
  return SaveFormatted(sourcePath, headerRow, grid.RowCount(), [&](int row) {
    cells.clear();
    for (int c = 0; c < grid.ColCount(); ++c) cells.emplace_back(grid.CellView(c, row));
    return FixedWidthRow(cells);
  });
}

}  // namespace tessaro
