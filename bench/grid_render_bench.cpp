// Painting a loaded 10,000 x 10,000 float grid into an image, linearly and histogram-equalised,
// and building the equalisation histogram, against gdal_translate scaling the .ers copy of the
// same cells to a byte GeoTIFF over an explicit range (so GDAL computes no statistics).
// Each paint runs with one thread (argument 1) and with every core (argument 0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "data/grid/grid_render.h"
#include "foundation/parallel_blocks.h"

namespace {

namespace fs = std::filesystem;
using tessaro::GridDataDB;
using tessaro::bench::kRasterSide;

constexpr std::int64_t kCellBytes = std::int64_t{4} * kRasterSide * kRasterSide;

// The benchmark grid (.grd, and .ers for GDAL) in a folder of this process, removed at the end.
class BenchGrid {
 public:
  BenchGrid()
      : folder_(fs::temp_directory_path() / ("tessaro_grid_render_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    tessaro::bench::WriteBenchRaster(folder_.string());
  }
  ~BenchGrid() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  std::string File(const char* name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

const BenchGrid& Files() {
  static const BenchGrid files;
  return files;
}

// The grid loaded once, with a display that keeps its images.
GridDataDB& LoadedGrid() {
  static const std::unique_ptr<GridDataDB> grid = [] {
    auto loaded = std::make_unique<GridDataDB>(std::make_unique<tessaro::GridImageHolder>());
    loaded->SetFileName(Files().File("big.grd"));
    loaded->LoadGridFile(Files().File("big.grd"));
    return loaded;
  }();
  return *grid;
}

void UseThreads(benchmark::State& state) {
  tessaro::SetWorkerThreads(static_cast<int>(state.range(0)));
  state.counters["threads"] = tessaro::WorkerThreads();
}

void FreshHistogram(GridDataDB& grid) {
  grid.histogram.Clear();
  grid.histogram.min = 1e32f;
  grid.histogram.max = -1e32f;
}

void BM_RenderLinear(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  UseThreads(state);
  grid.histogram.equalise = false;
  grid.RenderImage(false);  // the image's pages are touched once before timing
  for (auto _ : state) {
    grid.RenderImage(false);
    benchmark::DoNotOptimize(grid.histogram.counts.data());
  }
  tessaro::SetWorkerThreads(0);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_RenderLinear)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The paint alone, without the statistics feed that RenderImage adds.
void BM_PaintCellsOnly(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  UseThreads(state);
  grid.histogram.equalise = false;
  grid.RenderImage(false);
  tessaro::GridPaintInput input;
  input.cells = grid.cells;
  input.columns = grid.header.NE;
  input.rows = grid.header.NV;
  input.rangeMin = grid.displayMin;
  input.rangeMax = grid.displayMax;
  input.colours = &grid.colours;
  const tessaro::GridPaintTarget target = tessaro::PaintTargetOf(*grid.display->PaintImage());
  tessaro::GridPaintOutput output;
  for (auto _ : state) {
    tessaro::PaintGrid(input, target, output);
    benchmark::DoNotOptimize(output.counts.data());
  }
  tessaro::SetWorkerThreads(0);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_PaintCellsOnly)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// A render while the cells' range is stale (after an edit): the statistics are summarised
// block by block as the blocks are painted, and the calculated range widens.
void BM_RenderLinearSummarising(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  UseThreads(state);
  grid.histogram.equalise = false;
  grid.RenderImage(false);
  for (auto _ : state) {
    grid.minMaxComputed = false;
    grid.RenderImage(false);
    benchmark::DoNotOptimize(grid.statistics.Sum());
  }
  grid.ComputeMinMax();
  tessaro::SetWorkerThreads(0);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_RenderLinearSummarising)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderEqualised(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  UseThreads(state);
  grid.RenderImage(false);
  for (auto _ : state) {
    FreshHistogram(grid);
    grid.histogram.equalise = false;
    grid.ComputeMinMax();
    grid.BuildHistogram(0.95);
    grid.histogram.equalise = true;
    grid.RenderImage(false);
    benchmark::DoNotOptimize(grid.histogram.counts.data());
  }
  grid.histogram.equalise = false;
  tessaro::SetWorkerThreads(0);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_RenderEqualised)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildHistogram(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  grid.ComputeMinMax();
  for (auto _ : state) {
    FreshHistogram(grid);
    grid.BuildHistogram(0.95);
    benchmark::DoNotOptimize(grid.histogram.table.data());
  }
}
BENCHMARK(BM_BuildHistogram)->Unit(benchmark::kMillisecond)->UseRealTime();

// GDAL scaling the same cells linearly to bytes over the grid's range.
void BM_GdalTranslateScale(benchmark::State& state) {
  GridDataDB& grid = LoadedGrid();
  grid.ComputeMinMax();
  const std::string out = Files().File("scaled.tif");
  char command[2048];
  std::snprintf(command, sizeof command,
                "gdal_translate -q -scale %.9g %.9g 0 255 -ot Byte '%s' '%s' >/dev/null 2>&1",
                grid.displayMin, grid.displayMax, Files().File("big.ers").c_str(), out.c_str());
  for (auto _ : state) {
    std::error_code error;
    fs::remove(out, error);
    if (std::system(command) != 0) state.SkipWithError("gdal_translate failed");
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_GdalTranslateScale)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
