// The table saves and streaming tools on a generated 100 MB, 10^6-line, 12-column CSV: "Make
// Line Fields From Point Separation" (1,000 survey lines, 12.5 m steps, a 100 m jump between
// lines) and "Save only 100 records per line", each against an awk script doing the same work
// on the same file in the same run; and the fixed-width save of the whole table shown in the
// data grid. Prints the ratios.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "data/table/file_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/file_paths.h"
#include "mainwindow/table_saves.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr long kLines = 1000000;
constexpr long kLinesPerSurveyLine = 1000;
const char* const kFileName = "survey.csv";

std::string folder;
std::string input;

bool MakeFile() {
  char pattern[] = "/tmp/table-saves-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  input = folder + "/" + kFileName;
  std::FILE* out = std::fopen(input.c_str(), "wb");
  if (!out) return false;
  std::fputs("Fid,Line,X,Y,Z,C1,C2,C3,C4,C5,C6,C7\n", out);
  for (long i = 0; i < kLines; ++i) {
    const std::string line = tessaro::bench::SurveyCsvRecord(i, kLinesPerSurveyLine);
    std::fwrite(line.data(), 1, line.size(), out);
  }
  return std::fclose(out) == 0;
}

void RemoveOutputs() {
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().filename() != kFileName) std::filesystem::remove(entry.path());
}

void Run(benchmark::State& state, const std::function<bool()>& work) {
  for (auto _ : state) {
    state.PauseTiming();
    RemoveOutputs();
    state.ResumeTiming();
    if (!work()) state.SkipWithError("the run failed");
  }
}

void LineFields(benchmark::State& state) {
  Run(state, [] {
    const auto outcome = tessaro::MakeLineFields(input, ".csv", 2, 3, 2, 50);
    return outcome.status == tessaro::StreamOutcome::Status::Complete &&
           outcome.written.size() == kLines / kLinesPerSurveyLine;
  });
}

void LineFieldsAwk(benchmark::State& state) {
  const std::string command =
      "awk -F, -v P='" + input +
      "' 'NR==1{h=\"Line \" $0; next} {d=($3==0||$4==0||px==0||py==0)?0:sqrt(($3-px)^2+($4-py)^2); "
      "if (NR==2||d>50) {if (out) close(out); if (NR>2) n+=10; else n=10000; out=P \"_Line_\" n \".csv\"; "
      "print h > out} print n \" \" $0 > out; px=$3; py=$4}' '" +
      input + "'";
  Run(state, [&] { return std::system(command.c_str()) == 0; });
}

void HundredRecords(benchmark::State& state) {
  const std::string target = folder + "/survey_100recPerLine.csv";
  Run(state, [&] {
    return tessaro::KeepRecordsPerLine(input, target, 1, 2, 100).status ==
           tessaro::StreamOutcome::Status::Complete;
  });
}

void HundredRecordsAwk(benchmark::State& state) {
  const std::string command =
      "awk -F, 'NR==1{print; next} {k=tolower($2); if (k!=p) {p=k; c=0} if (c<100) {print; c++}}' '" + input +
      "' > '" + folder + "/survey_100recPerLine.csv'";
  Run(state, [&] { return std::system(command.c_str()) == 0; });
}

void FixedWidth(benchmark::State& state) {
  tessaro::FileGrid table(input);
  tessaro::StringGrid grid;
  tessaro::ToStringGrid(table, grid);
  const tessaro::TextCells cells{grid.RowCount(), grid.ColCount(),
                                 [&grid](int c, int r) { return grid.CellView(c, r); }};
  Run(state, [&] {
    return tessaro::SaveFixedWidthLines(folder + "/fixed.txt", table.rawLines, 0, cells, 11).status ==
           tessaro::SaveOutcome::Status::Saved;
  });
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!MakeFile()) {
    std::fprintf(stderr, "cannot write the benchmark file\n");
    return 1;
  }
  for (const auto& [name, function] : std::vector<std::pair<const char*, void (*)(benchmark::State&)>>{
           {"LineFields", LineFields},
           {"LineFieldsAwk", LineFieldsAwk},
           {"HundredRecords", HundredRecords},
           {"HundredRecordsAwk", HundredRecordsAwk},
           {"FixedWidth", FixedWidth}})
    benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
  tessaro::bench::RatioReporter reporter([](const auto& times) {
    tessaro::bench::PrintRatio(times, "LineFields / awk", "LineFields", "LineFieldsAwk");
    tessaro::bench::PrintRatio(times, "HundredRecords / awk", "HundredRecords", "HundredRecordsAwk");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
