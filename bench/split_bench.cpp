// Splitting a generated 100 MB, 10^6-line CSV holding 1,000 line values (runs of 1,000 lines)
// into one file per line, against `awk -F, '{ print > ($2 "_" FILENAME) }'` on the same file in
// the same run. The outputs are removed before every run of either. Prints split/awk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "tools/file_fixes.h"

namespace {

constexpr long kLines = 1000000;
constexpr long kLinesPerLineValue = 1000;
const char* const kFileName = "survey.csv";

std::string folder;

bool MakeFile() {
  char pattern[] = "/tmp/split-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  std::FILE* out = std::fopen((folder + "/" + kFileName).c_str(), "wb");
  if (!out) return false;
  for (long i = 0; i < kLines; ++i) {
    const std::string line = tessaro::bench::SurveyCsvRecord(i, kLinesPerLineValue);
    std::fwrite(line.data(), 1, line.size(), out);
  }
  return std::fclose(out) == 0;
}

void RemoveOutputs() {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != kFileName) std::filesystem::remove(entry.path());
}

void Split(benchmark::State& state) {
  tessaro::SplitByLineRequest request;
  request.path = folder + "/" + kFileName;
  request.lineColumn = 1;
  request.columnCount = 12;
  request.firstDataRow = 1;
  for (auto _ : state) {
    state.PauseTiming();
    RemoveOutputs();
    state.ResumeTiming();
    const tessaro::SplitByLineResult result = tessaro::SplitFileByLineField(request);
    if (!result.Ok() || result.written.size() != kLines / kLinesPerLineValue)
      state.SkipWithError("the split did not write every file");
  }
}

void Awk(benchmark::State& state) {
  const std::string command =
      "cd '" + folder + "' && awk -F, '{ print > ($2 \"_\" FILENAME) }' " + kFileName + " >/dev/null 2>&1";
  for (auto _ : state) {
    state.PauseTiming();
    RemoveOutputs();
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!MakeFile()) {
    std::fprintf(stderr, "cannot write the benchmark file\n");
    return 1;
  }
  benchmark::RegisterBenchmark("Split", Split)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
  benchmark::RegisterBenchmark("Awk", Awk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
  tessaro::bench::RatioReporter reporter(
      [](const auto& times) { tessaro::bench::PrintRatio(times, "split / awk", "Split", "Awk"); });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
