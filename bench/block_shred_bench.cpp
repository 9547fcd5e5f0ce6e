// Block shredding of a generated block file of 10^6 lines (blocks of 1,000 data lines, each with
// three setting lines, a title line and an end line): the table load, the shredding itself and
// the filling of the page's memo with the result (in pieces, the window live meanwhile), each
// timed on its own.
// Run offscreen: QT_QPA_PLATFORM=offscreen block_shred_bench [lines]

#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/table/file_grid.h"
#include "mainwindow/ui/form_builders.h"
#include "tools/block_shredder.h"

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 1000000;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "block_shred_bench";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "blocks.txt").string();
  {
    std::ofstream out(path, std::ios::binary);
    out << "survey note\r\nsecond note\r\n";
    int written = 2;
    for (int block = 0; written < lines; ++block) {
      out << "$Rx " << block << "\r\n$MEM: " << 100 + block << " m\r\n$Tx1: " << block % 7 << "\r\nT,V,W\r\n";
      written += 4;
      for (int r = 0; r < 1000 && written < lines; ++r, ++written) {
        char line[96];
        std::snprintf(line, sizeof line, "%d,%.4f,%.2f\r\n", r, r * 0.0125, 58000.0 + (r % 97) * 0.25);
        out << line;
      }
      out << " \r\n";
      ++written;
    }
  }

  auto start = std::chrono::steady_clock::now();
  tessaro::FileGrid table(path);
  const double load = Seconds(start);

  const std::vector<tessaro::BlockMapEntry> map = {{"MEM:", "Read"}, {"Tx1:", "Tx"}};
  start = std::chrono::steady_clock::now();
  const tessaro::BlockShredResult result = tessaro::ShredBlocks(table, map, tessaro::BlockShredSettings{});
  const double shred = Seconds(start);

  start = std::chrono::steady_clock::now();
  QPlainTextEdit memo;
  tessaro::FillMemo(&memo, result.lines, "Showing");
  const double show = Seconds(start);

  std::printf("lines %d (rows %d): load %.3f s, shred %.3f s (%zu output lines), memo %.3f s\n", lines,
              table.rowCount, load, shred, result.lines.size(), show);
  std::filesystem::remove_all(dir);
  return 0;
}
