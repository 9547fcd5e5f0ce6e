// Grid tools: difference, class separation, trimming, the shifted save, the sun-angle grid and
// the ternary image. GDAL reads the written grids as the independent check.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "data/grid/grid_tools.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/data/grid/raw_grid_vrt.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::GdalCells;
using test::Get;
using test::GrdFixture;
using test::Put;
using test::ReadFileBytes;
using test::TempDir;

constexpr float N = kGridNull;

std::unique_ptr<GridDataDB> Load(const std::string& path) {
  auto grid = std::make_unique<GridDataDB>(path, true);
  EXPECT_TRUE(grid->loaded) << path;
  return grid;
}

std::string WriteGrd(const TempDir& dir, const std::string& name, GrdFixture fixture) {
  return dir.Write(name, fixture.Bytes());
}

// An .ers grid of float cells (rows given south first) with its own null value.
std::string WriteErs(const TempDir& dir, const std::string& name, int columns, int rows,
                     const std::vector<float>& southFirst, float nullValue) {
  std::string data;
  for (int line = 0; line < rows; ++line) {
    const int row = rows - 1 - line;
    data.append(reinterpret_cast<const char*>(southFirst.data() + static_cast<std::size_t>(row) * columns),
                static_cast<std::size_t>(columns) * 4);
  }
  dir.Write(name, data);
  char text[1024];
  std::snprintf(text, sizeof text,
                "DatasetHeader Begin\n\tVersion = \"6.0\"\n\tDataSetType = ERStorage\n\tDataType = Raster\n"
                "\tByteOrder = LSBFirst\n\tRasterInfo Begin\n\t\tCellType = IEEE4ByteReal\n"
                "\t\tNullCellValue = %g\n\t\tNrOfLines = %d\n\t\tNrOfCellsPerLine = %d\n\t\tNrOfBands = 1\n"
                "\t\tCellInfo Begin\n\t\t\tXdimension = 10\n\t\t\tYdimension = 20\n\t\tCellInfo End\n"
                "\t\tRegistrationCoord Begin\n\t\t\tEastings = 499995\n\t\t\tNorthings = %d\n"
                "\t\tRegistrationCoord End\n\tRasterInfo End\nDatasetHeader End\n",
                nullValue, rows, columns, 7000000 - 10 + rows * 20);
  return dir.Write(name + ".ers", text);
}

std::vector<float> Cells(const GridDataDB& grid) { return {grid.cells.begin(), grid.cells.end()}; }

// ---- Geometry

TEST(GridGeometry, ComparesLayoutAndCellSizeButNotOrigin) {
  GrdHeader a;
  a.ES = 4, a.SF = 2, a.NE = 3, a.NV = 2, a.KX = 1, a.DE = 10, a.DV = 20;
  GrdHeader moved = a;
  moved.X0 = 5, moved.Y0 = 7;
  EXPECT_TRUE(SameGridGeometry(a, moved));
  GrdHeader ers = a;  // an .ers grid's storage codes, the same cells
  ers.ES = 1, ers.SF = 0, ers.DE = static_cast<float>(10.0);
  EXPECT_TRUE(SameGridGeometry(a, ers));
  for (auto change : {+[](GrdHeader& h) { h.NE = 4; }, +[](GrdHeader& h) { h.NV = 3; }, +[](GrdHeader& h) { h.KX = -2; },
                      +[](GrdHeader& h) { h.DE = 10.0001; }, +[](GrdHeader& h) { h.DV = 2; }}) {
    GrdHeader b = a;
    change(b);
    EXPECT_FALSE(SameGridGeometry(a, b));
  }
}

// ---- Difference

