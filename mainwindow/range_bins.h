#pragma once
// The window-free part of the Ranges page: bins of a fixed increment between whole-number
// bounds, the bin of a value, and the six result columns appended to a copy of the data grid.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cell_row.h"

namespace tessaro {

// Bin k reaches from lo(k) to hi(k), both included. lo(0) is Min truncated toward zero, hi(k)
// is lo(k) + increment truncated toward zero and lo(k + 1) = hi(k); bins are made while
// lo(k) < Max + increment.
struct RangeBins {
  std::vector<double> los;
  std::vector<double> his;
  double increment = 0;
  int Count() const { return static_cast<int>(los.size()); }
  // Index of the first bin holding v (a value on a boundary belongs to the lower bin); -1 when
  // no bin holds it.
  int BinOf(double v) const;
};

// At most this many bins are made.
inline constexpr double kMaxRangeBins = 1e7;

// The bins of min, max and increment, or nullopt when the increment does not make them: not
// above 0, a bin whose upper bound is not above its lower bound (0.5 from 0), or more than
// kMaxRangeBins bins.
std::optional<RangeBins> BuildRangeBins(double min, double max, double increment);

// The names appended to the header row, in order.
inline constexpr const char* kRangeColumnNames[6] = {"Row", "ValStr", "Val", "Min", "Max", "RangeIDX"};

// Turns rows (a copy of the data grid's rows, columns wide) into the results: the header row
// gets the six names from column `columns` on, every row's ValStr cell the range field's text
// (the header row's too), and each row from firstDataRow to the last whose ValStr reads as a
// number in a bin gets Row (its index), Val, Min, Max and RangeIDX (the bin's centre), numbers
// written with up to 15 significant digits. Empty texts, texts that are no number and the null
// value get no bin. Rows are worked on every core.
void AddRangeColumns(std::vector<CellRow>& rows, int columns, int headerRow, int firstDataRow, int rangeField,
                     const RangeBins& bins, float nullValue);

}  // namespace tessaro
