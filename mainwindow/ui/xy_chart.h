#pragma once
// One chart of the multi-XY page: the chart, its highlight and data series, its colour table and
// the table row of every data point.

#include <QObject>
#include <vector>

#include "foundation/colours.h"

class QWidget;

namespace tessaro {

class Chart;
class PointSeries;

class XYChart final : public QObject {
 public:
  // The chart is made on parent; the object is owned by owner (the main window).
  XYChart(QObject* owner, QWidget* parent, bool rainbow);
  Chart* chart = nullptr;
  PointSeries* highlight = nullptr;  // first series: the last clicked position
  PointSeries* data = nullptr;       // second series: the coloured points
  COLOURS colours;
  bool selected = false;
  std::vector<int> rows;  // table row of each data point
};

}  // namespace tessaro
