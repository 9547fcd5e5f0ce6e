// Polygon operations of a grid: clip, statistics inside polygons, the attribute grid, the split
// and the operation log, with an independent check of the clip against gdal_rasterize.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "data/grid/grid_model.h"
#include "data/grid/grid_polygon_sweep.h"
#include "foundation/stats.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

std::unique_ptr<POLYGON> Shape(const std::vector<FPoint>& vertices, std::vector<std::string> attributes = {}) {
  auto polygon = std::make_unique<POLYGON>();
  for (const FPoint& p : vertices) polygon->AddPoint(p.x, p.y);
  polygon->attributes = std::move(attributes);
  return polygon;
}

// A square of cell points [x0, x1] x [y0, y1] of the 5 x 5 test grid (points 0..4 each way).
std::unique_ptr<POLYGON> Square(double x0, double y0, double x1, double y1, std::vector<std::string> attributes = {}) {
  return Shape({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, std::move(attributes));
}

class GridPolygons : public ::testing::Test {
 protected:
  GridPolygons() : scoped_(prompts_) {}

  // A loaded survey.grd in the temporary folder: 5 x 5 cells at the points (0..4, 0..4) holding
  // 1 + column + 10 x row.
  std::unique_ptr<GridDataDB> Survey(const std::string& name = "survey.grd") {
    test::GrdFixture fixture;
    fixture.NE = fixture.NV = 5;
    fixture.DE = fixture.DV = 1;
    fixture.X0 = fixture.Y0 = 0;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) fixture.cells.push_back(static_cast<float>(1 + c + 10 * r));
    auto grid = std::make_unique<GridDataDB>(dir_.Write(name, fixture.Bytes()), true);
    EXPECT_TRUE(grid->loaded);
    return grid;
  }

  // Which cells hold a value, as rows of 0 and 1 from the southern row.
  static std::vector<std::uint8_t> Kept(const GridDataDB& grid) {
    std::vector<std::uint8_t> kept;
    for (const float v : grid.cells) kept.push_back(v != -1e32f);
    return kept;
  }

  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  test::TempDir dir_;
};

TEST_F(GridPolygons, ClipKeepsOrRemovesTheUnionOfThePolygons) {
  // The ray of the crossing rule goes up: the bottom edge and right side of the square count,
  // its top edge and left side do not.
  const std::vector<std::uint8_t> square = {0, 0, 0, 0, 0,  //
                                            0, 0, 1, 1, 0,  //
                                            0, 0, 1, 1, 0,  //
                                            0, 0, 0, 0, 0,  //
                                            0, 0, 0, 0, 0};
  // Two disjoint polygons: the cell (0,4) and the square.
  std::vector<std::uint8_t> both = square;
  both[20] = 1;
  struct Case {
    const char* name;
    std::vector<std::unique_ptr<POLYGON>> (*layer)();
    std::vector<std::uint8_t> inside;
  };
  const auto one = [] {
    std::vector<std::unique_ptr<POLYGON>> l;
    l.push_back(Square(1, 1, 3, 3));
    return l;
  };
  const auto two = [] {
    std::vector<std::unique_ptr<POLYGON>> l;
    l.push_back(Square(1, 1, 3, 3));
    l.push_back(Square(-0.5, 3.5, 0.5, 4.5));
    return l;
  };
  const Case cases[] = {{"one polygon", +one, square}, {"two disjoint polygons", +two, both}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const POLYGONS layer = c.layer();
    auto grid = Survey();
    grid->ComputeMinMax();
    grid->ClipByPolygons(layer, /*keepInside=*/true, "poly.tab");
    EXPECT_EQ(Kept(*grid), c.inside);
    EXPECT_FALSE(grid->minMaxComputed);  // a save takes the range from the clipped cells
    EXPECT_EQ(grid->cells[7], 13.0f);
    grid = Survey();
    grid->ClipByPolygons(layer, /*keepInside=*/false, "poly.tab");
    std::vector<std::uint8_t> outside = c.inside;
    for (auto& v : outside) v = !v;
    EXPECT_EQ(Kept(*grid), outside);
  }
}

