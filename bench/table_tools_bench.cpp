// The grid tools on 10^6 rows of 10 columns as the data grid holds them: the conditional update
// with two conditions (against an awk script doing the same update on the same rows as CSV, in
// the same run), Filter by Selection, deleting 10^5 selected rows, Strip to Numeric over 10^6
// cells; and pivoting 10^5 rows of 10 columns.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "bench/bench_support.h"
#include "foundation/comma_text.h"
#include "mainwindow/table_tools.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr long kRows = 1000000;
constexpr long kRowsPerLine = 400;
constexpr int kColumns = 10;

struct Data {
  std::filesystem::path folder;
  tessaro::CellRows rows;  // the header row and the data rows
};

// The survey record's first ten fields.
std::vector<std::string> Fields(const std::string& record) {
  std::vector<std::string> fields = tessaro::SplitFields(std::string_view(record).substr(0, record.size() - 1));
  fields.resize(kColumns);
  return fields;
}

const Data& Shared() {
  static const Data data = [] {
    Data made;
    made.folder = std::filesystem::temp_directory_path() / ("table_tools_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(made.folder);
    std::ofstream csv(made.folder / "survey.csv", std::ios::binary);
    const std::vector<std::string> header = {"fid", "line", "x", "y", "elev", "c1", "c2", "c3", "c4", "c5"};
    made.rows.reserve(kRows + 1);
    made.rows.push_back(tessaro::CellRow(std::span<const std::string>(header)));
    csv << "fid,line,x,y,elev,c1,c2,c3,c4,c5\n";
    for (long i = 0; i < kRows; ++i) {
      const std::vector<std::string> fields = Fields(tessaro::bench::SurveyCsvRecord(i, kRowsPerLine));
      for (int c = 0; c < kColumns; ++c) csv << fields[static_cast<std::size_t>(c)] << (c + 1 < kColumns ? "," : "\n");
      made.rows.push_back(tessaro::CellRow(std::span<const std::string>(fields)));
    }
    // line = L10100 (case ignored) OR elevation >= 400: add 2.2 to the first channel.
    const char* script =
        "BEGIN { FS = \",\"; OFS = \",\"; n = 0 }\n"
        "NR == 1 { print; next }\n"
        "{ m1 = tolower($2) == \"l10100\"; m2 = ($5 ~ /^[ ]*-?[0-9.]+([eE][-+]?[0-9]+)?[ ]*$/) && $5 + 0 >= 400\n"
        "  if (m1 || m2) { n++; if ($6 ~ /^[ ]*-?[0-9.]+([eE][-+]?[0-9]+)?[ ]*$/) $6 = sprintf(\"%.15g\", $6 + 2.2) }\n"
        "  print }\n"
        "END { print n > \"/dev/stderr\" }\n";
    std::ofstream(made.folder / "update.awk", std::ios::binary) << script;
    return made;
  }();
  return data;
}

tessaro::UpdateRequest SurveyUpdate() {
  tessaro::UpdateRequest request;
  request.target = 5;
  request.action = tessaro::UpdateAction::AddTo;
  request.value = "2.2";
  request.first = {1, tessaro::UpdateOperator::Equal, "l10100"};
  request.second = tessaro::UpdateCondition{4, tessaro::UpdateOperator::GreaterOrEqual, "400"};
  request.either = true;
  return request;
}

template <class Work>
void Timed(benchmark::State& state, Work work) {
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::CellRows rows = Shared().rows;  // the grid's copy shares every row's cells
    state.ResumeTiming();
    work(rows);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
}

void BM_ConditionalUpdate(benchmark::State& state) {
  const tessaro::UpdateRequest request = SurveyUpdate();
  int matched = 0;
  Timed(state, [&](tessaro::CellRows& rows) { matched = tessaro::ApplyConditionalUpdate(rows, kColumns, 1, request); });
  state.counters["matched"] = matched;
}
BENCHMARK(BM_ConditionalUpdate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_AwkConditionalUpdate(benchmark::State& state) {
  const Data& data = Shared();
  const std::string command = "awk -f '" + (data.folder / "update.awk").string() + "' '" +
                              (data.folder / "survey.csv").string() + "' > '" +
                              (data.folder / "awk.csv").string() + "' 2> '" + (data.folder / "awk.count").string() + "'";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("awk failed");
  std::ifstream count(data.folder / "awk.count");
  double matched = 0;
  count >> matched;
  state.counters["matched"] = matched;
}
BENCHMARK(BM_AwkConditionalUpdate)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_FilterBySelection(benchmark::State& state) {
  Timed(state, [](tessaro::CellRows& rows) { tessaro::FilterRowsByValue(rows, 1, "L10100", 1, false); });
}
BENCHMARK(BM_FilterBySelection)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_DeleteSelectedRows(benchmark::State& state) {
  const Data& data = Shared();
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::StringGrid grid;
    grid.Assign(data.rows, kColumns);
    grid.SetFixedRows(1);
    state.ResumeTiming();
    grid.DeleteRows(400000, 100000);
    benchmark::DoNotOptimize(grid.RowCount());
  }
}
BENCHMARK(BM_DeleteSelectedRows)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_StripToNumeric(benchmark::State& state) {
  // One column of 10^6 cells, every one rewritten (the texts gain a unit).
  tessaro::CellRows source;
  source.reserve(kRows);
  for (long i = 0; i < kRows; ++i) {
    const std::string cell = std::to_string(i % 1000) + ".50 mV";
    const std::string_view cells[] = {cell};
    source.push_back(tessaro::CellRow(std::span<const std::string_view>(cells)));
  }
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::CellRows rows = source;
    state.ResumeTiming();
    tessaro::StripToNumeric(rows, 1, {0, 0, 0, static_cast<int>(kRows) - 1}, true);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StripToNumeric)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_Pivot100k(benchmark::State& state) {
  const Data& data = Shared();
  tessaro::CellRows source;
  source.reserve(100000);
  for (std::size_t r = 0; r < 100000; ++r) source.push_back(data.rows[r]);
  for (auto _ : state) {
    state.PauseTiming();
    tessaro::CellRows rows = source;
    int columns = kColumns;
    state.ResumeTiming();
    tessaro::PivotRows(rows, columns);
    benchmark::DoNotOptimize(rows.data());
    state.PauseTiming();
    rows = {};
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Pivot100k)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  tessaro::bench::RatioReporter reporter([](const tessaro::bench::RatioReporter::Times& times) {
    tessaro::bench::PrintRatio(times, "conditional update / awk (target <= 1)", "BM_ConditionalUpdate",
                               "BM_AwkConditionalUpdate");
  });
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove_all(Shared().folder, ignored);
  return 0;
}
