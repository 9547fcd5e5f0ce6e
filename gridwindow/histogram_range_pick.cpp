#include "gridwindow/histogram_range_pick.h"

#include "foundation/conversions.h"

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
  return label + FloatText(value, 6, 3);
}

}  // namespace tessaro