TEST_F(GridPolygons, TheSavedClipLeavesTheGridAsItWasAndNamesItInTheLog) {
  POLYGONS layer;
  layer.push_back(Square(1, 1, 3, 3));
  for (const bool keepInside : {true, false}) {
    auto grid = Survey();
    grid->ComputeMinMax();
    const std::vector<float> before(grid->cells.begin(), grid->cells.end());
    const std::string output = dir_.File(keepInside ? "kept.grd" : "cut.grd");
    ASSERT_TRUE(grid->SaveClipped(layer, keepInside, "poly.tab", output));
    EXPECT_EQ(std::vector<float>(grid->cells.begin(), grid->cells.end()), before);
    EXPECT_TRUE(grid->minMaxComputed);
    EXPECT_EQ(grid->calcMin, 1.0f);
    EXPECT_EQ(grid->calcMax, 45.0f);

    // The file holds the clip (as ClipByPolygons makes it) with its own stored range.
    GridDataDB saved(output, true);
    ASSERT_TRUE(saved.loaded);
    auto clipped = Survey();
    clipped->ClipByPolygons(layer, keepInside, "poly.tab");
    EXPECT_EQ(std::vector<float>(saved.cells.begin(), saved.cells.end()),
              std::vector<float>(clipped->cells.begin(), clipped->cells.end()));
    EXPECT_EQ(saved.header.IZMIN, keepInside ? 13.0f : 1.0f);
    EXPECT_EQ(saved.header.IZMAX, keepInside ? 24.0f : 45.0f);
  }
  const std::string log = test::ReadFileBytes(dir_.File("GridOpperation.log"));
  EXPECT_NE(log.find("\"Grid File:\"," + dir_.File("survey.grd") + "\r\n"), std::string::npos);
}

TEST_F(GridPolygons, ClipOfAMissingOrNonVectorOverlayChangesAndLogsNothing) {
  dir_.Write("table.csv", "x,y\n1,2\n");
  for (const std::string& overlay : {dir_.File("missing.tab"), dir_.File("table.csv")}) {
    auto grid = Survey();
    const std::vector<float> before(grid->cells.begin(), grid->cells.end());
    EXPECT_FALSE(grid->ClipByPolygons(overlay, true));
    EXPECT_EQ(std::vector<float>(grid->cells.begin(), grid->cells.end()), before);
    EXPECT_EQ(grid->StatsInsidePolygons(overlay, true), nullptr);
    EXPECT_FALSE(grid->GridFromPolygonAttribute(overlay, 0, dir_.File("attribute.grd")));
  }
  auto grid = Survey();
  EXPECT_FALSE(grid->SplitByPolygonAttribute(dir_.File("missing.tab"), 0));
  EXPECT_TRUE(grid->SplitByPolygonAttribute(dir_.File("table.csv"), 0));
  EXPECT_FALSE(fs::exists(dir_.File("GridOpperation.log")));
  EXPECT_FALSE(fs::exists(dir_.File("attribute.grd")));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.Path()), fs::directory_iterator()), 2);
}

