#include "platform/geodesic.h"

#include <geodesic.h>

#include <cmath>
#include <limits>

#include "platform/mitab_internal.h"

namespace tessaro {

using namespace mitab_detail;

Geodesic::Geodesic(std::shared_ptr<const geod_geodesic> ellipsoid) : ellipsoid_(std::move(ellipsoid)) {}

std::optional<Geodesic> Geodesic::ForCoordSys(const std::string& clause) {
  EnsureGdal();
  const QuietGdal quiet;
  const SrsPtr srs = SrsFromClause(clause);
  if (!srs || !OSRIsGeographic(srs.get())) return std::nullopt;
  OGRErr error = OGRERR_NONE;
  const double semiMajor = OSRGetSemiMajor(srs.get(), &error);
  if (error != OGRERR_NONE || !(semiMajor > 0)) return std::nullopt;
  const double inverseFlattening = OSRGetInvFlattening(srs.get(), &error);
  if (error != OGRERR_NONE || !std::isfinite(inverseFlattening)) return std::nullopt;
  auto ellipsoid = std::make_shared<geod_geodesic>();
  // An inverse flattening of 0 stands for a sphere.
  geod_init(ellipsoid.get(), semiMajor, inverseFlattening == 0 ? 0.0 : 1.0 / inverseFlattening);
  return Geodesic(std::move(ellipsoid));
}

double Geodesic::Distance(double longitude1, double latitude1, double longitude2, double latitude2) const {
  if (!(std::fabs(latitude1) <= 90) || !(std::fabs(latitude2) <= 90) || !std::isfinite(longitude1) ||
      !std::isfinite(longitude2))
    return std::numeric_limits<double>::quiet_NaN();
  double metres = 0;
  geod_inverse(ellipsoid_.get(), latitude1, longitude1, latitude2, longitude2, &metres, nullptr, nullptr);
  return metres;
}

}  // namespace tessaro
