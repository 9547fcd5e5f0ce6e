// Loading a 10^6-row, 12-column comma-separated file (about 100 MB) into a FileGrid and copying
// it into the string grid; the peak resident memory of the process is reported beside them.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_support.h"
#include "data/table/file_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr int kRows = 1000000;

// Integers, decimals of 2 to 7 digits, an easting/northing pair and a text column.
const std::string& DataFile() {
  static const std::string path = [] {
    const std::string file =
        (std::filesystem::temp_directory_path() / "tessaro_file_grid_bench.csv").string();
    std::FILE* out = std::fopen(file.c_str(), "wb");
    std::fputs("ID,Line,Fid,Easting,Northing,Elev,Mag,Rad,Ratio,Time,Flag,Name\r\n", out);
    for (int r = 1; r < kRows; ++r) {
      std::fprintf(out, "%d,%d,%.1f,%.2f,%.2f,%.3f,%.4f,%.5f,%.7f,%.6f,%d,L%04d_%s\r\n", r, 1000 + r / 5000,
                   r * 0.1, 512345.0 + (r % 5000) * 12.5, 6987654.0 + (r / 5000) * 100.0,
                   250.0 + (r % 777) * 0.125, 57000.0 + (r % 1013) * 0.0625, (r % 997) * 0.01234,
                   (r % 89) / 89.0, r * 0.000125, r % 3, 1000 + r / 5000, (r % 2) ? "north" : "south");
    }
    std::fclose(out);
    return file;
  }();
  return path;
}

void BM_LoadAndTransfer(benchmark::State& state) {
  const double fileBytes = static_cast<double>(std::filesystem::file_size(DataFile()));
  // The first load of a fresh process: every page it uses is new to it, unlike the repeated
  // loads below, which reuse memory the allocator kept.
  using Clock = std::chrono::steady_clock;
  state.counters["start_RSS_MB"] = tessaro::bench::ProcessStatusKiB("VmRSS") * 1024.0 / 1e6;
  for (auto _ : state) {
    const auto start = Clock::now();
    tessaro::FileGrid table(DataFile());
    const auto loaded = Clock::now();
    tessaro::StringGrid grid;
    tessaro::ToStringGrid(table, grid);
    const auto copied = Clock::now();
    benchmark::DoNotOptimize(grid.RowCount());
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(loaded - start).count();
    state.counters["transfer_ms"] = std::chrono::duration<double, std::milli>(copied - loaded).count();
  }
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_RSS_MB"] = tessaro::bench::ProcessStatusKiB("VmHWM") * 1024.0 / 1e6;
  state.counters["peak_per_file_size"] = tessaro::bench::ProcessStatusKiB("VmHWM") * 1024.0 / fileBytes;
}
BENCHMARK(BM_LoadAndTransfer)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Load(benchmark::State& state) {
  int rows = 0;
  for (auto _ : state) {
    tessaro::FileGrid table(DataFile());
    rows = table.rowCount;
  }
  state.counters["rows"] = rows;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::filesystem::file_size(DataFile())));
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ToStringGrid(benchmark::State& state) {
  const tessaro::FileGrid table(DataFile());
  for (auto _ : state) {
    tessaro::StringGrid grid;
    tessaro::ToStringGrid(table, grid);
    benchmark::DoNotOptimize(grid.RowCount());
    state.PauseTiming();
    grid.Assign(tessaro::CellRows(), 0);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ToStringGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  DataFile();  // made before timing starts
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove(DataFile());
  return 0;
}
