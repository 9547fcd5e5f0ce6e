// One load in a fresh process, for bench/table_loads.py: prints the load's time and the
// process's peak resident memory above what it held before the load, as "key=value" pairs.
//   table_load_probe table PATH   FileGrid load of a text table (delimited text or LAS)
//   table_load_probe grid PATH    the same, then the rows into the string grid
//   table_load_probe layer PATH   TabGrid load of a MapInfo table, one row per vertex
//   table_load_probe raster PATH  grid load (.grd or .ers), its value range and its statistics' sums
//   table_load_probe make-raster FOLDER  writes big.grd and big.ers (with its data file big) there:
//                                 the same 10,000 x 10,000 cells, every 997th one null
//   table_load_probe text PATH    the main window's Text page showing the file
//   table_load_probe stats PATH   FileGrid load (not timed), then the statistics of every column
//                                 and the texts of the Stats page (load_ms is that work alone)

#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "bench/bench_support.h"
#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "mainwindow/main_form.h"
#include "platform/ui/string_grid.h"

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

void Report(const char* mode, double loadMs, double transferMs, long baseKiB, long rows) {
  const long peakKiB = tessaro::bench::ProcessStatusKiB("VmHWM");
  std::printf("mode=%s load_ms=%.2f transfer_ms=%.2f total_ms=%.2f net_peak_bytes=%ld rows=%ld\n", mode,
              loadMs, transferMs, loadMs + transferMs, (peakKiB - baseKiB) * 1024, rows);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s table|grid|layer|raster|text PATH | make-raster FOLDER\n", argv[0]);
    return 2;
  }
  const std::string mode = argv[1];
  const std::string path = argv[2];
  if (mode == "text") {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tessaro::TCSVMainForm form(nullptr, false);
    form.CurrentFilePath = path;
    const long base = tessaro::bench::ProcessStatusKiB("VmRSS");
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    form.ShowFileAsText(false);
    const auto end = Clock::now();
    // On a shared machine the processor time tells what the wall time would be on an idle one.
    std::printf("cpu_ms=%.2f ", 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    Report("text", Milliseconds(start, end), 0, base, form.Memo->blockCount());
    return 0;
  }
  if (mode == "make-raster") {
    tessaro::bench::WriteBenchRaster(path);
    return 0;
  }
  if (mode == "grid") {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    tessaro::StringGrid grid;
    const long base = tessaro::bench::ProcessStatusKiB("VmRSS");
    const auto start = Clock::now();
    const tessaro::FileGrid table(path);
    const auto loaded = Clock::now();
    tessaro::ToStringGrid(table, grid);
    const auto shown = Clock::now();
    Report("grid", Milliseconds(start, loaded), Milliseconds(loaded, shown), base, grid.RowCount());
    return 0;
  }
  const long base = tessaro::bench::ProcessStatusKiB("VmRSS");
  const auto start = Clock::now();
  if (mode == "table") {
    const std::clock_t cpuStart = std::clock();
    const tessaro::FileGrid table(path);
    const auto end = Clock::now();
    // The processor time of every thread: the work done, which a busy machine stretches less.
    std::printf("cpu_ms=%.2f ", 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    Report("table", Milliseconds(start, end), 0, base, table.rowCount);
  } else if (mode == "raster") {
    tessaro::GridDataDB grid(path, true);
    grid.ComputeMinMax();
    grid.FillStatistics();
    const double ms = Milliseconds(start, Clock::now());
    Report("raster", ms, 0, base, grid.loaded ? grid.header.NV : -1);
    std::fprintf(stderr, "min=%g max=%g count=%lld sum=%.17g\n", grid.calcMin, grid.calcMax,
                 static_cast<long long>(grid.statistics.Count()), grid.statistics.Sum());
  } else if (mode == "stats") {
    tessaro::FileGrid table(path);
    const auto loaded = Clock::now();
    table.ComputeColumnStats(-1);
    const auto computed = Clock::now();
    const auto rows = table.StatsTableRows();
    const auto end = Clock::now();
    std::printf("compute_ms=%.2f texts_ms=%.2f ", Milliseconds(loaded, computed), Milliseconds(computed, end));
    Report("stats", Milliseconds(loaded, end), 0, base, table.rowCount);
    for (int c = 1; c < rows.front().Size(); ++c)
      std::fprintf(stderr, "%s mean=%s sd=%s median=%s\n", std::string(rows[0].Cell(c)).c_str(),
                   std::string(rows[1 + tessaro::kStatMean].Cell(c)).c_str(),
                   std::string(rows[1 + tessaro::kStatSd].Cell(c)).c_str(),
                   std::string(rows[1 + tessaro::kStatMedian].Cell(c)).c_str());
  } else if (mode == "layer") {
    const tessaro::TabGrid layer(path, true, false, false, false, false, false);
    Report("layer", Milliseconds(start, Clock::now()), 0, base, layer.rowCount);
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  return 0;
}