TEST(GridDifference, NullWhereEitherCellIsNullAndRangeFollows) {
  TempDir dir;
  GrdFixture fa, fb;
  fa.cells = {10, N, 30, 40, 50, 60};
  fb.cells = {1, 2, N, 4, 5, -6};
  fb.X0 += 4, fb.Y0 -= 9;  // origins within half a cell (10 x 20) stand for the same places
  auto a = Load(WriteGrd(dir, "a.grd", fa));
  auto b = Load(WriteGrd(dir, "b.grd", fb));
  ASSERT_TRUE(a->Difference(*b));
  EXPECT_EQ(Cells(*a), (std::vector<float>{9, N, N, 36, 45, 66}));
  EXPECT_EQ(a->calcMin, 9);
  EXPECT_EQ(a->calcMax, 66);
  EXPECT_EQ(a->header.IZMIN, 9);
  EXPECT_EQ(a->header.IZMAX, 66);
  EXPECT_EQ(a->displayMin, 9);
  a->FillStatistics();
  EXPECT_EQ(a->statistics.Count(), 4);
}

TEST(GridDifference, CellsNullByTheOtherGridsOwnConvention) {
  TempDir dir;
  // Both .ers (the cell storage codes of the two formats differ); A takes the usual null.
  auto a = Load(WriteErs(dir, "a", 3, 2, {10, 20, 30, 40, 50, 60}, N));
  auto b = Load(WriteErs(dir, "b", 3, 2, {1, -99999, 3, 4, 5, 6}, -99999));
  ASSERT_EQ(b->nullValue, -99999);
  ASSERT_TRUE(a->Difference(*b));
  EXPECT_EQ(Cells(*a), (std::vector<float>{9, N, 27, 36, 45, 54}));
  EXPECT_EQ(a->calcMax, 54);
}

TEST(GridDifference, OtherGeometryIsRefusedAndNothingChanges) {
  TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  auto a = Load(WriteGrd(dir, "a.grd", GrdFixture{}));
  GrdFixture wider;
  wider.NE = 4;
  GrdFixture finer;
  finer.DE = 5;
  for (const auto& other : {wider, finer}) {
    auto b = Load(WriteGrd(dir, "b.grd", other));
    prompts.Clear();
    EXPECT_FALSE(a->Difference(*b));
    EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
    EXPECT_EQ(Cells(*a), (std::vector<float>{0, 1, 2, 3, 4, 5}));
  }
}

TEST(GridDifference, SavedResultMatchesGdalsSubtraction) {
  TempDir dir;
  constexpr int NE = 23, NV = 17;
  GrdFixture fa, fb;
  fa.NE = fb.NE = NE;
  fa.NV = fb.NV = NV;
  for (int i = 0; i < NE * NV; ++i) {
    fa.cells.push_back(i % 11 == 0 ? N : std::sin(i * 0.37f) * 1000.0f);
    fb.cells.push_back(i % 7 == 0 ? N : std::cos(i * 0.11f) * 333.3f + i);
  }
  fb.Y0 += 10;  // half a cell north: still the same places
  const std::string pathA = WriteGrd(dir, "a.grd", fa);
  const std::string pathB = WriteGrd(dir, "b.grd", fb);
  auto a = Load(pathA);
  auto b = Load(pathB);
  ASSERT_TRUE(a->Difference(*b));
  ASSERT_TRUE(a->SaveGrd(dir.File("diff.grd"), false, true));
  const auto gdalA = GdalCells(pathA, NE, NV);
  const auto gdalB = GdalCells(pathB, NE, NV);
  const auto result = GdalCells(dir.File("diff.grd"), NE, NV);
  ASSERT_EQ(result.size(), gdalA.size());
  ASSERT_EQ(result.size(), gdalB.size());
  for (std::size_t i = 0; i < result.size(); ++i) {
    const bool null = gdalA[i] <= N || gdalB[i] <= N;
    EXPECT_EQ(result[i], null ? N : gdalA[i] - gdalB[i]) << i;
  }
}

// ---- Class separation

TEST(GridClassSeparation, ClassesOfCells) {
  struct Case {
    float value;
    std::int32_t cellClass;
  } cases[] = {{1.7f, 1},     {-1.7f, -1},        {0.4f, 0},       {N, 0},         {-99999.0f, 0},
               {NAN, 0},      {3e9f, 0},          {-3e9f, 0},      {2e9f, 2000000000}, {-5, -5}};
  for (const Case& c : cases) EXPECT_EQ(CellClass(c.value, -99999.0f), c.cellClass) << c.value;
  EXPECT_EQ(ClassOutputName("survey", ".grd", 3), "survey_00003.grd");
  EXPECT_EQ(ClassOutputName("survey", ".GRD", -3), "survey_-0003.GRD");
  EXPECT_EQ(ClassOutputName("survey", ".ers", 12), "survey_00012.grd");
}

