// The grid window opening a 10,000 x 10,000 grid (400 MB) offscreen: OpenGridFile to the end of
// its tile pass against gdal_translate scaling the .ers copy of the same cells to bytes, the
// longest gap between turns of the event loop while the grid opens, and one repaint of the tile
// zoomed x8 and panned.
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "data/grid/grid_render.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/ui/status_bar_progress.h"

namespace {

namespace fs = std::filesystem;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  const fs::path folder = fs::temp_directory_path() / ("tessaro_grid_window_bench_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  tessaro::bench::WriteBenchRaster(folder.string());

  // The cells run from 0 to 5,003: an explicit range, so GDAL computes no statistics.
  const std::string tif = (folder / "big.tif").string();
  const std::string command = "gdal_translate -q -scale 0 5003 0 255 -ot Byte '" + (folder / "big.ers").string() +
                              "' '" + tif + "' >/dev/null 2>&1";
  const double gdal = Seconds([&] {
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "gdal_translate failed\n");
  });

  // The same grid read and painted without a window, for the share of the work the window adds.
  const double bare = Seconds([&] {
    tessaro::GridDataDB grid(std::make_unique<tessaro::GridImageHolder>());
    grid.SetFileName((folder / "big.grd").string());
    grid.LoadAndRender();
  });

  // Its two parts: reading the file and painting the loaded cells (a second time, into pages
  // already touched).
  double read = 0, paint = 0;
  {
    tessaro::GridDataDB grid(std::make_unique<tessaro::GridImageHolder>());
    grid.SetFileName((folder / "big.grd").string());
    read = Seconds([&] { grid.LoadGridFile(grid.fileName); });
    grid.UseStoredMinMax();
    grid.RenderImage(false);
    paint = Seconds([&] { grid.RenderImage(false); });
  }
  tessaro::StatusBarProgress progress;
  tessaro::SetProgress(&progress);
  double open = 0;
  double longestGap = 0;
  double gapEnd = 0;
  std::vector<double> repaints;
  std::vector<double> fitted;
  {
    tessaro::TRastelForm form(nullptr, true);
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.setWindowState(Qt::WindowNoState);
    form.resize(1170, 780);
    progress.SetFallbackWindow(&form);
    form.show();
    QApplication::processEvents();

    QElapsedTimer sinceTurn;
    QTimer turns;
    turns.setInterval(1);
    QElapsedTimer sinceStart;
    sinceStart.start();
    QObject::connect(&turns, &QTimer::timeout, [&] {
      const double gap = sinceTurn.nsecsElapsed() / 1e9;
      if (gap > longestGap) {
        longestGap = gap;
        gapEnd = sinceStart.nsecsElapsed() / 1e9;
      }
      sinceTurn.restart();
    });
    sinceTurn.start();
    turns.start();
    sinceStart.restart();
    open = Seconds([&] { form.OpenGridFile((folder / "big.grd").string()); });
    longestGap = std::max(longestGap, sinceTurn.nsecsElapsed() / 1e9);
    turns.stop();

    tessaro::GridTile* tile = form.PanelOfItem(form.FileList->Find("big.grd"));
    QLabel* view = tile ? tile->Image() : nullptr;
    if (view) {
      QApplication::processEvents();
      for (int i = 0; i < 5; ++i) fitted.push_back(Seconds([&] { tile->repaint(); }));
      std::sort(fitted.begin(), fitted.end());
      form.ZoomImages(0.125f, true, -view->width() * 3, -view->height() * 3);
      QApplication::processEvents();
      for (int i = 0; i < 10; ++i) repaints.push_back(Seconds([&] { tile->repaint(); }));
      std::sort(repaints.begin(), repaints.end());
    }
    form.ReleaseTiles();
  }
  tessaro::SetProgress(nullptr);
  std::error_code error;
  fs::remove_all(folder, error);

  std::printf("gdal_translate -scale of the .ers copy: %.3f s\n", gdal);
  std::printf("OpenGridFile to the end of the tile pass: %.3f s (%.2f x gdal_translate; goal <= 0.3)\n", open,
              gdal > 0 ? open / gdal : 0.0);
  std::printf("  the grid read and painted without a window: %.3f s (reading %.3f s, painting again %.3f s)\n", bare,
              read, paint);
  std::printf("longest gap between event-loop turns while opening: %.1f ms, ending %.3f s into the open (goal < 200)\n",
              longestGap * 1000, gapEnd);
  if (!fitted.empty())
    std::printf("repaint of the tile fitted to its place: median %.2f ms, worst %.2f ms\n",
                fitted[fitted.size() / 2] * 1000, fitted.back() * 1000);
  if (!repaints.empty())
    std::printf("repaint of the tile zoomed x8 and panned: median %.2f ms, worst %.2f ms (goal < 20)\n",
                repaints[repaints.size() / 2] * 1000, repaints.back() * 1000);
  return 0;
}
