// Rows inside polygons streamed from a 10^6-row file against a layer of 500 polygons of 200
// vertices and one of 10,000 vertices (lobed outlines), the rows along survey lines, beside the time MyFile takes to stream the same file
// without testing. ogr2ogr's clipping of the first 10^4 rows is timed once for reference.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "data/mapinfo/tab_grid.h"
#include "foundation/field_type.h"
#include "foundation/my_file.h"
#include "tools/inside_polygon.h"

namespace {

constexpr long kRows = 1000000;
constexpr double kArea = 100000;  // the points cover (0, 0) - (kArea, kArea)

struct Sample {
  std::string folder;
  std::string csv;
  std::string head;  // the first 10^4 rows
  std::string layer;
};

// A closed outline of n vertices around (cx, cy): a radius r swelling and shrinking by a quarter
// along a few lobes, with a little noise, as survey areas and tenements are drawn.
std::unique_ptr<tessaro::POLYGON> Outline(std::mt19937& random, double cx, double cy, double r, int n) {
  std::uniform_real_distribution<double> noise(-0.02, 0.02);
  std::uniform_real_distribution<double> phase(0, 6.28);
  const double shift = phase(random);
  auto polygon = std::make_unique<tessaro::POLYGON>();
  for (int k = 0; k < n; ++k) {
    const double a = 2 * 3.141592653589793 * k / n;
    const double radius = r * (1 + 0.25 * std::sin(5 * a + shift) + noise(random));
    polygon->AddPoint(cx + radius * std::cos(a), cy + radius * std::sin(a));
  }
  polygon->Close();
  polygon->sourceType = 7;  // a region
  return polygon;
}

const Sample& MakeSample() {
  static const Sample sample = [] {
    Sample s;
    std::string folder = "/tmp/tessaro-inside-polygon-bench-XXXXXX";
    s.folder = ::mkdtemp(folder.data());
    s.csv = s.folder + "/points.csv";
    s.head = s.folder + "/head.csv";
    s.layer = s.folder + "/layer.tab";
    std::mt19937 random(5);
    std::uniform_real_distribution<double> where(0, kArea);
    std::FILE* out = std::fopen(s.csv.c_str(), "wb");
    std::FILE* head = std::fopen(s.head.c_str(), "wb");
    std::fputs("id,x,y,value,code\r\n", out);
    std::fputs("id,x,y,value,code\r\n", head);
    // Readings along 1,000 east-west survey lines flown back and forth, as surveys record them.
    std::uniform_real_distribution<double> jitter(-5, 5);
    for (long i = 0; i < kRows; ++i) {
      const long lineNumber = i / 1000, step = i % 1000;
      const double x = (lineNumber % 2 ? 999 - step : step) * (kArea / 1000) + jitter(random);
      const double y = lineNumber * (kArea / 1000) + jitter(random);
      char line[128];
      std::snprintf(line, sizeof line, "%ld,%.3f,%.3f,%.4f,C%ld\r\n", i, x, y, 0.01 * (i % 997), i % 31);
      std::fputs(line, out);
      if (i < 10000) std::fputs(line, head);
    }
    std::fclose(out);
    std::fclose(head);

    tessaro::TabGrid layer;
    tessaro::FieldType id;
    tessaro::SetFieldName(id, "id");
    id.typeCode = tessaro::kFieldChar;
    id.width = 10;
    layer.fields = {id};
    for (int i = 0; i < 500; ++i) {
      layer.features.push_back(Outline(random, where(random), where(random), 500 + where(random) / 50, 200));
      layer.features.back()->attributes = {std::to_string(i)};
    }
    layer.features.push_back(Outline(random, kArea / 2, kArea / 2, kArea / 4, 10000));
    layer.features.back()->attributes = {"big"};
    layer.WriteTab(s.layer);
    std::atexit([] { std::filesystem::remove_all(MakeSample().folder); });
    return s;
  }();
  return sample;
}

void BM_MyFileStreamOnly(benchmark::State& state) {
  const Sample& sample = MakeSample();
  for (auto _ : state) {
    tessaro::MyFile file(sample.csv);
    if (!file.OpenRead()) state.SkipWithError("cannot open the sample");
    long lines = 0;
    double sum = 0;
    while (file.ReadLine(true)) {
      sum += file.Fields().Size();
      ++lines;
    }
    benchmark::DoNotOptimize(sum);
    state.counters["lines"] = static_cast<double>(lines);
  }
}
BENCHMARK(BM_MyFileStreamOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_InsidePolygonFromAscii(benchmark::State& state) {
  const Sample& sample = MakeSample();
  for (auto _ : state) {
    const tessaro::POLYGONS features = tessaro::LoadPolygonFeatures(sample.layer);
    const tessaro::PolygonIndex index(features);
    tessaro::InsidePolygonJob job{sample.csv, sample.folder + "/kept.csv", 1, 2, 2};
    const tessaro::InsidePolygonResult result = tessaro::SaveLinesInsidePolygons(index, job);
    if (!result.written) state.SkipWithError(result.message.c_str());
    state.counters["kept"] = static_cast<double>(result.rowsWritten);
    state.counters["polygons"] = index.Count();
  }
}
BENCHMARK(BM_InsidePolygonFromAscii)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadAndIndexPolygons(benchmark::State& state) {
  const Sample& sample = MakeSample();
  for (auto _ : state) {
    const tessaro::POLYGONS features = tessaro::LoadPolygonFeatures(sample.layer);
    const tessaro::PolygonIndex index(features);
    benchmark::DoNotOptimize(index.Count());
  }
}
BENCHMARK(BM_LoadAndIndexPolygons)->Unit(benchmark::kMillisecond)->Iterations(3);

// ogr2ogr's clipping of the first 10^4 rows by the same layer, once, for reference.
void BM_OgrClipFirst10000(benchmark::State& state) {
  const Sample& sample = MakeSample();
  for (auto _ : state) {
    const std::string out = sample.folder + "/ogr.csv";
    std::filesystem::remove(out);
    const std::string command = "ogr2ogr -f CSV '" + out + "' '" + sample.head +
                                "' -oo X_POSSIBLE_NAMES=x -oo Y_POSSIBLE_NAMES=y -oo KEEP_GEOM_COLUMNS=YES -clipsrc '" +
                                sample.layer + "' > /dev/null 2>&1";
    if (std::system(command.c_str()) != 0) state.SkipWithError("ogr2ogr failed");
  }
}
BENCHMARK(BM_OgrClipFirst10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