TEST(GridClassSeparation, EachClassGetsItsCellsAndNullElsewhereInEveryBatchSize) {
  for (const std::int64_t batchBytes : {std::int64_t{1}, std::int64_t{1} << 30}) {
    TempDir dir;
    GrdFixture values, classes;
    values.cells = {10, 20, N, 40, 50, 60};
    classes.cells = {1.7f, -1.7f, 1.2f, N, 1.0f, -1.0f};
    auto grid = Load(WriteGrd(dir, "survey.grd", values));
    const std::string classPath = WriteGrd(dir, "classes.grd", classes);
    ASSERT_TRUE(grid->SeparateByClassGrid(classPath, dir.Path(), batchBytes));
    const auto one = Load(dir.File("survey_00001.grd"));
    const auto minusOne = Load(dir.File("survey_-0001.grd"));
    const auto zero = Load(dir.File("survey_00000.grd"));
    EXPECT_EQ(Cells(*one), (std::vector<float>{10, N, N, N, 50, N}));
    EXPECT_EQ(Cells(*minusOne), (std::vector<float>{N, 20, N, N, N, 60}));
    EXPECT_EQ(Cells(*zero), (std::vector<float>{N, N, N, 40, N, N}));
    EXPECT_EQ(one->header.IZMIN, 10);
    EXPECT_EQ(one->header.IZMAX, 50);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 5);
  }
}

TEST(GridClassSeparation, StoppedRunKeepsTheOutputsWrittenSoFar) {
  TempDir dir;
  RecordingProgress progress;
  ScopedProgress scoped(progress);
  progress.CancelAtStep(2);
  GrdFixture classes;
  classes.cells = {1, 2, 3, 4, 5, 6};
  auto grid = Load(WriteGrd(dir, "survey.grd", GrdFixture{}));
  EXPECT_FALSE(grid->SeparateByClassGrid(WriteGrd(dir, "classes.grd", classes), dir.Path(), 1));
  EXPECT_TRUE(std::filesystem::exists(dir.File("survey_00001.grd")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("survey_00002.grd")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("survey_00003.grd")));
  EXPECT_TRUE(progress.Balanced());
}

TEST(GridClassSeparation, SmallerClassGridIsRefusedAndMissingOneWritesNothing) {
  TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  auto grid = Load(WriteGrd(dir, "survey.grd", GrdFixture{}));
  GrdFixture small;
  small.NE = 2;
  small.NV = 1;
  EXPECT_FALSE(grid->SeparateByClassGrid(WriteGrd(dir, "small.grd", small), dir.Path()));
  EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
  prompts.Clear();
  EXPECT_TRUE(grid->SeparateByClassGrid(dir.File("missing.grd"), dir.Path()));
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2);
}

// ---- Trimming and the shifted save

TEST(GridTrim, MarginsBecomeNullWithoutLeavingTheGrid) {
  struct Case {
    int columns, margin, nullFrom, nullTo;  // the columns left with values: [nullFrom, nullTo)
  } cases[] = {{30, 20, 0, 0}, {30, 5, 5, 25}, {30, 40, 0, 0}, {3, 1, 1, 2}, {30, 0, 0, 30}, {30, -2, 0, 30}};
  for (const Case& c : cases) {
    GridDataDB grid("", false);
    grid.header.NE = c.columns;
    grid.header.NV = 2;
    grid.cells.assign(static_cast<std::size_t>(c.columns) * 2, 7.0f);
    grid.nullValue = -99999;
    NullLeftRightMargins(grid, c.margin);
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < c.columns; ++column)
        EXPECT_EQ(grid.CellAt(column, row), column >= c.nullFrom && column < c.nullTo ? 7.0f : -99999.0f)
            << c.columns << " " << c.margin << " " << column;
  }
  EXPECT_EQ(TrimMarginOf("20"), 20);
  EXPECT_EQ(TrimMarginOf("abc"), 0);
  EXPECT_EQ(TrimMarginOf(""), 0);
}