TEST_F(GridPolygons, EachClipAppendsAFourLineBlockToTheFolderLog) {
  auto grid = Survey();
  grid->ClipByPolygons(POLYGONS(), true, "C:/maps/first.tab");
  grid->ClipByPolygons(POLYGONS(), false, dir_.File("second.tab"));
  std::string log = test::ReadFileBytes(dir_.File("GridOpperation.log"));
  log = std::regex_replace(log, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"), "T");
  log = std::regex_replace(log, std::regex(R"(,   v[0-9.]+\r)"), ",   vX\r");
  const std::string block = "T,   \"---- Grid Opperation LOG Opened ----\"\r\nT,   vX\r\nT,   \"Grid File:\"," +
                            grid->fileName + "\r\n";
  EXPECT_EQ(log, block + "T,   \"Cliped with overlay:\",C:/maps/first.tab\r\n" + block +
                     "T,   \"Cliped with overlay:\"," + dir_.File("second.tab") + "\r\n");
}

// A log that cannot take the record is reported, and a disk that fills midway leaves the log
// as it was: whole blocks, never one cut short without its line end.
TEST_F(GridPolygons, AFailedLogAppendIsReportedAndLeavesNoCutRecord) {
  auto grid = Survey();
  grid->ClipByPolygons(POLYGONS(), true, "first.tab");
  const std::string log = dir_.File("GridOpperation.log");
  const std::string before = test::ReadFileBytes(log);
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(prompts_.Log().empty());
  {
    // Room for only part of the next block.
    const test::FileSizeLimit limit(before.size() + 40);
    grid->ClipByPolygons(POLYGONS(), true, "second.tab");
  }
  EXPECT_EQ(test::ReadFileBytes(log), before);
  EXPECT_TRUE(prompts_.Saw("could not be recorded in the log")) << prompts_.Texts().size();
  EXPECT_TRUE(prompts_.Saw(log));

  // A log that leads to a full device.
  prompts_.Clear();
  fs::remove(log);
  fs::create_symlink("/dev/full", log);
  grid->ClipByPolygons(POLYGONS(), true, "third.tab");
  EXPECT_TRUE(prompts_.Saw("could not be recorded in the log"));
}

TEST_F(GridPolygons, StatisticsCountACellOncePerPolygon) {
  POLYGONS layer;
  layer.push_back(Square(1, 1, 3, 3));        // cells 13, 14, 23, 24
  layer.push_back(Square(2, 0.5, 4.5, 1.5));  // cells 14, 15 (row 1)
  auto grid = Survey();
  grid->cells[static_cast<std::size_t>(1 * 5 + 4)] = -1e32f;  // 15 becomes a null
  const auto inside = grid->StatsInsidePolygons(layer, true);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->GetCount(), 5);  // 14 twice
  EXPECT_EQ(inside->GetNulls(), 1);
  EXPECT_DOUBLE_EQ(inside->GetSum(), 13 + 14 + 23 + 24 + 14);
  EXPECT_DOUBLE_EQ(inside->GetMin(), 13);
  EXPECT_DOUBLE_EQ(inside->GetMax(), 24);
  // Outside: every cell once per polygon that does not hold it.
  const auto outside = grid->StatsInsidePolygons(layer, false);
  EXPECT_EQ(outside->GetCount() + outside->GetNulls(), 2 * 25 - 6);
  double sum = 0;
  for (const float v : grid->cells)
    if (v > -1e30f) sum += 2 * v;
  EXPECT_DOUBLE_EQ(outside->GetSum(), sum - inside->GetSum());
}

TEST_F(GridPolygons, AttributeGridTakesTheLastPolygonsNumber) {
  POLYGONS layer;
  layer.push_back(Square(-0.5, -0.5, 2.5, 2.5, {"A", "7.5"}));
  layer.push_back(Square(1.5, 1.5, 4.5, 4.5, {"B", "-3"}));  // overlaps the first
  layer.push_back(Square(3.5, -0.5, 4.5, 0.5, {"C", "many"}));
  layer.push_back(Square(-0.5, 3.5, 0.5, 4.5, {"D"}));  // no second attribute
  auto grid = Survey();
  grid->nullValue = -99999;
  const std::string output = dir_.Write("attribute.grd", "older");
  ASSERT_TRUE(grid->GridFromPolygonAttribute(layer, 1, output));
  EXPECT_TRUE(prompts_.Log().empty());  // written without asking
  GridDataDB written(output, true);
  ASSERT_TRUE(written.loaded);
  // The output starts from the grid's null value, which a .grd file holds as -1e32.
  const float n = -1e32f, x = -1e32f;
  const std::vector<float> expected = {7.5, 7.5, 7.5, n,  x,   //
                                       7.5, 7.5, 7.5, n,  n,   //
                                       7.5, 7.5, -3,  -3, -3,  //
                                       n,   n,   -3,  -3, -3,  //
                                       x,   n,   -3,  -3, -3};
  EXPECT_EQ(std::vector<float>(written.cells.begin(), written.cells.end()), expected);
  // The source is untouched.
  EXPECT_EQ(grid->cells[0], 1.0f);
}

