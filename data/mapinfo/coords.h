#pragma once
// MGA (transverse Mercator on GRS80, 6-degree zones) to longitude and latitude by the inverse
// Redfearn series. Only this direction exists.

namespace tessaro {

// Quantities derived from an ellipsoid's semi-major axis and flattening.
struct Ellipsoid {
  double a = 0.0;   // semi-major axis, metres
  double f = 0.0;   // flattening
  double b = 0.0;   // semi-minor axis
  double e2 = 0.0;  // first eccentricity squared
  double e = 0.0;
  double ep2 = 0.0;  // second eccentricity squared
  double ep = 0.0;
  double n = 0.0;  // third flattening and its powers
  double n2 = 0.0;
  double n3 = 0.0;
  double n4 = 0.0;
  double G = 0.0;  // meridian distance per degree, metres
};

// Fills the record for GRS80; set up once per conversion run.
void SetupEllipsoid(Ellipsoid& ellipsoid);

// Longitude and latitude in degrees (east positive, south negative) of an MGA easting and
// northing in metres in the given zone. No range check: any zone and coordinates are computed.
// Always returns true.
bool GridToGeographic(const Ellipsoid& ellipsoid, double easting, double northing, int zone,
                      double& longitude, double& latitude);

}  // namespace tessaro
