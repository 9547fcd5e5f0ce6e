#include "data/grid/grid_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <cmath>
#include <limits>

#include "foundation/constants.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// A loaded grid of the given geometry, cells from values (row 0 the southern row).
std::unique_ptr<GridDataDB> MakeGrid(int NE, int NV, double X0, double Y0, double DE, double DV,
                                     std::vector<float> values = {}, int KX = 1) {
  auto grid = std::make_unique<GridDataDB>("", false);
  grid->header.ES = 4;
  grid->header.SF = 2;
  grid->header.NE = NE;
  grid->header.NV = NV;
  grid->header.KX = KX;
  grid->header.X0 = X0;
  grid->header.Y0 = Y0;
  grid->header.DE = DE;
  grid->header.DV = DV;
  if (values.empty()) values.assign(static_cast<std::size_t>(NE) * NV, 1.0f);
  grid->cells.assign(values.begin(), values.end());
  grid->loaded = true;
  grid->ComputeRanges();
  return grid;
}

TEST(GridModel, MinMaxSkipsEveryKindOfNull) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto grid = MakeGrid(3, 2, 0, 0, 1, 1, {-1e32f, 7.0f, nan, 5.0f, -9.9e31f, 12.0f});
  grid->nullValue = 12.0f;
  grid->ComputeMinMax();
  EXPECT_TRUE(grid->minMaxComputed);
  EXPECT_FLOAT_EQ(grid->calcMin, -9.9e31f);
  EXPECT_FLOAT_EQ(grid->calcMax, 7.0f);
  EXPECT_EQ(grid->displayMin, grid->calcMin);
  EXPECT_EQ(grid->displayMax, grid->calcMax);

  // Once computed, the range is kept until the flag is cleared.
  grid->cells[1] = 100.0f;
  grid->ComputeMinMax();
  EXPECT_FLOAT_EQ(grid->calcMax, 7.0f);
  grid->minMaxComputed = false;
  grid->ComputeMinMax();
  EXPECT_FLOAT_EQ(grid->calcMax, 100.0f);
}

TEST(GridModel, AllNullGridKeepsTheEmptyRange) {
  auto grid = MakeGrid(2, 1, 0, 0, 1, 1, {-1e32f, -2e32f});
  grid->ComputeMinMax();
  EXPECT_EQ(grid->calcMin, 1e32f);
  EXPECT_EQ(grid->calcMax, -1e32f);
  EXPECT_EQ(grid->displayMin, 1e32f);
  EXPECT_EQ(grid->displayMax, -1e32f);

  GridDataDB notLoaded("", false);
  notLoaded.ComputeMinMax();
  EXPECT_FALSE(notLoaded.minMaxComputed);
}

TEST(GridModel, RangesAndWorldToCell) {
  auto grid = MakeGrid(5, 3, 1000, 2000, 10, 10);
  EXPECT_EQ(grid->gridRanges.minEast, 1000);
  EXPECT_EQ(grid->gridRanges.maxEast, 1040);
  EXPECT_EQ(grid->imageRanges.minEast, 995);
  EXPECT_EQ(grid->imageRanges.maxEast, 1045);
  EXPECT_EQ(grid->imageRanges.minNorth, 1995);
  EXPECT_EQ(grid->imageRanges.maxNorth, 2025);

  const struct {
    double easting;
    int column;
  } columns[] = {{995, 0}, {1044.9, 4}, {1045, 5}, {994.9, -1}, {1045.1, -1}};
  for (const auto& c : columns) EXPECT_EQ(grid->EastingToColumn(c.easting), c.column) << c.easting;
  EXPECT_EQ(grid->CellValue(5, 0), kGridNull);
  EXPECT_EQ(grid->NorthingToRow(1996), 0);
  EXPECT_EQ(grid->NorthingToRow(2024), 2);
  EXPECT_EQ(grid->SampleAt(1045, 2000), kGridNull);
  EXPECT_EQ(grid->SampleAt(1000, 2000), 1.0f);

  grid->nullValue = -5;
  for (int column : {-1, 5}) EXPECT_EQ(grid->ColumnToEasting(column), -5);
  EXPECT_EQ(grid->ColumnToEasting(4), 1040);
  EXPECT_EQ(grid->RowToNorthing(3), -5);
  EXPECT_EQ(grid->RowToNorthing(2), 2020);
}

