#pragma once
// Helpers shared by the benchmark programs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Side of the benchmark grid: 10^8 cells, 400 MB.
inline constexpr int kRasterSide = 10000;

// Writes big.grd and big.ers (with its data file big) into folder: the same 10,000 x 10,000
// cells, every 997th one null, registered alike.
inline void WriteBenchRaster(const std::string& folder) {
  std::string header(512, '\0');
  const std::int32_t ints[] = {4, 2, kRasterSide, kRasterSide, 1};
  const double doubles[] = {25, 25, 500000, 7000000};
  std::memcpy(header.data(), ints, sizeof ints);
  std::memcpy(header.data() + 20, doubles, sizeof doubles);
  std::ofstream grd(folder + "/big.grd", std::ios::binary);
  std::ofstream data(folder + "/big", std::ios::binary);
  grd.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<float> row(kRasterSide);
  for (int r = 0; r < kRasterSide; ++r) {
    for (int c = 0; c < kRasterSide; ++c)
      row[c] = (c + r) % 997 == 0 ? -1e32f : static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f;
    grd.write(reinterpret_cast<const char*>(row.data()), kRasterSide * 4);
    data.write(reinterpret_cast<const char*>(row.data()), kRasterSide * 4);
  }
  std::ofstream(folder + "/big.ers") << "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n"
                                        "\tDataType = Raster\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
                                        "\t\tCellType = IEEE4ByteReal\n\t\tNullCellValue = -1e32\n"
                                        "\t\tNrOfLines = 10000\n\t\tNrOfCellsPerLine = 10000\n"
                                        "\t\tNrOfBands = 1\n\t\tCellInfo Begin\n\t\t\tXdimension = 25\n"
                                        "\t\t\tYdimension = 25\n\t\tCellInfo End\n"
                                        "\t\tRegistrationCoord Begin\n\t\t\tEastings = 500000\n"
                                        "\t\t\tNorthings = 7250000\n\t\tRegistrationCoord End\n"
                                        "\tRasterInfo End\nDatasetHeader End\n";
}

}  // namespace tessaro::bench
