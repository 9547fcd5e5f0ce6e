// The details memo's text: the title, each grid's block and the inside-polygon blocks.

#include "gridwindow/grid_details.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "data/grid/grid_model.h"
#include "foundation/stats.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// 5 x 3 cells of 10 x 20 over 1000..1050 x 2000..2060 holding 0 to 14, the cell 7 null.
std::unique_ptr<GridDataDB> FixtureGrid(const std::string& name) {
  auto grid = test::ShownGrid(5, 3, 10, 20, 1005, 2010, 4, name);
  grid->nullValue = -99999;
  grid->cells[7] = -99999;
  return grid;
}

long Occurrences(const std::vector<std::string>& lines, const std::string& line) {
  return std::count(lines.begin(), lines.end(), line);
}

// Stand-in for the statistics inside the overlay's polygons: the grid's first row, or none for
// an overlay that is no vector table.
struct InsideStandIn {
  std::vector<std::string> asked;
  std::unique_ptr<StatsCalculator> operator()(GridDataDB& grid, const std::string& path) {
    asked.push_back(grid.fileName + " " + path);
    if (path.ends_with("raster.tab")) return nullptr;
    auto stats = std::make_unique<StatsCalculator>(3.0);
    for (int c = 0; c < grid.header.NE; ++c) stats->AddValue(grid.CellAt(c, 0), false);
    stats->AddValue(-1e32, false);
    stats->EnsureCalculated();
    return stats;
  }
};

// The fixture grid and the stand-in's block for its first row (0 to 4 and a null).
const char* const kGolden =
    "GRID DETAILS - DOUBLE CLICK TO HIDE\n"
    "---------------\n"
    "Grid File Name:  /data/fixture.grd\n"
    "  cellStorage;    4\n"
    "  dataType;       2\n"
    "  cellsPerLine;   5\n"
    "  NoLines;        3\n"
    "  Storage Type;   1\n"
    "  xCellSize       10\n"
    "  yCellSize       20\n"
    "  XOrigin         1005\n"
    "  YOrigin         2010\n"
    "  ReadMinVal      0\n"
    "  ReadMaxVal      0\n"
    "  Histogram File; \n"
    "  Hist Min Val    none\n"
    "  Hist Max Val    none\n"
    "\n"
    "Grid Ranges\n"
    "	Min East:   1005.00	Max East:   1045.00\n"
    "	Min North:   2010.00	Max North:   2050.00\n"
    "Image Ranges\n"
    "	Min East:   1000.00	Max East:   1050.00\n"
    "	Min North:   2000.00	Max North:   2060.00\n"
    "---------------\n"
    "STATISTICS\n"
    "sum      :           98\n"
    "mean     :            7\n"
    "trim mean:            7\n"
    "trim sd  :     4.640955\n"
    "trim cv %:     66.29936\n"
    "median   :            7\n"
    "min      :            0\n"
    "max      :           14\n"
    "range    :           14\n"
    "outliers :            0\n"
    "count    :           14\n"
    "nulls    :            1\n"
    "---------------\n"
    "---------------\n"
    "INSIDE POLYGTON STATISTICS\n"
    "<overlay>\n"
    "sum      :           10\n"
    "mean     :            2\n"
    "trim mean:            2\n"
    "trim sd  :     1.581139\n"
    "trim cv %:     79.05694\n"
    "median   :            2\n"
    "min      :            0\n"
    "max      :            4\n"
    "range    :            4\n"
    "outliers :            0\n"
    "count    :            5\n"
    "nulls    :            1\n"
    "---------------";

TEST(DetailsMemo, GoldenTextOfAFixtureGridWithAnOverlay) {
  test::TempDir folder;
  const std::string overlay = folder.Write("overlay.tab", "!table\n");
  auto grid = FixtureGrid("/data/fixture.grd");
  InsideStandIn inside;
  const auto lines = DetailsMemoLines({grid.get()}, overlay,
                                      [&](GridDataDB& g, const std::string& p) { return inside(g, p); });
  std::string text = DetailsMemoText(lines);
  const std::size_t at = text.find(overlay);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, overlay.size(), "<overlay>");
  EXPECT_EQ(text, kGolden);
}

