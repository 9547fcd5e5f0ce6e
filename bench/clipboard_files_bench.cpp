// A clipboard list of 10,000 copied local files made into the file-list table of a main window
// (each file's parts, date stamp and size, the table parsed, the grid filled and the fields set
// up). The target is at most 0.5 s.

#include <benchmark/benchmark.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "mainwindow/main_form.h"

namespace {

constexpr int kFiles = 10000;

void ClipboardFileList(benchmark::State& state) {
  char pattern[] = "/tmp/clipboard-bench-XXXXXX";
  if (!mkdtemp(pattern)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string folder = pattern;
  QList<QUrl> urls;
  for (int k = 0; k < kFiles; ++k) {
    const std::string path = folder + "/survey line " + std::to_string(k) + ".csv";
    std::ofstream(path) << k;
    urls << QUrl::fromLocalFile(QString::fromStdString(path));
  }
  tessaro::TCSVMainForm form(nullptr, false);
  for (auto _ : state) {
    state.PauseTiming();
    auto* data = new QMimeData;
    data->setUrls(urls);
    QGuiApplication::clipboard()->setMimeData(data);
    state.ResumeTiming();
    form.LoadClipboard();
    if (form.StringGrid == nullptr) state.SkipWithError("no grid");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(ClipboardFileList)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return tessaro::bench::RunWithQApplication(argc, argv); }
