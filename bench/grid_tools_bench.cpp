// The grid tools on 10,000 x 10,000 float grids, each against a GDAL tool on the .ers copies of
// the same cells in the same run:
//   the sun-angle kernel pass and the whole MakeSunAngleGrid against gdaldem hillshade,
//   Difference (with its range and histogram) against gdal_calc.py -A -B --calc="A-B",
//   MakeTernaryImage against gdalbuildvrt -separate plus gdal_translate -scale -ot Byte,
//   Save Grids as XYZ against gdal_translate -of XYZ.
// The ratios are printed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "data/grid/grid_tools.h"
#include "foundation/parallel_blocks.h"

namespace {

namespace fs = std::filesystem;
using tessaro::GridDataDB;
using tessaro::bench::kRasterSide;
using tessaro::bench::WriteBenchRasterOf;

constexpr std::int64_t kCellBytes = std::int64_t{4} * kRasterSide * kRasterSide;

// Three grids a, b and c (.grd, and .ers with its data file for GDAL) in a folder of this
// process, removed at the end.
class BenchGrids {
 public:
  BenchGrids() : folder_(fs::temp_directory_path() / ("tessaro_grid_tools_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(folder_);
    const std::string folder = folder_.string();
    WriteBenchRasterOf(folder, "a", [](int c, int r) { return static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f; });
    WriteBenchRasterOf(folder, "b",
                       [](int c, int r) { return static_cast<float>((c * 3 + r * 5) % 4093) * 1.25f - 800.0f; });
    WriteBenchRasterOf(folder, "c", [](int c, int r) { return static_cast<float>((c + r * 11) % 257) * 3.0f; });
  }
  ~BenchGrids() {
    std::error_code error;
    fs::remove_all(folder_, error);
  }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }

 private:
  fs::path folder_;
};

const BenchGrids& Files() {
  static const BenchGrids files;
  return files;
}

GridDataDB& Loaded(const std::string& name) {
  static std::map<std::string, std::unique_ptr<GridDataDB>> grids;
  auto& grid = grids[name];
  if (!grid) grid = std::make_unique<GridDataDB>(Files().File(name + ".grd"), true);
  return *grid;
}

void RunTool(benchmark::State& state, const std::string& command) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) != 0) state.SkipWithError(command.c_str());
}

void Remove(const std::string& path) {
  std::error_code error;
  fs::remove(path, error);
}

// ---- Sun angle

