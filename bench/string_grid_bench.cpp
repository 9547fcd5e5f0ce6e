// Filling and showing a string grid of 10^6 rows by 20 columns.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "platform/ui/string_grid.h"

namespace {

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

// Memory held by the grid's cells, measured once in a fresh process before anything else ran.
void BM_GridMemory(benchmark::State& state) {
  for (auto _ : state) {
    const long before = tessaro::bench::ProcessStatusKiB("VmRSS");
    tessaro::StringGrid grid;
    grid.Assign(MakeRows(), kCols);
    grid.show();
    QApplication::processEvents();
    const long after = tessaro::bench::ProcessStatusKiB("VmRSS");
    state.counters["bytes_per_cell"] = 1024.0 * double(after - before) / (double(kRows) * kCols);
  }
}
BENCHMARK(BM_GridMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

// Handing prepared rows to the grid and showing it: what the user waits for after a load.
void BM_AssignAndShowGrid(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<tessaro::CellRow> rows = MakeRows();
    state.ResumeTiming();
    tessaro::StringGrid grid;
    grid.resize(1200, 800);
    grid.Assign(std::move(rows), kCols);
    grid.SetFixedRows(1);
    grid.show();
    QApplication::processEvents();
    grid.grab();
    // Scroll to the end and paint again: only visible cells are asked for.
    grid.scrollToBottom();
    grid.grab();
  }
}
BENCHMARK(BM_AssignAndShowGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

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

int main(int argc, char** argv) { return tessaro::bench::RunWithQApplication(argc, argv); }
