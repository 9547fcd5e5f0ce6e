// Speed of the MGA to geographic conversion over a million points.
#include <benchmark/benchmark.h>

#include <vector>

#include "data/mapinfo/coords.h"

namespace {

void BM_GridToGeographic(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::vector<double> eastings(count), northings(count);
  for (int i = 0; i < count; ++i) {
    eastings[i] = 300000.0 + (i % 4001) * 100.0;
    northings[i] = 6000000.0 + (i % 9973) * 250.0;
  }
  tessaro::Ellipsoid ellipsoid;
  tessaro::SetupEllipsoid(ellipsoid);
  for (auto _ : state) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
      double longitude = 0, latitude = 0;
      tessaro::GridToGeographic(ellipsoid, eastings[i], northings[i], 55, longitude, latitude);
      sum += longitude + latitude;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_GridToGeographic)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
