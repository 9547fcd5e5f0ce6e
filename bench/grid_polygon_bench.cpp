// Polygon operations on a 10,000 x 10,000 grid with a 10,000-vertex polygon (a MapInfo table made
// by ogr2ogr): the clip in memory and the statistics inside the polygon, each against
// gdal_rasterize -burn 1 of the same table onto a 10,000 x 10,000 Byte GeoTIFF in the same run;
// and, reported alone, the split of a 1,000 x 1,000 grid by a 100-polygon attribute layer and
// the station files of the preset lines over the large grid.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "bench/bench_support.h"
#include "bench/process_timing.h"
#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/stats.h"
#include "gridwindow/polygon_menu.h"

namespace {

namespace fs = std::filesystem;
using tessaro::bench::kRasterSide;

constexpr double kCell = 25, kX0 = 500012.5, kY0 = 7000012.5;
std::string folder;

bool MakeTable(const std::string& name, const std::string& rows) {
  return tessaro::bench::MakeOgrTable(folder, name, rows);
}

bool MakeFiles() {
  char pattern[] = "/tmp/grid-polygon-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  if (!MakeTable("star", tessaro::bench::StarPolygonRow())) return false;
  // 100 squares of distinct names over the small grid (1,000 x 1,000 cells from the same origin).
  std::ostringstream tiles;
  for (int i = 0; i < 100; ++i) {
    const double x = kX0 + (i % 10) * 2500 + 100, y = kY0 + (i / 10) * 2500 + 100;
    tiles << "\"POLYGON ((" << x << " " << y << "," << x + 2300 << " " << y << "," << x + 2300 << " " << y + 2300 << ","
          << x << " " << y + 2300 << "," << x << " " << y << "))\",T" << i << "\n";
  }
  return MakeTable("tiles", tiles.str());
}

// A loaded grid of side x side cells in memory, named as a file of the benchmark folder.
std::unique_ptr<tessaro::GridDataDB> MemoryGrid(int side, const std::string& name) {
  auto grid = std::make_unique<tessaro::GridDataDB>("", false);
  grid->header.ES = 4;
  grid->header.SF = 2;
  grid->header.NE = grid->header.NV = side;
  grid->header.KX = 1;
  grid->header.DE = grid->header.DV = kCell;
  grid->header.X0 = kX0;
  grid->header.Y0 = kY0;
  grid->cells.resize(static_cast<std::size_t>(side) * side);
  for (std::size_t i = 0; i < grid->cells.size(); ++i)
    grid->cells[i] = i % 997 == 0 ? -1e32f : static_cast<float>(i % 10007) * 0.5f;
  grid->loaded = true;
  grid->SetFileName(folder + "/" + name);
  grid->ComputeRanges();
  return grid;
}

tessaro::GridDataDB& BigGrid() {
  static std::unique_ptr<tessaro::GridDataDB> grid = MemoryGrid(kRasterSide, "big.grd");
  return *grid;
}

void Clip(benchmark::State& state) {
  tessaro::GridDataDB& grid = BigGrid();
  for (auto _ : state)
    if (!grid.ClipByPolygons(folder + "/star.tab", true)) state.SkipWithError("clip failed");
}

void Statistics(benchmark::State& state) {
  tessaro::GridDataDB& grid = BigGrid();
  for (auto _ : state) {
    const auto stats = grid.StatsInsidePolygons(folder + "/star.tab", true);
    if (!stats) state.SkipWithError("no statistics");
    state.counters["values"] = stats ? stats->GetCount() : 0;
  }
}

// The share of the statistics that is the calculator's own work: EnsureCalculated over as many
// values as the statistics inside the polygon keep.
void CalculatorAlone(benchmark::State& state) {
  const tessaro::GridDataDB& grid = BigGrid();
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::StatsCalculator stats(3.0);
    stats.Reserve(50820000);
    for (std::size_t i = 0; i < 50820000; ++i) stats.AddValue(grid.cells[i], false);
    state.ResumeTiming();
    stats.EnsureCalculated();
  }
}

void Rasterize(benchmark::State& state) {
  char extent[200];
  std::snprintf(extent, sizeof extent, "%.3f %.3f %.3f %.3f", kX0 - kCell / 2, kY0 - kCell / 2,
                kX0 + (kRasterSide - 0.5) * kCell, kY0 + (kRasterSide - 0.5) * kCell);
  std::vector<std::string> command = {"gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-init", "0", "-te"};
  std::istringstream words(extent);
  for (std::string word; words >> word;) command.push_back(word);
  for (const char* word : {"-ts", "10000", "10000"}) command.push_back(word);
  command.push_back(folder + "/star.tab");
  command.push_back(folder + "/star.tif");
  for (auto _ : state) {
    fs::remove(folder + "/star.tif");
    if (tessaro::bench::TimeProcess(command) < 0) state.SkipWithError("gdal_rasterize failed");
  }
}

void Split(benchmark::State& state) {
  auto grid = MemoryGrid(1000, "small.grd");
  for (auto _ : state)
    if (!grid->SplitByPolygonAttribute(folder + "/tiles.tab", 0)) state.SkipWithError("split failed");
  state.counters["outputs"] = 100;
}

void StationFiles(benchmark::State& state) {
  tessaro::GridDataDB& grid = BigGrid();
  tessaro::TabGrid layer(folder + "/star.tab", true, false, false, false, false, false);
  std::size_t files = 0;
  for (auto _ : state) files = tessaro::WriteStationFiles(grid, layer, tessaro::StationSettings()).written.size();
  state.counters["files"] = static_cast<double>(files);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!MakeFiles()) {
    std::fprintf(stderr, "cannot write the benchmark files (ogr2ogr missing?)\n");
    return 1;
  }
  BigGrid();
  const auto add = [](const char* name, void (*run)(benchmark::State&), int iterations) {
    benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(iterations);
  };
  add("GdalRasterize", Rasterize, 3);
  add("ClipByPolygons", Clip, 3);
  add("StatsInsidePolygons", Statistics, 3);
  add("StatsCalculatorAlone_50.8M_values", CalculatorAlone, 3);
  add("SplitByPolygonAttribute_1000x1000_100polygons", Split, 1);
  add("StationFiles_preset_lines", StationFiles, 1);
  tessaro::bench::RatioReporter reporter([](const tessaro::bench::RatioReporter::Times& times) {
    tessaro::bench::PrintRatio(times, "ClipByPolygons / gdal_rasterize", "ClipByPolygons", "GdalRasterize");
    tessaro::bench::PrintRatio(times, "StatsInsidePolygons / gdal_rasterize", "StatsInsidePolygons", "GdalRasterize");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(folder);
  return 0;
}
