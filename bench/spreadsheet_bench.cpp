// Writing a table of 10 columns as .xlsx, against openpyxl's write-only mode writing the same
// cells in the same run (timed inside the Python process, so its start-up is not counted).
// A row is a text, eight numbers and a text, given to the writer as cell texts as the table
// holds them. Prints the writer/openpyxl ratio for 10^5 rows; 10^6 rows are timed for the writer.

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "platform/spreadsheet.h"

namespace {

std::string folder;

// The cell text of the benchmark table, made on demand into a buffer the writer reads at once.
std::string_view BenchCell(int column, int row, std::string& buffer) {
  char text[32];
  if (column == 0) {
    buffer = "L" + std::to_string(row);
  } else if (column == 9) {
    buffer = "text " + std::to_string(row % 97);
  } else {
    const auto [end, error] = std::to_chars(text, text + sizeof text, row * 0.25 + column);
    buffer.assign(text, end);
  }
  return buffer;
}

void Writer(benchmark::State& state) {
  const std::int64_t rows = state.range(0);
  const std::string path = folder + "/writer.xlsx";
  std::string buffer;
  for (auto _ : state) {
    const tessaro::SpreadsheetResult result = tessaro::WriteSpreadsheet(
        path, "bench", rows, 10, [&](int column, int row) { return BenchCell(column, row, buffer); });
    if (!result.ok) state.SkipWithError(result.error.c_str());
  }
  state.counters["MB"] = static_cast<double>(std::filesystem::file_size(path)) / 1e6;
}

void Openpyxl(benchmark::State& state) {
  // The system's interpreter, where the distribution's openpyxl is installed.
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = python + " '" + std::string(TESSARO_BENCH_DIR) + "/openpyxl_write.py' " +
                              std::to_string(state.range(0)) + " '" + folder + "/openpyxl.xlsx'";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) state.SkipWithError("openpyxl failed");
    if (pipe) pclose(pipe);
    state.SetIterationTime(seconds);
  }
}

void PrintRatio(const tessaro::bench::RatioReporter::Times& seconds) {
  const auto writer = seconds.find("Writer/100000/iterations:3");
  const auto openpyxl = seconds.find("Openpyxl/100000/iterations:3/manual_time");
  if (writer != seconds.end() && openpyxl != seconds.end() && openpyxl->second > 0)
    std::printf("10^5 x 10 cells: writer / openpyxl write-only = %.2f\n", writer->second / openpyxl->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/xlsx-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  benchmark::RegisterBenchmark("Writer", Writer)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Openpyxl", Openpyxl)
      ->Arg(100000)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Writer", Writer)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);
  tessaro::bench::RatioReporter reporter(PrintRatio);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
