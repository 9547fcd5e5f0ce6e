#pragma once
// Independent geodesic distances for the tests: PROJ's own `geod` program measures what our code
// measures through the library.

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro::test {

// The distance in metres of each consecutive pair of (longitude, latitude) points on the
// ellipsoid named as PROJ names it ("GRS80", "WGS84"); empty when geod could not be run.
inline std::vector<double> GeodSteps(const std::string& ellipsoid,
                                     const std::vector<std::pair<double, double>>& lonLat) {
  if (lonLat.size() < 2) return {};
  std::string input;
  char line[200];
  for (std::size_t i = 1; i < lonLat.size(); ++i) {
    std::snprintf(line, sizeof line, "%.12f %.12f %.12f %.12f\n", lonLat[i - 1].second, lonLat[i - 1].first,
                  lonLat[i].second, lonLat[i].first);
    input += line;
  }
  const TempDir dir;
  const std::string file = dir.Write("geod_input.txt", input);
  int code = -1;
  const std::string out =
      RunCommand("geod +ellps=" + ellipsoid + " -I +units=m -f %.9f -F %.6f < '" + file + "' 2>/dev/null", &code);
  if (code != 0) return {};
  std::vector<double> steps;
  std::istringstream lines(out);
  double forward = 0, back = 0, metres = 0;
  while (lines >> forward >> back >> metres) steps.push_back(metres);
  if (steps.size() != lonLat.size() - 1) return {};
  return steps;
}

}  // namespace tessaro::test
