#include "data/grid/grid_render.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "foundation/constants.h"
#include "foundation/parallel_blocks.h"
#include "platform/qt_colour.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::GrdFixture;
using test::HstBytes;
using test::TempDir;
using test::WriteFileBytes;

constexpr int kBins = GridHistogram::kBins;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// A loaded grid with an image holder; cells row by row from row 0.
std::unique_ptr<GridDataDB> MakeGrid(int NE, int NV, std::vector<float> values, int KX = 1) {
  auto grid = std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>());
  grid->header.ES = 4;
  grid->header.SF = 2;
  grid->header.NE = NE;
  grid->header.NV = NV;
  grid->header.KX = KX;
  grid->header.DE = 10;
  grid->header.DV = 10;
  grid->header.X0 = 1000;
  grid->header.Y0 = 2000;
  grid->cells.assign(values.begin(), values.end());
  grid->loaded = true;
  grid->ComputeRanges();
  return grid;
}

GridImageHolder& Holder(GridDataDB& grid) { return static_cast<GridImageHolder&>(*grid.display); }

// A linear ramp of count distinct values 0, 1, 2 ...
std::vector<float> Ramp(int count) {
  std::vector<float> values(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) values[static_cast<std::size_t>(i)] = static_cast<float>(i);
  return values;
}

// Peaked data with long tails both ways (as magnetics are): n x n cells of a Laplace
// distribution of scale 1, the first two cells at +far and -far.
std::vector<float> Peaked(int n, float far) {
  std::vector<float> values;
  const int count = n * n;
  for (int i = 0; i < count; ++i) {
    const double u = ((static_cast<std::int64_t>(i) * 7919) % count + 0.5) / count;
    values.push_back(static_cast<float>(u < 0.5 ? std::log(2 * u) : -std::log(2 * (1 - u))));
  }
  values[0] = far;
  values[1] = -far;
  return values;
}

bool Monotone(const std::array<std::int32_t, kBins>& table) {
  for (int i = 1; i < kBins; ++i)
    if (table[static_cast<std::size_t>(i)] < table[static_cast<std::size_t>(i - 1)]) return false;
  return true;
}

// Builds the histogram the way the first render of a grid does: from the cells' range.
void FirstBuild(GridDataDB& grid) {
  grid.ComputeMinMax();
  grid.BuildHistogram(0.95);
}

