#include "data/mapinfo/coords.h"

#include <cmath>

#include "foundation/constants.h"

namespace tessaro {

void SetupEllipsoid(Ellipsoid& el) {
  el.a = SpheroidConstants.semiMajorAxis;
  el.f = 1.0 / SpheroidConstants.inverseFlattening;
  el.b = (1.0 - el.f) * el.a;
  el.e2 = 2.0 * el.f - el.f * el.f;
  el.e = std::sqrt(el.e2);
  el.ep2 = el.e2 / (1.0 - el.e2);
  el.ep = std::sqrt(el.ep2);
  el.n = (el.a - el.b) / (el.a + el.b);
  el.n2 = el.n * el.n;
  el.n3 = el.n2 * el.n;
  el.n4 = el.n3 * el.n;
  el.G = el.a * (1.0 - el.n) * (1.0 - el.n2) * (1.0 + 9.0 * el.n2 / 4.0 + 225.0 * el.n4 / 64.0) * Pi / 180.0;
}

namespace {

// Latitude of the point on the central meridian with the same meridian distance.
double FootPointLatitude(const Ellipsoid& el, double sigma) {
  return sigma + (3.0 * el.n / 2.0 - 27.0 * el.n3 / 32.0) * std::sin(2.0 * sigma) +
         (21.0 * el.n2 / 16.0 - 55.0 * el.n4 / 32.0) * std::sin(4.0 * sigma) +
         (151.0 * el.n3 / 96.0) * std::sin(6.0 * sigma) + (1097.0 * el.n4 / 512.0) * std::sin(8.0 * sigma);
}

}  // namespace

bool GridToGeographic(const Ellipsoid& el, double easting, double northing, int zone, double& longitude,
                      double& latitude) {
  const double k0 = MgaConstants.centralScaleFactor;
  const double eastPrime = easting - MgaConstants.falseEasting;
  const double m = (northing - MgaConstants.falseNorthing) / k0;
  const double sigma = m * Pi / (el.G * 180.0);
  const double foot = FootPointLatitude(el, sigma);

  const double s = std::sin(foot);
  const double w = 1.0 - el.e2 * s * s;
  const double rho = el.a * (1.0 - el.e2) / std::pow(w, 1.5);
  const double nu = el.a / std::sqrt(w);
  const double t = std::tan(foot);
  const double t2 = t * t;
  const double t4 = t2 * t2;
  const double t6 = t4 * t2;
  const double psi = nu / rho;
  const double psi2 = psi * psi;
  const double psi3 = psi2 * psi;
  const double psi4 = psi3 * psi;
  const double x = eastPrime / (k0 * nu);
  const double x3 = x * x * x;
  const double x5 = x3 * x * x;
  const double x7 = x5 * x * x;
  const double secFoot = 1.0 / std::cos(foot);

  const double q = t / (k0 * rho);
  const double phi =
      foot - q * (eastPrime * x / 2.0) +
      q * (eastPrime * x3 / 24.0) * (-4.0 * psi2 + 9.0 * psi * (1.0 - t2) + 12.0 * t2) -
      q * (eastPrime * x5 / 720.0) *
          (8.0 * psi4 * (11.0 - 24.0 * t2) - 12.0 * psi3 * (21.0 - 71.0 * t2) +
           15.0 * psi2 * (15.0 - 98.0 * t2 + 15.0 * t4) + 180.0 * psi * (5.0 * t2 - 3.0 * t4) + 360.0 * t4) +
      q * (eastPrime * x7 / 40320.0) * (1385.0 + 3633.0 * t2 + 4095.0 * t4 + 1575.0 * t6);

  const double zoneOneWest = MgaConstants.zoneOneCentralMeridian - MgaConstants.zoneWidth;
  const double centralMeridian = (zone * MgaConstants.zoneWidth + zoneOneWest) / 180.0 * Pi;
  const double lambda =
      centralMeridian + secFoot * x - secFoot * (x3 / 6.0) * (psi + 2.0 * t2) +
      secFoot * (x5 / 120.0) *
          (-4.0 * psi3 * (1.0 - 6.0 * t2) + psi2 * (9.0 - 68.0 * t2) + 72.0 * psi * t2 + 24.0 * t4) -
      secFoot * (x7 / 5040.0) * (61.0 + 662.0 * t2 + 1320.0 * t4 + 720.0 * t6);

  longitude = lambda / Pi * 180.0;
  latitude = phi / Pi * 180.0;
  return true;
}

}  // namespace tessaro