TEST(GridModel, PixelConversionsPutTheNorthAtTheTop) {
  auto grid = MakeGrid(5, 3, 1000, 2000, 10, 10, {0, 1, 2, 3, 4, 10, 11, 12, 13, 14, 20, 21, 22, 23, 24});
  grid->imageWidth = 50;
  grid->imageHeight = 30;
  EXPECT_EQ(grid->PixelToRow(0), 2);
  EXPECT_EQ(grid->PixelToRow(29), 0);
  EXPECT_EQ(grid->PixelToColumn(0), 0);
  EXPECT_EQ(grid->PixelToColumn(49), 4);
  EXPECT_EQ(grid->ValueAtPixel(49, 0), 24.0f);
  EXPECT_EQ(grid->ValueAtPixel(0, 29), 0.0f);

  // A pixel's map point is its centre, as the read-out takes it: the last pixel lies in the last
  // cell, not on the grid's far edge.
  EXPECT_EQ(grid->PixelToNorthing(0), 2024.5);
  EXPECT_EQ(grid->PixelToNorthing(29), 1995.5);
  EXPECT_FALSE(grid->outside);
  EXPECT_EQ(grid->PixelToEasting(0), 995.5);
  EXPECT_EQ(grid->PixelToEasting(49), 1044.5);
  EXPECT_EQ(grid->EastingToColumn(grid->PixelToEasting(49)), grid->PixelToColumn(49));
  EXPECT_EQ(grid->PixelToEasting(50), kGridNull);
  EXPECT_TRUE(grid->outside);
  EXPECT_EQ(grid->PixelToNorthing(-1), kGridNull);

  grid->imageWidth = 1;
  EXPECT_EQ(grid->PixelToEasting(0), 1020);
  EXPECT_FALSE(grid->outside);
  grid->imageWidth = 0;
  EXPECT_EQ(grid->PixelToEasting(0), kGridNull);
  EXPECT_TRUE(grid->outside);
  grid->imageWidth = 0;
  EXPECT_EQ(grid->PixelToColumn(7), 0);
  EXPECT_EQ(grid->ValueAtPixel(0, 0), kGridNull);
}

TEST(GridModel, NorthFirstAndUnknownOrientations) {
  auto north = MakeGrid(5, 3, 1000, 2020, 10, -10, {}, -2);
  EXPECT_EQ(north->gridRanges.maxNorth, 2020);
  EXPECT_EQ(north->gridRanges.minNorth, 2000);
  EXPECT_EQ(north->imageRanges.maxNorth, 2025);
  EXPECT_EQ(north->imageRanges.minNorth, 1995);

  auto other = MakeGrid(5, 3, 1000, 2020, 10, 10, {}, -1);
  EXPECT_EQ(other->gridRanges.maxEast, 0);
  EXPECT_EQ(other->imageRanges.maxNorth, 0);
}

TEST(GridModel, StoredRangeFallsBackToTheCells) {
  auto grid = MakeGrid(2, 1, 0, 0, 1, 1, {3.0f, 8.0f});
  grid->header.IZMIN = grid->header.IZMAX = 4.0f;
  grid->UseStoredMinMax();
  EXPECT_EQ(grid->displayMin, 3.0f);
  EXPECT_EQ(grid->displayMax, 8.0f);
  grid->header.IZMIN = -1;
  grid->header.IZMAX = 20;
  grid->UseStoredMinMax();
  EXPECT_EQ(grid->displayMin, -1.0f);
  EXPECT_EQ(grid->displayMax, 20.0f);
}

TEST(GridModel, FitImageKeepsTheWorldAspect) {
  auto grid = MakeGrid(200, 100, 0, 0, 10, 10);
  grid->FitImage(400, 400);  // the grid is wider than the box
  EXPECT_EQ(grid->imageWidth, 400);
  EXPECT_EQ(grid->imageHeight, 200);
  grid->FitImage(1000, 100);  // the box is wider than the grid
  EXPECT_EQ(grid->imageWidth, 200);
  EXPECT_EQ(grid->imageHeight, 100);
  grid->FitImage(300, 0);
  EXPECT_EQ(grid->imageWidth, 200);

  // A zero cell size gives no usable size; the image is left alone.
  auto flat = MakeGrid(10, 10, 0, 0, 10, 0);
  flat->imageWidth = 7;
  flat->imageHeight = 9;
  flat->FitImage(100, 50);
  EXPECT_EQ(flat->imageWidth, 7);
  EXPECT_EQ(flat->imageHeight, 9);
}

