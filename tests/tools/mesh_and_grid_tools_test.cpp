// Grid sampling, the colour bar's file names and registration, the bounds file and the floored
// model copy.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "data/grid/grid_model.h"
#include "data/table/file_grid.h"
#include "foundation/conversions.h"
#include "tests/support/test_support.h"
#include "tools/colour_bar_export.h"
#include "tools/grid_sampling.h"
#include "tools/mesh_tools.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// An ESRI ASCII grid made into an ERS grid by GDAL; returns the .ers path.
std::string ErsGrid(const test::TempDir& folder, const std::string& name, const std::string& ascii) {
  const std::string asc = folder.File(name + ".asc");
  test::WriteFileBytes(asc, ascii);
  const std::string ers = folder.File(name + ".ers");
  int exitCode = -1;
  const std::string output =
      test::RunCommand("gdal_translate -q -of ERS '" + asc + "' '" + ers + "'", &exitCode);
  EXPECT_EQ(exitCode, 0) << output;
  return ers;
}

// 4 x 3 cells of 10 m from (1000, 2000), a null cell in the middle row.
constexpr const char* kSmallGrid =
    "ncols 4\nnrows 3\nxllcorner 1000\nyllcorner 2000\ncellsize 10\nNODATA_value -9999\n"
    "1 2 3 4\n5 -9999 7 8\n9 10 11 12.5\n";

