// Writing MapInfo tables from a layer (100,000 two-vertex lines with two fields, and the same
// as points), 100,000 points through the adapter built in memory and on disk, and building the
// plan cells of a 1,000 by 1,000 mesh.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/mapinfo/mitab_writer.h"
#include "platform/mitab.h"

namespace {

std::string Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/tab-writer-bench-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return folder;
}

void FillLines(tessaro::MITAB& writer, int count) {
  tessaro::FieldType name;
  tessaro::SetFieldName(name, "Line");
  name.typeCode = tessaro::kFieldChar;
  name.width = 20;
  tessaro::FieldType length;
  tessaro::SetFieldName(length, "Length_km");
  length.typeCode = tessaro::kFieldDecimal;
  length.width = 10;
  length.precision = 2;
  writer.fields = {name, length};
  writer.features.reserve(count);
  for (int i = 0; i < count; ++i) {
    auto polygon = std::make_unique<tessaro::POLYGON>();
    polygon->AddPoint(500000 + i % 1000 * 10.0, 7000000 + i / 1000 * 10.0);
    polygon->AddPoint(500005 + i % 1000 * 10.0, 7000005 + i / 1000 * 10.0);
    std::string name = "L";
    name += std::to_string(i);
    polygon->attributes = {name, "0.01"};
    writer.features.push_back(std::move(polygon));
  }
}

void BM_WriteTabLines(benchmark::State& state) {
  tessaro::MITAB writer;
  FillLines(writer, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(writer.WriteTab(Folder() + "/lines.tab"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteTabLines)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_WritePointsTab(benchmark::State& state) {
  tessaro::MITAB writer;
  FillLines(writer, static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(writer.WritePointsTab(Folder() + "/points.tab"));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WritePointsTab)->Arg(100000)->Unit(benchmark::kMillisecond);

// 100,000 font points with a text field straight through the adapter.
void BM_AdapterPoints(benchmark::State& state) {
  const std::string path = Folder() + "/adapter.tab";
  constexpr int kPoints = 100000;
  for (auto _ : state) {
    tessaro::MitabDatasetPtr table(tessaro::mitab_c_create(path, "tab", "", 1, 0, 1, 0));
    tessaro::mitab_c_add_field(table.get(), "Name", tessaro::mitab::kChar, 20, 0, 0, 0);
    for (int i = 0; i < kPoints; ++i) {
      tessaro::MitabFeaturePtr point(
          tessaro::mitab_c_create_feature(table.get(), tessaro::mitab::kFontPoint));
      const double x = i % 1000 * 0.001, y = i / 1000 * 0.01;
      tessaro::mitab_c_set_points(point.get(), 0, 1, &x, &y);
      std::string name = "P";
      name += std::to_string(i);
      tessaro::mitab_c_set_field(point.get(), 0, name);
      tessaro::mitab_c_write_feature(table.get(), point.get());
    }
    if (!tessaro::mitab_c_close(table.release()))
      state.SkipWithError(tessaro::mitab_c_get_last_error().c_str());
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_AdapterPoints)->Unit(benchmark::kMillisecond);

void BM_MeshPlanCells(benchmark::State& state) {
  const std::string path = Folder() + "/mesh.txt";
  {
    std::ofstream out(path);
    out << "1000 1000 10\n0 0 0\n1000*10\n1000*10\n10*5\n";
  }
  tessaro::TabGrid grid(path, true, false, false, false, false, false);
  for (auto _ : state) benchmark::DoNotOptimize(grid.MeshPlanCells());
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_MeshPlanCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The tables written, when they had a folder of their own.
  std::error_code ignored;
  if (Folder().rfind("/tmp/tab-writer-bench-", 0) == 0) std::filesystem::remove_all(Folder(), ignored);
  return 0;
}