TEST(GridHistogramBuild, PassesClippingAndTables) {
  struct Case {
    const char* name;
    int NE, NV;
    std::vector<float> values;
    bool narrowed;  // the range ends up inside the cells' range
  };
  const std::vector<Case> cases = {
      // 150 samples: the clip is trunc(1 x 0.95) = 0, one pass over the whole range.
      {"150 samples", 15, 10, Ramp(150), false},
      // 513 x 513 distinct values: clipped, but the span is wide: one pass.
      {"uniform ramp", 513, 513, Ramp(513 * 513), false},
      // A narrow peak and two far cells: two narrowed counts, then the table from the third.
      {"peaked, long tails", 100, 100, Peaked(100, 1000), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto grid = MakeGrid(c.NE, c.NV, c.values);
    FirstBuild(*grid);
    const GridHistogram& h = grid->histogram;
    EXPECT_EQ(h.min > grid->calcMin && h.max < grid->calcMax, c.narrowed) << h.min << " " << h.max;
    if (!c.narrowed) {
      EXPECT_EQ(h.min, grid->calcMin);
      EXPECT_EQ(h.max, grid->calcMax);
    }
    EXPECT_LE(h.cumulative[kBins - 1], 4096);
    EXPECT_EQ(h.table[0], 0);
    EXPECT_EQ(h.table[kBins - 1], 4096);
    EXPECT_TRUE(Monotone(h.table));
    EXPECT_FALSE(h.readFromFile);
  }

  // The ramp's table is close to the identity.
  auto ramp = MakeGrid(513, 513, Ramp(513 * 513));
  FirstBuild(*ramp);
  EXPECT_NEAR(ramp->histogram.table[2048], 2048, 8);
  // 150 samples: every count is 1 sample in 4,096 bins; the last cumulative count is the total.
  auto small = MakeGrid(15, 10, Ramp(150));
  FirstBuild(*small);
  EXPECT_EQ(small->histogram.table[1], 4095 / 150 + 1);  // value 0 is counted in bin 1
}

TEST(GridHistogramBuild, ThePeakedGridSpreadsItsBusyBinsOverTheColours) {
  auto grid = MakeGrid(100, 100, Peaked(100, 1000));
  FirstBuild(*grid);
  grid->histogram.equalise = true;
  grid->greyScale = true;
  grid->RenderImage(false);
  // The peak's middle lies in the middle of the grey levels, not at the top.
  const QImage& image = Holder(*grid).image;
  int median = -1;
  for (int i = 2; i < 100 * 100; ++i) {
    if (std::fabs(grid->cells[static_cast<std::size_t>(i)]) < 0.01f) {
      median = qRed(image.pixel(i % 100, 99 - i / 100));
      break;
    }
  }
  EXPECT_GT(median, 100);
  EXPECT_LT(median, 155);
}

TEST(GridHistogramBuild, OutliersNarrowTheRangeAndTakeTheEndColours) {
  // 10,000 cells spread over 0..1,000 with two cells far outside.
  std::vector<float> values = Ramp(100 * 100);
  for (float& v : values) v /= 10;
  values[5] = 3000;
  values[6] = -3000;
  auto grid = MakeGrid(100, 100, values);
  FirstBuild(*grid);
  const GridHistogram& h = grid->histogram;
  EXPECT_GT(h.min, -300);
  EXPECT_LT(h.min, 0);
  EXPECT_GT(h.max, 1000);
  EXPECT_LT(h.max, 1300);
  EXPECT_EQ(h.table[kBins - 1], 4096);

  grid->histogram.equalise = true;
  grid->RenderImage(false);
  COLOURS rainbow(kLuRainbow, false);
  const QImage& image = Holder(*grid).image;
  EXPECT_EQ(image.pixel(5, 99), ToQRgb(rainbow.colours.back()));
  EXPECT_EQ(image.pixel(6, 99), ToQRgb(rainbow.colours.front()));
}

TEST(GridHistogramBuild, NullsOfEitherKindGiveTheSameTable) {
  std::vector<float> values = Peaked(60, 50);
  std::vector<float> bigNulls = values;
  std::vector<float> ownNulls = values;
  for (std::size_t i = 3; i < values.size(); i += 4) {
    bigNulls[i] = -1e32f;
    ownNulls[i] = -99999;
  }
  auto a = MakeGrid(60, 60, bigNulls);
  auto b = MakeGrid(60, 60, ownNulls);
  b->nullValue = -99999;
  FirstBuild(*a);
  FirstBuild(*b);
  EXPECT_EQ(a->histogram.min, b->histogram.min);
  EXPECT_EQ(a->histogram.max, b->histogram.max);
  EXPECT_EQ(a->histogram.table, b->histogram.table);
  EXPECT_EQ(a->histogram.cumulative, b->histogram.cumulative);
  // A range kept from before that reaches down past the null value.
  for (GridDataDB* grid : {a.get(), b.get()}) {
    grid->histogram.min = -100000;
    grid->histogram.max = 100;
    grid->BuildHistogram(0.95);
  }
  EXPECT_EQ(a->histogram.table, b->histogram.table);
  EXPECT_EQ(b->histogram.table[1], 1);  // nothing counted at the bottom

  // A histogram range of one value as the build starts: the histogram keeps what it held.
  b->histogram.min = b->histogram.max = -1;
  b->histogram.table.fill(7);
  b->BuildHistogram(0.95);
  EXPECT_EQ(b->histogram.table[100], 7);
  EXPECT_EQ(b->histogram.min, -1);
}

TEST(GridHistogramBuild, SmallAndEmptyGridsAreLeftAlone) {
  auto row = MakeGrid(5, 1, Ramp(5));
  FirstBuild(*row);
  EXPECT_GT(row->histogram.min, row->histogram.max);
  EXPECT_EQ(row->histogram.table[kBins - 1], 0);

  auto nulls = MakeGrid(3, 3, std::vector<float>(9, -1e32f));
  FirstBuild(*nulls);  // no display range either: empty tables
  EXPECT_EQ(nulls->histogram.table[kBins - 1], 0);
}

// Paints one grid and returns the image.
const QImage& Paint(GridDataDB& grid, bool invert = false) {
  grid.RenderImage(invert);
  return Holder(grid).image;
}

TEST(GridPaint, LinearColours) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Row 0: min, max, below min, above max (1e38), the null value, -1e32, NaN, middle.
  auto grid = MakeGrid(8, 1, {0, 255, -10, 1e38f, -5, -1e32f, nan, 100.7f});
  grid->nullValue = -5;
  grid->displayMin = 0;
  grid->displayMax = 255;
  grid->greyScale = true;
  const QImage& image = Paint(*grid);
  ASSERT_EQ(image.size(), QSize(8, 1));
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  const int expected[] = {0, 255, 0, 255, -1, -1, -1, 100};
  for (int x = 0; x < 8; ++x) {
    if (expected[x] < 0)
      EXPECT_EQ(image.pixel(x, 0), kWhite) << x;
    else
      EXPECT_EQ(qRed(image.pixel(x, 0)), expected[x]) << x;
  }
  // Render counts: bins of 255 / 4,096; the maximum and beyond are not counted.
  EXPECT_EQ(grid->histogram.counts[0], 1);
  EXPECT_EQ(grid->histogram.counts[static_cast<std::size_t>(100.7 / (255.0 / 4096))], 1);
  int counted = 0;
  for (int c : grid->histogram.counts) counted += c;
  EXPECT_EQ(counted, 2);
  // The counts are over the display range whatever the histogram range, and say so.
  grid->histogram.min = 90;
  grid->histogram.max = 110;
  Paint(*grid);
  EXPECT_EQ(grid->histogram.CountsRange(), std::make_pair(0.0f, 255.0f));

  // A zero range (a constant grid's) paints its value in the table's middle colour, not black,
  // values below and above it in the first and last colours, and the nulls white.
  grid->displayMax = 0;
  const QImage& flat = Paint(*grid);
  EXPECT_EQ(flat.pixel(0, 0), ToQRgb(grid->colours.ColourAt(127)));
  EXPECT_NE(flat.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(flat.pixel(2, 0), ToQRgb(grid->colours.ColourAt(0)));
  EXPECT_EQ(flat.pixel(1, 0), ToQRgb(grid->colours.ColourAt(255)));
  EXPECT_EQ(flat.pixel(4, 0), kWhite);
}

TEST(GridPaint, EqualisedColours) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto grid = MakeGrid(6, 1, {4096, 0, -5, 100.5f, nan, 5000});
  grid->greyScale = true;
  grid->histogram.equalise = true;
  grid->histogram.min = 0;
  grid->histogram.max = 4096;
  for (int i = 0; i < kBins; ++i) grid->histogram.table[static_cast<std::size_t>(i)] = i;
  const QImage& image = Paint(*grid);
  // The maximum lies in bin 4,096: level 4,095, index 255.
  EXPECT_EQ(qRed(image.pixel(0, 0)), 255);
  EXPECT_EQ(qRed(image.pixel(1, 0)), 0);
  EXPECT_EQ(qRed(image.pixel(2, 0)), 0);
  EXPECT_EQ(qRed(image.pixel(3, 0)), 100 / 16);
  EXPECT_EQ(image.pixel(4, 0), kWhite);
  EXPECT_EQ(qRed(image.pixel(5, 0)), 255);
  EXPECT_EQ(grid->histogram.counts[0], 1);
  EXPECT_EQ(grid->histogram.counts[100], 1);
  EXPECT_EQ(grid->histogram.CountsRange(), std::make_pair(0.0f, 4096.0f));
  // Equalised painting leaves the calculated range alone.
  EXPECT_EQ(grid->calcMax, -1e32f);

  // A table of levels beyond 4,096 (a damaged .hst) still takes the last colour.
  grid->histogram.table.fill(1 << 30);
  EXPECT_EQ(qRed(Paint(*grid).pixel(3, 0)), 255);
}