// Rows of texts as the sampler reads them.
TextCells Cells(const std::vector<std::vector<std::string>>& rows) {
  return {static_cast<int>(rows.size()), 2, [&rows](int c, int r) {
            return std::string_view(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
          }};
}

TEST(GridSampling, ValuesUnderThePointsOfASavedAndReloadedGrid) {
  test::TempDir folder;
  GridDataDB ers(ErsGrid(folder, "small", kSmallGrid), true);
  ASSERT_TRUE(ers.loaded);
  ASSERT_TRUE(ers.SaveGrd(folder.File("small.grd"), false, true));
  GridDataDB grid(folder.File("small.grd"), true);
  ASSERT_TRUE(grid.loaded);

  const std::string null = "-99999.99";  // the table's null
  const std::vector<std::vector<std::string>> rows = {
      {"X", "Y"},       {"1005", "2025"}, {"1035", "2005"}, {"1000", "2000"},      {"1015", "2015"},
      {"1040", "2010"}, {"1010", "2030"}, {"abc", "2010"},  {"1039.99", "2029.99"}};
  const std::vector<std::string> values = SampleGridValues(grid, Cells(rows), 0, 1, 1, 2, kTableNullValue);
  EXPECT_EQ(values, (std::vector<std::string>{"1.00", "12.50", "9.00", null, null, null, null, "4.00"}));
  EXPECT_EQ(SampleGridValues(grid, Cells(rows), 0, 1, 1, 0, kTableNullValue)[1], "12");
  EXPECT_EQ(SampleGridValues(grid, Cells(rows), 0, 1, 5, 2, kTableNullValue).size(), 4u);
  for (const auto& [text, decimals] :
       std::vector<std::pair<std::string, int>>{{"2", 2}, {"0", 0}, {"abc", 2}, {"", 2}, {"5", 5}})
    EXPECT_EQ(SampleDecimals(text), decimals) << text;
}

TEST(GridSampling, AgreesWithGdalOnRandomPoints) {
  test::TempDir folder;
  const std::string ers = ErsGrid(folder, "small", kSmallGrid);
  GridDataDB grid(ers, true);
  ASSERT_TRUE(grid.loaded);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> east(1000.01, 1039.99), north(2000.01, 2029.99);
  std::vector<std::vector<std::string>> rows = {{"X", "Y"}};
  std::string points;
  for (int k = 0; k < 1000; ++k) {
    double x = east(random), y = north(random);
    // Never on a cell edge, where the two readers may pick either neighbour.
    if (std::fmod(x - 1000, 10) < 0.01 || std::fmod(y - 2000, 10) < 0.01) continue;
    rows.push_back({FloatText(x, 0, 4), FloatText(y, 0, 4)});
    points += rows.back()[0] + " " + rows.back()[1] + "\n";
  }
  test::WriteFileBytes(folder.File("points.txt"), points);
  int exitCode = -1;
  const std::string gdal = test::RunCommand(
      "gdallocationinfo -geoloc -valonly '" + ers + "' < '" + folder.File("points.txt") + "'", &exitCode);
  ASSERT_EQ(exitCode, 0);
  const std::vector<std::string> ours = SampleGridValues(grid, Cells(rows), 0, 1, 1, 6, kTableNullValue);
  std::istringstream lines(gdal);
  std::string line;
  for (std::size_t k = 0; k < ours.size(); ++k) {
    ASSERT_TRUE(std::getline(lines, line)) << k;
    const double theirs = ToDouble(line, DUMMY);
    if (theirs == -9999) {
      EXPECT_EQ(ours[k], "-99999.99") << k;
    } else {
      EXPECT_DOUBLE_EQ(ToDouble(ours[k], DUMMY), theirs) << rows[k + 1][0] << " " << rows[k + 1][1];
    }
  }
}

TEST(GridSampling, PointsWithoutAGridValueGetTheTablesNullOnTheRealGrid) {
  // Real magnetics on NAD83 / Conus Albers, 1 km cells, null cells -999999 (its NullCellValue);
  // saved as .grd its null cells become the .grd's -1e32.
  test::TempDir folder;
  const std::string ers = folder.File("mag.ers");
  std::filesystem::copy_file(test::TestDataPath("grids/mag_aligned_crop.ers"), ers);
  std::filesystem::copy_file(test::TestDataPath("grids/mag_aligned_crop"), folder.File("mag"));
  GridDataDB fromErs(ers, true);
  ASSERT_TRUE(fromErs.loaded);
  ASSERT_EQ(fromErs.nullValue, -999999.0f);
  ASSERT_TRUE(fromErs.SaveGrd(folder.File("mag.grd"), false, true));
  GridDataDB fromGrd(folder.File("mag.grd"), true);
  ASSERT_TRUE(fromGrd.loaded);

  // Cell centres: column c at 471455 + 1000 c, row r (from the north) at 1587785 - 1000 r.
  const std::vector<std::vector<std::string>> rows = {
      {"X", "Y"},
      {"491455", "1582785"},  // column 20, row 5: a value
      {"471455", "1582785"},  // column 0, row 5: a null cell
      {"460000", "1582785"},  // west of the grid
      {"abc", "1582785"},     // no number
      {"-99999", "1582785"},  // the program's null
      {"-999.25", "1582785"},  // the table's own null (below)
      {"505455", "1567785"}};  // column 34, row 20: a value
  std::string points;
  for (std::size_t k = 1; k < rows.size(); k += 6) points += rows[k][0] + " " + rows[k][1] + "\n";
  test::WriteFileBytes(folder.File("points.txt"), points);
  int exitCode = -1;
  std::istringstream gdal(test::RunCommand(
      "gdallocationinfo -geoloc -valonly '" + ers + "' < '" + folder.File("points.txt") + "'", &exitCode));
  ASSERT_EQ(exitCode, 0);
  std::string first, last;
  ASSERT_TRUE(gdal >> first >> last);
  for (const GridDataDB* grid : {&fromErs, &fromGrd}) {
    SCOPED_TRACE(grid->fileName);
    EXPECT_EQ(SampleGridValues(*grid, Cells(rows), 0, 1, 1, 4, -999.25f),
              (std::vector<std::string>{FloatText(ToDouble(first, 0), 0, 4), "-999.25", "-999.25", "-999.25",
                                        "-999.25", "-999.25", FloatText(ToDouble(last, 0), 0, 4)}));
    const std::vector<std::string> usual = SampleGridValues(*grid, Cells(rows), 0, 1, 1, 2, kTableNullValue);
    EXPECT_EQ(usual[1], "-99999.99");
    EXPECT_EQ(usual[4], "-99999.99");
  }
}

TEST(ColourBarExport, NamesAndRegistration) {
  const ColourBarFiles files = ColourBarFileNames("/data/run 1/", "survey", "Cu ppm");
  EXPECT_EQ(files.bitmap, "/data/run 1/survey_CBar_Cu_ppm.bmp");
  EXPECT_EQ(files.registration, "/data/run 1/survey_CBar_Cu_ppm.tab");
  EXPECT_EQ(
      ColourBarRegistration("survey_CBar_Cu_ppm.bmp"),
      "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
      "  File \"survey_CBar_Cu_ppm.bmp\"\r\n  Type \"RASTER\"\r\n"
      "  (0,1) (0,0) Label \"Pt 1\",\r\n  (1,1) (1,0) Label \"Pt 2\",\r\n  (0,0) (0,1) Label \"Pt 3\"\r\n"
      "  CoordSys NonEarth Units \"m\"\r\n  Units \"m\"\r\n");
}

mesh Mesh(const test::TempDir& folder, const std::string& text) {
  test::WriteFileBytes(folder.File("model.msh"), text);
  FileGrid table(folder.File("model.msh"));
  table.ParseMesh();
  return table.meshDefinition;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(MeshTools, BoundsFileGivesEachCellItsLayer) {
  test::TempDir folder;
  const mesh cells = Mesh(folder, "2 2 3\n0 0 0\n2*50\n2*50\n3*50\n");
  ASSERT_TRUE(cells.parsed);
  BoundsSettings settings{"T", "B", DefaultTopo("200"), DefaultRL("120")};
  const std::string target = folder.File("model_bounds.bnd");
  ASSERT_EQ(WriteBoundsFile(target, cells, nullptr, nullptr, settings).status, ToolOutcome::Status::Written);
  EXPECT_EQ(Lines(test::ReadFileBytes(target)),
            (std::vector<std::string>{"T", "T", "B", "T", "T", "B", "T", "T", "B", "T", "T", "B"}));

  // A reference surface exactly at a cell's top makes it a bottom cell; no numbers give 0 and -80.
  settings.defaultRL = 150;
  WriteBoundsFile(target, cells, nullptr, nullptr, settings);
  EXPECT_EQ(Lines(test::ReadFileBytes(target))[1], "B");
  EXPECT_EQ(DefaultTopo("x"), 0);
  EXPECT_EQ(DefaultRL("x"), -80);

  // Topo and RL from grids at each column's smallest corner; a null cell falls back.
  // Columns in y-x order: (0,0), (50,0), (0,50), (50,50).
  GridDataDB topo(ErsGrid(folder, "topo",
                          "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -9999\n"
                          "310 -9999\n300 260\n"),
                  true);
  GridDataDB rl(ErsGrid(folder, "rl",
                        "ncols 2\nnrows 2\nxllcorner 0\nyllcorner 0\ncellsize 50\nNODATA_value -9999\n"
                        "-9999 100\n240 240\n"),
                true);
  settings = {" -2.7", " -1.0 1.0", 200, 120};
  ASSERT_EQ(WriteBoundsFile(target, cells, &topo, &rl, settings).status, ToolOutcome::Status::Written);
  const std::string T = " -2.7", B = " -1.0 1.0";
  EXPECT_EQ(Lines(test::ReadFileBytes(target)),
            (std::vector<std::string>{T, T, B,     // topo 300, RL 240
                                      T, B, B,     // topo 260, RL 240
                                      T, T, T,     // topo 310, RL 120 (null)
                                      T, T, B}));  // topo 200 (null), RL 100 at the third top

  // Nothing to write: an empty bounds text, or a mesh that does not parse.
  std::filesystem::remove(target);
  settings.topText.clear();
  EXPECT_EQ(WriteBoundsFile(target, cells, nullptr, nullptr, settings).status,
            ToolOutcome::Status::NothingToWrite);
  settings.topText = "T";
  EXPECT_EQ(WriteBoundsFile(target, Mesh(folder, "2 2 3\n0 0 0\n2*50\n"), nullptr, nullptr, settings).status,
            ToolOutcome::Status::NothingToWrite);
  EXPECT_FALSE(std::filesystem::exists(target));
}

TEST(MeshTools, FloorModelReplacesSmallValuesAndNamesItsOutputSafely) {
  test::TempDir folder;
  const std::string input = folder.File("model.den");
  test::WriteFileBytes(input, "-0.3\r\n0.7\r\n\r\n1.5 extra\r\n0.5\n");
  EXPECT_EQ(FloorModelPath(folder.Path() + "/", "model", ".den", "0.25"), folder.File("model_0.25.den"));
  EXPECT_EQ(FloorModelPath(folder.Path() + "/", "model", ".den", "a/b\\..:c"),
            folder.File("model_a_b_.._c.den"));
  const std::string output = FloorModelPath(folder.Path() + "/", "model", ".den", "0.5");
  ASSERT_EQ(FloorModel(input, output, 0.5, "-1").status, ToolOutcome::Status::Written);
  EXPECT_EQ(test::ReadFileBytes(output), "-1\r\n0.7\r\n-1\r\n1.5 extra\r\n-1\r\n");

  EXPECT_EQ(FloorModel(folder.File("missing.den"), folder.File("x.den"), 0.5, "-1").status,
            ToolOutcome::Status::CannotRead);
  EXPECT_FALSE(std::filesystem::exists(folder.File("x.den")));
  std::filesystem::create_directory(folder.File("taken.den"));
  EXPECT_EQ(FloorModel(input, folder.File("taken.den"), 0.5, "-1").status, ToolOutcome::Status::CannotWrite);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(MeshTools, APlanTooLargeToHoldIsRefusedWithItsReasonAndNothingWritten) {
  test::TempDir dir;
  const std::string target = dir.File("cells.tab");
  const ToolOutcome outcome = WriteMeshTab(test::TestDataPath("regressions/billion_plan_cells.msh"), target,
                                           "CoordSys Earth Projection 1, 104", MeshLayer::PlanCells);
  EXPECT_EQ(outcome.status, ToolOutcome::Status::NothingToWrite);
  EXPECT_NE(outcome.error.find("1000000000 cells in its XY plane"), std::string::npos) << outcome.error;
  EXPECT_FALSE(std::filesystem::exists(target));
  // Its outline is two rectangles and is written.
  EXPECT_EQ(WriteMeshTab(test::TestDataPath("regressions/billion_plan_cells.msh"), target,
                         "CoordSys Earth Projection 1, 104", MeshLayer::Outline)
                .status,
            ToolOutcome::Status::Written);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
