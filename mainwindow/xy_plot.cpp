#include "mainwindow/xy_plot.h"

#include <QDate>
#include <QTime>
#include <cmath>
#include <cstdio>

#include "foundation/ascii_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "tools/compositing.h"

namespace tessaro {

XYRowPlan PlanXYRows(const XYRowChoice& choice) {
  XYRowPlan plan;
  plan.start = choice.firstDataRow;
  plan.end = choice.lastRow;
  plan.lastRow = choice.lastRow;
  plan.step = std::max(choice.step, 1);
  if (!choice.filter) return plan;
  if (choice.filterChosen) {
    plan.start = static_cast<int>(choice.filterRows.min);
    plan.end = static_cast<int>(choice.filterRows.max);
    if (choice.unsorted && choice.lineColumn >= 0) {
      plan.start = choice.firstDataRow;
      plan.end = choice.lastRow;
      plan.textTest = true;
      plan.column = choice.lineColumn;
      plan.text = choice.filterText;
    }
  }
  if (choice.highlight) {
    plan.start = choice.firstDataRow;
    plan.end = choice.lastRow;
    plan.textTest = true;
    plan.highlight = true;
    plan.column = choice.lineColumn;
    plan.text = choice.filterChosen ? choice.filterText : std::string();
  }
  return plan;
}

std::optional<double> ReadDayNumber(std::string_view text, const QLocale& locale) {
  const QString whole = QString::fromUtf8(TrimControls(text).data(), static_cast<qsizetype>(TrimControls(text).size()));
  if (whole.isEmpty()) return std::nullopt;
  QString datePart = whole, timePart;
  qsizetype cut = whole.indexOf(' ');
  if (cut < 0 && whole.size() > 10 && whole[10] == 'T') cut = 10;
  if (cut >= 0) {
    datePart = whole.left(cut);
    timePart = whole.mid(cut + 1).trimmed();
  }
  QDate date = QDate::fromString(datePart, Qt::ISODate);
  if (!date.isValid()) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    date = locale.toDate(datePart, format);
    if (!date.isValid() && !format.contains("yyyy")) {
      QString longYear = format;
      longYear.replace("yy", "yyyy");
      date = locale.toDate(datePart, longYear);
    }
  }
  if (!date.isValid()) return std::nullopt;
  double day = static_cast<double>(QDate(1899, 12, 30).daysTo(date));
  if (!timePart.isEmpty()) {
    QTime time = QTime::fromString(timePart, "h:mm:ss");
    if (!time.isValid()) time = QTime::fromString(timePart, "h:mm");
    if (!time.isValid()) return std::nullopt;
    const double fraction = time.msecsSinceStartOfDay() / 86400000.0;
    day = day < 0 ? day - fraction : day + fraction;
  }
  return day;
}

// ---------------------------------------------------------------------------------------------
// Colouring

XYColouring::XYColouring(const XYColourSetup& setup)
    : table_(setup.rainbow ? kLuRainbow : kLuPseudo, setup.invert),
      distinct_(setup.distinct),
      nullValue_(static_cast<float>(setup.nullValue)) {
  double minimum = setup.statMinimum, maximum = setup.statMaximum;
  if (distinct_) {
    for (int i = static_cast<int>(distinct_->size()) - 1; i >= 0; --i)
      distinctIndex_[AsciiLowered((*distinct_)[static_cast<std::size_t>(i)].text)] = i;
    minimum = 0;
    maximum = static_cast<double>(distinct_->size());
  }
  if (setup.rangeState == 2) {
    minimum = ToFloat(setup.minimumText, setup.statMinimum);
    maximum = ToFloat(setup.maximumText, setup.statMaximum);
  }
  table_.SetRange(static_cast<float>(minimum), static_cast<float>(maximum));
}

