#pragma once
// Sonic, density and gamma logs written as LAS text for the derived-column tests and benchmark.

#include <cstdio>
#include <string>
#include <vector>

namespace tessaro::test {

// One depth step; a value of -999.25 is the log's null.
struct LogRow {
  double depth = 0;
  double slowness = 0;  // µs/m
  double density = 0;   // g/cc
  double gamma = 0;     // CPS
};

// A LAS 2.0 log with curves DEPT, DT, RHOB and GR and NULL -999.25.
inline std::string LasLogText(const std::vector<LogRow>& rows) {
  std::string text =
      "~Version Information\r\n VERS. 2.0 :\r\n WRAP. NO :\r\n"
      "~Well Information\r\n STRT.M 0 :\r\n NULL. -999.25 : null value\r\n"
      "~Curve Information\r\n DEPT.M : depth\r\n DT.US/M : slowness\r\n RHOB.G/CC : density\r\n"
      " GR.CPS : gamma\r\n~A DEPT DT RHOB GR\r\n";
  text.reserve(text.size() + rows.size() * 48);
  char line[128];
  for (const LogRow& r : rows) {
    std::snprintf(line, sizeof line, "%.4f %.4f %.4f %.3f\r\n", r.depth, r.slowness, r.density, r.gamma);
    text += line;
  }
  return text;
}

}  // namespace tessaro::test
