// The Histogram page and the range fields on large tables.
//   CountingPass: a 10^7-row grid column of number texts counted into 100 bins (texts to counts).
//   NumpyHistogram: numpy.histogram of the same values, already parsed to float64, in the same run.
//   WholeGo: "Go!" on the page: statistics grid, series filled and one paint of the chart.
//   RangeFields: "Generate Range Fields Values" on 10^6 rows with 10^4 bins.
// The ratio CountingPass / NumpyHistogram is printed at the end.

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/histogram.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr int kHistogramRows = 10'000'000;
constexpr int kRangeRows = 1'000'000;
std::string folder;

// The value of row i: spread over 0 to 1,000 with three decimals.
double ValueOf(long i, unsigned& state) {
  state = state * 1664525u + 1013904223u;
  return static_cast<double>((state >> 4) % 1'000'000) / 1000.0 + (i % 7 == 0 ? 0.0005 : 0.0);
}

// Writes the column as a table ("Value" header) and as raw float64 for numpy.
void WriteValues(const std::string& table, const std::string& raw, int rows) {
  std::ofstream text(table, std::ios::binary);
  std::ofstream binary(raw, std::ios::binary);
  text << "Value\n";
  unsigned state = 2026;
  char line[40];
  std::string block;
  for (long i = 0; i < rows; ++i) {
    const double v = ValueOf(i, state);
    const int n = std::snprintf(line, sizeof line, "%.4f\n", v);
    block.append(line, static_cast<std::size_t>(n));
    const double parsed = std::strtod(line, nullptr);
    binary.write(reinterpret_cast<const char*>(&parsed), sizeof parsed);
    if (block.size() > (1 << 20)) {
      text << block;
      block.clear();
    }
  }
  text << block;
}

// A window with the table loaded as a file open loads it, on the Histogram page.
std::unique_ptr<tessaro::TCSVMainForm> FormWithTable(const std::string& path) {
  auto form = std::make_unique<tessaro::TCSVMainForm>(nullptr, false);
  form->CurrentTable = std::make_unique<tessaro::TabGrid>();
  form->CurrentTable->Load(path, false);
  form->CurrentFilePath = path;
  tessaro::ToStringGrid(*form->CurrentTable, *form->StringGrid);
  form->SetupFieldsAndAutoPlot(true);
  form->resize(1400, 900);
  form->show();
  return form;
}

// Made on first need; gone before the application.
std::unique_ptr<tessaro::TCSVMainForm> histogramForm;

tessaro::TCSVMainForm& HistogramForm() {
  if (!histogramForm) {
    WriteValues(folder + "/values.csv", folder + "/values.f64", kHistogramRows);
    histogramForm = FormWithTable(folder + "/values.csv");
    histogramForm->ShowPage(histogramForm->TabSheetHistogram);
    histogramForm->ListBoxHistogram->item(0)->setSelected(true);
    histogramForm->SpinEditHistBins->setValue(100);
  }
  return *histogramForm;
}

void CountingPass(benchmark::State& state) {
  tessaro::TCSVMainForm& form = HistogramForm();
  const tessaro::StringGrid& grid = *form.StringGrid;
  tessaro::HistogramChoice choice;
  choice.column = 0;
  choice.firstRow = 1;
  choice.lastRow = grid.RowCount() - 1;
  choice.bins = 100;
  choice.lo = 0;
  choice.hi = 1000;
  choice.autoLimits = false;
  std::int64_t counted = 0;
  for (auto _ : state) {
    const tessaro::HistogramCounts counts =
        tessaro::CountHistogram(choice, [&grid](int c, int row) { return grid.CellView(c, row); });
    counted = 0;
    for (std::int64_t n : counts.bins) counted += n;
    benchmark::DoNotOptimize(counted);
  }
  if (counted != kHistogramRows) state.SkipWithError("not every row was counted");
  state.SetItemsProcessed(state.iterations() * kHistogramRows);
}

void NumpyHistogram(benchmark::State& state) {
  HistogramForm();
  const std::string python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  const std::string command = python + " '" + std::string(TESSARO_BENCH_DIR) + "/histogram_numpy.py' '" + folder +
                              "/values.f64' 100 0 1000 3";
  for (auto _ : state) {
    FILE* pipe = popen(command.c_str(), "r");
    double seconds = 0;
    if (!pipe || std::fscanf(pipe, "%lf", &seconds) != 1) state.SkipWithError("numpy failed");
    if (pipe) pclose(pipe);
    state.SetIterationTime(seconds);
  }
}

// The first Go also builds the column's statistics when the load did not; later ones reuse them.
void WholeGo(benchmark::State& state) {
  tessaro::TCSVMainForm& form = HistogramForm();
  for (auto _ : state) {
    form.ButtonHistGoClick();
    benchmark::DoNotOptimize(form.Chart4->Render(1200, 800));
  }
  if (form.Series5->Count() != 100) state.SkipWithError("the histogram was not drawn");
}

// The parts of a Go after the first: the statistics grid (its texts, the median among them) and
// one paint of the chart.
void StatisticsGrid(benchmark::State& state) {
  tessaro::TCSVMainForm& form = HistogramForm();
  for (auto _ : state) tessaro::ColumnStatsToGrid(*form.CurrentTable, *form.StringGridHistogramStats, 0);
}

void Paint(benchmark::State& state) {
  tessaro::TCSVMainForm& form = HistogramForm();
  for (auto _ : state) benchmark::DoNotOptimize(form.Chart4->Render(1200, 800));
}

void RangeFields(benchmark::State& state) {
  WriteValues(folder + "/ranges.csv", folder + "/ranges.f64", kRangeRows);
  const auto form = FormWithTable(folder + "/ranges.csv");
  form->ComboBoxRangeField->setCurrentIndex(0);
  form->LERangeMin->setText("0");
  // Values up to 1,000 in steps of 0.1 are bins of whole-number bounds: 10^4 bins of 1 from 0 on
  // reach past the values, so every row's bin is found among 10^4.
  form->LERangeMax->setText("9999");
  form->LERangeInc->setText("1");
  for (auto _ : state) form->Button18Click();
  if (form->StringGridRanges->RowCount() != kRangeRows + 1) state.SkipWithError("no results");
}

void PrintRatios(const tessaro::bench::RatioReporter::Times& times) {
  tessaro::bench::PrintRatio(times, "counting pass / numpy.histogram", "CountingPass", "NumpyHistogram");
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/histogram-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  folder = pattern;
  tessaro::ScriptedPrompts prompts;
  tessaro::ScopedPrompts scoped(prompts);
  benchmark::RegisterBenchmark("CountingPass", CountingPass)->Iterations(5)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("NumpyHistogram", NumpyHistogram)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WholeGo", WholeGo)->Iterations(1)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("WholeGo", WholeGo)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("StatisticsGrid", StatisticsGrid)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Paint", Paint)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("RangeFields", RangeFields)->Iterations(3)->Unit(benchmark::kMillisecond);
  tessaro::bench::RatioReporter reporter(PrintRatios);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  histogramForm.reset();
  std::filesystem::remove_all(folder);
  return 0;
}