TEST(GridShiftedSave, OnlyTheFileMovesNorth) {
  TempDir dir;
  auto grid = Load(WriteGrd(dir, "survey.grd", GrdFixture{}));
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(SaveWithNorthShift(*grid, dir.File("moved.grd"), 25.0));
    EXPECT_EQ(Get<double>(ReadFileBytes(dir.File("moved.grd")), 44), 7000025.0);
    EXPECT_EQ(grid->header.Y0, 7000000.0);
  }
  EXPECT_EQ(GdalCells(dir.File("moved.grd"), 3, 2), (std::vector<float>{0, 1, 2, 3, 4, 5}));
}

// ---- Sun angle

TEST(SunAngle, SectorsOfAzimuths) {
  struct Case {
    int azimuth, sector;
  } cases[] = {{21, 0},   {22, 45},   {23, 45},   {67, 45},   {68, 45},   {69, 90},  {180, 180},
               {337, 315}, {338, 315}, {339, 0},  {359, 0},   {360, 0},   {0, 0},    {-23, 0},
               {383, 0},   {-24, -24}, {400, 400}};
  for (const Case& c : cases) EXPECT_EQ(SunSectorOf(c.azimuth).azimuth, c.sector) << c.azimuth;
  EXPECT_EQ(SunSectorOf(-24).kernel, 8);
  EXPECT_EQ(SunSectorOf(339).kernel, 0);
  EXPECT_EQ(SunSectorOf(270).kernel, 6);
  EXPECT_EQ(SunKernelWeights(8), SunKernelWeights(2));
}

TEST(SunAngle, StoredGridStandsForCloseRequests) {
  struct Case {
    float storedAz, storedInc;
    int az, inc;
    bool stands;
  } cases[] = {{45, 30, 68, 40, true},   {45, 30, 69, 30, false}, {45, 30, 22, 20, true}, {45, 30, 21, 30, false},
               {45, 30, 45, 41, false},  {0, 30, 340, 30, true},  {0, 30, 339, 30, false}, {0, 30, 23, 30, true},
               {315, 1, 338, 0, true},   {45.9f, 30, 22, 30, true}};
  for (const Case& c : cases)
    EXPECT_EQ(SunAngleStands(c.storedAz, c.storedInc, c.az, c.inc), c.stands) << c.storedAz << " " << c.az;
}

TEST(SunAngle, WorkedValuesAndNullEdges) {
  // 3 x 3 cells v = 1 + c + 3r: only (1, 1) has all its neighbours.
  std::vector<float> cells;
  for (int i = 0; i < 9; ++i) cells.push_back(static_cast<float>(1 + i));
  struct Case {
    int azimuth;
    float centre;
  } cases[] = {{90, -6}, {0, -18}, {45, -16}, {180, 18}, {270, 6}, {225, 16}};
  for (const Case& c : cases) {
    std::vector<float> out(9, 0.0f), inBlocks(9, 0.0f);
    for (int begin = 0; begin < 9; begin += 2)
      SunAngleKernelCells(cells, 3, 3, -99999.0f, SunSectorOf(c.azimuth).kernel, inBlocks, begin, std::min(begin + 2, 9));
    SunAngleKernelPass(cells, 3, 3, -99999.0f, SunSectorOf(c.azimuth).kernel, out);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], i == 4 ? c.centre : -99999.0f) << c.azimuth << " " << i;
    EXPECT_EQ(inBlocks, out);  // blocks that start and end inside rows
  }
}

TEST(SunAngle, NeighboursNullByTheGridsConventionMakeCellsNull) {
  constexpr int NE = 6, NV = 5;
  for (const float nullValue : {N, -99999.0f}) {
    std::vector<float> cells(NE * NV, 2.0f);
    cells[2 + 2 * NE] = nullValue;  // (2, 2)
    cells[4 + 1 * NE] = N;          // (4, 1): below the null of every grid
    std::vector<float> out(cells.size());
    SunAngleKernelPass(cells, NE, NV, nullValue, 2, out);
    for (int r = 0; r < NV; ++r)
      for (int c = 0; c < NE; ++c) {
        const bool edge = r == 0 || c == 0 || r == NV - 1 || c == NE - 1;
        const bool besideNull = (std::abs(c - 2) <= 1 && std::abs(r - 2) <= 1) || (std::abs(c - 4) <= 1 && std::abs(r - 1) <= 1);
        EXPECT_EQ(out[c + r * NE], edge || besideNull ? nullValue : 0.0f) << nullValue << " " << c << "," << r;
      }
  }
}

