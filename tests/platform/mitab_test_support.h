#pragma once
// Helpers of the MapInfo adapter's tests: all features of a table, what `ogrinfo -al` prints
// about a table's features (each feature's field values and its coordinates in order) as an
// independent check, and a writer run as on a nearly full disk.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/mitab.h"
#include "tests/support/test_support.h"

namespace tessaro::test {

// All features of a table in id order.
inline std::vector<MitabFeaturePtr> ReadAllFeatures(mitab_handle dataset) {
  std::vector<MitabFeaturePtr> features;
  for (int id = mitab_c_next_feature_id(dataset, -1); id != -1; id = mitab_c_next_feature_id(dataset, id))
    features.emplace_back(mitab_c_read_feature(dataset, id));
  return features;
}

// Every vertex of a feature as x, y, x, y ... over all parts.
inline std::vector<double> FeatureCoordinates(mitab_feature feature) {
  std::vector<double> coordinates;
  for (int p = 0; p < mitab_c_get_parts(feature); ++p)
    for (int v = 0; v < mitab_c_get_vertex_count(feature, p); ++v) {
      coordinates.push_back(mitab_c_get_vertex_x(feature, p, v));
      coordinates.push_back(mitab_c_get_vertex_y(feature, p, v));
    }
  return coordinates;
}

struct OgrinfoFeature {
  std::map<std::string, std::string> values;  // null fields are absent
  std::string geometry;                       // the WKT line
  std::string style;                          // the OGR style string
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
    if (line.rfind("  Style = ", 0) == 0) {
      features.back().style = line.substr(10);
      continue;
    }
    if (assign != std::string::npos && open != std::string::npos && open < assign) {
      features.back().values[line.substr(2, open - 2)] = line.substr(assign + 4);
    } else if (line.size() > 2 && line[2] >= 'A' && line[2] <= 'Z') {
      features.back().geometry = line.substr(2);
      features.back().coordinates = WktNumbers(line.substr(2));
    }
  }
  return features;
}

// What `ogrinfo -so -al` says of a table's layer: its SRS text and each field's name and type
// as printed ("Real (0.0)", "String (20.0)"), in order.
struct OgrinfoLayer {
  std::string srs;
  std::vector<std::pair<std::string, std::string>> fields;
};

inline OgrinfoLayer ReadLayerWithOgrinfo(const std::string& path) {
  std::istringstream output(RunCommand("ogrinfo -so -al -ro '" + path + "' 2>/dev/null"));
  OgrinfoLayer layer;
  std::string line;
  bool inSrs = false;
  while (std::getline(output, line)) {
    if (line.rfind("Layer SRS WKT:", 0) == 0) {
      inSrs = true;
      continue;
    }
    const auto colon = line.find(": ");
    if (colon != std::string::npos && colon > 0 && line[0] != ' ') {
      const std::string type = line.substr(colon + 2);
      bool isField = false;
      for (const char* kind :
           {"String (", "Real (", "Integer (", "Integer64 (", "Date (", "Time (", "DateTime ("})
        isField = isField || type.rfind(kind, 0) == 0;
      if (isField) {
        inSrs = false;
        layer.fields.emplace_back(line.substr(0, colon), type);
        continue;
      }
    }
    if (inSrs) layer.srs += line + "\n";
  }
  return layer;
}

// Runs body in a child process whose files cannot grow past limit bytes, as on a disk with only
// that much room left: a write beyond it fails (the signal it would raise is ignored). The
// child's exit code is body's result; -1 when the child did not end normally.
inline int RunWithFileSizeLimit(std::uint64_t limit, const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tessaro::test
