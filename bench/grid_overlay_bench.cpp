// Overlays and profiles on 10,000 x 10,000 tiles: a 100,000-vertex polyline table (made by
// ogr2ogr) drawn on the tile image against gdal_rasterize burning the same table into a
// 10,000 x 10,000 Byte GeoTIFF; one light pass of a tile while digitising (the clean image back,
// the ".con" and ".ipd" files from their slots, the polygon); and the profiles of four such
// tiles along a 10,000-sample line with their charts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/bench_support.h"
#include "bench/process_timing.h"
#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/grid/grid_render.h"
#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "gridwindow/ui/grid_overlay_steps.h"
#include "gridwindow/ui/multi_profile_form.h"

namespace {

using tessaro::GridDataDB;

constexpr int kSide = 10000;
constexpr double kCell = 10;
constexpr double kWest = 500000, kSouth = 7000000;
std::string folder;

// A tile of kSide x kSide cells of 10 m from (kWest, kSouth) with a white rendered image; cells
// only when withCells (the drawing needs none).
std::unique_ptr<GridDataDB> Tile(const std::string& name, bool withCells, bool withImage) {
  auto grid = std::make_unique<GridDataDB>(std::make_unique<tessaro::GridImageHolder>());
  grid->SetFileName(folder + "/" + name);
  auto& h = grid->header;
  h.ES = 4;
  h.SF = 2;
  h.NE = h.NV = kSide;
  h.KX = 1;
  h.DE = h.DV = kCell;
  h.X0 = kWest + kCell / 2;
  h.Y0 = kSouth + kCell / 2;
  if (withCells) {
    grid->cells.resize(static_cast<std::size_t>(kSide) * kSide);
    for (std::size_t i = 0; i < grid->cells.size(); ++i) grid->cells[i] = static_cast<float>(i % 9973);
  }
  grid->loaded = true;
  grid->ComputeRanges();
  if (withImage) {
    auto& holder = static_cast<tessaro::GridImageHolder&>(*grid->display);
    holder.image = QImage(kSide, kSide, QImage::Format_RGB32);
    holder.image.fill(Qt::white);
    holder.clean = holder.image.copy();
  }
  return grid;
}

bool Run(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()) == 0; }

bool MakeFiles() {
  char pattern[] = "/tmp/grid-overlay-bench-XXXXXX";
  if (!::mkdtemp(pattern)) return false;
  folder = pattern;
  // A random walk of 100,000 vertices over the tile.
  std::mt19937 random(5);
  std::normal_distribution<double> step(0, 150);
  double x = kWest + 50000, y = kSouth + 50000;
  std::string wkt = "LINESTRING(";
  for (int i = 0; i < 100000; ++i) {
    x = std::clamp(x + step(random), kWest + 1, kWest + kSide * kCell - 1);
    y = std::clamp(y + step(random), kSouth + 1, kSouth + kSide * kCell - 1);
    char point[64];
    std::snprintf(point, sizeof point, "%s%.2f %.2f", i ? "," : "", x, y);
    wkt += point;
  }
  wkt += ")";
  std::FILE* csv = std::fopen((folder + "/walk.csv").c_str(), "wb");
  if (!csv) return false;
  std::fprintf(csv, "id,WKT\n1,\"%s\"\n", wkt.c_str());
  std::fclose(csv);
  if (!Run("ogr2ogr -f \"MapInfo File\" -lco BOUNDS=400000,6900000,700000,7200000 -select id '" + folder + "/walk.tab' '" + folder + "/walk.csv'")) return false;

  // The line files beside the tiles: a .con of 20 lines of 500 vertices, an .ipd of 2,000 points.
  std::string con;
  const auto putInt = [&con](std::int32_t v) { con.append(reinterpret_cast<const char*>(&v), 4); };
  const auto putFloat = [&con](float v) { con.append(reinterpret_cast<const char*>(&v), 4); };
  for (int v : {22, 0, 0, 0}) putInt(v);
  con.append(18, '\0');
  for (float v : {0.0f, 1.0f, 0.0f, 1.0f}) putFloat(v);
  con.append(12, '\0');
  for (int line = 0; line < 20; ++line) {
    putInt(500);
    con.append(22, '\0');
    for (int v = 0; v < 500; ++v) {
      putFloat(static_cast<float>(kWest + 200 * v));
      putFloat(static_cast<float>(kSouth + 5000 * line + 40 * (v % 7)));
      putFloat(0);
    }
    con.append(12, '\0');
  }
  std::FILE* conFile = std::fopen((folder + "/tile.con").c_str(), "wb");
  if (!conFile) return false;
  std::fwrite(con.data(), 1, con.size(), conFile);
  std::fclose(conFile);
  std::FILE* ipd = std::fopen((folder + "/survey.ipd").c_str(), "wb");
  if (!ipd) return false;
  std::fputs("IPD\r\nline\r\nX,Y\r\n-,-\r\n", ipd);
  for (int i = 0; i < 2000; ++i) std::fprintf(ipd, "%.1f,%.1f\r\n", kWest + 45 * i, kSouth + 30000 + 10 * (i % 50));
  std::fclose(ipd);
  return true;
}