TEST(GridPaint, ColoursAndBinsEqualTheQuotientsEvenAtTheirEdges) {
  // An awkward range, a narrow "Set Limits" range a few floats wide and a vast one; values on and
  // next to every colour edge and bin edge, spread values and extremes.
  const std::pair<float, float> ranges[] = {{-3.7f, 1234.567f}, {5.0f, 5.00001f}, {-1e30f, 1e30f}};
  for (const auto& [low, high] : ranges) {
    SCOPED_TRACE(low);
    std::vector<float> values = {-1e31f, 1e38f, std::numeric_limits<float>::infinity(), low, high};
    for (int i = 0; i <= 255; ++i) {
      const float edge = static_cast<float>(low + (static_cast<double>(high) - low) * i / 255.0);
      values.insert(values.end(), {std::nextafter(edge, -1e38f), edge, std::nextafter(edge, 1e38f)});
    }
    const double width = (static_cast<double>(high) - low) / kBins;
    for (int i = 0; i <= kBins; ++i) {
      const auto edge = static_cast<float>(low + width * i);
      values.insert(values.end(), {std::nextafter(edge, -1e38f), edge, std::nextafter(edge, 1e38f)});
    }
    for (int i = 0; i < 20000; ++i)
      values.push_back(
          static_cast<float>(low + (static_cast<double>(high) - low) * ((i * 7919 % 20000) / 16000.0 - 0.1)));
    const int ne = static_cast<int>(values.size());
    auto grid = MakeGrid(ne, 1, values);
    grid->displayMin = low;
    grid->displayMax = high;
    grid->setLimits = true;
    grid->minMaxComputed = true;
    const QImage& image = Paint(*grid);
    std::array<std::int32_t, kBins> counts{};
    for (int x = 0; x < ne; ++x) {
      const float v = values[static_cast<std::size_t>(x)];
      if (std::isinf(v)) {  // no value: white and in no bin
        ASSERT_EQ(image.pixel(x, 0), 0xFFFFFFFFu) << x;
        continue;
      }
      ASSERT_EQ(image.pixel(x, 0), ToQRgb(grid->colours.ColourOf(v))) << x << " " << v;
      const double bin = std::trunc((static_cast<double>(v) - low) / width);
      if (bin >= 0 && bin < kBins) ++counts[static_cast<std::size_t>(bin)];
    }
    EXPECT_EQ(grid->histogram.counts, counts);
  }
}

