#pragma once
// Helpers shared by the benchmark programs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tessaro::bench {

// A "/proc/self/status" figure in KiB ("VmRSS" resident now, "VmHWM" peak); 0 when absent.
inline long ProcessStatusKiB(const char* key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(key) + ":";
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::atol(line.c_str() + prefix.size());
  return 0;
}

// Runs the registered benchmarks under an offscreen QApplication, for benchmarks with widgets.
inline int RunWithQApplication(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// A console reporter that keeps each run's adjusted real time by its full name and, once every
// run is printed, hands them to finish (for ratios against a reference program).
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  using Times = std::map<std::string, double>;
  explicit RatioReporter(std::function<void(const Times&)> finish) : finish_(std::move(finish)) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    finish_(times_);
  }

 private:
  std::function<void(const Times&)> finish_;
  Times times_;
};

}  // namespace tessaro::bench
