#pragma once
// What the TEM profile page draws, worked out without a window: one line per chosen channel
// along the stations (all rows of the chosen component, or running means of a window of rows)
// on the signed-log axis, and the decay of one station across the drawn channels.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/geometry.h"
#include "mainwindow/signed_log_axis.h"

namespace tessaro {

class TEMHeader;

struct TemProfileRequest {
  int stationColumn = -1;
  // The chosen channels: table columns and the titles of their lines, in list order.
  std::vector<int> channels;
  std::vector<std::string> titles;
  // The component drawn; without components every row is drawn.
  bool hasComponents = false;
  std::string component;
  int filterWidth = 1;  // rows in a running mean; 1 draws every row
  bool blackAndWhite = false;
  bool rainbow = false;
};

struct TemProfileLine {
  int tag = 0;  // the channel's table column
  std::string title;
  std::uint32_t colour = 0;  // 0x00BBGGRR
  int penWidth = 2;
  std::vector<double> xs;  // stations
  std::vector<double> ys;  // axis positions (transformed values)
};

struct TemProfile {
  std::vector<TemProfileLine> lines;
  MinMax range;  // the untransformed values drawn
};

// The profile of table with plot's current threshold. A running mean (filterWidth > 1, one
// component at most) stands at the station of its window's centre row and is the k = 3 mean of
// the window's valid values; a window without one draws nothing.
TemProfile PlanTemProfile(const FileGrid& table, const TemProfileRequest& request, TEM_PlotHelper& plot);

// One drawn line as the decay view reads it: its tag and its points sorted by station.
struct TemLineView {
  int tag = 0;
  std::span<const double> xs;
  std::span<const double> ys;
};

// The decay at station: per line with a point at that station, (the centre time of the channel
// whose column is the line's tag, the line's value there). A line whose tag is no channel or that
// has no point at the station adds nothing.
std::vector<std::pair<double, double>> TemDecayPoints(const TEMHeader& header, std::span<const TemLineView> lines,
                                                      double station);

// The station under a mouse at x (a station value) on a line of sorted stations: the nearest
// within tolerance, else the left end of the segment x lies on. False when there is none.
bool FindTemStation(std::span<const double> xs, double x, double tolerance, double& station);

}  // namespace tessaro
