// The MapInfo exports of the table against ogr2ogr writing a table from the same CSV, each a fresh
// process, interleaved run by run (the order alternating), medians compared:
// - "_POINTS.tab" of 10^6 rows against ogr2ogr's points with East and North (target <= 1.5x);
// - the flight path of the same rows (1,000 runs of 1,000) against that ogr2ogr time (<= 0.5x);
// - all columns of 10^5 rows against ogr2ogr with a .csvt giving the same types (<= 1.5x); our
//   side loads the table first, as the window has, and that load is inside its time.
//
//   point_exports_bench [--runs N] [--rows N]     (defaults: 5 runs, 1,000,000 rows)

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_timing.h"
#include "data/table/file_grid.h"
#include "tools/flight_path.h"
#include "tools/point_exports.h"

namespace {

namespace fs = std::filesystem;
using tessaro::bench::Median;
using tessaro::bench::RemoveTable;
using tessaro::bench::TimeProcess;

constexpr const char* kClause = "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";
constexpr const char* kOgrStyle = "SYMBOL(id:\"font-sym-35\",c:#000000,s:6pt,f:\"Map Symbols\")";
constexpr int kRunLength = 1000;
constexpr const char* kTypes = "String,Real,Real,String,Integer,Real,Real,Integer,Real,Real,Integer,Real";

void WriteCsv(const std::string& path, int rows) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fputs("Line,X,Y,Link,A,B,C,D,E,F,G,H\r\n", out);
  for (int i = 0; i < rows; ++i) {
    const int line = i / kRunLength;
    std::fprintf(out, "L%d,%.2f,%.2f,f%d.txt,%d,%.3f,%.1f,%d,%.2f,%.4f,%d,%.2f\r\n", line,
                 500000.0 + (i % kRunLength) * 1.25, 7000000.0 + line * 2.5, i % 5000, i % 97, i * 0.001,
                 (i % 1000) * 0.5, i % 13, 100.0 + (i % 300) * 0.25, (i % 77) * 0.0101, i % 2,
                 -(i % 50) * 1.5);
  }
  std::fclose(out);
}

tessaro::SurveyExportRequest Request(const std::string& input, const std::string& output) {
  tessaro::SurveyExportRequest request;
  request.inputPath = input;
  request.outputPath = output;
  request.clause = kClause;
  request.lineColumn = 0;
  request.xColumn = 1;
  request.yColumn = 2;
  return request;
}

// The child: one export as the window runs it.
int RunExport(const std::string& kind, const std::string& input, const std::string& output) {
  tessaro::SurveyExportResult result;
  if (kind == "points") {
    tessaro::FileGrid table;
    result = tessaro::SavePointsTab(Request(input, output), table, "");
  } else if (kind == "flight") {
    tessaro::FileGrid table;
    result = tessaro::SaveFlightPathFromFile(Request(input, output), table);
  } else {
    tessaro::FileGrid table(input);
    result = tessaro::SavePointsAllColumns(Request(input, output), table);
  }
  if (result.Ok()) return 0;
  std::fprintf(stderr, "%s failed: %s\n", kind.c_str(), result.error.c_str());
  return 1;
}

struct Contest {
  const char* name;
  std::vector<std::string> ours;
  std::vector<std::string> theirs;
  fs::path ourTable;
  fs::path theirTable;
  std::vector<double> ourSeconds;
  std::vector<double> theirSeconds;
};

bool RunOnce(Contest& contest, int run) {
  RemoveTable(contest.ourTable);
  RemoveTable(contest.theirTable);
  double a = 0, b = 0;
  if (run % 2 == 0) {
    a = TimeProcess(contest.ours);
    b = TimeProcess(contest.theirs);
  } else {
    b = TimeProcess(contest.theirs);
    a = TimeProcess(contest.ours);
  }
  if (a < 0 || b < 0) {
    std::fprintf(stderr, "%s run %d failed (ours %s, ogr2ogr %s)\n", contest.name, run + 1,
                 a < 0 ? "failed" : "ok", b < 0 ? "failed" : "ok");
    return false;
  }
  contest.ourSeconds.push_back(a);
  contest.theirSeconds.push_back(b);
  std::printf("%-14s %4d %10.2f %10.2f\n", contest.name, run + 1, a, b);
  return true;
}

