#include "data/mapinfo/coords.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct GeoCase {
  double easting, northing;
  int zone;
  double longitude, latitude, tolerance;
};

TEST(Coords, KnownPointsAndCentralMeridians) {
  const GeoCase cases[] = {
      {500000, 7000000, 53, 135.0, -27.12247, 5e-6}, {600000, 7000000, 53, 136.00894, -27.11885, 5e-6},
      {500000, 10000000, 55, 147.0, 0.0, 1e-12},     {500000, 7000000, 50, 117.0, -27.12247, 5e-6},
      {500000, 7000000, 56, 153.0, -27.12247, 5e-6},
  };
  Ellipsoid ellipsoid;
  SetupEllipsoid(ellipsoid);
  EXPECT_NEAR(ellipsoid.G, 111132.95, 0.01);
  for (const GeoCase& c : cases) {
    double longitude = 0, latitude = 0;
    EXPECT_TRUE(GridToGeographic(ellipsoid, c.easting, c.northing, c.zone, longitude, latitude));
    EXPECT_NEAR(longitude, c.longitude, c.tolerance) << c.easting << " " << c.zone;
    EXPECT_NEAR(latitude, c.latitude, c.tolerance) << c.easting << " " << c.zone;
  }
}

// PROJ is an independent implementation of the same projection (GDA94 MGA zones).
TEST(Coords, AgreesWithProjOverZones49To56) {
  test::TempDir dir;
  Ellipsoid ellipsoid;
  SetupEllipsoid(ellipsoid);
  int compared = 0;
  for (int zone = 49; zone <= 56; ++zone) {
    std::vector<std::pair<double, double>> points;
    std::string input;
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 5; ++j) {
        const double easting = 210000.0 + i * 77777.7 + j * 1234.5;
        const double northing = 5100000.0 + j * 941234.25 + i * 3456.75;
        points.emplace_back(easting, northing);
        char line[64];
        std::snprintf(line, sizeof line, "%.4f %.4f\n", easting, northing);
        input += line;
      }
    }
    const std::string file = dir.File("zone" + std::to_string(zone) + ".txt");
    test::WriteFileBytes(file, input);
    int exitCode = -1;
    const std::string output = test::RunCommand(
        "cs2cs -f %.12f EPSG:283" + std::to_string(zone) + " EPSG:4283 < " + file, &exitCode);
    ASSERT_EQ(exitCode, 0) << output;
    std::istringstream lines(output);
    for (const auto& [easting, northing] : points) {
      double projLat = 0, projLon = 0, height = 0;
      ASSERT_TRUE(lines >> projLat >> projLon >> height) << output;
      double longitude = 0, latitude = 0;
      GridToGeographic(ellipsoid, easting, northing, zone, longitude, latitude);
      EXPECT_NEAR(longitude, projLon, 1e-8) << zone << " " << easting << " " << northing;
      EXPECT_NEAR(latitude, projLat, 1e-8) << zone << " " << easting << " " << northing;
      ++compared;
    }
  }
  EXPECT_EQ(compared, 320);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
