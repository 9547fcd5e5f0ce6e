#pragma once
// Reads what `ogrinfo -al` prints about a table's features, as an independent check of the
// MapInfo adapter: each feature's field values and the coordinates of its geometry in order.

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace tessaro::test {

struct OgrinfoFeature {
  std::map<std::string, std::string> values;  // null fields are absent
  std::string geometry;                       // the WKT line
  std::vector<double> coordinates;            // x, y, x, y ... as printed
};

inline std::vector<double> WktNumbers(const std::string& wkt) {
  std::vector<double> numbers;
  const char* p = wkt.c_str();
  while (*p) {
    if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
      char* end = nullptr;
      numbers.push_back(std::strtod(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return numbers;
}

inline std::vector<OgrinfoFeature> ReadWithOgrinfo(const std::string& path) {
  int exitCode = 0;
  std::istringstream output(RunCommand("ogrinfo -al -ro '" + path + "' 2>/dev/null", &exitCode));
  std::vector<OgrinfoFeature> features;
  if (exitCode != 0) return features;
  std::string line;
  while (std::getline(output, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      features.emplace_back();
      continue;
    }
    if (features.empty() || line.rfind("  ", 0) != 0) continue;
    const auto assign = line.find(") = ");
    const auto open = line.find(" (");
    if (line.rfind("  Style = ", 0) == 0) continue;
    if (assign != std::string::npos && open != std::string::npos && open < assign) {
      features.back().values[line.substr(2, open - 2)] = line.substr(assign + 4);
    } else if (line.size() > 2 && line[2] >= 'A' && line[2] <= 'Z') {
      features.back().geometry = line.substr(2);
      features.back().coordinates = WktNumbers(line.substr(2));
    }
  }
  return features;
}

}  // namespace tessaro::test
