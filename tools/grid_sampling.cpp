#include "tools/grid_sampling.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "data/grid/grid_model.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

int SampleDecimals(std::string_view option) { return ToWholeNumber(option, 2); }

std::string SampleNullText(float tableNull) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, tableNull);
  return std::string(text, result.ptr);
}

std::vector<std::string> SampleGridValues(const GridDataDB& grid, const TextCells& cells, int xColumn,
                                          int yColumn, int firstRow, int decimals, float tableNull) {
  const int first = std::max(firstRow, 0);
  const std::string nullText = SampleNullText(tableNull);
  const auto coordinate = [tableNull](std::string_view text) {
    const double value = ToDouble(text, std::numeric_limits<double>::quiet_NaN());
    const bool missing = !std::isfinite(value) || IsTableNull(value, tableNull);
    return missing ? std::numeric_limits<double>::quiet_NaN() : value;
  };
  std::vector<std::string> values(static_cast<std::size_t>(std::max(cells.rows - first, 0)));
  ParallelBlocks(static_cast<std::int64_t>(values.size()), 1 << 14,
                 [&](std::int64_t, std::int64_t begin, std::int64_t end) {
                   for (std::int64_t k = begin; k < end; ++k) {
                     const int row = first + static_cast<int>(k);
                     const double x = coordinate(cells.cell(xColumn, row));
                     const double y = coordinate(cells.cell(yColumn, row));
                     const float value = std::isnan(x) || std::isnan(y) ? kGridNull : grid.SampleAt(x, y);
                     values[static_cast<std::size_t>(k)] =
                         grid.HoldsValue(value) ? FloatText(value, 0, decimals) : nullText;
                   }
                 });
  return values;
}

}  // namespace tessaro
