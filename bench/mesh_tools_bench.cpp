// The 3D page's tools at size: the bounds file of a 200 x 200 x 100 mesh (4 * 10^6 lines) with
// topo and RL grids of 2,000 x 2,000 cells, and the floored copy of a 10^7-line model file
// against `awk '{ if ($1+0 <= f) print r; else print }'` on the same file in the same run.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/grd_writer.h"
#include "data/grid/grid_model.h"
#include "tools/mesh_tools.h"

namespace {

std::string folder;

bool MakeFiles() {
  char pattern[] = "/tmp/mesh-tools-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  // 2,000 x 2,000 cells of 5 m over the mesh's 10 km square.
  bool ok = tessaro::bench::WriteGrd(folder + "/topo.grd", 2000, 5, 2.5, 2.5,
                                     [](int c, int r) { return 300.0f + static_cast<float>((c + r) % 50); });
  ok = ok && tessaro::bench::WriteGrd(folder + "/rl.grd", 2000, 5, 2.5, 2.5, [](int c, int r) {
         return 100.0f + static_cast<float>((c * 3 + r) % 80);
       });
  std::FILE* model = std::fopen((folder + "/model.den").c_str(), "wb");
  if (!model) return false;
  for (long i = 0; i < 10000000; ++i) std::fprintf(model, "%.4f\n", ((i * 7919) % 20000) / 10000.0 - 0.5);
  return std::fclose(model) == 0 && ok;
}

void Bounds(benchmark::State& state) {
  tessaro::mesh cells;
  cells.nx = cells.ny = 200;
  cells.nz = 100;
  cells.originX = cells.originY = 0;
  cells.originZ = 0;
  cells.xWidths.assign(200, 50);
  cells.yWidths.assign(200, 50);
  cells.zWidths.assign(100, 5);
  cells.parsed = true;
  const tessaro::GridDataDB topo(folder + "/topo.grd", true);
  const tessaro::GridDataDB rl(folder + "/rl.grd", true);
  const tessaro::BoundsSettings settings{" -2.70000E-01 -1.70000E-01", " -1.0 1.0", 200, 120};
  for (auto _ : state) {
    const auto outcome = tessaro::WriteBoundsFile(folder + "/model.bnd", cells, &topo, &rl, settings);
    if (outcome.status != tessaro::ToolOutcome::Status::Written) state.SkipWithError("not written");
  }
}

void Floor(benchmark::State& state) {
  for (auto _ : state) {
    const auto outcome = tessaro::FloorModel(folder + "/model.den", folder + "/model_0.5.den", 0.5, "-1");
    if (outcome.status != tessaro::ToolOutcome::Status::Written) state.SkipWithError("not written");
  }
}

void FloorAwk(benchmark::State& state) {
  const std::string command = "awk -v f=0.5 -v r=-1 '{ if ($1+0 <= f) print r; else print }' '" + folder +
                              "/model.den' > '" + folder + "/model_awk.den'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!MakeFiles()) {
    std::fprintf(stderr, "cannot write the benchmark files\n");
    return 1;
  }
  benchmark::RegisterBenchmark("Bounds", Bounds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("Floor", Floor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  benchmark::RegisterBenchmark("FloorAwk", FloorAwk)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  tessaro::bench::RatioReporter reporter(
      [](const auto& times) { tessaro::bench::PrintRatio(times, "floor model / awk", "Floor", "FloorAwk"); });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