TEST(GridPaint, BlocksAndRowOrder) {
  // Two columns, three rows: row 0 = 0, 1; row 1 = 2, 3; row 2 = 4, 5.
  for (int kx : {1, -2, 0}) {
    SCOPED_TRACE(kx);
    auto grid = MakeGrid(2, 3, Ramp(6), kx);
    grid->pixelsPerCell = 4;
    grid->greyScale = true;
    grid->displayMin = 0;
    grid->displayMax = 5;
    const QImage& image = Paint(*grid);
    ASSERT_EQ(image.size(), QSize(8, 12));
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 8; ++x) {
        const int row = kx == 1 ? 2 - y / 4 : y / 4;
        const int value = row * 2 + x / 4;
        ASSERT_EQ(qRed(image.pixel(x, y)), value * 255 / 5) << x << "," << y;
      }
    }
    // The plan maps the image onto the cell edges.
    EXPECT_EQ(grid->plan.screenExtents[4].max, 8);
    EXPECT_EQ(grid->plan.screenExtents[5].max, 12);
    EXPECT_EQ(grid->plan.worldExtents[0].min, grid->imageRanges.minEast);
    EXPECT_EQ(grid->plan.worldExtents[1].max, grid->imageRanges.maxNorth);
    // The clean image is the painted picture.
    EXPECT_EQ(Holder(*grid).clean, image);
  }
}

