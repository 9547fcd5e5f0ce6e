// Reading 10^7 short cell texts as numbers, as a table load does, and counting heap allocations.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace {

std::atomic<std::int64_t> allocations{0};

}  // namespace

// Every heap allocation of the program is counted, so a call that allocates shows in the counter.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr int kTexts = 10000000;

// All texts in one buffer, each found by its start offset (the next start ends it).
struct TextSet {
  std::string bytes;
  std::vector<std::uint32_t> starts;
  std::string_view Text(size_t i) const {
    return std::string_view(bytes.data() + starts[i], starts[i + 1] - starts[i]);
  }
};

// Integers, decimals, exponents, null values and non-numbers. Shaped as a table load sees them,
// the kinds repeat column by column across each row of 8 cells; shuffled, each text's kind is
// random, which defeats branch prediction and gives the worst case.
TextSet MakeTexts(bool shuffled) {
  TextSet made;
  made.bytes.reserve(static_cast<size_t>(kTexts) * 8);
  made.starts.reserve(kTexts + 1);
  std::mt19937 random(12345);
  char text[64];
  for (int i = 0; i < kTexts; ++i) {
    made.starts.push_back(static_cast<std::uint32_t>(made.bytes.size()));
    const int value = static_cast<int>(random() % 2000000) - 1000000;
    const int cents = value % 100 < 0 ? -(value % 100) : value % 100;
    const int thousandths = value % 1000 < 0 ? -(value % 1000) : value % 1000;
    const int power = static_cast<int>(random() % 30);
    int length = 0;
    switch (shuffled ? random() % 8 : static_cast<unsigned>(i % 8)) {
      case 0:
      case 1: length = std::snprintf(text, sizeof text, "%d", value); break;
      case 2:
      case 3: length = std::snprintf(text, sizeof text, "%d.%02d", value / 100, cents); break;
      case 4: length = std::snprintf(text, sizeof text, "%d.%de-%d", value % 10, thousandths, power); break;
      case 5: length = std::snprintf(text, sizeof text, " %de+%d ", value % 1000, power); break;
      case 6: length = std::snprintf(text, sizeof text, "%s", power % 2 ? "-99999" : "n/a"); break;
      default: length = std::snprintf(text, sizeof text, "%dx", value % 10000); break;
    }
    made.bytes.append(text, static_cast<size_t>(length));
  }
  made.starts.push_back(static_cast<std::uint32_t>(made.bytes.size()));
  return made;
}

const TextSet& Texts(bool shuffled) {
  static const TextSet table = MakeTexts(false);
  static const TextSet mixed = MakeTexts(true);
  return shuffled ? mixed : table;
}

template <typename Read>
void ReadAll(benchmark::State& state, Read read) {
  const TextSet& set = Texts(state.range(0) != 0);
  std::int64_t calls = 0;
  std::int64_t allocated = 0;
  for (auto _ : state) {
    const std::int64_t before = allocations.load(std::memory_order_relaxed);
    double sum = 0;
    for (size_t i = 0; i < kTexts; ++i) sum += read(set.Text(i));
    benchmark::DoNotOptimize(sum);
    allocated += allocations.load(std::memory_order_relaxed) - before;
    calls += kTexts;
  }
  state.SetItemsProcessed(calls);
  state.counters["allocations_per_call"] = static_cast<double>(allocated) / static_cast<double>(calls);
}

// The walk over the texts alone, to tell the readers' cost from the harness's.
void BM_TextWalk(benchmark::State& state) {
  ReadAll(state, [](std::string_view text) { return static_cast<double>(text.size()); });
}
BENCHMARK(BM_TextWalk)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ToFloat(benchmark::State& state) {
  ReadAll(state, [](std::string_view text) { return tessaro::ToFloat(text, tessaro::DUMMY); });
}
BENCHMARK(BM_ToFloat)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_IsFloat(benchmark::State& state) {
  ReadAll(state, [](std::string_view text) { return tessaro::IsFloat(text) ? 1.0 : 0.0; });
}
BENCHMARK(BM_IsFloat)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ToInteger(benchmark::State& state) {
  ReadAll(state, [](std::string_view text) { return double(tessaro::ToInteger(text, -99999)); });
}
BENCHMARK(BM_ToInteger)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