TEST_F(GridPolygons, SplitWritesOneGridPerAttributeText) {
  POLYGONS layer;
  layer.push_back(Square(-0.5, -0.5, 1.5, 1.5, {"Block A"}));
  layer.push_back(Square(0.5, 0.5, 2.5, 2.5, {"A/B"}));  // shares the cell (1,1)
  layer.push_back(Square(3.5, 3.5, 4.5, 4.5, {"Block A"}));
  layer.push_back(Square(2.5, -0.5, 3.5, 0.5, {"../x"}));  // over null cells only
  layer.push_back(Square(0, 0, 9, 9));                     // no attribute: no output
  auto grid = Survey();
  grid->cells[3] = -1e32f;
  grid->SplitByPolygonAttribute(layer, 0);

  const auto cells = [&](const std::string& name) {
    GridDataDB part(dir_.File(name), true);
    EXPECT_TRUE(part.loaded) << name;
    return std::vector<float>(part.cells.begin(), part.cells.end());
  };
  const float n = -1e32f;
  EXPECT_EQ(cells("survey_Block A.grd"), (std::vector<float>{1, 2, n, n, n,  //
                                                             11, 12, n, n, n, n, n, n, n, n, n, n, n, n, n,
                                                             n, n, n, n, 45}));
  EXPECT_EQ(cells("survey_A_B.grd"), (std::vector<float>{n, n, n, n, n,  //
                                                         n, 12, 13, n, n, n, 22, 23, n, n, n, n, n, n, n,
                                                         n, n, n, n, n}));
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir_.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"survey.grd", "survey_A_B.grd", "survey_Block A.grd"}));
}

TEST(GridSplitNames, AttributeTextIsOneNamePartAndTheOutputIsAGrd) {
  struct Case {
    const char* grid;
    const char* attribute;
    const char* output;
  } cases[] = {
      {"/maps/survey.grd", "Block A", "/maps/survey_Block A.grd"},
      {"/maps/survey.grd", "../x", "/maps/survey_.._x.grd"},
      {"/maps/survey.GRD", "C\\D", "/maps/survey_C_D.GRD"},
      {"/maps/survey.ers", "7", "/maps/survey_7.grd"},  // written as a .grd, so named one
  };
  for (const Case& c : cases) {
    GridDataDB grid("", false);
    grid.SetFileName(c.grid);
    EXPECT_EQ(grid.SplitOutputPath(c.attribute), c.output) << c.attribute;
  }
}

// -- The clip and the statistics against gdal_rasterize of the same table ---------------------

constexpr int kColumns = 400, kRows = 300;
constexpr double kCell = 10, kX0 = 500005, kY0 = 7000005;

// Distance from (px, py) to the segment a-b.
double SegmentDistance(double px, double py, const FPoint& a, const FPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

// The nearest any cell point comes to an edge of the polygon.
double NearestApproach(const POLYGON& polygon) {
  double nearest = 1e300;
  const std::size_t n = polygon.points.size();
  for (std::size_t i = 0; i < n; ++i) {
    const FPoint& a = polygon.points[i];
    const FPoint& b = polygon.points[(i + 1) % n];
    const int c0 = static_cast<int>(std::floor((std::min(a.x, b.x) - kX0) / kCell)) - 1;
    const int c1 = static_cast<int>(std::ceil((std::max(a.x, b.x) - kX0) / kCell)) + 1;
    const int r0 = static_cast<int>(std::floor((std::min(a.y, b.y) - kY0) / kCell)) - 1;
    const int r1 = static_cast<int>(std::ceil((std::max(a.y, b.y) - kY0) / kCell)) + 1;
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c) nearest = std::min(nearest, SegmentDistance(kX0 + c * kCell, kY0 + r * kCell, a, b));
  }
  return nearest;
}