TEST(GridModel, HeaderComparisonsAndCopy) {
  GrdHeader a;
  a.ES = 4;
  a.NE = 3;
  a.DE = 10;
  a.DV = 10;
  GrdHeader b = a;
  b.DE = 20;
  EXPECT_TRUE(SameGridLayout(a, b));
  EXPECT_FALSE(SameCellSize(a, b));
  b = a;
  b.DV = -10;
  EXPECT_FALSE(SameCellSize(a, b));
  b.KX = -2;
  EXPECT_FALSE(SameGridLayout(a, b));

  GrdHeader target;
  target.reserved[0] = 9;
  a.reserved[0] = 1;
  a.IZMAX = 50;
  target.CopyLayoutFrom(a);
  EXPECT_EQ(target.reserved[0], 9);
  EXPECT_EQ(target.IZMAX, 50);
  EXPECT_EQ(target.NE, 3);
}

TEST(GridModel, HistogramClearAndCopy) {
  GridHistogram source;
  EXPECT_EQ(source.min, 1e32f);
  EXPECT_EQ(source.max, -1e32f);
  source.fileName = "a.hst";
  source.loaded = true;
  source.equalise = true;
  source.min = 1;
  source.max = 2;
  source.table[5] = 7;
  source.counts[6] = 8;
  source.colourTableName = "luGREY";
  source.inverted = true;
  source.readFromFile = true;

  GridHistogram copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.fileName, "a.hst");
  EXPECT_TRUE(copy.loaded && copy.equalise);
  EXPECT_EQ(copy.table[5], 7);
  EXPECT_EQ(copy.counts[6], 8);
  EXPECT_EQ(copy.colourTableName, "");
  EXPECT_FALSE(copy.inverted || copy.readFromFile);

  source.Clear();
  EXPECT_EQ(source.table[5], 0);
  EXPECT_EQ(source.counts[6], 0);
  EXPECT_FALSE(source.readFromFile);
  EXPECT_TRUE(source.loaded && source.equalise);
  EXPECT_EQ(source.max, 2);
}

TEST(GridModel, MakeEmptyLikeGivesANullGridWithAStaleRange) {
  auto source = MakeGrid(4, 3, 100, 200, 5, 5);
  source->nullValue = -7;
  source->ComputeMinMax();
  source->header.reserved[3] = 42;
  GridDataDB empty("", false);
  ASSERT_TRUE(empty.MakeEmptyLike(*source));
  EXPECT_TRUE(empty.loaded);
  EXPECT_FALSE(empty.minMaxComputed);
  EXPECT_EQ(empty.CellCount(), 12);
  for (float cell : empty.cells) EXPECT_EQ(cell, -7.0f);
  EXPECT_EQ(empty.header.NE, 4);
  EXPECT_EQ(empty.header.reserved[3], 0);
  EXPECT_EQ(empty.imageRanges.minEast, source->imageRanges.minEast);
  empty.ComputeMinMax();
  EXPECT_EQ(empty.calcMin, 1e32f);
}

TEST(GridModel, FileNameGivesExtensionAndBaseName) {
  GridDataDB grid("/data/survey.v2/mag.GRD", false);
  EXPECT_EQ(grid.extension, ".GRD");
  EXPECT_EQ(grid.file.BaseName, "mag");
  grid.SetFileName("/data/survey.v2/readme");
  EXPECT_EQ(grid.extension, "");
}

TEST(GridModel, WriteDetailsReport) {
  auto grid = MakeGrid(5, 3, 1000, 2000, 0.5, 25);
  grid->SetFileName("/g/mag.grd");
  grid->header.IZMAX = 1e32f;
  grid->FillStatistics();
  std::vector<std::string> lines;
  grid->WriteDetails(lines);
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_EQ(lines[0], "---------------");
  EXPECT_EQ(lines[1], "Grid File Name:  /g/mag.grd");
  EXPECT_EQ(lines[2], "  cellStorage;    4");
  EXPECT_EQ(lines[7], "  xCellSize       0.5");
  EXPECT_EQ(lines[8], "  yCellSize       25");
  EXPECT_EQ(lines[12], "  ReadMaxVal      1e+32");
  EXPECT_EQ(lines[13], "  Histogram File; ");
  EXPECT_EQ(lines[15], "  Hist Max Val    none");  // no histogram built yet
  // Cells of 0.5 by 25: coordinates to a thousandth, a hundredth of the finer side.
  EXPECT_EQ(lines[16],
            "\r\nGrid Ranges\r\n\tMin East:  1000.000\tMax East:  1002.000\r\n\tMin North:  2000.000"
            "\tMax North:  2050.000\r\nImage Ranges\r\n\tMin East:   999.750\tMax East:  1002.250"
            "\r\n\tMin North:  1987.500\tMax North:  2062.500\r\n");
  EXPECT_EQ(lines[18], "STATISTICS");
  EXPECT_EQ(lines[19].substr(0, 25), "sum      :           15\r\n");
  EXPECT_NE(lines[19].find("count    :           15\r\nnulls    :            0\r\n"), std::string::npos);

  grid->ComputeMinMax();
  lines.clear();
  grid->WriteDetails(lines);
  EXPECT_EQ(lines[13], "  CalcMinVal      1");
  EXPECT_EQ(lines[14], "  CalcMaxVal      1");
}

