// Loading a 10,000 x 10,000 .grd (400 MB) and scanning it, with gdalinfo -stats on an .ers
// copy of the same cells as a yardstick.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/grid_model.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 10000;
constexpr std::int64_t kCellBytes = std::int64_t{4} * kSide * kSide;

struct Files {
  fs::path folder;
  std::string grd;
  std::string ers;

  Files() {
    folder = fs::temp_directory_path() / ("tessaro_grid_bench_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    grd = (folder / "big.grd").string();
    ers = (folder / "big.ers").string();
    std::vector<float> row(kSide);
    std::string header(512, '\0');
    const std::int32_t ints[] = {4, 2, kSide, kSide, 1};
    const double doubles[] = {25, 25, 500000, 7000000};
    std::memcpy(header.data(), ints, sizeof ints);
    std::memcpy(header.data() + 20, doubles, sizeof doubles);
    std::ofstream grdOut(grd, std::ios::binary);
    std::ofstream dataOut((folder / "big").string(), std::ios::binary);
    grdOut.write(header.data(), static_cast<std::streamsize>(header.size()));
    for (int r = 0; r < kSide; ++r) {
      for (int c = 0; c < kSide; ++c)
        row[c] = (c + r) % 997 == 0 ? -1e32f : static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f;
      grdOut.write(reinterpret_cast<const char*>(row.data()), kSide * 4);
      dataOut.write(reinterpret_cast<const char*>(row.data()), kSide * 4);
    }
    std::ofstream(ers) << "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n"
                          "\tDataType = Raster\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
                          "\t\tCellType = IEEE4ByteReal\n\t\tNullCellValue = -1e32\n"
                          "\t\tNrOfLines = 10000\n\t\tNrOfCellsPerLine = 10000\n\t\tNrOfBands = 1\n"
                          "\t\tCellInfo Begin\n\t\t\tXdimension = 25\n\t\t\tYdimension = 25\n"
                          "\t\tCellInfo End\n\t\tRegistrationCoord Begin\n\t\t\tEastings = 500000\n"
                          "\t\t\tNorthings = 7250000\n\t\tRegistrationCoord End\n\tRasterInfo End\n"
                          "DatasetHeader End\n";
    grdOut.close();
    dataOut.close();
    // The figures are for files in the page cache: settle the freshly written pages first.
    std::ifstream warm(grd, std::ios::binary);
    while (warm.read(reinterpret_cast<char*>(row.data()), kSide * 4)) {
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
