// Filling and showing a string grid of 10^6 rows by 20 columns.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/ui/string_grid.h"

namespace {

long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return 0;
}

constexpr int kRows = 1000000;
constexpr int kCols = 20;

std::vector<tessaro::CellRow> MakeRows() {
  std::vector<tessaro::CellRow> rows;
  rows.reserve(kRows);
  std::vector<std::string> cells(kCols);
  char text[32];
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      std::snprintf(text, sizeof text, "%d.%02d", r * 7 + c, (r + c) % 100);
      cells[c] = text;
    }
    rows.emplace_back(cells);
  }
  return rows;
}

void BM_FillAndShowGrid(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    const long before = ResidentKiB();
    state.ResumeTiming();
    tessaro::StringGrid grid;
    grid.resize(1200, 800);
    grid.Assign(MakeRows(), kCols);
    grid.SetFixedRows(1);
    grid.show();
    QApplication::processEvents();
    grid.grab();
    state.PauseTiming();
    const long after = ResidentKiB();
    state.counters["bytes_per_cell"] = 1024.0 * double(after - before) / (double(kRows) * kCols);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FillAndShowGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SetCellOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    tessaro::StringGrid grid;
    grid.BeginUpdate();
    grid.SetColCount(kCols);
    grid.SetRowCount(kRows);
    char text[32];
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        std::snprintf(text, sizeof text, "%d.%02d", r * 7 + c, (r + c) % 100);
        grid.SetCell(c, r, text);
      }
    grid.EndUpdate();
    grid.show();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_SetCellOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
