#pragma once
// Helpers shared by the benchmark programs.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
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

// The time of the run whose name is name or starts with name + "/"; 0 when there is none.
inline double TimeOf(const RatioReporter::Times& times, const std::string& name) {
  for (const auto& [run, seconds] : times)
    if (run == name || run.rfind(name + "/", 0) == 0) return seconds;
  return 0;
}

// Prints "label = ours / anchor" when both ran.
inline void PrintRatio(const RatioReporter::Times& times, const char* label, const std::string& ours,
                       const std::string& anchor) {
  const double a = TimeOf(times, anchor), o = TimeOf(times, ours);
  if (a > 0 && o > 0) std::printf("%s = %.2f\n", label, o / a);
}

// Line i of the generated survey CSV (about 100 bytes): fid, line (runs of linesPerLine rows,
// 12.5 m steps along a line, 100 m between lines), coordinates, elevation and six channels.
inline std::string SurveyCsvRecord(long i, long linesPerLine) {
  char text[160];
  const int n = std::snprintf(
      text, sizeof text, "%ld,L%ld,%.2f,%.2f,%.3f,%.4f,%.4f,%.4f,%.4f,%.4f,%.4f,%.2f\n", i,
      10000 + i / linesPerLine, 500000.0 + (i % linesPerLine) * 12.5, 7000000.0 + (i / linesPerLine) * 100.0,
      312.5 + (i % 97), 0.1 * (i % 7), 1.5 + (i % 11), 22.25 + (i % 5), -3.5 + (i % 3), 1e-3 * (i % 1000),
      99.0 + (i % 13), 12.5 + (i % 17) * 0.25);
  return std::string(text, static_cast<std::size_t>(n));
}

// Side of the benchmark grid: 10^8 cells, 400 MB.
inline constexpr int kRasterSide = 10000;

// Writes <name>.grd and <name>.ers (with its data file <name>) into folder: the same 10,000 x
// 10,000 cells of cell(column, row), every 997th one null, registered alike.
template <typename Cell>
void WriteBenchRasterOf(const std::string& folder, const std::string& name, Cell cell) {
  std::string header(512, '\0');
  const std::int32_t ints[] = {4, 2, kRasterSide, kRasterSide, 1};
  const double doubles[] = {25, 25, 500000, 7000000};
  std::memcpy(header.data(), ints, sizeof ints);
  std::memcpy(header.data() + 20, doubles, sizeof doubles);
  std::ofstream grd(folder + "/" + name + ".grd", std::ios::binary);
  std::ofstream data(folder + "/" + name, std::ios::binary);
  grd.write(header.data(), static_cast<std::streamsize>(header.size()));
  std::vector<float> row(kRasterSide);
  for (int r = 0; r < kRasterSide; ++r) {
    for (int c = 0; c < kRasterSide; ++c) row[c] = (c + r) % 997 == 0 ? -1e32f : cell(c, r);
    grd.write(reinterpret_cast<const char*>(row.data()), kRasterSide * 4);
    data.write(reinterpret_cast<const char*>(row.data()), kRasterSide * 4);
  }
  std::ofstream(folder + "/" + name + ".ers")
      << "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n"
         "\tDataType = Raster\n\tByteOrder = LSBFirst\n\tRasterInfo Begin\n"
         "\t\tCellType = IEEE4ByteReal\n\t\tNullCellValue = -1e32\n"
         "\t\tNrOfLines = 10000\n\t\tNrOfCellsPerLine = 10000\n"
         "\t\tNrOfBands = 1\n\t\tCellInfo Begin\n\t\t\tXdimension = 25\n"
         "\t\t\tYdimension = 25\n\t\tCellInfo End\n"
         "\t\tRegistrationCoord Begin\n\t\t\tEastings = 500000\n"
         "\t\t\tNorthings = 7250000\n\t\tRegistrationCoord End\n"
         "\tRasterInfo End\nDatasetHeader End\n";
}

// big.grd and big.ers (with its data file big).
inline void WriteBenchRaster(const std::string& folder) {
  WriteBenchRasterOf(folder, "big",
                     [](int c, int r) { return static_cast<float>((c * 7 + r * 13) % 10007) * 0.5f; });
}

// A MapInfo table <name>.tab made in folder by ogr2ogr from a CSV of "WKT,name" rows; false when
// that failed.
inline bool MakeOgrTable(const std::string& folder, const std::string& name, const std::string& rows) {
  const std::string csv = folder + "/" + name + ".csv";
  std::FILE* out = std::fopen(csv.c_str(), "wb");
  if (!out) return false;
  std::fputs("WKT,name\n", out);
  std::fputs(rows.c_str(), out);
  std::fclose(out);
  const std::string command = "ogr2ogr -f 'MapInfo File' -lco BOUNDS=400000,6900000,900000,7400000 '" + folder + "/" +
                              name + ".tab' '" + csv + "' -oo KEEP_GEOM_COLUMNS=NO > /dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

// The "WKT,name" row of a wavy star of 10,000 vertices over most of the benchmark raster.
inline std::string StarPolygonRow() {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> noise(-300, 300);
  std::ostringstream star;
  star.precision(12);
  star << "\"POLYGON ((";
  std::vector<std::pair<double, double>> vertices;
  for (int k = 0; k < 10000; ++k) {
    const double a = k * 2 * M_PI / 10000;
    const double radius = 100000 + 15000 * std::sin(13 * a) + 4000 * std::sin(71 * a) + noise(random);
    vertices.emplace_back(625000 + radius * std::cos(a), 7125000 + radius * std::sin(a));
  }
  vertices.push_back(vertices.front());
  for (std::size_t k = 0; k < vertices.size(); ++k) star << (k ? "," : "") << vertices[k].first << " " << vertices[k].second;
  star << "))\",star\n";
  return star.str();
}

}  // namespace tessaro::bench