TEST(GridModel, FillStatisticsCountsNullsAndSkipsWhenComputed) {
  auto grid = MakeGrid(4, 1, 0, 0, 1, 1, {10, DUMMY, -1e32f, 30});
  std::vector<std::string> lines;
  grid->WriteDetails(lines);  // a report before any feed does not block the feed
  grid->FillStatistics();
  grid->WriteDetails(lines);
  EXPECT_EQ(grid->statistics.Count(), 2);
  EXPECT_EQ(grid->statistics.Nulls(), 2);
  EXPECT_EQ(grid->statistics.Mean(), 20.0f);
  EXPECT_TRUE(grid->statistics.Computed());
  grid->cells[0] = 1000;
  grid->FillStatistics();
  EXPECT_EQ(grid->statistics.Sum(), 40.0);
}

TEST(GridStatistics, RejectsOutliersAndTakesTheMedian) {
  std::vector<float> cells(10, 10.0f);
  cells.push_back(1000.0f);
  GridStatistics stats;
  stats.Fill(cells, kGridNull);
  stats.Calculate(cells);
  EXPECT_EQ(stats.Count(), 11);
  EXPECT_EQ(stats.Sum(), 1100.0);
  EXPECT_EQ(stats.Outliers(), 1);
  EXPECT_EQ(stats.Mean(), 10.0f);
  EXPECT_EQ(stats.Sd(), 0.0f);
  EXPECT_EQ(stats.Median(cells), 10.0f);

  const std::vector<float> even = {4, 1, 3, 2};
  stats.Clear();
  stats.Fill(even, kGridNull);
  EXPECT_EQ(stats.Median(even), 2.5f);
  stats.Calculate(even);
  EXPECT_NEAR(stats.Sd(), 1.29099, 1e-5);
  EXPECT_EQ(stats.Outliers(), 0);
}

// The median as a plain selection over a copy of the kept values gives it.
float ReferenceMedian(const std::vector<float>& cells, float null) {
  std::vector<float> kept;
  for (float v : cells)
    if (v > -1e30f && v < 1e30f && v != null && v != DUMMY) kept.push_back(v);
  if (kept.empty()) return 0;
  std::sort(kept.begin(), kept.end());
  const std::size_t middle = kept.size() / 2;
  return kept.size() % 2 ? kept[middle] : (kept[middle - 1] + kept[middle]) * 0.5f;
}

TEST(GridStatistics, MedianMatchesASortedCopy) {
  std::mt19937 random(11);
  std::normal_distribution<float> spread(0, 1000);
  std::vector<float> mixed(100001);
  for (float& v : mixed) v = spread(random);
  for (std::size_t i = 0; i < mixed.size(); i += 17) mixed[i] = kGridNull;
  for (std::size_t i = 5; i < mixed.size(); i += 101) mixed[i] = DUMMY;
  std::vector<float> evenMixed(mixed.begin(), mixed.end() - 2);
  const std::vector<std::vector<float>> cases = {
      mixed, evenMixed,
      {1, 1000},                        // even: the two middle values in far apart buckets
      {-3, -0.0f, 0.0f, 7},             // signs and zeros
      {5, 5, 5, 5, 5, 6},               // ties
      {-1e31f, 2e30f, kGridNull, 3},    // only 3 is kept
      {kGridNull, kGridNull},           // nothing kept
  };
  for (const auto& cells : cases) {
    GridStatistics stats;
    stats.Fill(cells, kGridNull);
    EXPECT_EQ(stats.Median(cells), ReferenceMedian(cells, kGridNull)) << cells.size();
  }
  // More cells than one block of the passes, with a custom null.
  std::vector<float> large(1'200'001);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<float>((i * 7919) % 100003) * 0.25f - 300;
  for (std::size_t i = 0; i < large.size(); i += 1000) large[i] = -99.0f;
  GridStatistics stats;
  stats.Fill(large, -99.0f);
  EXPECT_EQ(stats.Median(large), ReferenceMedian(large, -99.0f));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
