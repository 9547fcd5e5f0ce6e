// Naming the columns of a 10,000-column table in the main window's 27 field lists.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr int kColumns = 10000;

// The window shows a table of one header row and one data row, kColumns wide; a second header
// with other names makes every round replace the names.
void BM_FillFieldLists(benchmark::State& state) {
  tessaro::TCSVMainForm form(nullptr, false);
  form.resize(1200, 800);
  form.show();
  QApplication::processEvents();
  std::vector<tessaro::CellRow> rows(3);
  for (int row = 0; row < 3; ++row) {
    std::vector<std::string> cells;
    for (int c = 0; c < kColumns; ++c) cells.push_back((row == 0 ? "Field_" : "Other_") + std::to_string(c));
    rows[row] = tessaro::CellRow(std::span<const std::string>(cells));
  }
  form.StringGrid->Assign(std::move(rows), kColumns);
  int header = 0;
  for (auto _ : state) {
    form.FillFieldLists(header);
    header = 1 - header;
  }
  state.counters["lists"] = static_cast<double>(form.HeaderFieldLists.size());
  state.counters["items"] = form.ComboBoxX->count();
}
BENCHMARK(BM_FillFieldLists)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return tessaro::bench::RunWithQApplication(argc, argv); }
