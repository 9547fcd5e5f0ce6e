#include "data/table/ui/file_grid_transfer.h"

#include <algorithm>
#include <exception>

#include "foundation/parallel_blocks.h"
#include "platform/prompts.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

namespace {
// Rows handed to one thread at a time when a table is shown in the grid.
constexpr std::int64_t kRowsPerBlock = 1 << 16;
}  // namespace

void ToStringGrid(const FileGrid& table, StringGrid& grid) {
  // The grid shares the table's rows: a row is copied only when the grid or the table changes it.
  const std::int64_t count =
      std::min<std::int64_t>(std::max(table.rowCount, 0), static_cast<std::int64_t>(table.rows.size()));
  CellRows rows;
  try {
    rows.Fresh(static_cast<std::size_t>(count));
  } catch (const std::exception&) {
    // Not even the list fits: the grid stays empty and the message says where the copy stopped.
    grid.Assign(CellRows(), table.columnCount);
    ShowMessage("Error Loading Rows / Columns: 0,0");
    return;
  }
  ParallelBlocks(count, kRowsPerBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    for (std::int64_t r = begin; r < end; ++r)
      rows[static_cast<std::size_t>(r)] = table.rows[static_cast<std::size_t>(r)];
  });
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
