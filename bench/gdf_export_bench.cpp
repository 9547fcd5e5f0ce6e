// The ASEG-GDF export (statistics, .dfn and .dat) of a generated 10^6-row, 12-column table,
// timed against an awk script writing the same fixed-width lines with printf from the same CSV.
// Prints both times and their ratio.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/table/file_grid.h"
#include "tools/gdf_tools.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int rows = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "gdf_export_bench";
  std::filesystem::create_directories(dir);
  const std::string csv = (dir / "table.csv").string();
  {
    std::ofstream out(csv, std::ios::binary);
    out << "Line,Fid,X,Y,Z,Mag,Rad,Alt,Ch1,Ch2,Ch3,Tag\n";
    for (int r = 0; r < rows; ++r) {
      char line[256];
      std::snprintf(line, sizeof line, "%d,%d,%.2f,%.2f,%.3f,%.3f,%.1f,%.2f,%.4f,%.4f,%.4f,T%d\n", 1000 + r / 5000,
                    r, 500000.0 + r * 0.37, 7000000.0 + r * 0.11, 100.0 + (r % 97) * 0.125, 58000.0 + (r % 1013) * 0.01,
                    (r % 301) * 0.5, 30.0 + (r % 50) * 0.25, (r % 71) * 0.0125, (r % 13) * 0.5, (r % 7) * 1.25, r % 100);
      out << line;
    }
  }
  tessaro::FileGrid table(csv);
  auto start = std::chrono::steady_clock::now();
  const tessaro::GdfExportResult result = tessaro::ExportGdf(table, (dir / "out.dat").string());
  const double ours = Seconds(start);
  if (!result.Ok()) return 1;

  // The same widths and decimals as our definition, written by awk's printf.
  const std::string awk =
      "awk -F, 'NR>1{printf \"%5d%8d%10.2f%11.2f%8.3f%10.3f%6.1f%6.2f%7.4f%5.1f%5.2f %-4s\\r\\n\","
      "$1,$2,$3,$4,$5,$6,$7,$8,$9,$10,$11,$12}' '" + csv + "' > '" + (dir / "awk.dat").string() + "'";
  start = std::chrono::steady_clock::now();
  const int status = std::system(awk.c_str());
  const double theirs = Seconds(start);
  std::printf("rows %d: export %.3f s, awk %.3f s, ratio %.2f (awk status %d)\n", rows, ours, theirs,
              ours / theirs, status);
  for (const std::string& line : result.defnLines) std::printf("%s\n", line.c_str());
  std::filesystem::remove_all(dir);
  return 0;
}
