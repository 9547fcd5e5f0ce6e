// A CSV of 10^6 points exported as a MapInfo table by MakeTab, against ogr2ogr writing the same
// table from the same CSV, each a fresh process, the two interleaved run by run (the order
// alternating), and the medians compared. Like with like: ogr2ogr writes the one field MakeTab
// writes ("Link", Char 254, from the first column), the same font symbol for every point and the
// same projection, so both tables have the same fields and the same sizes of .dat and .map.
//
//   make_tab_bench [--runs N] [--rows N]     (defaults: 5 runs, 1,000,000 rows)
//   make_tab_bench --child|--child-all CSV TAB   one export alone (bench/ratios.py times it)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_timing.h"
#include "data/mapinfo/make_tab.h"

namespace {

namespace fs = std::filesystem;
using tessaro::bench::Median;
using tessaro::bench::RemoveTable;
using tessaro::bench::TimeProcess;

constexpr const char* kClause = "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";
constexpr const char* kOgrStyle = "SYMBOL(id:\"font-sym-35\",c:#000000,s:6pt,f:\"Map Symbols\")";
constexpr double kTarget = 0.2;

// The child: one MakeTab export of points, as the program runs it; with allColumns as "Save
// MapInfo Points ALL Columns" runs it, every column of the header line also a field.
int RunMakeTab(const std::string& input, const std::string& output, bool allColumns) {
  tessaro::MakeTab job;
  job.inputFile = input;
  job.outputFile = output;
  job.xColumn = 1;
  job.yColumn = 2;
  job.lineColumn = -1;
  job.allFields = allColumns;
  job.headerRow = allColumns ? 0 : -1;
  job.coordinateString = kClause;
  if (job.Run()) return 0;
  std::fprintf(stderr, "%s\n", job.LogText().c_str());
  return 1;
}

void WriteCsv(const std::string& path, int rows) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  std::fputs("Id,X,Y,Value\r\n", out);
  for (int i = 0; i < rows; ++i)
    std::fprintf(out, "p%d,%.2f,%.2f,%d\r\n", i, 500000.0 + (i % 1000) * 1.25, 7000000.0 + (i / 1000) * 2.5,
                 i % 97);
  std::fclose(out);
}

std::string Sizes(const fs::path& tab) {
  std::string text;
  for (const char* extension : {".dat", ".map", ".id"}) {
    fs::path file = tab;
    std::error_code error;
    const auto size = fs::file_size(file.replace_extension(extension), error);
    text += std::string(extension + 1) + " " + (error ? "-" : std::to_string(size)) + "  ";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--child") == 0) return RunMakeTab(argv[2], argv[3], false);
  if (argc == 4 && std::strcmp(argv[1], "--child-all") == 0) return RunMakeTab(argv[2], argv[3], true);
  int runs = 5;
  int rows = 1000000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--rows") == 0) rows = std::max(1, std::atoi(argv[i + 1]));
  }
  char pattern[] = "/tmp/make-tab-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder(pattern);
  const std::string csv = (folder / "points.csv").string();
  WriteCsv(csv, rows);
  const fs::path ours = folder / "maketab.tab";
  const fs::path theirs = folder / "ogr2ogr.tab";
  const std::vector<std::string> self = {fs::read_symlink("/proc/self/exe").string(), "--child", csv,
                                         ours.string()};
  const std::vector<std::string> ogr2ogr = {
      "ogr2ogr",
      "-f",
      "MapInfo File",
      "-a_srs",
      "EPSG:28355",
      "-oo",
      "X_POSSIBLE_NAMES=X",
      "-oo",
      "Y_POSSIBLE_NAMES=Y",
      "-select",
      "Link",
      "-sql",
      std::string("SELECT Id AS Link, '") + kOgrStyle + "' AS OGR_STYLE FROM points",
      theirs.string(),
      csv};

  std::vector<double> oursSeconds, theirSeconds;
  std::printf("MakeTab points, %d rows, %d fresh processes each, interleaved\n", rows, runs);
  std::printf("%4s %12s %12s\n", "run", "MakeTab s", "ogr2ogr s");
  for (int run = 0; run < runs; ++run) {
    RemoveTable(ours);
    RemoveTable(theirs);
    double a = 0, b = 0;
    if (run % 2 == 0) {
      a = TimeProcess(self);
      b = TimeProcess(ogr2ogr);
    } else {
      b = TimeProcess(ogr2ogr);
      a = TimeProcess(self);
    }
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "run %d failed (MakeTab %s, ogr2ogr %s)\n", run + 1, a < 0 ? "failed" : "ok",
                   b < 0 ? "failed" : "ok");
      return 1;
    }
    oursSeconds.push_back(a);
    theirSeconds.push_back(b);
    std::printf("%4d %12.2f %12.2f\n", run + 1, a, b);
  }
  std::printf("sizes  MakeTab: %s\n       ogr2ogr: %s\n", Sizes(ours).c_str(), Sizes(theirs).c_str());
  const double a = Median(oursSeconds);
  const double b = Median(theirSeconds);
  std::printf("median MakeTab %.2f s, ogr2ogr %.2f s, ratio %.2f (target <= %.1f)\n", a, b, a / b, kTarget);
  fs::remove_all(folder);
  return 0;
}