// The tile image with the polyline table drawn over it; each round draws from the clean image.
void DrawPolylineLayer(benchmark::State& state) {
  auto grid = Tile("tile.grd", false, true);
  grid->LoadOverlay(folder + "/walk.tab");  // read once; every round draws the layer again
  if (!grid->OverlayLayer.layer || !grid->OverlayLayer.layer->vector) {
    state.SkipWithError("the table did not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    grid->RestoreCleanImage();
    state.ResumeTiming();
    grid->DrawOverlay(grid->OverlayLayer.layer.get());
  }
}

// The same with the table read from disk every round, as a change of overlay does.
void LoadAndDrawPolylineLayer(benchmark::State& state) {
  auto grid = Tile("tile.grd", false, true);
  for (auto _ : state) {
    state.PauseTiming();
    grid->RestoreCleanImage();
    grid->OverlayLayer = tessaro::OverlaySlot();
    state.ResumeTiming();
    grid->LoadOverlay(folder + "/walk.tab");
  }
}

void GdalRasterize(benchmark::State& state) {
  const std::string out = folder + "/burn.tif";
  for (auto _ : state) {
    std::filesystem::remove(out);
    const double seconds = tessaro::bench::TimeProcess(
        {"gdal_rasterize", "-q", "-burn", "1", "-ot", "Byte", "-te", std::to_string(kWest), std::to_string(kSouth),
         std::to_string(kWest + kSide * kCell), std::to_string(kSouth + kSide * kCell), "-ts",
         std::to_string(kSide), std::to_string(kSide), folder + "/walk.tab", out});
    if (seconds < 0) {
      state.SkipWithError("gdal_rasterize failed");
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// One light pass while digitising: clean image, .con and .ipd (unchanged, so from their slots)
// and a 200-vertex polygon.
void LightPassWhileDigitising(benchmark::State& state) {
  auto grid = Tile("tile.grd", false, true);
  tessaro::POLYGON polygon;
  for (int i = 0; i < 200; ++i)
    polygon.AddPoint(kWest + 20000 + 300 * i, kSouth + 20000 + (i % 2) * 5000 + 20 * i);
  polygon.colour = 0x00FF00FF;
  polygon.showVertices = true;
  tessaro::OverlayChoices choices;
  choices.conIfExists = true;
  choices.digitised = &polygon;
  tessaro::RunFullOverlaySteps(*grid, choices);
  for (auto _ : state) tessaro::RunLightOverlaySteps(*grid, choices, false, true);
}

// Profiles of four tiles along a line of 10,000 samples, plotted in the multi-profile window.
void UpdateProfiles(benchmark::State& state) {
  std::vector<std::unique_ptr<GridDataDB>> tiles;
  std::vector<GridDataDB*> grids;
  for (int i = 0; i < 4; ++i) {
    tiles.push_back(Tile("tile" + std::to_string(i) + ".grd", true, false));
    grids.push_back(tiles.back().get());
  }
  tessaro::VECTOR line;
  line.Set(kWest + 1, kSouth + 1, kWest + 1 + 10000 * kCell * 0.6, kSouth + 1 + 10000 * kCell * 0.8);
  QWidget owner;
  tessaro::TMultiProfileForm form(&owner);
  form.show();
  for (auto _ : state) tessaro::PlotProfiles(form, grids, 4, &line);
  state.counters["samples"] = static_cast<double>(grids[0]->profile->points.size());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!MakeFiles()) {
    std::fprintf(stderr, "cannot write the benchmark files (ogr2ogr needed)\n");
    return 1;
  }
  benchmark::RegisterBenchmark("DrawPolylineLayer", DrawPolylineLayer)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
  benchmark::RegisterBenchmark("LoadAndDrawPolylineLayer", LoadAndDrawPolylineLayer)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(3);
  benchmark::RegisterBenchmark("GdalRasterize", GdalRasterize)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
  benchmark::RegisterBenchmark("LightPassWhileDigitising", LightPassWhileDigitising)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(10);
  benchmark::RegisterBenchmark("UpdateProfiles", UpdateProfiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
  tessaro::bench::RatioReporter reporter([](const tessaro::bench::RatioReporter::Times& times) {
    tessaro::bench::PrintRatio(times, "draw / gdal_rasterize", "DrawPolylineLayer", "GdalRasterize");
    tessaro::bench::PrintRatio(times, "load and draw / gdal_rasterize", "LoadAndDrawPolylineLayer", "GdalRasterize");
  });
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::filesystem::remove_all(folder);
  return 0;
}
