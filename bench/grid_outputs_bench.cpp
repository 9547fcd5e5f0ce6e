// The grid window's outputs on a rendered grid of 10,000 x 10,000 cells:
//  - the painted picture saved as a bitmap with its world file, BIL header and raster table
//    (SaveGeoreferencedImage), against gdal_translate writing a bitmap and world file from a
//    3-band Byte GeoTIFF of the same size, the two interleaved run by run (order alternating),
//    medians compared (target: ratio <= 1);
//  - the histogram and colour-bar charts filled and drawn once (target: under 30 ms);
//  - the histogram table as text (target: under 50 ms).
//
//   grid_outputs_bench [--runs N] [--size N]     (defaults: 5 runs, 10,000 cells a side)

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_timing.h"
#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "foundation/ui/colour_bar.h"
#include "platform/ui/chart.h"

namespace {

namespace fs = std::filesystem;
using tessaro::bench::Median;
using tessaro::bench::TimeProcess;

double Seconds(const std::chrono::steady_clock::time_point& start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A grid of size x size cells of a smooth surface with some relief, rendered once.
std::unique_ptr<tessaro::GridDataDB> RenderedGrid(const std::string& path, int size) {
  auto grid = std::make_unique<tessaro::GridDataDB>(std::make_unique<tessaro::GridImageHolder>());
  grid->SetFileName(path);
  auto& h = grid->header;
  h.ES = 4;
  h.SF = 2;
  h.NE = h.NV = size;
  h.KX = 1;
  h.DE = h.DV = 25;
  h.X0 = 400000;
  h.Y0 = 6500000;
  grid->cells.resize(static_cast<std::size_t>(size) * size);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column)
      grid->cells[static_cast<std::size_t>(row) * size + column] =
          static_cast<float>(100.0 * std::sin(column * 0.003) * std::cos(row * 0.002) + (column ^ row) % 17);
  grid->loaded = true;
  grid->coordSys = "CoordSys Earth Projection 8, 116, \"m\", 117, 0, 0.9996, 500000, 10000000";
  grid->ComputeRanges();
  grid->ComputeMinMax();
  grid->BuildHistogram(0.95);
  grid->RenderImage(false);
  return grid;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  int runs = 5;
  int size = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--size") == 0) size = std::max(10, std::atoi(argv[i + 1]));
  }
  char pattern[] = "/tmp/grid-outputs-bench-XXXXXX";
  if (!mkdtemp(pattern)) return 1;
  const fs::path folder(pattern);

  auto start = std::chrono::steady_clock::now();
  const auto grid = RenderedGrid((folder / "survey.grd").string(), size);
  std::printf("grid %d x %d rendered in %.2f s\n", size, size, Seconds(start));

  // The reference: a 3-band Byte GeoTIFF of the picture's size, translated to a bitmap.
  const std::string tif = (folder / "rgb.tif").string();
  const std::string side = std::to_string(size);
  if (TimeProcess({"gdal_create", "-of", "GTiff", "-outsize", side, side, "-bands", "3", "-ot", "Byte", "-burn", "90",
                   "-burn", "160", "-burn", "220", "-a_srs", "EPSG:28350", "-a_ullr", "399987.5", "6750000",
                   "650000", "6499987.5", tif}) < 0) {
    std::fprintf(stderr, "gdal_create failed\n");
    return 1;
  }
  const std::string ours = (folder / "survey_L.bmp").string();
  const std::string theirs = (folder / "gdal.bmp").string();
  const std::vector<std::string> translate = {"gdal_translate", "-q", "-of", "BMP", "-co", "WORLDFILE=YES", tif, theirs};

  std::vector<double> oursSeconds, theirSeconds;
  std::printf("picture %d x %d, %d runs each, interleaved\n%4s %14s %16s\n", size, size, runs, "run",
              "SaveGeoref. s", "gdal_translate s");
  for (int run = 0; run < runs; ++run) {
    fs::remove(ours);
    fs::remove(theirs);
    double a = 0, b = 0;
    const auto saveOurs = [&] {
      const auto t = std::chrono::steady_clock::now();
      const bool ok = grid->SaveGeoreferencedImage(ours);
      return ok ? Seconds(t) : -1.0;
    };
    if (run % 2 == 0) {
      a = saveOurs();
      b = TimeProcess(translate);
    } else {
      b = TimeProcess(translate);
      a = saveOurs();
    }
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "run %d failed\n", run + 1);
      return 1;
    }
    oursSeconds.push_back(a);
    theirSeconds.push_back(b);
    std::printf("%4d %14.3f %16.3f\n", run + 1, a, b);
  }
  const double a = Median(oursSeconds), b = Median(theirSeconds);
  std::printf("median SaveGeoreferencedImage %.3f s, gdal_translate %.3f s, ratio %.2f (target <= 1)\n", a, b, a / b);

  // The two charts as the window fills them for a tile; each fill ends in one drawing.
  tessaro::Chart histogramChart;
  histogramChart.resize(500, 300);
  histogramChart.show();
  tessaro::BarSeries* bars = histogramChart.AddBarSeries();
  tessaro::Chart colourBarChart;
  colourBarChart.resize(120, 400);
  colourBarChart.show();
  tessaro::HorizBarSeries* scale = colourBarChart.AddHorizBarSeries(tessaro::AxisId::Right);
  std::vector<double> chartSeconds;
  for (int run = 0; run < std::max(runs, 20); ++run) {
    start = std::chrono::steady_clock::now();
    tessaro::FillHistogramBars(grid->histogram.min, grid->histogram.max, grid->histogram.counts, histogramChart, *bars,
                               grid->colours);
    tessaro::FillColourBar(grid->colours, colourBarChart, *scale);
    chartSeconds.push_back(Seconds(start));
  }
  std::printf("median FillHistogramBars + FillColourBar + one drawing: %.1f ms (target < 30 ms)\n",
              Median(chartSeconds) * 1000);

  std::vector<double> textSeconds;
  for (int run = 0; run < std::max(runs, 20); ++run) {
    start = std::chrono::steady_clock::now();
    if (!grid->SaveHistogramText("")) return 1;
    textSeconds.push_back(Seconds(start));
  }
  std::printf("median SaveHistogramText: %.1f ms (target < 50 ms)\n", Median(textSeconds) * 1000);
  fs::remove_all(folder);
  return 0;
}
