#pragma once
// Profiles across grids: a directed line (VEC) that also holds the values sampled along it, one
// ProfilePoint per sample in order of distance, and the world-to-pixel plan it is drawn through.
// The grid window keeps one line; every grid keeps its own sampled copy (GridDataDB::profile).

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/geometry.h"

class QImage;

namespace tessaro {

// One sample: its position, its distance from the line's start and the cell's value (the
// 32-bit cell widened).
struct ProfilePoint {
  double east = 0;
  double north = 0;
  double dist = 0;
  double value = 0;

  ProfilePoint() = default;
  ProfilePoint(double eastValue, double northValue, double distValue, double sampled)
      : east(eastValue), north(northValue), dist(distValue), value(sampled) {}
  // The field by its index in the order above (0 east, 1 north, 2 distance, 3 value); 0 for
  // any other index.
  double Field(int index) const;
};
using ProfilePoints = std::vector<ProfilePoint>;

// The most samples one profile takes: far more than a chart has pixels to show them on.
inline constexpr std::int64_t kMaxProfileSamples = 1000000;

class VECTOR : public VEC {
 public:
  // VEC's defaults (not valid), no points, empty value name, spacing 10.0.
  VECTOR() = default;
  // The defaults, then other's spacing, start and end point; the rest is computed from them.
  // The points, plan and value name are not copied.
  VECTOR(const VECTOR& other);
  VECTOR& operator=(const VECTOR&) = delete;

  void AddProfilePoint(double east, double north, double dist, double value);
  // Writes "East,North,Dist,<value name>" and one line per point, each number with up to 15
  // significant digits, lines ending in CR LF. The file is replaced only once it was written
  // whole; false (with the reason in *error when given) when it could not be.
  bool SaveProfile(const std::string& path, std::string* error = nullptr) const;
  // Draws the line from its start to its end in black, 1 pixel wide, through the plan's world
  // extents spread over the whole image (each axis on its own scale). Nothing without an image.
  void Draw(QImage* image);

  MAPPLAN plan;
  ProfilePoints points;
  double spacing = 10.0;
  std::string valueName;
  // The unit of the points' distances: "m" when they are metres (geodesic ones on a longitude
  // and latitude grid), "" when the grid does not say.
  std::string distanceUnit;
};

// The title of a profile chart's distance axis and the factor its distances are multiplied by:
// "Distance (km)" and 0.001 for metres along a line of 10 km or more, "Distance (m)" and 1 for
// a shorter one, "Distance" and 1 without a unit.
struct DistanceAxis {
  std::string title;
  double scale = 1;
};
DistanceAxis ProfileDistanceAxis(const VECTOR& profile);

// The file the profile of a grid is saved to: label + "_" + the grid file's name +
// "_profile.csv", in the grid's folder ("L7" and "/data/survey.grd" give
// "/data/L7_survey.grd_profile.csv").
std::string ProfileFileName(const std::string& label, const std::string& gridPath);

}  // namespace tessaro
