#pragma once
// The points of the log plots: every chosen curve of a well log against its depth column, as
// read or as a running mean along the rows, and the depth range the drawn points cover.
//
// A sample is missing when its value or its depth is empty, no number, DUMMY or the table's
// null value. The running mean of width w stands at row m (from the first data row + w / 2 while
// m < rows - w / 2) and averages the samples of rows m - w / 2 to m - w / 2 + w - 1 that are not
// missing; a row whose own depth is missing gets no point. It costs O(rows) whatever w.

#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/geometry.h"

namespace tessaro {

class FileGrid;

// One curve's points in row order: values run along the horizontal axis, depths down.
struct LasCurvePoints {
  std::vector<double> values;
  std::vector<double> depths;
};

struct LasPlotRequest {
  int depthColumn = 0;
  std::vector<int> curveColumns;  // in list order
  int filterWidth = 0;            // 2 and more: running mean over that many rows
  bool logValues = false;         // values at or below 0 are not drawn and widen no range
};

struct LasPlotData {
  std::vector<LasCurvePoints> curves;  // one per requested column
  MinMax depthRange;                   // count 0 when no point is drawn
};

// The filter width an edit's text gives: a whole number, else 0.
int LasFilterWidth(std::string_view text);

// The column's values from row first to the end of the table; NaN where missing.
std::vector<double> LasColumnValues(const FileGrid& table, int column, int first);

// The points of one curve from its values and depths (NaN where missing, index 0 being the
// table's first data row): unfiltered for width <= 1, else the running mean. Widens range by
// every depth drawn.
LasCurvePoints LasCurveFromValues(std::span<const double> values, std::span<const double> depths, int width,
                                  bool logValues, MinMax& range);

// Called with the number of curves done.
using LasCurvesDone = std::function<void(int)>;

LasPlotData MakeLasPlotData(const FileGrid& table, const LasPlotRequest& request,
                            const LasCurvesDone& progress = {});

}  // namespace tessaro