void BM_SunAngleKernelPass(benchmark::State& state) {
  GridDataDB& grid = Loaded("a");
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  tessaro::GridCells out(grid.cells.size());
  for (auto _ : state) {
    tessaro::SunAngleKernelPass(grid.cells, grid.header.NE, grid.header.NV, grid.nullValue, 1, out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_SunAngleKernelPass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeSunAngleGrid(benchmark::State& state) {
  GridDataDB& grid = Loaded("a");
  if (!grid.loaded) state.SkipWithError("grid not loaded");
  int azimuth = 0;
  for (auto _ : state) {
    azimuth = (azimuth + 90) % 360;  // another sector each time, so nothing is skipped
    if (!grid.MakeSunAngleGrid(azimuth, 45)) state.SkipWithError("sun-angle grid not written");
  }
  grid.sunAngleCompanion.reset();
  Remove(Files().File("a.SunAngle"));
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_MakeSunAngleGrid)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_GdalHillshade(benchmark::State& state) {
  const std::string out = Files().File("hillshade.tif");
  for (auto _ : state) {
    Remove(out);
    RunTool(state, "gdaldem hillshade -q '" + Files().File("a.ers") + "' '" + out + "'");
  }
  Remove(out);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_GdalHillshade)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// ---- Difference

void BM_Difference(benchmark::State& state) {
  GridDataDB& b = Loaded("b");
  GridDataDB a(Files().File("a.grd"), true);
  if (!a.loaded || !b.loaded) state.SkipWithError("grids not loaded");
  const tessaro::GridCells original = a.cells;
  for (auto _ : state) {
    state.PauseTiming();
    std::copy(original.begin(), original.end(), a.cells.begin());
    state.ResumeTiming();
    if (!a.Difference(b)) state.SkipWithError("difference refused");
    benchmark::DoNotOptimize(a.histogram.table.data());
  }
  state.SetBytesProcessed(state.iterations() * kCellBytes * 2);
}
BENCHMARK(BM_Difference)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GdalCalcDifference(benchmark::State& state) {
  const std::string out = Files().File("difference.tif");
  for (auto _ : state) {
    Remove(out);
    RunTool(state, "gdal_calc.py --quiet -A '" + Files().File("a.ers") + "' -B '" + Files().File("b.ers") +
                       "' --outfile='" + out + "' --calc=\"A-B\"");
  }
  Remove(out);
  state.SetBytesProcessed(state.iterations() * kCellBytes * 2);
}
BENCHMARK(BM_GdalCalcDifference)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// ---- Ternary image

void BM_MakeTernaryImage(benchmark::State& state) {
  GridDataDB& red = Loaded("a");
  GridDataDB& green = Loaded("b");
  GridDataDB& blue = Loaded("c");
  tessaro::SetWorkerThreads(static_cast<int>(state.range(0)));
  state.counters["threads"] = tessaro::WorkerThreads();
  QImage image;
  for (auto _ : state) {
    image = QImage();
    if (!red.MakeTernaryImage(green, blue, image)) state.SkipWithError("ternary refused");
    benchmark::DoNotOptimize(image.constBits());
  }
  tessaro::SetWorkerThreads(0);
  state.SetBytesProcessed(state.iterations() * kCellBytes * 3);
}
// Argument: threads (0: every core).
BENCHMARK(BM_MakeTernaryImage)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GdalTernary(benchmark::State& state) {
  const std::string vrt = Files().File("rgb.vrt");
  const std::string out = Files().File("rgb.tif");
  for (auto _ : state) {
    Remove(vrt);
    Remove(out);
    RunTool(state, "gdalbuildvrt -q -separate '" + vrt + "' '" + Files().File("a.ers") + "' '" +
                       Files().File("b.ers") + "' '" + Files().File("c.ers") + "'");
    RunTool(state, "gdal_translate -q -scale -ot Byte '" + vrt + "' '" + out + "'");
  }
  Remove(vrt);
  Remove(out);
  state.SetBytesProcessed(state.iterations() * kCellBytes * 3);
}
BENCHMARK(BM_GdalTernary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// ---- Save Grids as XYZ

void BM_SaveXyz(benchmark::State& state) {
  GridDataDB& grid = Loaded("a");
  const std::string out = Files().File("ours.xyz");
  for (auto _ : state)
    if (!grid.SaveXyz(out)) state.SkipWithError("xyz not written");
  Remove(out);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_SaveXyz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_GdalTranslateXyz(benchmark::State& state) {
  const std::string out = Files().File("gdal.xyz");
  for (auto _ : state) {
    Remove(out);
    RunTool(state, "gdal_translate -q -of XYZ '" + Files().File("a.ers") + "' '" + out + "'");
  }
  Remove(out);
  state.SetBytesProcessed(state.iterations() * kCellBytes);
}
BENCHMARK(BM_GdalTranslateXyz)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  tessaro::bench::RatioReporter reporter([](const tessaro::bench::RatioReporter::Times& times) {
    using tessaro::bench::PrintRatio;
    PrintRatio(times, "sun-angle kernel pass / gdaldem hillshade (target <= 0.15)", "BM_SunAngleKernelPass",
               "BM_GdalHillshade");
    PrintRatio(times, "MakeSunAngleGrid / gdaldem hillshade (target <= 0.5)", "BM_MakeSunAngleGrid",
               "BM_GdalHillshade");
    PrintRatio(times, "Difference / gdal_calc.py (target <= 0.1)", "BM_Difference", "BM_GdalCalcDifference");
    PrintRatio(times, "MakeTernaryImage / gdalbuildvrt + gdal_translate (target <= 0.1)", "BM_MakeTernaryImage",
               "BM_GdalTernary");
    PrintRatio(times, "SaveXyz / gdal_translate -of XYZ (target <= 1)", "BM_SaveXyz", "BM_GdalTranslateXyz");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
