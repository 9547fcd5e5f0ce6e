#include "mainwindow/range_bins.h"

#include <algorithm>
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
  const int valStr = columns + 1;
  if (headerRow >= 0 && headerRow < static_cast<int>(rows.size())) {
    CellRow& header = rows[static_cast<std::size_t>(headerRow)];
    for (int i = 0; i < 6; ++i) header.Set(columns + i, kRangeColumnNames[i]);
  }
  const std::int64_t count = static_cast<std::int64_t>(rows.size());
  ParallelBlocks(count, 1 << 14, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    char number[kCanonicalNumberChars];
    const auto put = [&number](CellRow& row, int column, double value) {
      row.Set(column, std::string_view(number, CanonicalNumberChars(value, number)));
    };
    for (std::int64_t r = begin; r < end; ++r) {
      CellRow& row = rows[static_cast<std::size_t>(r)];
      // The field's text is copied before the row is written: the view points into the row.
      const std::string text(row.Cell(rangeField));
      row.Resize(std::max(row.Size(), columns));
      row.Set(valStr, text);
      if (r < firstDataRow || r == headerRow) continue;
      const double v = ToDouble(text, DUMMY);
      if (IsNullValue(v) || (std::abs(v) < 1e38 && static_cast<float>(v) == nullValue)) continue;
      const int k = bins.BinOf(v);
      if (k < 0) continue;
      const double lo = bins.los[static_cast<std::size_t>(k)], hi = bins.his[static_cast<std::size_t>(k)];
      put(row, columns, static_cast<double>(r));
      put(row, columns + 2, v);
      put(row, columns + 3, lo);
      put(row, columns + 4, hi);
      put(row, columns + 5, lo + bins.increment / 2);
    }
  });
}

}  // namespace tessaro
