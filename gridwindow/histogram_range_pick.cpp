#include "gridwindow/histogram_range_pick.h"

#include <cmath>

#include "data/grid/grid_texts.h"

namespace tessaro {

HistogramRangePick::Range HistogramRangePick::Release(double value, double axisMinimum, double axisMaximum,
                                                      double limitMin, double limitMax) {
  if (chartScrolled) {
    rangeFrom = axisMinimum;
    rangeTo = axisMaximum;
    return {rangeFrom, rangeTo};
  }
  rangeTo = value;
  if (rangeTo > rangeFrom) return {rangeFrom, rangeTo};
  return {limitMin, limitMax};
}

std::string HistogramRangeStatus(const std::string& label, double value) {
  // +-1e32 is the range of a grid without values: no figure at all.
  if (!std::isfinite(value) || std::fabs(value) >= 1e30) return label;
  return label + GridFigureText(value);
}

}  // namespace tessaro
