#pragma once
// Logs written as LAS text: sonic, density and gamma logs for the derived-column tests and
// benchmark, and a short survey log for the log plots and the LAS save.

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

// A LAS 2.0 log of ten depth steps, 100 to 104.5 m, with curves DEPT.M, GR.GAPI and RES.OHMM and
// NULL -999.25. GR is null at 101 m; the depth of the fifth step is null; RES is 0 at the last.
// Read as a table: names in row 0, units in row 1, the steps in rows 2 to 11.
inline std::string SurveyLasText() {
  return "~Version Information\r\n"
         " VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\r\n"
         " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n"
         "~Well Information\r\n"
         " STRT.M   100.0 : START DEPTH\r\n"
         " STOP.M   104.5 : STOP DEPTH\r\n"
         " STEP.M   0.5 : STEP\r\n"
         " NULL.   -999.25 : NULL VALUE\r\n"
         "~Curve Information\r\n"
         " DEPT.M   : Depth\r\n"
         " GR.GAPI  : Gamma ray\r\n"
         " RES.OHMM : Resistivity\r\n"
         "~A DEPT GR RES\r\n"
         "100.0 50 10\r\n"
         "100.5 60 20\r\n"
         "101.0 -999.25 30\r\n"
         "101.5 80 40\r\n"
         "-999.25 90 50\r\n"
         "102.5 100 60\r\n"
         "103.0 110 70\r\n"
         "103.5 120 80\r\n"
         "104.0 130 90\r\n"
         "104.5 140 0\r\n";
}

}  // namespace tessaro::test
