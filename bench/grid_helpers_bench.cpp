// Sorting, sizing and saving a string grid of 10^6 rows, and drawing a colour bar.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "foundation/constants.h"
#include "foundation/ui/colour_bar.h"
#include "foundation/ui/grid_helpers.h"

namespace {

constexpr int kRows = 1000000;
constexpr int kCols = 8;

void FillGrid(tessaro::StringGrid& grid) {
  std::vector<tessaro::CellRow> rows;
  rows.reserve(kRows);
  std::vector<std::string> cells(kCols);
  char text[32];
  unsigned seed = 12345;
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      seed = seed * 1103515245u + 12345u;
      if (c == 1) {
        std::snprintf(text, sizeof text, "Name%u", seed % 5000);
      } else {
        std::snprintf(text, sizeof text, "%.3f", (seed % 2000000) / 7.0 - 1e5);
      }
      cells[static_cast<std::size_t>(c)] = text;
    }
    rows.emplace_back(cells);
  }
  grid.Assign(std::move(rows), kCols);
}

void BM_SortNumeric(benchmark::State& state) {
  tessaro::StringGrid grid;
  for (auto _ : state) {
    state.PauseTiming();
    FillGrid(grid);
    state.ResumeTiming();
    tessaro::SortGridByColumn(&grid, 0, state.range(0) != 0, true);
  }
}
BENCHMARK(BM_SortNumeric)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SortText(benchmark::State& state) {
  tessaro::StringGrid grid;
  for (auto _ : state) {
    state.PauseTiming();
    FillGrid(grid);
    state.ResumeTiming();
    tessaro::SortGridByColumn(&grid, 1, false, false);
  }
}
BENCHMARK(BM_SortText)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FitAllColumnWidths(benchmark::State& state) {
  tessaro::StringGrid grid;
  FillGrid(grid);
  for (auto _ : state) tessaro::FitAllColumnWidths(&grid, 0, 0);
}
BENCHMARK(BM_FitAllColumnWidths)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveGridCsv(benchmark::State& state) {
  tessaro::StringGrid grid;
  FillGrid(grid);
  const std::string path = (std::filesystem::temp_directory_path() / "tessaro_grid_bench.csv").string();
  for (auto _ : state) tessaro::SaveGridCsv(&grid, path);
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveGridCsv)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DrawColourBar(benchmark::State& state) {
  tessaro::Chart chart;
  chart.resize(120, 600);
  tessaro::HorizBarSeries* bars = chart.AddHorizBarSeries(tessaro::AxisId::Right);
  chart.AddHorizBarSeries(tessaro::AxisId::Right);
  tessaro::COLOURS table(tessaro::kLuRainbow, false);
  table.SetRange(-10, 250);
  for (auto _ : state) {
    tessaro::DrawColourBar(table, chart, *bars, 30.0f);
    benchmark::DoNotOptimize(chart.Render(120, 600));
  }
}
BENCHMARK(BM_DrawColourBar)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return tessaro::bench::RunWithQApplication(argc, argv); }
