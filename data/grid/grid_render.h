#pragma once
// Painting grid cells into a 32-bit image: linear or histogram-equalised colouring through a
// colour table, white nulls, row order by KX, square blocks of pixels per cell. The paint runs
// over fixed blocks of rows on the machine's cores; every result (render counts, the widened
// calculated range) is merged from per-block partials in block order, so it does not depend on
// the number of threads.

#include <QImage>
#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "data/grid/grid_model.h"

namespace tessaro {

// Bin width of a colouring range cut into 4,096 bins; 0.001 when the range is not positive.
double HistogramBinWidth(float minimum, float maximum);

struct GridPaintInput {
  std::span<const float> cells;  // columns x rows, row 0 the southern row
  int columns = 0;
  int rows = 0;
  int kx = 1;  // 1: row 0 painted at the bottom; anything else: at the top
  int pixelsPerCell = 1;
  float nullValue = kGridNull;
  // Colouring range: the histogram range when equalising, else the display range. Bins are
  // 4,096ths of it.
  float rangeMin = 0;
  float rangeMax = 0;
  bool equalise = false;
  const std::array<std::int32_t, GridHistogram::kBins>* equalisation = nullptr;  // when equalising
  const COLOURS* colours = nullptr;  // needed when painting; linear colouring uses its range
  bool widenRange = false;           // linear colouring widens the calculated range
  bool summarise = false;            // summarise the cells for the statistics while painting
};

// A caller's 32-bit pixels: bits of row 0 and the pixels from one row to the next. No bits: the
// cells are counted and nothing is painted.
struct GridPaintTarget {
  std::uint32_t* bits = nullptr;
  std::int64_t pixelsPerLine = 0;
  int width = 0;
  int height = 0;
};

// The target of an image of Format_RGB32 (or ARGB32); none for another format or a null image.
GridPaintTarget PaintTargetOf(QImage& image);

struct GridPaintOutput {
  std::array<std::int32_t, GridHistogram::kBins> counts{};  // cells per bin of the colouring range
  float widenedMin = 1e32f;                                 // range of the linearly coloured cells
  float widenedMax = -1e32f;
  // With summarise: the summary SummariseCells gives, taken block by block as each is painted.
  CellSummary summary;
};

// Paints (or only counts) the cells. rowsDone, when given, grows by each finished row.
void PaintGrid(const GridPaintInput& input, const GridPaintTarget& target, GridPaintOutput& output,
               std::atomic<std::int64_t>* rowsDone = nullptr);

// A display without widgets: the two images a render paints, nothing shown.
class GridImageHolder : public GridDisplay {
 public:
  std::unique_ptr<GridDisplay> MakeSibling() const override { return std::make_unique<GridImageHolder>(); }
  void ImageSized(int, int, const std::string&) override {}
  QImage* PaintImage() override { return &image; }
  QImage* CleanPaintImage() override { return &clean; }

  QImage image;
  QImage clean;
};

}  // namespace tessaro