TEST(GridPaint, ColourTableChoice) {
  TempDir dir;
  WriteFileBytes(dir.File("three.lut"),
                 "Index Red Green Blue\r\n0 65535 0 0\r\n1 0 65535 0\r\n2 0 0 65535\r\n");
  auto grid = MakeGrid(2, 1, {0, 10});
  grid->displayMin = 0;
  grid->displayMax = 10;
  const COLOURS rainbow(kLuRainbow, false);
  const COLOURS rainbowInverse(kLuRainbowInv, false);
  const COLOURS grey(kLuGrey, false);

  struct Case {
    const char* name;
    std::string file;
    bool greyFlag;
    bool invert;
    std::vector<Colour> colours;
  };
  const std::vector<Case> cases = {
      {"file", dir.File("three.lut"), false, false, {0x0000FF, 0x00FF00, 0xFF0000}},
      // A checked "Grey Scale" is not lost behind a chosen colour file.
      {"grey beats file", dir.File("three.lut"), true, false, grey.colours},
      {"inverted file", dir.File("three.lut"), false, true, {0xFF0000, 0x00FF00, 0x0000FF}},
      {"grey", "", true, false, grey.colours},
      {"rainbow", "", false, false, rainbow.colours},
      {"inverted rainbow", "", false, true, rainbowInverse.colours},
      {"missing file", dir.File("missing.lut"), false, false, rainbow.colours},
      {"missing file, grey", dir.File("missing.lut"), true, false, grey.colours},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grid->colourTableName = c.file;
    grid->greyScale = c.greyFlag;
    const QImage& image = Paint(*grid, c.invert);
    EXPECT_EQ(grid->colours.colours, c.colours);
    // The table's own order is painted: the minimum takes its first colour, never inverted again.
    EXPECT_EQ(image.pixel(0, 0), ToQRgb(c.colours.front()));
    EXPECT_EQ(image.pixel(1, 0), ToQRgb(c.colours.back()));
  }
}

TEST(GridPaint, CountsStatisticsAndRangeAgreeWithTheirOwnPasses) {
  std::vector<float> values = Peaked(40, 30);
  for (std::size_t i = 0; i < values.size(); i += 7) values[i] = -1e32f;
  auto grid = MakeGrid(40, 40, values);
  grid->displayMin = -3;
  grid->displayMax = 3;
  grid->RenderImage(false);
  // Painting widens the calculated range from the coloured cells while it is not computed.
  EXPECT_FALSE(grid->minMaxComputed);
  auto scanned = MakeGrid(40, 40, values);
  scanned->ComputeMinMax();
  EXPECT_EQ(grid->calcMin, scanned->calcMin);
  EXPECT_EQ(grid->calcMax, scanned->calcMax);

  const auto painted = grid->histogram.counts;
  grid->CountHistogram(false, false);
  EXPECT_EQ(grid->histogram.counts, painted);

  scanned->FillStatistics();
  EXPECT_EQ(grid->statistics.Count(), scanned->statistics.Count());
  EXPECT_EQ(grid->statistics.Nulls(), scanned->statistics.Nulls());
  EXPECT_EQ(grid->statistics.Sum(), scanned->statistics.Sum());
  grid->RenderImage(false);
  EXPECT_EQ(grid->statistics.Count(), scanned->statistics.Count());

  // Equalised: the counts over the histogram range, as CountHistogram gives them.
  FirstBuild(*grid);
  grid->histogram.equalise = true;
  grid->RenderImage(false);
  const auto equalised = grid->histogram.counts;
  grid->histogram.equalise = false;
  grid->CountHistogram(false, true);
  EXPECT_EQ(grid->histogram.counts, equalised);
}

