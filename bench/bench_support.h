#pragma once
// Helpers shared by the benchmark programs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <fstream>
#include <string>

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

}  // namespace tessaro::bench
