#include "data/ui/file_grid_transfer.h"

#include <exception>

#include "platform/prompts.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

void ToStringGrid(const FileGrid& table, StringGrid& grid) {
  std::vector<CellRow> rows;
  int row = 0;
  try {
    rows.reserve(static_cast<std::size_t>(std::max(table.rowCount, 0)));
    for (; row < table.rowCount; ++row) rows.push_back(table.RowStrings(row));
  } catch (const std::exception&) {
    // What was copied stays; the message tells where the copy stopped.
    grid.Assign(std::move(rows), table.columnCount);
    ShowMessage("Error Loading Rows / Columns: " + std::to_string(row) + "," + std::to_string(0));
    return;
  }
  grid.Assign(std::move(rows), table.columnCount);
}

void FromStringGrid(FileGrid& table, const StringGrid& grid) {
  std::vector<CellRow> rows;
  rows.reserve(static_cast<std::size_t>(grid.RowCount()));
  for (int r = 0; r < grid.RowCount(); ++r) {
    CellRow row = grid.Row(r);
    // Cells the grid keeps beyond its columns are not shown, so they are not the table's.
    if (row.Size() > grid.ColCount()) row.Resize(grid.ColCount());
    rows.push_back(std::move(row));
  }
  table.AppendRowsFrom(rows, grid.ColCount());
}

bool LoadGridFromFile(StringGrid* grid, const std::string& path) {
  if (grid == nullptr) return false;
  const FileGrid table(path);
  ToStringGrid(table, *grid);
  return true;
}

void StatsToGrid(FileGrid& table, StringGrid& grid) {
  grid.Assign(table.StatsTableRows(), table.columnCount + 1);
}

void ColumnStatsToGrid(FileGrid& table, StringGrid& grid, int column) {
  if (!table.IsValidColumn(column)) return;
  grid.Assign(table.ColumnStatsRows(column), 2);
}

std::vector<DistinctValue> DistinctGridValues(const StringGrid& grid, int column, int first) {
  return DistinctInOrder(first, grid.RowCount(), [&](int row) { return grid.CellView(column, row); });
}

}  // namespace tessaro
