#include "mainwindow/range_bins.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

int RangeBins::BinOf(double v) const {
  // The bins are contiguous and ascending: the first upper bound at or above v names the only
  // candidate, and the lower bin wins on a shared boundary.
  const auto it = std::lower_bound(his.begin(), his.end(), v);
  if (it == his.end()) return -1;
  const auto k = static_cast<std::size_t>(it - his.begin());
  return los[k] <= v ? static_cast<int>(k) : -1;
}

std::optional<RangeBins> BuildRangeBins(double min, double max, double increment) {
  if (!(increment > 0) || !std::isfinite(increment) || !std::isfinite(min) || !std::isfinite(max))
    return std::nullopt;
  RangeBins bins;
  bins.increment = increment;
  const double end = max + increment;
  double lo = std::trunc(min);
  // Every bin advances by at least the whole part of the increment (and by at least 1 or the
  // bins are refused below), which bounds their number before any is made.
  const double step = std::max(1.0, std::floor(increment));
  if ((end - lo) / step + 1 > kMaxRangeBins) return std::nullopt;
  while (lo < end) {
    const double hi = std::trunc(lo + increment);
    if (!(hi > lo)) return std::nullopt;
    bins.los.push_back(lo);
    bins.his.push_back(hi);
    lo = hi;
  }
  if (bins.los.empty()) return std::nullopt;
  return bins;
}

void AddRangeColumns(std::vector<CellRow>& rows, int columns, int headerRow, int firstDataRow, int rangeField,
                     const RangeBins& bins, float nullValue) {
  const std::int64_t count = static_cast<std::int64_t>(rows.size());
  ParallelBlocks(count, 1 << 14, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    // Each row is made once from views of its old cells and the new texts: one record per row.
    std::vector<std::string_view> cells;
    char numbers[5][kCanonicalNumberChars];
    for (std::int64_t r = begin; r < end; ++r) {
      CellRow& row = rows[static_cast<std::size_t>(r)];
      cells.clear();
      for (int c = 0; c < columns; ++c) cells.push_back(row.Cell(c));
      const std::string_view text = row.Cell(rangeField);
      if (r == headerRow) {
        for (const char* name : kRangeColumnNames) cells.emplace_back(name);
        cells[static_cast<std::size_t>(columns) + 1] = text;
        row = CellRow(std::span<const std::string_view>(cells));
        continue;
      }
      std::array<std::string_view, 5> results{};  // Row, Val, Min, Max, RangeIDX; empty: no bin
      const double v = r >= firstDataRow ? ToDouble(text, DUMMY) : DUMMY;
      const bool null = IsNullValue(v) || (std::abs(v) < 1e38 && static_cast<float>(v) == nullValue);
      const int k = null ? -1 : bins.BinOf(v);
      if (k >= 0) {
        const double lo = bins.los[static_cast<std::size_t>(k)];
        const double values[5] = {static_cast<double>(r), v, lo, bins.his[static_cast<std::size_t>(k)],
                                  lo + bins.increment / 2};
        for (int i = 0; i < 5; ++i) results[static_cast<std::size_t>(i)] =
            std::string_view(numbers[i], CanonicalNumberChars(values[i], numbers[i]));
      }
      cells.push_back(results[0]);
      cells.push_back(text);
      for (int i = 1; i < 5; ++i) cells.push_back(results[static_cast<std::size_t>(i)]);
      row = CellRow(std::span<const std::string_view>(cells));
    }
  });
}

}  // namespace tessaro
