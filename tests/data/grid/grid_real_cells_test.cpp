// Grids as real files hold them: cells of +Inf, -Inf and NaN beside the null cells, and a real
// elevation grid whose .ers null cells lie under the polygons of an overlay. The reference figures
// of the elevation grid come from numpy over the same cells: GDAL reads the .ers, and each cell
// centre is tested against the polygons' rings by the crossing rule (a point on a left or top edge
// outside, on a right or bottom edge inside), which takes the same cells as gdal_rasterize.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numeric>

#include "data/grid/grid_render.h"
#include "data/grid/grid_tools.h"
#include "foundation/stats.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::Get;
using test::GrdFixture;
using test::ReadFileBytes;
using test::TempDir;

std::string CopyFixtures(const TempDir& dir, std::initializer_list<const char*> names) {
  return test::CopyGridFixtures(dir, names);
}

// A grid as the window holds it (with images), read and rendered from path.
std::unique_ptr<GridDataDB> Rendered(const std::string& path) {
  auto grid = std::make_unique<GridDataDB>(std::make_unique<GridImageHolder>());
  grid->SetFileName(path);
  grid->LoadAndRender();
  return grid;
}

// The fixture: 5 x 4 cells holding 1 to 20 (row 0 south), with +Inf at (1, 1), -Inf at (3, 2),
// NaN at (0, 3) and the format's null at (4, 0).
struct OddCell {
  int column, row;
};
constexpr OddCell kNoValueCells[] = {{1, 1}, {3, 2}, {0, 3}, {4, 0}};

TEST(NonFiniteCells, AreNullForRangeStatisticsHistogramColoursAndSaves) {
  for (const char* name : {"nonfinite.grd", "nonfinite.ers"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    const std::string path = std::string(name).ends_with(".ers")
                                 ? CopyFixtures(dir, {"nonfinite.ers", "nonfinite"})
                                 : CopyFixtures(dir, {"nonfinite.grd"});
    auto grid = Rendered(path);
    ASSERT_TRUE(grid->loaded);
    for (const OddCell& cell : kNoValueCells) EXPECT_FALSE(grid->HoldsValue(grid->CellAt(cell.column, cell.row)));
    EXPECT_EQ(grid->calcMin, 1.0f);
    EXPECT_EQ(grid->calcMax, 20.0f);
    grid->FillStatistics();
    EXPECT_EQ(grid->statistics.Count(), 16);
    EXPECT_EQ(grid->statistics.Nulls(), 4);
    const auto& counts = grid->histogram.counts;
    // At most the 16 values are binned (the top one may sit on the range's upper edge).
    EXPECT_GE(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}), 15);
    EXPECT_LE(std::accumulate(counts.begin(), counts.end(), std::int64_t{0}), 16);

    // Painted white like every null cell; the cells holding values in colour.
    const QImage& image = static_cast<GridImageHolder&>(*grid->display).image;
    const int p = grid->pixelsPerCell;
    const auto pixel = [&](int column, int row) {
      return image.pixel(column * p + p / 2, (grid->header.NV - 1 - row) * p + p / 2);
    };
    for (const OddCell& cell : kNoValueCells) EXPECT_EQ(pixel(cell.column, cell.row), 0xFFFFFFFFu);
    EXPECT_NE(pixel(2, 2), 0xFFFFFFFFu);

    // A saved copy holds the .grd null there, which GDAL-independent readers take as no value.
    const std::string saved = dir.File("copy.grd");
    ASSERT_TRUE(grid->SaveGrd(saved, false, true));
    const std::string bytes = ReadFileBytes(saved);
    for (const OddCell& cell : kNoValueCells)
      EXPECT_EQ(Get<float>(bytes, 512 + 4 * (cell.column + 5 * cell.row)), kGridNull);
    EXPECT_EQ(Get<float>(bytes, 160), 1.0f);  // IZMIN
  }
}

TEST(NonFiniteCells, TheDifferenceOfAnErsAndAGrdOfOneGeometryLeavesThemNull) {
  TempDir dir;
  const std::string ers = CopyFixtures(dir, {"nonfinite.ers", "nonfinite"});
  const std::string grd = CopyFixtures(dir, {"nonfinite.grd"});
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  GridDataDB a(ers, true);
  GridDataDB b(grd, true);
  ASSERT_NE(a.header.ES, b.header.ES);  // the storage codes of the two formats differ
  ASSERT_TRUE(a.Difference(b)) << (prompts.Texts().empty() ? "" : prompts.Texts().front());
  EXPECT_TRUE(prompts.Log().empty());
  for (const OddCell& cell : kNoValueCells) EXPECT_FALSE(a.HoldsValue(a.CellAt(cell.column, cell.row)));
  EXPECT_EQ(a.CellAt(2, 2), 0.0f);
  EXPECT_EQ(a.calcMin, 0.0f);
  EXPECT_EQ(a.calcMax, 0.0f);
}

TEST(NonFiniteCells, TernaryPaintsThemWhite) {
  TempDir dir;
  GridDataDB grid(CopyFixtures(dir, {"nonfinite.grd"}), true);
  QImage image;
  ASSERT_TRUE(grid.MakeTernaryImage(grid, grid, image));
  const int p = grid.pixelsPerCell;
  for (const OddCell& cell : kNoValueCells)
    EXPECT_EQ(image.pixel(cell.column * p, (3 - cell.row) * p), 0xFFFFFFFFu) << cell.column << "," << cell.row;
}

