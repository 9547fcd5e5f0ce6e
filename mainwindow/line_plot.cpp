#include "mainwindow/line_plot.h"

#include <algorithm>
#include <numeric>

#include "foundation/colours.h"
#include "foundation/conversions.h"
#include "foundation/field_type.h"

namespace tessaro {
namespace {

constexpr double kNotANumber = -1.0E32;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kLime = 0x00FF00;

// A value read from a cell of a column that may be plotted: neither NotANumber nor one of the
// column's null values, all compared in single precision.
class ValueTest {
 public:
  explicit ValueTest(const LinePlotChoice& choice) : choice_(choice) {}
  bool operator()(double value, int column) const {
    NullValues nulls{choice_.nullValue};
    if (column >= 0 && column < static_cast<int>(choice_.declaredNulls.size()))
      nulls.declared = choice_.declaredNulls[static_cast<std::size_t>(column)];
    return static_cast<float>(value) != static_cast<float>(kNotANumber) && !nulls.Matches(value);
  }

 private:
  const LinePlotChoice& choice_;
};

// A line joins its points in ascending X; equal X keep their row order.
void SortByX(LineSeriesPlan& series) {
  if (std::is_sorted(series.xs.begin(), series.xs.end())) return;
  std::vector<std::size_t> order(series.xs.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return series.xs[a] < series.xs[b]; });
  std::vector<double> xs(order.size()), ys(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    xs[i] = series.xs[order[i]];
    ys[i] = series.ys[order[i]];
  }
  series.xs = std::move(xs);
  series.ys = std::move(ys);
}

std::string NameOf(const LinePlotChoice& choice, int column) {
  return column >= 0 && column < static_cast<int>(choice.columnNames.size()) ? choice.columnNames[static_cast<std::size_t>(column)]
                                                                             : std::string();
}

// Rows first..last: X of each row (the row index in the sample mode), then every target's Y.
struct Filler {
  const GridCellView& cell;
  bool sample;
  int x;
  ValueTest valid;

  double X(int row) const { return sample ? static_cast<double>(row) : ToFloat(cell(x, row), kNotANumber); }
  double Y(int column, int row) const { return ToFloat(cell(column, row), kNotANumber); }

  void Plain(int first, int last, std::vector<LineSeriesPlan*> targets) const {
    const std::size_t rows = static_cast<std::size_t>(std::max(0, last - first + 1));
    for (LineSeriesPlan* series : targets) {
      series->xs.reserve(series->xs.size() + rows);
      series->ys.reserve(series->ys.size() + rows);
    }
    for (int row = first; row <= last; ++row) {
      const double xv = X(row);
      if (!sample && !valid(xv, x)) continue;
      for (LineSeriesPlan* series : targets) {
        const double yv = Y(series->column, row);
        if (!valid(yv, series->column)) continue;
        series->xs.push_back(xv);
        series->ys.push_back(yv);
      }
    }
  }
};

}  // namespace

