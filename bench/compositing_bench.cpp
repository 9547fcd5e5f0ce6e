// Depth compositing of 10^6 rows by 8 columns, runs of about 10 rows, over the rows the data
// grid holds, against an awk script doing the same run detection (ignoring case, within holes)
// on the same data as CSV in the same run. The ratio of the two times is what matters.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/comma_text.h"
#include "tools/compositing.h"

namespace {

constexpr int kRows = 1000000;

struct Data {
  std::filesystem::path folder;
  std::vector<tessaro::CellRow> rows;  // the header row and the data rows, as the grid holds them
};

const Data& Shared() {
  static const Data data = [] {
    Data made;
    made.folder = std::filesystem::temp_directory_path() / "tessaro_compositing_bench";
    std::filesystem::create_directories(made.folder);
    std::ofstream out(made.folder / "holes.csv", std::ios::binary);
    const char* rocks[] = {"Sand", "Clay", "SAND", "Gravel", "clay", "Silt"};
    const std::string header = "Hole,From,To,Rock,Au,Cu,Note,Sample";
    out << header << "\r\n";
    made.rows.reserve(kRows + 1);
    made.rows.emplace_back(tessaro::SplitFields(header));
    tessaro::FieldList fields;
    char line[160];
    int run = 0;
    int runLeft = 10;
    for (int i = 0; i < kRows; ++i) {
      // Runs of 8 to 12 rows; every 2,000 rows a new hole starts.
      if (--runLeft == 0) {
        ++run;
        runLeft = 8 + run % 5;
      }
      const int hole = i / 2000;
      const double from = (i % 2000) * 0.5;
      const int length = std::snprintf(line, sizeof line, "DH%05d,%.1f,%.1f,%s,%.3f,%d,n%d,S%07d", hole, from,
                                       from + 0.5, rocks[run % 6], (i % 997) * 0.013, i % 389, run % 7, i);
      out.write(line, length);
      out.write("\r\n", 2);
      tessaro::SplitFields(std::string_view(line, static_cast<std::size_t>(length)),
                           tessaro::SplitRule::CommaText(), fields);
      made.rows.push_back(fields.ToCellRow());
    }
    const char* script =
        "BEGIN { FS = \",\"; OFS = \",\" }\n"
        "NR == 1 { print $0, \"Depth_from\", \"Depth_to\"; next }\n"
        "{ v = tolower($4); h = tolower($1) }\n"
        "NR == 2 { first = $0; sv = v; sh = h; from = $2; last = $2; next }\n"
        "v != sv || h != sh { print first, from, last; first = $0; sv = v; sh = h; from = $2 }\n"
        "{ last = $2 }\n"
        "END { if (NR >= 2) print first, from, last }\n";
    std::ofstream(made.folder / "composite.awk", std::ios::binary) << script;
    return made;
  }();
  return data;
}

double g_oursMs = 0;
double g_awkMs = 0;

void BM_CompositeGridRows(benchmark::State& state) {
  const Data& data = Shared();
  tessaro::CompositingRequest request;
  request.columnCount = 8;
  request.rowCount = static_cast<int>(data.rows.size());
  request.fixedRows = 1;
  request.firstDataRow = 1;
  request.holeColumn = 0;
  request.depthColumn = 1;
  request.compositingColumn = 3;
  request.caseSensitive = false;
  std::size_t outputRows = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const tessaro::CompositingResult result = tessaro::Composite(
        request,
        [&data](int row) -> const tessaro::CellRow& { return data.rows[static_cast<std::size_t>(row)]; });
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_oursMs = g_oursMs == 0 ? ms : std::min(g_oursMs, ms);
    outputRows = result.rows.size();
    benchmark::DoNotOptimize(result.rows.data());
  }
  state.counters["output_rows"] = static_cast<double>(outputRows);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CompositeGridRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AwkRunDetection(benchmark::State& state) {
  const Data& data = Shared();
  const std::string command = "awk -f '" + (data.folder / "composite.awk").string() + "' '" +
                              (data.folder / "holes.csv").string() + "' > '" +
                              (data.folder / "awk.csv").string() + "'";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    g_awkMs = g_awkMs == 0 ? ms : std::min(g_awkMs, ms);
  }
  // Both sides must find the same runs: awk's lines are the header and one per run.
  std::ifstream written(data.folder / "awk.csv", std::ios::binary);
  std::string line;
  double lines = 0;
  while (std::getline(written, line)) ++lines;
  state.counters["output_rows"] = lines;
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AwkRunDetection)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_oursMs > 0 && g_awkMs > 0)
    std::printf("best times: compositing %.1f ms, awk %.1f ms, ratio %.3f (target <= 1)\n", g_oursMs, g_awkMs,
                g_oursMs / g_awkMs);
  return 0;
}