// ---- The real elevation grid

constexpr const char* kElevation[] = {"jacksboro_utm_f32.ers", "jacksboro_utm_f32"};
constexpr const char* kPolygons[] = {"jacksboro_polygons.tab", "jacksboro_polygons.dat", "jacksboro_polygons.map",
                                     "jacksboro_polygons.id"};

std::string CopyElevation(const TempDir& dir) { return CopyFixtures(dir, {kElevation[0], kElevation[1]}); }
std::string CopyPolygons(const TempDir& dir) {
  return CopyFixtures(dir, {kPolygons[0], kPolygons[1], kPolygons[2], kPolygons[3]});
}

TEST(StatsInsidePolygons, TheRealGridsNullsStayOutAsErsAndAsGrd) {
  TempDir dir;
  const std::string ers = CopyElevation(dir);
  const std::string polygons = CopyPolygons(dir);
  GridDataDB fromErs(ers, true);
  ASSERT_TRUE(fromErs.loaded);
  ASSERT_EQ(fromErs.nullValue, -99999.0f);
  const std::string grd = dir.File("jacksboro.grd");
  ASSERT_TRUE(fromErs.SaveGrd(grd, false, true));
  GridDataDB fromGrd(grd, true);
  for (GridDataDB* grid : {&fromErs, &fromGrd}) {
    SCOPED_TRACE(grid->fileName);
    const auto stats = grid->StatsInsidePolygons(polygons, true);
    ASSERT_NE(stats, nullptr);
    // numpy: 231,128 cells holding values inside the three polygons (the hole left out); 57,006
    // null cells of the wedge lie inside too and must not count.
    EXPECT_EQ(stats->GetCount(), 231128);
    EXPECT_NEAR(stats->GetSum(), 107417763.010, 0.05);
    EXPECT_NEAR(stats->GetMin(), 239.5122, 1e-3);
    EXPECT_NEAR(stats->GetMax(), 955.1506, 1e-3);
    EXPECT_NEAR(stats->GetMedian(), 418.2666, 1e-3);
  }
}

TEST(GridDifference, TheRealGridMinusAGrdOfItsGeometryMatchesNumpy) {
  TempDir dir;
  GridDataDB a(CopyElevation(dir), true);
  ASSERT_TRUE(a.loaded);
  // B: 0.5 x A + the column index, with rows 100 to 199 null, as a .grd.
  GrdFixture b;
  b.NE = a.header.NE;
  b.NV = a.header.NV;
  b.DE = a.header.DE;
  b.DV = a.header.DV;
  b.X0 = a.header.X0;
  b.Y0 = a.header.Y0;
  for (int row = 0; row < b.NV; ++row)
    for (int column = 0; column < b.NE; ++column)
      b.cells.push_back(row >= 100 && row < 200 ? kGridNull
                                                 : a.CellAt(column, row) * 0.5f + static_cast<float>(column));
  GridDataDB other(dir.Write("b.grd", b.Bytes()), true);
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  ASSERT_TRUE(a.Difference(other));
  EXPECT_TRUE(prompts.Log().empty());
  a.FillStatistics();
  // numpy over the same cells: (a - b) in float32 where both hold values.
  EXPECT_EQ(a.statistics.Count(), 683313);
  EXPECT_NEAR(a.statistics.Sum(), -66689860.6474, 0.5);
  EXPECT_NEAR(a.calcMin, -595.860352, 1e-4);
  EXPECT_NEAR(a.calcMax, 478.158936, 1e-4);
}

TEST(GridDifference, OriginsApartAreNamedAndCombinedOnlyWhenTheUserAgrees) {
  TempDir dir;
  GrdFixture near;  // a third of a cell east: the same places
  near.X0 += 3;
  GrdFixture apart;  // 5 km east
  apart.X0 += 5000;
  const std::string aPath = dir.Write("a.grd", GrdFixture{}.Bytes());
  GridDataDB nearGrid(dir.Write("near.grd", near.Bytes()), true);
  GridDataDB apartGrid(dir.Write("apart.grd", apart.Bytes()), true);
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);

  GridDataDB a(aPath, true);
  ASSERT_TRUE(a.Difference(nearGrid));
  EXPECT_TRUE(prompts.Log().empty());

  struct Case {
    PromptAnswer answer;
    bool combined;
  };
  for (const Case& c : {Case{PromptAnswer::No, false}, Case{PromptAnswer::Yes, true}}) {
    GridDataDB grid(aPath, true);
    prompts.Clear();
    prompts.AnswerQuestion(c.answer);
    EXPECT_EQ(grid.Difference(apartGrid), c.combined);
    ASSERT_EQ(prompts.Log().size(), 1u);
    EXPECT_NE(prompts.Texts()[0].find("apart.grd: 5000.00 east, 0.00 north of a.grd"), std::string::npos)
        << prompts.Texts()[0];
    EXPECT_EQ(grid.CellAt(1, 0), c.combined ? 0.0f : 1.0f);
  }

  // The ternary image asks the same once for both other grids.
  prompts.Clear();
  prompts.AnswerQuestion(PromptAnswer::No);
  QImage image;
  EXPECT_FALSE(a.MakeTernaryImage(apartGrid, apartGrid, image));
  EXPECT_EQ(prompts.Log().size(), 1u);
  EXPECT_TRUE(image.isNull());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
