// Loading a 10,000 x 10,000 .grd (400 MB) and scanning it, with gdalinfo -stats on an .ers
// copy of the same cells as a yardstick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/grid/grid_model.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kCellBytes = std::int64_t{4} * tessaro::bench::kRasterSide * tessaro::bench::kRasterSide;

struct Files {
  fs::path folder;
  std::string grd;
  std::string ers;

  Files() {
    folder = fs::temp_directory_path() / ("tessaro_grid_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    grd = (folder / "big.grd").string();
    ers = (folder / "big.ers").string();
    tessaro::bench::WriteBenchRaster(folder.string());
    // The figures are for files in the page cache: settle the freshly written pages first.
    std::vector<char> buffer(1 << 20);
    std::ifstream warm(grd, std::ios::binary);
    while (warm.read(buffer.data(), static_cast<std::streamsize>(buffer.size()))) {
    }
  }
  ~Files() {
    std::error_code error;
    fs::remove_all(folder, error);
  }
};

Files& TestFiles() {
  static Files files;
  return files;
}

void LoadGrid(benchmark::State& state, const std::string& path) {
  for (auto _ : state) {
    tessaro::GridDataDB grid(path, true);
    if (!grid.loaded) state.SkipWithError("grid not loaded");
    benchmark::DoNotOptimize(grid.cells.data());
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}

void BM_LoadGrd(benchmark::State& state) { LoadGrid(state, TestFiles().grd); }
// Repeated: the first allocation of a fresh process pays for the kernel zeroing new pages.
BENCHMARK(BM_LoadGrd)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void BM_LoadErs(benchmark::State& state) { LoadGrid(state, TestFiles().ers); }
BENCHMARK(BM_LoadErs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinMaxAndStatistics(benchmark::State& state) {
  tessaro::GridDataDB grid(TestFiles().grd, true);
  for (auto _ : state) {
    grid.minMaxComputed = false;
    grid.ComputeMinMax();
    grid.statistics.Clear();
    grid.FillStatistics();
    benchmark::DoNotOptimize(grid.statistics.Sum());
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_MinMaxAndStatistics)->Unit(benchmark::kMillisecond)->UseRealTime();

// The k-sigma rejection passes alone, over cells already summed.
void BM_StatisticsRejection(benchmark::State& state) {
  tessaro::GridDataDB grid(TestFiles().grd, true);
  grid.statistics.Clear();
  grid.FillStatistics();
  for (auto _ : state) {
    grid.statistics.Calculate(grid.cells);
    benchmark::DoNotOptimize(grid.statistics.Sd());
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
  state.counters["outliers"] = static_cast<double>(grid.statistics.Outliers());
  state.counters["mean"] = grid.statistics.Mean();
  state.counters["sd"] = grid.statistics.Sd();
}
BENCHMARK(BM_StatisticsRejection)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ComputeMinMax(benchmark::State& state) {
  tessaro::GridDataDB grid(TestFiles().grd, true);
  for (auto _ : state) {
    grid.minMaxComputed = false;
    grid.ComputeMinMax();
    benchmark::DoNotOptimize(grid.calcMax);
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_ComputeMinMax)->Unit(benchmark::kMillisecond)->UseRealTime();

// GDAL's own reading and statistics of the same cells, for comparison.
void BM_GdalInfoStats(benchmark::State& state) {
  const auto& files = TestFiles();
  const std::string command = "gdalinfo -stats '" + files.ers + "' >/dev/null 2>&1";
  for (auto _ : state) {
    std::error_code error;
    fs::remove(files.ers + ".aux.xml", error);
    if (std::system(command.c_str()) != 0) state.SkipWithError("gdalinfo failed");
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_GdalInfoStats)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
