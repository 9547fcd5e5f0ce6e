// The mouse on four 10,000 x 10,000 grid tiles and the details memo of one such grid, measured
// without the grid window: one mouse move (the read-out of the grid under the mouse and the
// linked cursor markers of the four tiles, with and without the repaint it causes), and the
// memo's text (statistics with the median, the details block) against gdalinfo -stats of an .ers
// copy of the same cells, without an overlay and with a 10,000-vertex polygon overlay (made by
// ogr2ogr), whose block adds the statistics of the cells inside it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <string>

#include "bench/bench_support.h"
#include "bench/process_timing.h"
#include "data/grid/grid_model.h"
#include "data/grid/ui/grid_image.h"
#include "foundation/stats.h"
#include "gridwindow/grid_details.h"
#include "gridwindow/grid_mouse.h"
#include "gridwindow/ui/grid_tile_mouse.h"

namespace {

namespace fs = std::filesystem;
using tessaro::GridDataDB;
constexpr int kSide = tessaro::bench::kRasterSide;

std::string folder;

// A window tile of kSide x kSide cells shown in an 800 x 800 view; cells only when withCells
// (only the grid under the mouse is read, the others move their markers).
std::unique_ptr<GridDataDB> Tile(QWidget* owner, const std::string& name, bool withCells) {
  auto grid = tessaro::MakeWindowGrid(owner);
  grid->SetFileName(folder + "/" + name);
  auto& h = grid->header;
  h.ES = 4;
  h.SF = 2;
  h.NE = h.NV = kSide;
  h.KX = 1;
  h.DE = h.DV = 25;
  h.X0 = 500012.5;
  h.Y0 = 7000012.5;
  if (withCells) {
    grid->cells.resize(static_cast<std::size_t>(kSide) * kSide);
    for (std::size_t i = 0; i < grid->cells.size(); ++i) grid->cells[i] = static_cast<float>(i % 9973);
  }
  grid->loaded = true;
  grid->ComputeRanges();
  grid->FitImage(800, 800);
  QPixmap picture(800, 800);
  picture.fill(Qt::darkCyan);
  tessaro::ImagesOf(*grid)->View()->setPixmap(picture);
  tessaro::ImagesOf(*grid)->View()->show();
  return grid;
}

// One move over the first of four tiles; with paint, the window's pending repaints (the moved
// markers over the tiles' pictures) are processed too, as the event loop does after a move.
void MouseMove(benchmark::State& state, bool paint) {
  QWidget window;
  std::vector<std::unique_ptr<GridDataDB>> tiles;
  std::vector<GridDataDB*> shown;
  for (int i = 0; i < 4; ++i) {
    auto* panel = new QWidget(&window);
    panel->setGeometry(810 * i, 0, 800, 800);
    tiles.push_back(Tile(panel, "tile" + std::to_string(i) + ".grd", i == 0));
    shown.push_back(tiles.back().get());
  }
  window.resize(3300, 800);
  window.show();
  int step = 0;
  for (auto _ : state) {
    const int x = (step * 37) % 800, y = (step * 53) % 800;
    ++step;
    const auto panels = tessaro::ReadOutPanels(*shown[0], x, y);
    benchmark::DoNotOptimize(panels.data());
    tessaro::MoveLinkedCursorMarkers(shown, shown[0], x, y);
    if (paint) QCoreApplication::processEvents();
  }
}

struct ErsFiles {
  ErsFiles() { tessaro::bench::WriteBenchRaster(folder); }
};

// The memo's text for the .ers grid as loaded; each round computes the statistics afresh.
// The .ers grid loaded; null (and the run skipped) when it cannot be.
std::unique_ptr<GridDataDB> LoadedErs(benchmark::State& state) {
  static ErsFiles files;
  auto grid = std::make_unique<GridDataDB>(folder + "/big.ers", true);
  if (grid->loaded) return grid;
  state.SkipWithError("the grid did not load");
  return nullptr;
}

// The memo's text for the .ers grid as loaded, with the overlay given ("" for none); each round
// computes the grid's statistics afresh.
void DetailsMemoFill(benchmark::State& state, const std::string& overlay) {
  auto loaded = LoadedErs(state);
  if (!loaded) return;
  GridDataDB& grid = *loaded;
  grid.ComputeMinMax();
  for (auto _ : state) {
    grid.statistics.Clear();
    const auto lines = tessaro::DetailsMemoLines({&grid}, overlay, tessaro::StatsInsideOverlay);
    if (!overlay.empty() && std::find(lines.begin(), lines.end(), "INSIDE POLYGTON STATISTICS") == lines.end())
      state.SkipWithError("no inside-polygon block");
    benchmark::DoNotOptimize(lines.data());
  }
}

void GdalInfoStats(benchmark::State& state) {
  static ErsFiles files;
  const std::string ers = folder + "/big.ers";
  for (auto _ : state) {
    std::error_code error;
    fs::remove(ers + ".aux.xml", error);
    const double seconds = tessaro::bench::TimeProcess({"gdalinfo", "-stats", ers});
    if (seconds < 0) {
      state.SkipWithError("gdalinfo failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  char pattern[] = "/tmp/grid-mouse-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  folder = pattern;
  benchmark::RegisterBenchmark("MouseMove", MouseMove, false)->Unit(benchmark::kMicrosecond)->UseRealTime();
  benchmark::RegisterBenchmark("MouseMoveAndPaint", MouseMove, true)->Unit(benchmark::kMicrosecond)->UseRealTime();
  if (!tessaro::bench::MakeOgrTable(folder, "star", tessaro::bench::StarPolygonRow())) {
    std::fprintf(stderr, "cannot write the overlay (ogr2ogr needed)\n");
    return 1;
  }
  benchmark::RegisterBenchmark("DetailsMemoFill", DetailsMemoFill, std::string())
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("DetailsMemoFillWithOverlay", DetailsMemoFill, folder + "/star.tab")
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("GdalInfoStats", GdalInfoStats)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
  tessaro::bench::RatioReporter reporter([](const tessaro::bench::RatioReporter::Times& times) {
    tessaro::bench::PrintRatio(times, "memo fill / gdalinfo -stats", "DetailsMemoFill", "GdalInfoStats");
    tessaro::bench::PrintRatio(times, "memo fill with a 10,000-vertex overlay / gdalinfo -stats",
                               "DetailsMemoFillWithOverlay", "GdalInfoStats");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
