#pragma once
// The range pick on the grid window's histogram chart, as numbers: a press starts a pick at the
// value under the mouse; a release ends it at the value under the mouse, or, after the chart was
// panned, takes the visible range. A click without movement or a pick to the left gives back the
// whole histogram range.

#include <string>

namespace tessaro {

struct HistogramRangePick {
  double rangeFrom = 0;
  double rangeTo = 0;
  bool chartScrolled = false;

  // A press (without Ctrl) at the bottom-axis value under the mouse.
  void Press(double value) {
    rangeFrom = value;
    chartScrolled = false;
  }
  // The chart was panned since the press.
  void Scrolled() { chartScrolled = true; }

  struct Range {
    double minimum = 0;
    double maximum = 0;
  };
  // The bottom-axis range after a release at value: the visible range (axisMinimum ..
  // axisMaximum) after a pan, else rangeFrom .. value when that runs to the right, else the
  // whole histogram range limitMin .. limitMax. Sets rangeFrom and rangeTo as the pick ends.
  Range Release(double value, double axisMinimum, double axisMaximum, double limitMin, double limitMax);
};

// The status-bar text of a range end: label followed by the value as the grid's figures are
// shown (GridFigureText: "Min: 0.277", "Max: 1e-09"); the label alone for no figure (not finite,
// or the +-1e32 of a grid without values).
std::string HistogramRangeStatus(const std::string& label, double value);

}  // namespace tessaro
