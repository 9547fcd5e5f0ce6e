#include "tools/ui/grid_rows.h"

#include <algorithm>

#include "platform/ui/string_grid.h"

namespace tessaro {

GridRows::GridRows(const StringGrid& grid, int firstDataRow)
    : grid_(grid), first_(std::max(firstDataRow - 1, 0)), row_(first_ - 1) {}

bool GridRows::Next() {
  if (row_ + 1 >= grid_.RowCount()) return false;
  ++row_;
  return true;
}

std::string_view GridRows::Field(int k) const {
  if (k < 0 || k >= grid_.ColCount() || row_ < first_) return {};
  return grid_.CellView(k, row_);
}

std::int64_t GridRows::Total() const { return std::max(grid_.RowCount() - first_, 0); }

}  // namespace tessaro
