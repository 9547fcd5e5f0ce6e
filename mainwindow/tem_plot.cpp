#include "mainwindow/tem_plot.h"

#include <algorithm>
#include <cmath>

#include "data/table/tem_file.h"
#include "foundation/ascii_text.h"
#include "foundation/colours.h"
#include "foundation/constants.h"
#include "foundation/stats.h"

namespace tessaro {

namespace {

bool Drawable(double value, float nullValue) {
  return !IsNullValue(value) && value != -1e32 && static_cast<float>(value) != nullValue && value > -1e30 &&
         value < 1e30;
}

// Lines join their points by ascending station; a line run the other way is turned round.
void SortByStation(TemProfileLine& line) {
  if (std::is_sorted(line.xs.begin(), line.xs.end())) return;
  std::vector<std::size_t> order(line.xs.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return line.xs[a] < line.xs[b]; });
  std::vector<double> xs(order.size()), ys(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    xs[i] = line.xs[order[i]];
    ys[i] = line.ys[order[i]];
  }
  line.xs = std::move(xs);
  line.ys = std::move(ys);
}

}  // namespace

TemProfile PlanTemProfile(const FileGrid& table, const TemProfileRequest& request, TEM_PlotHelper& plot) {
  TemProfile profile;
  const int count = static_cast<int>(request.channels.size());
  if (count == 0 || request.stationColumn < 0) return profile;

  COLOURS colours(request.rainbow ? 2 : 0, true);
  colours.SetRange(1.0f, static_cast<float>(count));
  for (int s = 0; s < count; ++s) {
    TemProfileLine line;
    line.tag = request.channels[s];
    line.title = s < static_cast<int>(request.titles.size()) ? request.titles[s] : std::string();
    line.colour = request.blackAndWhite ? 0 : colours.ColourOf(static_cast<float>(s));
    line.penWidth = request.blackAndWhite ? 1 : 2;
    profile.lines.push_back(std::move(line));
  }

  const int first = std::max(table.firstDataRow, 0);
  const int end = table.rowCount;
  const float nullValue = table.nullValue;
  const int w = request.filterWidth;
  const bool oneComponent =
      !request.hasComponents || !table.temHeader || table.temHeader->components.size() <= 1;

  if (w > 1 && oneComponent) {
    const int h = w / 2;
    StatsCalculator window(3.0);
    for (TemProfileLine& line : profile.lines) {
      for (int centre = first + h; centre - h + w <= end; ++centre) {
        const double station = table.CellFloat(request.stationColumn, centre);
        if (!Drawable(station, nullValue)) continue;
        window.Clear();
        for (int row = centre - h; row < centre - h + w; ++row) {
          const double value = table.CellFloat(line.tag, row);
          if (Drawable(value, nullValue)) window.AddValue(value, false);
        }
        if (window.GetCount() == 0) continue;
        const double mean = window.GetMean();
        line.xs.push_back(station);
        line.ys.push_back(plot.Transform(mean));
        profile.range.Add(mean);
      }
      SortByStation(line);
    }
    return profile;
  }

  const int componentColumn = table.temHeader ? table.temHeader->componentColumn : -1;
  const bool filterComponent = request.hasComponents && componentColumn >= 0;
  for (TemProfileLine& line : profile.lines) line.xs.reserve(static_cast<std::size_t>(std::max(end - first, 0)));
  for (int row = first; row < end; ++row) {
    if (filterComponent && !EqualIgnoringCase(table.CellView(componentColumn, row), request.component)) continue;
    const double station = table.CellFloat(request.stationColumn, row);
    if (!Drawable(station, nullValue)) continue;
    for (TemProfileLine& line : profile.lines) {
      const double value = table.CellFloat(line.tag, row);
      if (!Drawable(value, nullValue)) continue;
      line.xs.push_back(station);
      line.ys.push_back(plot.Transform(value));
      profile.range.Add(value);
    }
  }
  for (TemProfileLine& line : profile.lines) SortByStation(line);
  return profile;
}

std::vector<std::pair<double, double>> TemDecayPoints(const TEMHeader& header, std::span<const TemLineView> lines,
                                                      double station) {
  std::vector<std::pair<double, double>> points;
  for (const TemLineView& line : lines) {
    const auto channel = std::find(header.channelColumns.begin(), header.channelColumns.end(), line.tag);
    const std::size_t index = static_cast<std::size_t>(channel - header.channelColumns.begin());
    if (channel == header.channelColumns.end() || index >= header.centreTimes.size()) continue;
    const auto at = std::lower_bound(line.xs.begin(), line.xs.end(), station);
    if (at == line.xs.end() || *at != station) continue;
    const std::size_t i = static_cast<std::size_t>(at - line.xs.begin());
    if (i >= line.ys.size()) continue;
    points.emplace_back(header.centreTimes[index], line.ys[i]);
  }
  return points;
}

bool FindTemStation(std::span<const double> xs, double x, double tolerance, double& station) {
  if (xs.empty() || !std::isfinite(x)) return false;
  const auto after = std::lower_bound(xs.begin(), xs.end(), x);
  double best = 0.0;
  double bestDistance = tolerance;
  bool found = false;
  for (auto it : {after, after == xs.begin() ? xs.end() : after - 1}) {
    if (it == xs.end()) continue;
    const double distance = std::fabs(*it - x);
    if (distance <= bestDistance) {
      best = *it;
      bestDistance = distance;
      found = true;
    }
  }
  if (!found && after != xs.begin() && after != xs.end()) {
    best = *(after - 1);
    found = true;
  }
  if (found) station = best;
  return found;
}

}  // namespace tessaro
