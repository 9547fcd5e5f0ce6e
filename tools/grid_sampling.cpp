#include "tools/grid_sampling.h"

#include "data/grid/grid_model.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

int SampleDecimals(std::string_view option) { return ToWholeNumber(option, 2); }

std::vector<std::string> SampleGridValues(const GridDataDB& grid, const TextCells& cells, int xColumn,
                                          int yColumn, int firstRow, int decimals) {
  const int first = std::max(firstRow, 0);
  std::vector<std::string> values(static_cast<std::size_t>(std::max(cells.rows - first, 0)));
  ParallelBlocks(static_cast<std::int64_t>(values.size()), 1 << 14,
                 [&](std::int64_t, std::int64_t begin, std::int64_t end) {
                   for (std::int64_t k = begin; k < end; ++k) {
                     const int row = first + static_cast<int>(k);
                     const double x = ToDouble(cells.cell(xColumn, row), DUMMY);
                     const double y = ToDouble(cells.cell(yColumn, row), DUMMY);
                     values[static_cast<std::size_t>(k)] = FloatText(grid.SampleAt(x, y), 0, decimals);
                   }
                 });
  return values;
}

}  // namespace tessaro