// A source whose reserved header bytes carry a pattern that must survive.
std::string SunSource(const TempDir& dir, int NE, int NV, const std::vector<float>& cells) {
  GrdFixture fixture;
  fixture.NE = NE;
  fixture.NV = NV;
  fixture.cells = cells;
  std::string bytes = fixture.Bytes();
  for (std::size_t at = 60; at < 160; ++at) bytes[at] = static_cast<char>(at * 7 + 3);
  return dir.Write("relief.grd", bytes);
}

TEST(SunAngle, GridWrittenBesideWithSectorAndInclinationAndLoadedAsCompanion) {
  TempDir dir;
  std::vector<float> cells;
  for (int i = 0; i < 16; ++i) cells.push_back(static_cast<float>(i * i % 7));
  const std::string path = SunSource(dir, 4, 4, cells);
  auto grid = Load(path);
  ASSERT_TRUE(grid->MakeSunAngleGrid(22, 0));
  const std::string written = ReadFileBytes(dir.File("relief.SunAngle"));
  ASSERT_EQ(written.size(), 512u + 64);
  EXPECT_EQ(Get<float>(written, 52), 45.0f);
  EXPECT_EQ(Get<float>(written, 56), 1.0f);
  EXPECT_EQ(written.substr(60, 100), ReadFileBytes(path).substr(60, 100));
  ASSERT_TRUE(grid->sunAngleCompanion && grid->sunAngleCompanion->loaded);
  std::vector<float> expected(16);
  SunAngleKernelPass(cells, 4, 4, N, 1, expected);
  EXPECT_EQ(Cells(*grid->sunAngleCompanion), expected);
  EXPECT_EQ(Get<float>(written, 160), grid->sunAngleCompanion->calcMin);
  // A close request leaves the stored grid; another sector replaces it.
  EXPECT_FALSE(grid->MakeSunAngleGrid(40, 5));
  ASSERT_TRUE(grid->MakeSunAngleGrid(200, 45));
  EXPECT_EQ(Get<float>(ReadFileBytes(dir.File("relief.SunAngle")), 52), 180.0f);
  float inclination = 0;
  std::memcpy(&inclination, grid->sunAngleCompanion->header.reserved.data() + kSunInclinationSlot, 4);
  EXPECT_EQ(inclination, 45.0f);
}

TEST(SunAngle, InteriorMatchesGdalsKernelFilter) {
  TempDir dir;
  constexpr int NE = 60, NV = 40;
  std::vector<float> cells;
  for (int r = 0; r < NV; ++r)
    for (int c = 0; c < NE; ++c) cells.push_back(std::sin(c * 0.21f) * 400.0f + std::cos(r * 0.13f + c * 0.05f) * 250.0f + r * 3.0f);
  const std::string path = SunSource(dir, NE, NV, cells);
  for (int kernel = 0; kernel < 8; ++kernel) {
    const SunKernel& w = SunKernelWeights(kernel);
    // A raw VRT shows row 0, the southern row, first: the kernel's rows go in as they stand.
    const auto gdal = GdalCells(path, NE, NV, std::vector<int>(w.begin(), w.end()));
    ASSERT_EQ(gdal.size(), cells.size());
    std::vector<float> ours(cells.size());
    SunAngleKernelPass(cells, NE, NV, N, kernel, ours);
    for (int r = 1; r + 1 < NV; ++r)
      for (int c = 1; c + 1 < NE; ++c) {
        // Relative to the terms summed: a sum that cancels keeps their rounding.
        float scale = 0;
        for (int dr = -1; dr <= 1; ++dr)
          for (int dc = -1; dc <= 1; ++dc) scale += std::abs(cells[c + dc + (r + dr) * NE]);
        EXPECT_LE(std::abs(ours[c + r * NE] - gdal[c + r * NE]), 1e-5f * scale) << kernel << " " << c << "," << r;
      }
  }
}