std::uint32_t XYColouring::ColourOf(std::string_view text) const {
  if (distinct_) {
    int index = -1;
    if (const auto it = distinctIndex_.find(AsciiLowered(text)); it != distinctIndex_.end()) index = it->second;
    // Letters beyond ASCII compare as the text shows them.
    if (index < 0)
      for (std::size_t i = 0; i < distinct_->size(); ++i)
        if (SameTextIgnoringCase((*distinct_)[i].text, text)) {
          index = static_cast<int>(i);
          break;
        }
    return table_.ColourOf(static_cast<float>(index));
  }
  const double value = ToFloatOrCode(text, -1.0e32, true);
  const float single = static_cast<float>(value);
  if (single == -1.0e32f || single == -99999.0f || single == -99999.9f || single == nullValue_) return 0;
  return table_.ColourOf(single);
}

void XYColouring::Remember(std::string_view text, std::uint32_t colour) {
  const auto it = legend_.find(text);
  if (it != legend_.end()) {
    it->second = colour;
  } else {
    legend_.emplace(std::string(text), colour);
  }
}

// ---------------------------------------------------------------------------------------------
// Gathering

XYPoints GatherXYPoints(const XYGather& gather, const GridCellView& cell) {
  constexpr double kNotANumber = -1.0e32;
  const XYRowPlan& plan = gather.plan;
  XYPoints points;
  const float notANumber = static_cast<float>(kNotANumber);
  const float null = static_cast<float>(gather.nullValue);
  const auto invalid = [&](double v) {
    const float single = static_cast<float>(v);
    return single == notANumber || single == null;
  };
  const auto add = [&](double x, double y, std::string_view label, std::uint32_t colour, int row) {
    points.xs.push_back(x);
    points.ys.push_back(y);
    points.colours.push_back(colour);
    if (gather.line >= 0) points.labels.emplace_back(label);
    points.rows.push_back(row);
  };
  const int end = gather.dates ? plan.lastRow : plan.end;
  if (plan.start <= end) {
    const std::size_t expected = static_cast<std::size_t>((end - plan.start) / plan.step + 1);
    points.xs.reserve(expected);
    points.ys.reserve(expected);
    points.colours.reserve(expected);
    points.rows.reserve(expected);
  }
  for (int row = plan.start; row <= end; row += plan.step) {
    const std::string_view label = gather.line >= 0 ? cell(gather.line, row) : std::string_view();
    if (gather.dates) {
      const std::optional<double> day = ReadDayNumber(cell(gather.x, row), gather.locale);
      if (!day) continue;
      const double y = ToFloat(cell(gather.y, row), kNotANumber);
      if (invalid(y)) continue;
      add(*day, y, label, 0xFF, row);
      continue;
    }
    const double x = ToFloat(cell(gather.x, row), kNotANumber);
    const double y = ToFloat(cell(gather.y, row), kNotANumber);
    if (invalid(x) || invalid(y)) continue;
    if (plan.textTest) {
      const std::string_view lineText = plan.column >= 0 ? cell(plan.column, row) : std::string_view();
      if (!SameTextIgnoringCase(lineText, plan.text)) {
        if (plan.highlight && !gather.colouring) add(x, y, label, 0, row);
        continue;
      }
    }
    std::uint32_t colour = 0xFF;
    if (gather.colouring) {
      const std::string_view colourText =
          gather.colourColumn >= 0 ? cell(gather.colourColumn, row) : std::string_view();
      colour = gather.colouring->ColourOf(colourText);
      gather.colouring->Remember(colourText, colour);
    }
    add(x, y, label, colour, row);
  }
  return points;
}

std::string GraphRangeText(const XYPoints& points) {
  if (points.xs.empty()) return {};
  const auto [x0, x1] = std::minmax_element(points.xs.begin(), points.xs.end());
  const auto [y0, y1] = std::minmax_element(points.ys.begin(), points.ys.end());
  const VEC diagonal(*x0, *y0, *x1, *y1);
  return "Graph Range: " + FloatText(static_cast<float>(diagonal.length), 10, 4);
}

std::string PlotTimingLine(float seconds, bool coloured) {
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, "EXEC_TIME(sec), %9.3f, COLOURING: %s", static_cast<double>(seconds),
                coloured ? "MULTI" : "Single");
  return buffer;
}

}  // namespace tessaro
