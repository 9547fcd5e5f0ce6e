// One column of 10^7 numeric texts through StatsCalculator::AddText, then Calculate with k = 3.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "foundation/stats.h"

namespace {

const std::vector<std::string>& ColumnTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> column;
    constexpr int kRows = 10'000'000;
    column.reserve(kRows);
    char buffer[32];
    unsigned state = 12345;
    for (int i = 0; i < kRows; ++i) {
      state = state * 1664525u + 1013904223u;
      // Eastings with two decimals, a few far values and a null now and then.
      double value = 500000.0 + (state >> 8) % 100000 / 100.0;
      if (i % 1000 == 0) value = 9e6;
      if (i % 5000 == 0) value = -99999.0;
      std::snprintf(buffer, sizeof buffer, "%.2f", value);
      column.emplace_back(buffer);
    }
    return column;
  }();
  return texts;
}

// Argument 1: the owner knows its row count and reserves room first, as a loaded table can.
void BM_AddTextThenCalculate(benchmark::State& state) {
  const std::vector<std::string>& texts = ColumnTexts();
  const bool reserve = state.range(0) == 1;
  for (auto _ : state) {
    tessaro::StatsCalculator stats(3.0);
    if (reserve) stats.Reserve(texts.size());
    for (const std::string& text : texts) stats.AddText(text);
    stats.Calculate();
    benchmark::DoNotOptimize(stats.GetSd());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_AddTextThenCalculate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CalculateOnly(benchmark::State& state) {
  tessaro::StatsCalculator stats(3.0);
  for (const std::string& text : ColumnTexts()) stats.AddText(text);
  for (auto _ : state) {
    stats.Calculate();
    benchmark::DoNotOptimize(stats.GetSd());
  }
}
BENCHMARK(BM_CalculateOnly)->Unit(benchmark::kMillisecond);

void BM_Median(benchmark::State& state) {
  tessaro::StatsCalculator stats(3.0);
  for (const std::string& text : ColumnTexts()) stats.AddText(text);
  for (auto _ : state) benchmark::DoNotOptimize(stats.GetMedian());
}
BENCHMARK(BM_Median)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