TEST(GridPaint, ResultsDoNotDependOnTheThreadCount) {
  // Large enough for several blocks, which begin and end inside rows.
  const int ne = 1300;
  const int nv = 1700;
  std::vector<float> values(static_cast<std::size_t>(ne) * nv);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = i % 101 == 0 ? -1e32f : static_cast<float>(std::sin(i * 0.001) * 100 + (i % 37) * 0.1);
  struct Result {
    QImage linear, equalised;
    std::array<std::int32_t, kBins> linearCounts, equalisedCounts, table;
    double sum;
    float calcMin, calcMax;
  };
  const auto run = [&](int threads) {
    SetWorkerThreads(threads);
    auto grid = MakeGrid(ne, nv, values);
    grid->displayMin = -50;
    grid->displayMax = 90;
    Result r;
    r.linear = Paint(*grid).copy();
    r.linearCounts = grid->histogram.counts;
    r.sum = grid->statistics.Sum();
    r.calcMin = grid->calcMin;
    r.calcMax = grid->calcMax;
    grid->BuildHistogram(0.95);
    grid->histogram.equalise = true;
    r.equalised = Paint(*grid).copy();
    r.equalisedCounts = grid->histogram.counts;
    r.table = grid->histogram.table;
    SetWorkerThreads(0);
    return r;
  };
  const Result one = run(1);
  const Result eight = run(8);
  EXPECT_EQ(one.linear, eight.linear);
  EXPECT_EQ(one.equalised, eight.equalised);
  EXPECT_EQ(one.linearCounts, eight.linearCounts);
  EXPECT_EQ(one.equalisedCounts, eight.equalisedCounts);
  EXPECT_EQ(one.table, eight.table);
  EXPECT_EQ(one.sum, eight.sum);
  // The statistics summarised while painting are those of the statistics' own fill.
  GridStatistics filled;
  filled.Fill(values, kGridNull);
  EXPECT_EQ(one.sum, filled.Sum());
  EXPECT_EQ(one.calcMin, eight.calcMin);
  EXPECT_EQ(one.calcMax, eight.calcMax);
}

TEST(GridLoadAndRender, HistogramFileAndRanges) {
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  TempDir dir;
  std::vector<float> values = Ramp(300 * 300);
  for (float& v : values) v = 10 + v / (300 * 300) * 10;  // 10 to 20
  GrdFixture fixture;
  fixture.NE = fixture.NV = 300;
  fixture.IZMAX = 100;
  fixture.cells = values;
  WriteFileBytes(dir.File("g.grd"), fixture.Bytes());

  {  // No file name, a missing file.
    GridDataDB unnamed(std::make_unique<GridImageHolder>());
    EXPECT_EQ(unnamed.LoadAndRender(), nullptr);
    GridDataDB missing(std::make_unique<GridImageHolder>());
    missing.SetFileName(dir.File("none.grd"));
    QImage* image = missing.LoadAndRender();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->isNull());
  }
  {  // No .hst: built from the cells; the stored range is the display range.
    GridDataDB grid(std::make_unique<GridImageHolder>());
    grid.SetFileName(dir.File("g.grd"));
    QImage* image = grid.LoadAndRender();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(600, 600));
    EXPECT_EQ(grid.displayMin, 0);
    EXPECT_EQ(grid.displayMax, 100);
    EXPECT_EQ(grid.histogram.table[kBins - 1], 4096);
    EXPECT_EQ(grid.statistics.Count(), 300 * 300);
    // Later, with the range taken from the cells and the scan stale: the cells' range.
    grid.rangeFromCells = true;
    grid.minMaxComputed = false;
    grid.LoadAndRender();
    EXPECT_EQ(grid.displayMin, 10);
    EXPECT_EQ(grid.displayMax, values.back());
    // Set limits keep the user's range.
    grid.setLimits = true;
    grid.displayMin = 12;
    grid.displayMax = 13;
    grid.LoadAndRender();
    EXPECT_EQ(grid.displayMin, 12);
    EXPECT_EQ(grid.colours.GetMax(), 13);
  }
  WriteFileBytes(dir.File("g.hst"), HstBytes(11, 19, GridHistogram::kHstFileSize, 2000));
  {  // A .hst beside the grid is used as it is, and the range comes from the cells.
    GridDataDB grid(std::make_unique<GridImageHolder>());
    grid.SetFileName(dir.File("g.grd"));
    grid.histogram.equalise = true;
    grid.LoadAndRender();
    EXPECT_TRUE(grid.histogram.readFromFile);
    EXPECT_EQ(grid.histogram.table[kBins - 1], 2000);
    EXPECT_EQ(grid.histogram.min, 11);
    grid.histogram.equalise = false;
    grid.LoadAndRender();
    EXPECT_EQ(grid.displayMin, 0);  // the load's calculated range is the stored one
    EXPECT_EQ(grid.displayMax, 100);
    // A rebuild recounts over the file's range.
    grid.rebuildEqualisation = true;
    grid.LoadAndRender();
    EXPECT_FALSE(grid.histogram.readFromFile);
    EXPECT_EQ(grid.histogram.min, 11);
    EXPECT_EQ(grid.histogram.max, 19);
    EXPECT_EQ(grid.histogram.table[kBins - 1], 4096);
  }
}

