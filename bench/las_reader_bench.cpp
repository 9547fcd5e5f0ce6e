// Loading a 200,000-row, 20-curve LAS log against loading the same numbers as a CSV table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/table/file_grid.h"

namespace {

constexpr int kRows = 200000;
constexpr int kCurves = 20;

std::string DataLine(int row, char separator) {
  std::string line;
  char cell[32];
  for (int c = 0; c < kCurves; ++c) {
    std::snprintf(cell, sizeof cell, c == 0 ? "%.3f" : "%.4f",
                  c == 0 ? 100.0 + row * 0.05 : (row % 977) * 0.37 + c);
    if (c > 0) line += separator;
    line += cell;
  }
  return line + "\r\n";
}

// Both files once per run, in the system's temporary folder.
const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "tessaro_las_bench";
    std::filesystem::create_directories(path);
    std::ofstream las(path / "log.las", std::ios::binary);
    std::ofstream csv(path / "log.csv", std::ios::binary);
    las << "~VERSION INFORMATION\r\n VERS. 2.0 : CWLS\r\n WRAP. NO : one line\r\n"
           "~WELL INFORMATION\r\n NULL. -999.25 : null\r\n~CURVE INFORMATION\r\n";
    std::string names;
    for (int c = 0; c < kCurves; ++c) {
      const std::string name = c == 0 ? "DEPT" : "C" + std::to_string(c);
      las << " " << name << " .M 00 000 00 00 : curve\r\n";
      if (c > 0) names += ',';
      names += name;
    }
    las << "~A\r\n";
    csv << names << "\r\n";
    for (int r = 0; r < kRows; ++r) {
      las << DataLine(r, ' ');
      csv << DataLine(r, ',');
    }
    return path;
  }();
  return folder;
}

void BM_LoadLas(benchmark::State& state) {
  const std::string path = (Folder() / "log.las").string();
  for (auto _ : state) {
    tessaro::FileGrid table(path);
    benchmark::DoNotOptimize(table.rowCount);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadLas)->Unit(benchmark::kMillisecond);

void BM_LoadCsv(benchmark::State& state) {
  const std::string path = (Folder() / "log.csv").string();
  for (auto _ : state) {
    tessaro::FileGrid table(path);
    benchmark::DoNotOptimize(table.rowCount);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond);

// The same CSV load followed by the column statistics a log gets while loading.
void BM_LoadCsvWithStats(benchmark::State& state) {
  const std::string path = (Folder() / "log.csv").string();
  for (auto _ : state) {
    tessaro::FileGrid table(path);
    table.ComputeColumnStats(-1);
    benchmark::DoNotOptimize(table.rowCount);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_LoadCsvWithStats)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
