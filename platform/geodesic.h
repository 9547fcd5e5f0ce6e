#pragma once
// Lengths on the earth between points given in longitude and latitude (degrees): the geodesic on
// the ellipsoid of the points' coordinate system, measured by PROJ.

#include <memory>
#include <optional>
#include <string>

struct geod_geodesic;

namespace tessaro {

class Geodesic {
 public:
  // The measure of a MapInfo clause ("CoordSys Earth Projection 1, 33", with or without the word
  // "CoordSys" and its "Bounds"; an empty clause is longitude and latitude on WGS 84, as the
  // table writers take it). None when the clause is not of longitude and latitude or is not
  // understood.
  static std::optional<Geodesic> ForCoordSys(const std::string& clause);

  // The geodesic distance in metres from (longitude1, latitude1) to (longitude2, latitude2); NaN
  // when a latitude lies beyond ±90 degrees or a coordinate is no number.
  double Distance(double longitude1, double latitude1, double longitude2, double latitude2) const;

 private:
  explicit Geodesic(std::shared_ptr<const geod_geodesic> ellipsoid);
  std::shared_ptr<const geod_geodesic> ellipsoid_;
};

}  // namespace tessaro