TEST(DetailsMemo, TwoGridsWithoutOverlayGiveTheTitleAndTwoBlocks) {
  auto a = FixtureGrid("/data/a.grd");
  auto b = FixtureGrid("/data/b.grd");
  InsideStandIn inside;
  const auto call = [&](GridDataDB& g, const std::string& p) { return inside(g, p); };
  for (const std::string& overlay : {std::string(), std::string("/no/such/overlay.tab")}) {
    const auto lines = DetailsMemoLines({a.get(), nullptr, b.get()}, overlay, call);
    EXPECT_EQ(lines.front(), kDetailsTitle);
    EXPECT_EQ(Occurrences(lines, "Grid File Name:  /data/a.grd"), 1);
    EXPECT_EQ(Occurrences(lines, "Grid File Name:  /data/b.grd"), 1);
    EXPECT_EQ(Occurrences(lines, "STATISTICS"), 2);
    EXPECT_EQ(Occurrences(lines, "INSIDE POLYGTON STATISTICS"), 0);
    EXPECT_EQ(lines.back(), "---------------");
    EXPECT_EQ(lines[lines.size() - 2].rfind("nulls", 0), 0u) << lines[lines.size() - 2];
  }
  EXPECT_TRUE(inside.asked.empty());
  EXPECT_EQ(DetailsMemoLines({}, "", call), std::vector<std::string>{kDetailsTitle});
}

TEST(DetailsMemo, EachBlockIsFollowedByItsInsideBlockNamingTheOverlay) {
  test::TempDir folder;
  const std::string overlay = folder.Write("overlay.tab", "!table\n");
  const std::string raster = folder.Write("raster.tab", "!table\n");
  auto a = FixtureGrid("/data/a.grd");
  auto b = FixtureGrid("/data/b.grd");
  InsideStandIn inside;
  const auto call = [&](GridDataDB& g, const std::string& p) { return inside(g, p); };

  const auto lines = DetailsMemoLines({a.get(), b.get()}, overlay, call);
  EXPECT_EQ(inside.asked, (std::vector<std::string>{"/data/a.grd " + overlay, "/data/b.grd " + overlay}));
  std::vector<std::size_t> names, insides;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].starts_with("Grid File Name:")) names.push_back(i);
    if (lines[i] == "INSIDE POLYGTON STATISTICS") insides.push_back(i);
  }
  ASSERT_EQ(names.size(), 2u);
  ASSERT_EQ(insides.size(), 2u);
  EXPECT_LT(names[0], insides[0]);
  EXPECT_LT(insides[0], names[1]);
  EXPECT_LT(names[1], insides[1]);
  for (std::size_t i : insides) {
    EXPECT_EQ(lines[i - 1], "---------------");
    EXPECT_EQ(lines[i + 1], overlay);
    EXPECT_EQ(lines[i + 2].rfind("sum", 0), 0u);
    EXPECT_EQ(lines[i + 14], "---------------");  // after the 12 lines of the report
  }

  // An overlay that gives no statistics (a raster registration): the grids' blocks only.
  const auto rasterLines = DetailsMemoLines({a.get(), b.get()}, raster, call);
  EXPECT_EQ(Occurrences(rasterLines, "INSIDE POLYGTON STATISTICS"), 0);
  EXPECT_EQ(Occurrences(rasterLines, "STATISTICS"), 2);
}

TEST(DetailsMemo, TheOverlaysOwnStatisticsForAVectorTableOnly) {
  test::TempDir folder;
  // Around the cell points of columns 1 to 3 of rows 0 and 1: cells 1, 2, 3, 6, 7 (null), 8.
  const std::string overlay = folder.File("box.tab");
  test::WriteOgrTable(overlay, {"POLYGON((1012 2002,1042 2002,1042 2038,1012 2038,1012 2002))"});
  const std::string notVector = folder.Write("plain.tab", "!table\n");
  auto grid = FixtureGrid("/data/fixture.grd");

  const auto lines = DetailsMemoLines({grid.get()}, overlay, StatsInsideOverlay);
  const auto at = std::find(lines.begin(), lines.end(), "INSIDE POLYGTON STATISTICS");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(at[1], overlay);
  EXPECT_EQ(at[2], "sum      :           20");  // 1 + 2 + 3 + 6 + 8: the grid's own null is no value
  EXPECT_EQ(at[12], "count    :            5");

  const auto plain = DetailsMemoLines({grid.get()}, notVector, StatsInsideOverlay);
  EXPECT_EQ(Occurrences(plain, "INSIDE POLYGTON STATISTICS"), 0);
  EXPECT_EQ(Occurrences(plain, "STATISTICS"), 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