// ---- Ternary image

TEST(TernaryImage, LevelsClampToTheChannel) {
  struct Case {
    float value;
    int level;
  } cases[] = {{0, 0}, {10, 255}, {5, 127}, {10.5f, 255}, {1000, 255}, {-1, 0}, {N, 0}, {NAN, 0}};
  for (const Case& c : cases) EXPECT_EQ(TernaryLevel(c.value, 0, 10), c.level) << c.value;
  EXPECT_EQ(TernaryLevel(3, 3, 3), 0);
}

TEST(TernaryImage, ComposedLevelsEqualTheFormulaForEveryValue) {
  // Many values, the ends of the range and exact level boundaries among them.
  constexpr int NE = 1000, NV = 3;
  std::vector<float> cells;
  for (int i = 0; i < NE * NV; ++i) cells.push_back(i % 500 == 0 ? 2.55f * (i / 500) : std::sin(i * 0.731f) * 3.1f + 0.2f);
  const float lows[] = {-3.0f, 0.0f, -2.9f};
  const float highs[] = {3.4f, 2.55f, 1.0f};
  for (int k = 0; k < 3; ++k) {
    const TernaryChannel channel{cells, N, lows[k], highs[k]};
    const QImage image = ComposeTernary(channel, channel, channel, NE, NV, 1);
    for (int i = 0; i < NE * NV; ++i) {
      const int level = TernaryLevel(cells[i], lows[k], highs[k]);
      ASSERT_EQ(qRed(image.pixel(i % NE, NV - 1 - i / NE)), level) << k << " " << cells[i];
    }
  }
}

TEST(TernaryImage, ChannelsComposeWithNullsWhite) {
  TempDir dir;
  GrdFixture red, green, blue;
  red.cells = {0, 10, 5, N, 10, 0};
  green.cells = {100, 100, 200, 150, 200, 100};
  blue.cells = {-1, 1, 0, 1, -99999, -1};
  green.X0 += 2;  // an origin within half a cell is the same place
  auto r = Load(WriteGrd(dir, "r.grd", red));
  auto g = Load(WriteGrd(dir, "g.grd", green));
  auto b = Load(WriteGrd(dir, "b.grd", blue));
  b->nullValue = -99999;
  b->minMaxComputed = false;  // the range follows the null value now
  r->pixelsPerCell = 2;
  QImage image;
  ASSERT_TRUE(r->MakeTernaryImage(*g, *b, image));
  ASSERT_EQ(image.size(), QSize(6, 4));
  // Row 0 at the bottom, 2 x 2 pixels per cell.
  const auto at = [&](int column, int row) { return image.pixel(column * 2 + 1, (1 - row) * 2); };
  EXPECT_EQ(at(0, 0), qRgb(0, 0, 0));
  EXPECT_EQ(at(1, 0), qRgb(255, 0, 255));
  EXPECT_EQ(at(2, 0), qRgb(127, 255, 127));
  EXPECT_EQ(at(0, 1), qRgb(255, 255, 255));  // red null
  EXPECT_EQ(at(1, 1), qRgb(255, 255, 255));  // blue null by its own value
  EXPECT_EQ(at(2, 1), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(0, 0), image.pixel(1, 1));
  // A value above the calculated maximum stays at the top of its channel.
  r->calcMax = 5;
  ASSERT_TRUE(r->MakeTernaryImage(*g, *b, image));
  EXPECT_EQ(at(1, 0), qRgb(255, 0, 255));
}

TEST(TernaryImage, OtherSizeIsRefused) {
  TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  GrdFixture wide;
  wide.NE = 4;
  auto r = Load(WriteGrd(dir, "r.grd", GrdFixture{}));
  auto g = Load(WriteGrd(dir, "g.grd", wide));
  QImage image;
  EXPECT_FALSE(r->MakeTernaryImage(*g, *r, image));
  EXPECT_FALSE(r->MakeTernaryImage(*r, *g, image));
  EXPECT_TRUE(image.isNull());
  EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
