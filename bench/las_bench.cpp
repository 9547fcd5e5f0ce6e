// The LAS page on a generated 10^6-row, 20-curve log, each figure beside a reference measured in
// the same run:
// - "Save LAS" against awk writing the same data lines (two blanks before each cell) from the
//   same data as CSV;
// - the running mean of width 101 over one curve against numpy's cumulative-sum running mean of
//   the same column (both from the column already in memory as numbers; our read of the text
//   cells is shown apart);
// - four curves drawn on the page: the series filled and the charts painted once.
// Medians of three rounds.
//
//   las_bench [ROWS]

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "bench/process_timing.h"
#include "data/mapinfo/tab_grid.h"
#include "data/table/file_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "mainwindow/las_plot.h"
#include "mainwindow/las_writer.h"
#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace {

constexpr int kCurves = 20;
constexpr int kRounds = 3;
constexpr int kWidth = 101;

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double MedianOf(const std::function<void()>& run) {
  std::vector<double> times;
  for (int k = 0; k < kRounds; ++k) {
    const auto start = std::chrono::steady_clock::now();
    run();
    times.push_back(Seconds(start));
  }
  return tessaro::bench::Median(times);
}

// Depth from 100 m in 0.1 m steps, then 19 curves; every 997th value of a curve is null.
void WriteLog(const std::string& las, const std::string& csv, int rows) {
  std::ofstream log(las, std::ios::binary);
  std::ofstream table(csv, std::ios::binary);
  log << "~Version Information\r\n VERS.   2.0 : CWLS LOG ASCII STANDARD - VERSION 2.0\r\n"
         " WRAP.   NO : ONE LINE PER DEPTH STEP\r\n~Well Information\r\n NULL.   -999.25 : NULL VALUE\r\n"
         "~Curve Information\r\n DEPT.M : Depth\r\n";
  for (int c = 1; c < kCurves; ++c) log << " C" << c << ".CPS : curve " << c << "\r\n";
  log << "~A\r\n";
  std::string line;
  char cell[32];
  for (int r = 0; r < rows; ++r) {
    line.clear();
    std::snprintf(cell, sizeof cell, "%.1f", 100.0 + r * 0.1);
    line += cell;
    for (int c = 1; c < kCurves; ++c) {
      if ((r + c) % 997 == 0)
        std::snprintf(cell, sizeof cell, ",-999.25");
      else
        std::snprintf(cell, sizeof cell, ",%.2f", 10.0 * c + ((r * 37 + c * 11) % 1000) * 0.01);
      line += cell;
    }
    table << line << "\n";
    std::replace(line.begin(), line.end(), ',', ' ');
    log << line << "\r\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "las_bench";
  std::filesystem::create_directories(dir);
  const std::string las = (dir / "log.las").string();
  const std::string csv = (dir / "log.csv").string();
  WriteLog(las, csv, rows);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("%d rows, %d curves (%.0f MB of LAS text)\n", rows, kCurves,
              std::filesystem::file_size(las) / 1e6);

  // ---- Save LAS against awk
  {
    tessaro::FileGrid table(las);
    if (!table.statsMade) return 1;
    const std::string out = (dir / "saved.las").string();
    const double ours = MedianOf([&] {
      if (!tessaro::SaveLasFile(table, out).empty()) std::exit(1);
    });
    const std::string awkOut = (dir / "awk.las").string();
    // Its fastest form: the record rebuilt with two blanks between the cells, two before it.
    const std::string script = "{$1 = $1; printf \"  %s\\r\\n\", $0}";
    const double awk = MedianOf([&] {
      if (tessaro::bench::TimeProcess(
              {"sh", "-c", "awk -F, -v OFS='  ' '" + script + "' '" + csv + "' > '" + awkOut + "'"}) < 0)
        std::exit(1);
    });
    std::printf("save LAS %.3f s, awk %.3f s: ratio %.2f (target <= 1)\n", ours, awk, ours / awk);
    {
      // Both wrote the same data lines.
      std::ifstream saved(out, std::ios::binary), theirs(awkOut, std::ios::binary);
      const std::string a((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
      const std::string b((std::istreambuf_iterator<char>(theirs)), std::istreambuf_iterator<char>());
      const std::size_t data = a.find("\r\n", a.find("\r\n~A ") + 2) + 2;
      std::printf("data lines %s awk's\n", a.compare(data, std::string::npos, b) == 0 ? "equal" : "DIFFER from");
    }

    // ---- Running mean against numpy
    std::vector<double> values, depths;
    const double read = MedianOf([&] {
      depths = tessaro::LasColumnValues(table, 0, table.firstDataRow);
      values = tessaro::LasColumnValues(table, 1, table.firstDataRow);
    });
    std::size_t points = 0;
    const double mean = MedianOf([&] {
      tessaro::MinMax range;
      points = tessaro::LasCurveFromValues(values, depths, kWidth, false, range).values.size();
    });
    const std::string column = (dir / "column.f64").string();
    {
      std::ofstream raw(column, std::ios::binary);
      raw.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 8));
      raw.write(reinterpret_cast<const char*>(depths.data()), static_cast<std::streamsize>(depths.size() * 8));
    }
    // The same mean: missing samples (NaN) left out of sum and count, a point where the row's
    // depth and at least one sample are there.
    const std::string numpy =
        "import sys, time, statistics, numpy as np\n"
        "a = np.fromfile(sys.argv[1]); n = a.size // 2; v, d = a[:n], a[n:]; w = int(sys.argv[2]); h = w // 2\n"
        "def run():\n"
        "    ok = ~(np.isnan(v) | np.isnan(d))\n"
        "    s = np.concatenate(([0.0], np.cumsum(np.where(ok, v, 0.0))))\n"
        "    c = np.concatenate(([0], np.cumsum(ok)))\n"
        "    m = np.arange(h, n - h)\n"
        "    total = s[m - h + w] - s[m - h]; count = c[m - h + w] - c[m - h]\n"
        "    keep = (count > 0) & ~np.isnan(d[m])\n"
        "    return total[keep] / count[keep], d[m][keep]\n"
        "times = []\n"
        "for k in range(" + std::to_string(kRounds) + "):\n"
        "    t = time.perf_counter(); means, at = run(); times.append(time.perf_counter() - t)\n"
        "print(statistics.median(times), means.size)\n";
    const std::string script_path = (dir / "mean.py").string();
    std::ofstream(script_path) << numpy;
    const std::string command = "/usr/bin/python3 '" + script_path + "' '" + column + "' " + std::to_string(kWidth);
    FILE* pipe = popen(command.c_str(), "r");
    double numpySeconds = 0;
    long numpyPoints = 0;
    if (!pipe || std::fscanf(pipe, "%lf %ld", &numpySeconds, &numpyPoints) != 2) std::printf("numpy did not run\n");
    if (pipe) pclose(pipe);
    std::printf("running mean w=%d: %.4f s (%zu points), numpy %.4f s (%ld points): ratio %.2f (target <= 2); "
                "reading the two columns' text cells %.3f s\n",
                kWidth, mean, points, numpySeconds, numpyPoints, numpySeconds > 0 ? mean / numpySeconds : 0.0, read);
  }

  // ---- Four curves drawn on the page
  {
    tessaro::TCSVMainForm form(nullptr, false);
    form.resize(1600, 900);
    form.show();
    QApplication::processEvents();
    // A log this large would only be offered header-only by the open dialog's size check: the
    // table is loaded as the open operation loads it and the field set-up runs (drawing every
    // curve once).
    form.CurrentTable = std::make_unique<tessaro::TabGrid>();
    form.CurrentTable->Load(las, false);
    form.CurrentFilePath = las;
    tessaro::ToStringGrid(*form.CurrentTable, *form.StringGrid);
    const auto start = std::chrono::steady_clock::now();
    form.SetupFieldsAndAutoPlot(false);
    QApplication::processEvents();
    std::printf("field set-up drawing all %d curves: %.3f s\n", kCurves - 1, Seconds(start));
    if (form.ListBoxLASLogs->count() < 5 || form.PageControl1->currentWidget() != form.TabSheetLASPlots) {
      std::printf("the log did not reach the LAS page\n");
      return 1;
    }
    const auto all = std::chrono::steady_clock::now();
    form.ButtonGO_LASPlotsClick();
    QApplication::processEvents();
    std::printf("all %d curves drawn again: %.3f s\n", kCurves - 1, Seconds(all));
    const double draw = MedianOf([&] {
      form.ListBoxLASLogs->clearSelection();
      for (int k = 1; k <= 4; ++k) form.ListBoxLASLogs->item(k)->setSelected(true);
      form.ButtonGO_LASPlotsClick();
      for (tessaro::Chart* chart : form.LASCharts) chart->repaint();
      QApplication::processEvents();
    });
    std::printf("four curves drawn: %.3f s (target <= 1), %zu charts\n", draw, form.LASCharts.size());
    form.close();
  }
  std::filesystem::remove_all(dir);
  return 0;
}