LinePlotPlan PlanLinePlot(const LinePlotChoice& choice, const GridCellView& cell) {
  LinePlotPlan plan;
  const bool sample = choice.x < 0 || choice.x >= choice.columnCount;
  int first = choice.firstDataRow;
  int last = choice.lastRow;
  const bool anyValue = !choice.selectedValues.empty();
  if (choice.grouping == LineGrouping::Filter && anyValue) {
    first = choice.selectedValues.front().firstRow;
    last = choice.selectedValues.front().lastRow;
  }
  const int n = static_cast<int>(choice.left.size() + choice.right.size());
  const bool individual = choice.grouping == LineGrouping::Individual;
  const int perEntry = individual ? static_cast<int>(choice.selectedValues.size()) : 1;
  COLOURS colours(choice.rainbow ? 2 : 0, false);
  colours.SetRange(1.0f, static_cast<float>(individual ? n * perEntry : n));
  if (n == 0) return plan;

  const bool addSub = choice.left.size() == 1 && choice.right.size() == 1 && choice.sum != LineSumMode::None;
  plan.titlesSet = true;
  plan.chartTitle = choice.fileName;
  if (choice.grouping == LineGrouping::Filter && !choice.filterColumnName.empty() && anyValue)
    plan.chartTitle += "  (Filter on " + choice.filterColumnName + " = " + choice.selectedValues.front().text + ")";

  std::vector<LineSeriesPlan> plain, extra;
  int created = 0;
  auto addEntries = [&](const std::vector<int>& columns, LineAxis axis) {
    const bool right = axis == LineAxis::Right;
    std::string& axisTitle = right ? plan.rightTitle : plan.leftTitle;
    bool& axisTitleSet = right ? plan.rightTitleSet : plan.leftTitleSet;
    for (int column : columns) {
      const std::string name = NameOf(choice, column);
      for (int k = 0; k < perEntry; ++k) {
        LineSeriesPlan series;
        series.title = name;
        series.column = column;
        series.axis = axis;
        series.colour = colours.ColourOf(static_cast<float>(++created));
        series.dashed = right && choice.dashSecondAxis;
        plain.push_back(std::move(series));
        axisTitle = name;
        axisTitleSet = true;
      }
      if (addSub) {
        LineSeriesPlan series;
        series.title = name;
        series.column = column;
        series.axis = axis;
        series.colour = right ? kLime : kBlack;
        series.extra = true;
        extra.push_back(std::move(series));
        axisTitle = name;
        axisTitleSet = true;
      }
    }
  };
  addEntries(choice.left, LineAxis::Left);
  addEntries(choice.right, LineAxis::Right);

  if (!plain.empty()) {
    plan.bottomTitle = sample ? "Series" : NameOf(choice, choice.x);
    const Filler fill{cell, sample, choice.x, ValueTest(choice)};
    std::vector<LineSeriesPlan*> targets;
    for (LineSeriesPlan& series : plain) targets.push_back(&series);
    if (choice.dates) {
      // X by the XY plot's date rule; a row whose X is no date is skipped.
      const std::size_t rows = static_cast<std::size_t>(std::max(0, last - first + 1));
      for (LineSeriesPlan* series : targets) {
        series->xs.reserve(rows);
        series->ys.reserve(rows);
      }
      for (int row = first; row <= last; ++row) {
        if (choice.x < 0 || choice.x >= choice.columnCount) break;
        const std::optional<double> day = ReadDayNumber(cell(choice.x, row), choice.locale);
        if (!day) continue;
        for (LineSeriesPlan* series : targets) {
          const double yv = fill.Y(series->column, row);
          if (!fill.valid(yv, series->column)) continue;
          series->xs.push_back(*day);
          series->ys.push_back(yv);
        }
      }
    } else if (addSub && plain.size() == 2 && extra.size() == 2) {
      LineSeriesPlan& a = plain[0];
      LineSeriesPlan& b = plain[1];
      extra[0].title = a.title + " + " + b.title;
      extra[1].title = a.title + " - " + b.title;
      const bool original = choice.sum == LineSumMode::AddSubWithOriginal;
      if (original) {
        for (LineSeriesPlan* series : {&a, &b, &extra[0], &extra[1]}) series->axis = LineAxis::Both;
        plan.leftTitle.clear();
        plan.rightTitle.clear();
      } else {
        plan.leftTitle = extra[0].title;
        plan.rightTitle = extra[1].title;
        a.inLegend = b.inLegend = false;
      }
      const std::size_t rows = static_cast<std::size_t>(std::max(0, last - first + 1));
      for (LineSeriesPlan* series : {&a, &b, &extra[0], &extra[1]}) {
        if (series->extra || original) {
          series->xs.reserve(rows);
          series->ys.reserve(rows);
        }
      }
      for (int row = first; row <= last; ++row) {
        const double xv = fill.X(row);
        const double av = fill.Y(a.column, row);
        const double bv = fill.Y(b.column, row);
        if ((!sample && !fill.valid(xv, choice.x)) || !fill.valid(av, a.column) || !fill.valid(bv, b.column)) continue;
        extra[0].xs.push_back(xv);
        extra[0].ys.push_back(av + bv);
        extra[1].xs.push_back(xv);
        extra[1].ys.push_back(av - bv);
        if (original) {
          a.xs.push_back(xv);
          a.ys.push_back(av);
          b.xs.push_back(xv);
          b.ys.push_back(bv);
        }
      }
    } else if (!individual) {
      fill.Plain(first, last, targets);
    } else {
      std::size_t next = 0;
      for (std::size_t entry = 0; entry < choice.left.size() + choice.right.size(); ++entry) {
        for (const LineGroupValue& value : choice.selectedValues) {
          LineSeriesPlan& series = plain[next++];
          series.title += " (" + value.text + ")";
          fill.Plain(std::max(value.firstRow, 0), std::min(value.lastRow, choice.lastRow), {&series});
        }
      }
    }
  }
  for (LineSeriesPlan& series : plain) plan.series.push_back(std::move(series));
  for (LineSeriesPlan& series : extra) plan.series.push_back(std::move(series));
  for (LineSeriesPlan& series : plan.series) SortByX(series);
  return plan;
}

std::string ChartImageName(const ChartImageNameParts& parts, const std::string& extension) {
  std::string columns;
  for (std::size_t i = 0; i < parts.yNames.size(); ++i) {
    if (i > 0) columns += "_";
    columns += SanitiseName(parts.yNames[i]);
  }
  if (parts.filtered)
    columns += "_Filt_" + SanitiseName(parts.filterColumnName) + "_onVal_" + SanitiseName(parts.filterValue);
  const std::string x = parts.xName.empty() ? std::string("Series") : SanitiseName(parts.xName);
  return SanitiseFileName(parts.folder + parts.baseName + "_CHART_" + x + columns + extension, 3);
}

std::pair<double, double> LabelZoom(double minimum, double maximum, bool narrow) {
  float range = static_cast<float>(maximum) - static_cast<float>(minimum);
  if (range == 0.0f) range = 0.0001f;
  const double factor = narrow ? -0.05 : 0.05;
  const double low = minimum - range * factor;
  const double high = maximum + range * factor;
  return {std::min(low, high), std::max(low, high)};
}

}  // namespace tessaro