// ogr2ogr from the CSV to a MapInfo table with points from X and Y; with sql, only the fields
// East and North it selects (its OGR_STYLE is the symbol, not a field).
std::vector<std::string> Ogr2ogr(const std::string& output, const std::string& input,
                                 const std::string& sql) {
  std::vector<std::string> command = {"ogr2ogr",           "-f",  "MapInfo File",       "-a_srs",
                                      "EPSG:28355",        "-oo", "X_POSSIBLE_NAMES=X", "-oo",
                                      "Y_POSSIBLE_NAMES=Y"};
  if (!sql.empty()) command.insert(command.end(), {"-select", "East,North", "-sql", sql});
  command.insert(command.end(), {output, input});
  return command;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], "--child") == 0) return RunExport(argv[2], argv[3], argv[4]);
  int runs = 5;
  int rows = 1000000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--rows") == 0) rows = std::max(1, std::atoi(argv[i + 1]));
  }
  char pattern[] = "/tmp/point-exports-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder(pattern);
  const std::string csv = (folder / "survey.csv").string();
  const std::string small = (folder / "survey_small.csv").string();
  WriteCsv(csv, rows);
  WriteCsv(small, std::max(1, rows / 10));
  std::FILE* types = std::fopen((folder / "survey_small.csvt").c_str(), "wb");
  std::fputs(kTypes, types);
  std::fclose(types);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const auto ours = [&](const char* kind, const std::string& input, const fs::path& out) {
    return std::vector<std::string>{self, "--child", kind, input, out.string()};
  };

  const std::string pointsSql = std::string("SELECT CAST(X AS float) AS East, CAST(Y AS float) AS North, '") +
                                kOgrStyle + "' AS OGR_STYLE FROM survey";
  Contest points{"points",
                 ours("points", csv, folder / "points.tab"),
                 Ogr2ogr((folder / "ogr_points.tab").string(), csv, pointsSql),
                 folder / "points.tab",
                 folder / "ogr_points.tab",
                 {},
                 {}};
  Contest flight{"flight path",
                 ours("flight", csv, folder / "flight.tab"),
                 Ogr2ogr((folder / "ogr_points2.tab").string(), csv, pointsSql),
                 folder / "flight.tab",
                 folder / "ogr_points2.tab",
                 {},
                 {}};
  Contest all{"all columns",
              ours("all", small, folder / "all.tab"),
              Ogr2ogr((folder / "ogr_all.tab").string(), small, ""),
              folder / "all.tab",
              folder / "ogr_all.tab",
              {},
              {}};

  std::printf("%d rows (all columns: %d), %d fresh processes each, interleaved\n", rows,
              std::max(1, rows / 10), runs);
  std::printf("%-14s %4s %10s %10s\n", "export", "run", "ours s", "ogr2ogr s");
  for (Contest* contest : {&points, &flight, &all})
    for (int run = 0; run < runs; ++run)
      if (!RunOnce(*contest, run)) return 1;

  const double ogrPoints = Median(points.theirSeconds);
  const double pointsRatio = Median(points.ourSeconds) / ogrPoints;
  const double flightRatio = Median(flight.ourSeconds) / ogrPoints;
  const double allRatio = Median(all.ourSeconds) / Median(all.theirSeconds);
  std::printf("points      median %.2f s, ogr2ogr %.2f s, ratio %.2f (target <= 1.5)\n",
              Median(points.ourSeconds), ogrPoints, pointsRatio);
  std::printf("flight path median %.2f s, against ogr2ogr's points %.2f s, ratio %.2f (target <= 0.5)\n",
              Median(flight.ourSeconds), ogrPoints, flightRatio);
  std::printf("all columns median %.2f s, ogr2ogr %.2f s, ratio %.2f (target <= 1.5)\n",
              Median(all.ourSeconds), Median(all.theirSeconds), allRatio);
  fs::remove_all(folder);
  return 0;
}
