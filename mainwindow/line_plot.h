#pragma once
// The window-free part of the line plot: from the page's choices and the data grid's cells, the
// ordered series (title, column, axis, colour, dash, legend flag) with their points and the
// chart's titles; the name of a saved chart image; and the zoom step of an axis label click.

#include <QLocale>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mainwindow/xy_plot.h"

namespace tessaro {

enum class LineAxis { Left, Right, Both };
enum class LineGrouping { None, Filter, Individual };
enum class LineSumMode { None, AddSub, AddSubWithOriginal };

// A value of the grouping column with the first and last grid row that hold it.
struct LineGroupValue {
  std::string text;
  int firstRow = 0;
  int lastRow = -1;
};

// What the page holds when the plot is drawn.
struct LinePlotChoice {
  int firstDataRow = 1;
  int lastRow = 0;      // the grid's last row
  int columnCount = 0;  // the grid's columns
  int x = -1;           // none or outside the grid: the row index is X
  std::vector<std::string> columnNames;  // the items of the Y lists, one per grid column
  std::vector<int> left, right;          // the selected Y columns of each list, in list order
  LineGrouping grouping = LineGrouping::None;
  std::string filterColumnName;               // "" when no grouping column is chosen
  std::vector<LineGroupValue> selectedValues;  // the selected values, in list order
  LineSumMode sum = LineSumMode::None;
  bool dates = false;  // X read as dates
  QLocale locale;
  bool dashSecondAxis = true;
  bool rainbow = false;
  std::string fileName;  // the table's name with its extension
  double nullValue = -99999.0;
  // Per grid column, the null its definition declares (NaN: none); shorter than the columns
  // when the columns beyond declare none.
  std::vector<double> declaredNulls;
};

struct LineSeriesPlan {
  std::string title;
  int column = -1;  // the column it reads (the series' Tag)
  LineAxis axis = LineAxis::Left;
  std::uint32_t colour = 0;
  bool dashed = false;
  bool inLegend = true;
  bool extra = false;  // a sum or difference series
  std::vector<double> xs, ys;  // in ascending X
};

struct LinePlotPlan {
  bool titlesSet = false;  // false: no Y column, the chart keeps its title
  std::string chartTitle;
  std::string bottomTitle = "Sample";
  std::string leftTitle, rightTitle;
  bool leftTitleSet = false, rightTitleSet = false;
  std::vector<LineSeriesPlan> series;  // the plain series, then the extra ones
};

// Reads every needed cell once; no allocation per point.
LinePlotPlan PlanLinePlot(const LinePlotChoice& choice, const GridCellView& cell);

// The names a chart image is saved under.
struct ChartImageNameParts {
  std::string folder;    // with its final "/"
  std::string baseName;  // the table's name without its extension
  std::string xName;     // "" when no valid X column is chosen
  std::vector<std::string> yNames;  // left, then right list
  bool filtered = false;
  std::string filterColumnName, filterValue;
};
// folder + base + "_CHART_" + X (or "Series") + the Y names joined by "_" (+ "_Filt_" column
// "_onVal_" value) + extension, the file-name part made safe and the folder kept.
std::string ChartImageName(const ChartImageNameParts& parts, const std::string& extension);

// The axis limits after a click on an axis' label: widened by 5 % of the range at each end, or
// narrowed by as much with narrow (a range of 0 counts as 0.0001).
std::pair<double, double> LabelZoom(double minimum, double maximum, bool narrow);

}  // namespace tessaro
