// "Sample grid values..." at size: 10^6 rows on a 10,000 x 10,000 grid, the new column in the
// data grid included; and the time per point against gdallocationinfo on 10^5 of the points.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/grd_writer.h"
#include "data/grid/grid_model.h"
#include "data/table/file_grid.h"
#include "platform/cell_row.h"
#include "platform/ui/string_grid.h"
#include "tools/grid_sampling.h"

namespace {

constexpr int kRows = 1000000;
std::string folder;
std::vector<std::pair<double, double>> points;

bool MakeFiles() {
  char pattern[] = "/tmp/grid-sampling-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  // 25 m cells from (500012.5, 7000012.5).
  const bool ok = tessaro::bench::WriteGrd(
      folder + "/big.grd", 10000, 25, 500012.5, 7000012.5,
      [](int c, int r) { return static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f; });
  // A raster GDAL reads for the yardstick (it reads no .grd of this kind): the .grd's file behind
  // an ERS header that skips its 512 header bytes. ERS rows run north first, so the values are
  // mirrored; only the time per point is compared.
  std::filesystem::copy_file(folder + "/big.grd", folder + "/big");
  std::FILE* ers = std::fopen((folder + "/big.ers").c_str(), "wb");
  if (!ers) return false;
  std::fputs(
      "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n\tDataType = Raster\n"
      "\tByteOrder = LSBFirst\n\tHeaderOffset = 512\n\tRasterInfo Begin\n\t\tCellType = IEEE4ByteReal\n"
      "\t\tNrOfLines = 10000\n\t\tNrOfCellsPerLine = 10000\n\t\tNrOfBands = 1\n\t\tCellInfo Begin\n"
      "\t\t\tXdimension = 25\n\t\t\tYdimension = 25\n\t\tCellInfo End\n\t\tRegistrationCoord Begin\n"
      "\t\t\tEastings = 500000\n\t\t\tNorthings = 7250000\n\t\tRegistrationCoord End\n\tRasterInfo End\n"
      "DatasetHeader End\n",
      ers);
  std::fclose(ers);
  std::mt19937 random(11);
  std::uniform_real_distribution<double> east(500000, 750000), north(7000000, 7250000);
  for (int k = 0; k < kRows; ++k) points.emplace_back(east(random), north(random));
  return ok;
}

void Sample(benchmark::State& state) {
  const tessaro::GridDataDB grid(folder + "/big.grd", true);
  if (!grid.loaded) {
    state.SkipWithError("grid not loaded");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::StringGrid table;
    std::vector<tessaro::CellRow> rows;
    rows.reserve(points.size() + 1);
    const std::string_view header[] = {"X", "Y"};
    rows.emplace_back(std::span<const std::string_view>(header));
    char x[32], y[32];
    for (const auto& [east, north] : points) {
      std::snprintf(x, sizeof x, "%.2f", east);
      std::snprintf(y, sizeof y, "%.2f", north);
      const std::string_view cells[] = {x, y};
      rows.emplace_back(std::span<const std::string_view>(cells));
    }
    table.Assign(std::move(rows), 2);
    state.ResumeTiming();
    const tessaro::TextCells cells{table.RowCount(), table.ColCount(),
                                   [&table](int c, int r) { return table.CellView(c, r); }};
    const std::vector<std::string> values = tessaro::SampleGridValues(grid, cells, 0, 1, 1, 2, tessaro::kTableNullValue);
    table.BeginUpdate();
    table.InsertColumn(2);
    table.SetCell(2, 0, "big");
    for (std::size_t k = 0; k < values.size(); ++k) table.SetCell(2, static_cast<int>(k) + 1, values[k]);
    table.EndUpdate();
  }
}

void GdalPerPoint(benchmark::State& state) {
  std::FILE* list = std::fopen((folder + "/points.txt").c_str(), "wb");
  for (int k = 0; k < 100000; ++k) std::fprintf(list, "%.2f %.2f\n", points[k].first, points[k].second);
  std::fclose(list);
  const std::string command = "gdallocationinfo -geoloc -valonly '" + folder + "/big.ers' < '" + folder +
                              "/points.txt' > /dev/null 2>&1";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("gdallocationinfo failed");
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["us_per_point"] = seconds / 100000 * 1e6;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!MakeFiles()) {
    std::fprintf(stderr, "cannot write the benchmark files\n");
    return 1;
  }
  benchmark::RegisterBenchmark("SampleMillionRows", Sample)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("GdalLocationInfo100k", GdalPerPoint)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