TEST_F(GridPolygons, ClipAndStatisticsMatchGdalRasterize) {
  // A 1,000-vertex star over a 400 x 300 grid of 10 m cells, its vertices a little off the cell
  // points so that none comes within a millimetre of an edge.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> unit(0, 1);
  std::ostringstream wkt;
  wkt.precision(12);
  wkt << "id,WKT\n1,\"POLYGON ((";
  POLYGON star;
  while (star.points.empty() || NearestApproach(star) < 2e-3) {
    star = POLYGON();
    for (int k = 0; k < 1000; ++k) {
      const double a = k * 2 * M_PI / 1000;
      const double radius = 1000 + 300 * std::sin(7 * a) + 120 * std::sin(23 * a) + 4 * unit(random);
      star.AddPoint(502000 + radius * 1.4 * std::cos(a), 7001500 + radius * std::sin(a));
    }
  }
  for (int k = 0; k <= 1000; ++k) wkt << (k ? "," : "") << star.points[k % 1000].x << " " << star.points[k % 1000].y;
  wkt << "))\"\n";
  const std::string csv = dir_.Write("star.csv", wkt.str());
  const std::string tab = dir_.File("star.tab");
  int code = -1;
  std::string out = test::RunCommand("ogr2ogr -f 'MapInfo File' -lco BOUNDS=490000,6990000,520000,7010000 '" + tab +
                                         "' '" + csv + "' 2>&1",
                                     &code);
  ASSERT_EQ(code, 0) << out;
  const std::optional<POLYGONS> layer = LoadVectorPolygons(tab);
  ASSERT_TRUE(layer && layer->size() == 1);
  ASSERT_GT(NearestApproach(*layer->front()), 1e-3);

  // The grid: values from position, every 37th cell null.
  test::GrdFixture fixture;
  fixture.NE = kColumns;
  fixture.NV = kRows;
  fixture.DE = fixture.DV = kCell;
  fixture.X0 = kX0;
  fixture.Y0 = kY0;
  for (int i = 0; i < kColumns * kRows; ++i) fixture.cells.push_back(i % 37 ? static_cast<float>(i % 1013) * 0.25f : -1e32f);
  const std::string grd = dir_.Write("survey.grd", fixture.Bytes());

  // gdal_rasterize burns the pixels whose centre (a cell point) is inside; -i the others.
  const auto rasterize = [&](const std::string& flags, const std::string& name) {
    const std::string tif = dir_.File(name + ".tif"), raw = dir_.File(name + ".bin");
    char extent[200];
    std::snprintf(extent, sizeof extent, "-te %.3f %.3f %.3f %.3f -ts %d %d", kX0 - kCell / 2, kY0 - kCell / 2,
                  kX0 + (kColumns - 0.5) * kCell, kY0 + (kRows - 0.5) * kCell, kColumns, kRows);
    int status = -1;
    const std::string text = test::RunCommand("gdal_rasterize -q -burn 1 " + flags + " -ot Byte -init 0 " + extent +
                                                  " '" + tab + "' '" + tif + "' 2>&1 && gdal_translate -q -of ENVI '" +
                                                  tif + "' '" + raw + "' 2>&1",
                                              &status);
    EXPECT_EQ(status, 0) << text;
    const std::string bytes = test::ReadFileBytes(raw);
    EXPECT_EQ(bytes.size(), static_cast<std::size_t>(kColumns * kRows));
    // GDAL's rows run from the north: flip them to the grid's order.
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(kColumns * kRows));
    for (int r = 0; r < kRows && bytes.size() == mask.size(); ++r)
      for (int c = 0; c < kColumns; ++c)
        mask[static_cast<std::size_t>(r * kColumns + c)] = static_cast<std::uint8_t>(bytes[static_cast<std::size_t>((kRows - 1 - r) * kColumns + c)]);
    return mask;
  };
  const std::vector<std::uint8_t> burnt = rasterize("", "inside"), inverse = rasterize("-i", "outside");

  for (const bool keepInside : {true, false}) {
    GridDataDB grid(grd, true);
    ASSERT_TRUE(grid.ClipByPolygons(tab, keepInside));
    const std::vector<std::uint8_t>& expected = keepInside ? burnt : inverse;
    std::int64_t differences = 0, kept = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
      const bool original = fixture.cells[i] != -1e32f;
      const bool holds = grid.cells[i] != -1e32f;
      differences += holds != (original && expected[i]);
      if (holds) {
        EXPECT_EQ(grid.cells[i], fixture.cells[i]);
      }
      kept += expected[i];
    }
    EXPECT_EQ(differences, 0) << (keepInside ? "Clip" : "Clip Inside");
    EXPECT_GT(kept, kColumns * kRows / 10);
  }

  GridDataDB grid(grd, true);
  const auto stats = grid.StatsInsidePolygons(tab, true);
  ASSERT_NE(stats, nullptr);
  int count = 0;
  double sum = 0, low = 1e300, high = -1e300;
  for (std::size_t i = 0; i < burnt.size(); ++i) {
    const double v = fixture.cells[i];
    if (!burnt[i] || !(v > -1e30 && v < 1e30)) continue;
    ++count;
    sum += v;
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_EQ(stats->GetCount(), count);
  EXPECT_NEAR(stats->GetSum(), sum, 1e-9 * std::fabs(sum));
  EXPECT_EQ(stats->GetMin(), low);
  EXPECT_EQ(stats->GetMax(), high);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
