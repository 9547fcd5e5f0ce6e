// Splitting a generated 100 MB, 10^6-line CSV holding 1,000 line values (runs of 1,000 lines)
// into one file per line, against `awk -F, '{ print > ($2 "_" FILENAME) }'` on the same file in
// the same run. The outputs are removed before every run of either. Prints split/awk.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "tools/file_fixes.h"

namespace {

constexpr long kLines = 1000000;
constexpr long kLinesPerLineValue = 1000;
const char* const kFileName = "survey.csv";

std::string folder;

// About 100 bytes: fid, line, coordinates, elevation and six channels.
std::string Record(long i) {
  char text[160];
  const int n = std::snprintf(
      text, sizeof text, "%ld,L%ld,%.2f,%.2f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.2f\n", i,
      10000 + i / kLinesPerLineValue, 500000.0 + (i % kLinesPerLineValue) * 12.5,
      7000000.0 + (i / kLinesPerLineValue) * 100.0, 312.5 + (i % 97), 0.1 * (i % 7), 1.5 + (i % 11),
      22.25 + (i % 5), -3.5 + (i % 3), 1e-3 * (i % 1000), 99.0 + (i % 13), 12.5 + (i % 17) * 0.25);
  return std::string(text, static_cast<std::size_t>(n));
}

bool MakeFile() {
  char pattern[] = "/tmp/split-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  std::FILE* out = std::fopen((folder + "/" + kFileName).c_str(), "wb");
  if (!out) return false;
  for (long i = 0; i < kLines; ++i) {
    const std::string line = Record(i);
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

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) seconds_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const double split = seconds_["Split"], awk = seconds_["Awk"];
    if (awk > 0) std::printf("split / awk = %.2f\n", split / awk);
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!MakeFile()) {
    std::fprintf(stderr, "cannot write the benchmark file\n");
    return 1;
  }
  benchmark::RegisterBenchmark("Split", Split)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
  benchmark::RegisterBenchmark("Awk", Awk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
