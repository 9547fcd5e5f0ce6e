// A 10^6-row CSV exported as MapInfo points by MakeTab, against ogr2ogr writing the same CSV
// to a MapInfo table in the same run. The ratio of the two times is what matters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/make_tab.h"

namespace {

constexpr int kRows = 1000000;
constexpr const char* kClause = "CoordSys Earth Projection 8, 116, \"m\", 147, 0, 0.9996, 500000, 10000000";

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / "tessaro_make_tab_bench";
    std::filesystem::create_directories(path);
    std::ofstream out(path / "points.csv", std::ios::binary);
    out << "Id,X,Y,Value\r\n";
    char line[96];
    for (int i = 0; i < kRows; ++i) {
      const int length = std::snprintf(line, sizeof line, "p%d,%.2f,%.2f,%d\r\n", i,
                                       500000.0 + (i % 1000) * 1.25, 7000000.0 + (i / 1000) * 2.5, i % 97);
      out.write(line, length);
    }
    return path;
  }();
  return folder;
}

void BM_MakeTabPoints(benchmark::State& state) {
  const auto input = (Folder() / "points.csv").string();
  for (auto _ : state) {
    tessaro::MakeTab job;
    job.inputFile = input;
    job.outputFile = (Folder() / "maketab.tab").string();
    job.xColumn = 1;
    job.yColumn = 2;
    job.coordinateString = kClause;
    if (!job.Run()) state.SkipWithError(job.LogText().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_MakeTabPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Ogr2ogrPoints(benchmark::State& state) {
  const auto input = (Folder() / "points.csv").string();
  const auto output = (Folder() / "ogr2ogr.tab").string();
  const std::string command =
      "ogr2ogr -overwrite -f \"MapInfo File\" -a_srs EPSG:28355 -oo X_POSSIBLE_NAMES=X "
      "-oo Y_POSSIBLE_NAMES=Y '" +
      output + "' '" + input + "' >/dev/null 2>&1";
  for (auto _ : state) {
    std::filesystem::remove(output);
    if (std::system(command.c_str()) != 0) state.SkipWithError("ogr2ogr failed");
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Ogr2ogrPoints)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