// GDAL's linear scaling of the same cells to bytes.
std::vector<std::uint8_t> GdalScaled(const TempDir& dir, int NE, int NV, const std::vector<float>& northFirst,
                                     float min, float max) {
  GDALAllRegister();
  const std::string tiff = dir.File("cells.tif");
  GDALDatasetH source =
      GDALCreate(GDALGetDriverByName("GTiff"), tiff.c_str(), NE, NV, 1, GDT_Float32, nullptr);
  EXPECT_NE(source, nullptr);
  if (!source) return {};
  EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(source, 1), GF_Write, 0, 0, NE, NV,
                         const_cast<float*>(northFirst.data()), NE, NV, GDT_Float32, 0, 0),
            CE_None);
  GDALClose(source);
  const std::string bytes = dir.File("bytes.tif");
  char command[1024];
  std::snprintf(command, sizeof command, "gdal_translate -q -scale %.9g %.9g 0 255 -ot Byte '%s' '%s' 2>&1",
                min, max, tiff.c_str(), bytes.c_str());
  int exitCode = -1;
  const std::string output = test::RunCommand(command, &exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  GDALDatasetH scaled = GDALOpen(bytes.c_str(), GA_ReadOnly);
  EXPECT_NE(scaled, nullptr);
  if (!scaled) return {};
  std::vector<std::uint8_t> levels(static_cast<std::size_t>(NE) * NV);
  EXPECT_EQ(GDALRasterIO(GDALGetRasterBand(scaled, 1), GF_Read, 0, 0, NE, NV, levels.data(), NE, NV, GDT_Byte,
                         0, 0),
            CE_None);
  GDALClose(scaled);
  return levels;
}

TEST(GridPaint, LinearGreyMatchesGdalScaling) {
  TempDir dir;
  const int ne = 60;
  const int nv = 40;
  std::vector<float> southFirst;
  for (int r = 0; r < nv; ++r)
    for (int c = 0; c < ne; ++c)
      southFirst.push_back(static_cast<float>(std::sin(c * 0.3) * 40 + r * 2.5 - 7.25));
  auto grid = MakeGrid(ne, nv, southFirst);
  grid->ComputeMinMax();
  grid->greyScale = true;
  const QImage& image = Paint(*grid);

  std::vector<float> northFirst;
  for (int r = nv - 1; r >= 0; --r)
    for (int c = 0; c < ne; ++c) northFirst.push_back(southFirst[static_cast<std::size_t>(r * ne + c)]);
  const auto levels = GdalScaled(dir, ne, nv, northFirst, grid->displayMin, grid->displayMax);
  ASSERT_EQ(levels.size(), static_cast<std::size_t>(ne * nv));
  int exact = 0;
  for (int y = 0; y < nv; ++y) {
    for (int x = 0; x < ne; ++x) {
      const int gdal = levels[static_cast<std::size_t>(y * ne + x)];
      const int ours = qRed(image.pixel(x, y));
      ASSERT_LE(std::abs(ours - gdal), 1) << x << "," << y;
      exact += ours == gdal;
    }
  }
  EXPECT_GT(exact, ne * nv / 4);  // a flipped picture would match almost nowhere
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
