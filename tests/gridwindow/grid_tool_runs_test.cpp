// The grid window's tool commands between the selection and the tile pass: checks, questions,
// output names and files. GDAL reads the written grids as the independent check.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/grid/grid_tools.h"
#include "gridwindow/grid_tool_runs.h"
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
using test::ReadFileBytes;
using test::TempDir;

constexpr float N = kGridNull;

class GridToolRuns : public ::testing::Test {
 protected:
  std::unique_ptr<GridDataDB> Load(const std::string& name, GrdFixture fixture = {}) {
    auto grid = std::make_unique<GridDataDB>(dir.Write(name, fixture.Bytes()), true);
    EXPECT_TRUE(grid->loaded);
    return grid;
  }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()), {}));
  }

  TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts scoped{prompts};
};

TEST_F(GridToolRuns, DifferenceSavesThroughTheDialogOrNot) {
  GrdFixture fb;
  fb.cells = {1, 1, 1, 1, 1, N};
  auto a = Load("a.grd");
  auto b = Load("b.grd", fb);
  prompts.AnswerText(dir.File("diff"));
  const DifferenceRun run = RunGridDifference(a.get(), b.get(), dir.Path());
  EXPECT_TRUE(run.subtracted);
  EXPECT_TRUE(run.saved);
  EXPECT_EQ(run.savedName, "diff");
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].request.title, "Save Grid File");
  EXPECT_EQ(prompts.Log()[0].request.defaultSuffix, "grd");
  // Proposed beside the grid subtracted from, under its name.
  EXPECT_EQ(prompts.Log()[0].request.folder, dir.File(""));
  EXPECT_EQ(prompts.Log()[0].request.fileName, "a_DIFF.grd");
  EXPECT_EQ(GdalCells(dir.File("diff.grd"), 3, 2), (std::vector<float>{-1, 0, 1, 2, 3, N}));

  // Cancelled: A is subtracted in memory (its tile is built again from its file), nothing saved.
  auto again = Load("a.grd");
  const DifferenceRun cancelled = RunGridDifference(again.get(), b.get(), dir.Path());
  EXPECT_TRUE(cancelled.subtracted);
  EXPECT_FALSE(cancelled.saved);
  EXPECT_EQ(cancelled.savedName, "");
}

TEST_F(GridToolRuns, DifferenceOfOtherGeometryOrWithoutBothGridsDoesNothing) {
  GrdFixture taller;
  taller.NV = 3;
  auto a = Load("a.grd");
  auto b = Load("b.grd", taller);
  EXPECT_FALSE(RunGridDifference(a.get(), nullptr, dir.Path()).subtracted);
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_FALSE(RunGridDifference(a.get(), b.get(), dir.Path()).subtracted);
  EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Grids are NOT equal dimension!"});
  EXPECT_EQ(a->CellAt(1, 0), 1.0f);
  EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(GridToolRuns, SaveGridRefusesItsOwnFile) {
  auto grid = Load("survey.grd");
  prompts.AnswerText(dir.File("survey.grd"));
  EXPECT_FALSE(RunSaveGrid(grid.get(), dir.Path()));
  EXPECT_TRUE(prompts.Saw("Can't overwrite original grid file!"));
  EXPECT_EQ(prompts.Log()[0].request.fileName, "survey_saved.grd");
  prompts.AnswerText(dir.File("copy.grd"));
  EXPECT_TRUE(RunSaveGrid(grid.get(), dir.Path()));
  EXPECT_EQ(ReadFileBytes(dir.File("copy.grd")).substr(512), ReadFileBytes(dir.File("survey.grd")).substr(512));
  EXPECT_FALSE(RunSaveGrid(nullptr, dir.Path()));
}

TEST_F(GridToolRuns, XyzBesideEveryGrid) {
  GrdFixture nulls;
  nulls.cells = {N, 2, N, N, N, N};
  auto one = Load("survey.grd");
  auto two = Load("other.grd", nulls);
  EXPECT_EQ(RunSaveGridsAsXyz({one.get(), nullptr, two.get()}), 2);
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_EQ(ReadFileBytes(dir.File("other.grd.xyz")), "East,North,other\r\n500010.00,7000000.00,2\r\n");
  EXPECT_EQ(ReadFileBytes(dir.File("survey.grd.xyz")).substr(0, 20), "East,North,survey\r\n5");

  // Outputs that exist now: each is asked about; Cancel keeps it, OK writes it.
  test::WriteFileBytes(dir.File("other.grd.xyz"), "kept");
  prompts.AnswerQuestion(PromptAnswer::Cancel);
  prompts.AnswerQuestion(PromptAnswer::Ok);
  EXPECT_EQ(RunSaveGridsAsXyz({two.get(), one.get()}), 1);
  ASSERT_EQ(prompts.Texts(),
            (std::vector<std::string>{
                "Output file Exists!\r\n" + dir.File("other.grd.xyz") + "\r\nDo you want to overwrite?",
                "Output file Exists!\r\n" + dir.File("survey.grd.xyz") + "\r\nDo you want to overwrite?"}));
  EXPECT_EQ(prompts.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(ReadFileBytes(dir.File("other.grd.xyz")), "kept");
  EXPECT_EQ(ReadFileBytes(dir.File("survey.grd.xyz")).substr(0, 20), "East,North,survey\r\n5");
}

TEST_F(GridToolRuns, SeparationAsksForTheClassGrid) {
  GrdFixture classes;
  classes.cells = {1.7f, -1.7f, N, 1, 1, 1};
  auto grid = Load("survey.grd");
  const std::string classPath = dir.Write("classes.grd", classes.Bytes());
  EXPECT_FALSE(RunSeparateByClass({grid.get()}, dir.Path()));
  EXPECT_EQ(prompts.Log()[0].request.title, "Open Grid Files");
  EXPECT_EQ(FilesInFolder(), 2u);
  prompts.AnswerText(classPath);
  EXPECT_TRUE(RunSeparateByClass({grid.get()}, dir.Path()));
  EXPECT_EQ(GdalCells(dir.File("survey_00001.grd"), 3, 2), (std::vector<float>{0, N, N, 3, 4, 5}));
  EXPECT_EQ(GdalCells(dir.File("survey_-0001.grd"), 3, 2), (std::vector<float>{N, 1, N, N, N, N}));
  EXPECT_EQ(GdalCells(dir.File("survey_00000.grd"), 3, 2), (std::vector<float>{N, N, 2, N, N, N}));
}

TEST_F(GridToolRuns, ShiftedCopiesMoveNorthOnEveryRunAndAskBeforeOverwriting) {
  auto grid = Load("survey.grd");
  const std::string output = dir.File("survey.grd_ORI_MOVED.grd");
  OutputRun run = RunShiftGridOrigin({grid.get()}, dir.Path(), false);
  EXPECT_EQ(run.written, 1);
  EXPECT_EQ(run.status, "Output Completed");
  EXPECT_FALSE(run.closeWindow);
  EXPECT_TRUE(prompts.Log().empty());
  EXPECT_EQ(Get<double>(ReadFileBytes(output), 44), 7000025.0);

  // The output exists: Cancel skips it, OK writes it again from the unmoved grid.
  test::WriteFileBytes(output, "stale");
  run = RunShiftGridOrigin({grid.get()}, dir.Path(), false);
  EXPECT_EQ(run.written, 0);
  EXPECT_EQ(prompts.Texts(),
            std::vector<std::string>{"Output file Exists!\r\nsurvey.grd_ORI_MOVED.grd\r\nDo you want to overwrite?"});
  EXPECT_EQ(prompts.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(ReadFileBytes(output), "stale");
  prompts.AnswerQuestion(PromptAnswer::Ok);
  run = RunShiftGridOrigin({grid.get()}, dir.Path(), true);
  EXPECT_EQ(run.written, 1);
  EXPECT_TRUE(run.closeWindow);  // "IP Auto Load"
  EXPECT_EQ(Get<double>(ReadFileBytes(output), 44), 7000025.0);
  EXPECT_EQ(grid->header.Y0, 7000000.0);
  EXPECT_EQ(GdalCells(output, 3, 2), GdalCells(dir.File("survey.grd"), 3, 2));
}

TEST_F(GridToolRuns, TrimmedCopyHasNullMarginsAndTheSourcesMiddle) {
  GrdFixture wide;
  wide.NE = 50;
  wide.NV = 3;
  const std::string source = dir.Write("survey.grd", wide.Bytes());
  for (const char* text : {"0", "abc", "-3", ""}) {
    EXPECT_EQ(RunTrimLeftRight({source}, text, dir.Path()).written, 0);
    EXPECT_EQ(FilesInFolder(), 1u);
  }
  const OutputRun run = RunTrimLeftRight({source}, "20", dir.Path());
  EXPECT_EQ(run.written, 1);
  EXPECT_EQ(run.status, "Output Completed");
  const auto trimmed = GdalCells(dir.File("survey_LRTrim_20.grd"), 50, 3);
  const auto original = GdalCells(source, 50, 3);
  ASSERT_EQ(trimmed.size(), 150u);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 50; ++column) {
      const std::size_t i = static_cast<std::size_t>(column + row * 50);
      EXPECT_EQ(trimmed[i], column < 20 || column >= 30 ? N : original[i]) << column;
    }
  // A margin above the width nulls everything; the existing output is asked about first.
  prompts.AnswerQuestion(PromptAnswer::Ok);
  EXPECT_EQ(RunTrimLeftRight({source}, "20", dir.Path()).written, 1);
  EXPECT_TRUE(prompts.Saw("Output file Exists!\r\nsurvey_LRTrim_20.grd\r\n"));
  EXPECT_EQ(RunTrimLeftRight({source}, "60", dir.Path()).written, 1);
  EXPECT_EQ(GdalCells(dir.File("survey_LRTrim_60.grd"), 50, 3), std::vector<float>(150, N));
}

TEST_F(GridToolRuns, SunFromTheDisc) {
  struct Case {
    int x, y, azimuth, inclination;
  } cases[] = {{75, 75, 90, 89}, {150, 75, 90, 0}, {300, 75, 90, 0}, {75, 0, 0, 0},
               {0, 75, 270, 0},  {75, 150, 179, 0}, {75, 38, 0, 45}, {112, 112, 135, 27}};
  for (const Case& c : cases) {
    const SunReading reading = SunFromDiscPosition(c.x, c.y, 150, 150);
    EXPECT_EQ(reading.azimuth, c.azimuth) << c.x << "," << c.y;
    EXPECT_EQ(reading.inclination, c.inclination) << c.x << "," << c.y;
  }
  EXPECT_EQ(SunFromDiscPosition(75, 75, 150, 150).azimuthText, "Az: 090");
  EXPECT_EQ(SunFromDiscPosition(75, 75, 150, 150).inclinationText, "Inc: 089");
}

TEST_F(GridToolRuns, SunAngleGridsOfTheSelectedTiles) {
  auto grid = Load("relief.grd");
  grid->loadCompanion = true;
  EXPECT_TRUE(RunSunAngleGrids({grid.get(), nullptr}, 90, 30));
  EXPECT_FALSE(grid->loadCompanion);
  EXPECT_TRUE(std::filesystem::exists(dir.File("relief.SunAngle")));
  EXPECT_FALSE(RunSunAngleGrids({grid.get()}, 100, 35));  // the stored grid stands
}

TEST_F(GridToolRuns, TernaryOfThreeGridsOrAnEmptyImage) {
  auto red = Load("r.grd");
  auto green = Load("g.grd");
  GrdFixture other;
  other.DV = 5;
  auto blue = Load("b.grd", other);
  const auto empty = RunTernary(red.get(), nullptr, green.get());
  ASSERT_TRUE(empty.has_value());
  EXPECT_TRUE(empty->isNull());
  EXPECT_FALSE(RunTernary(red.get(), green.get(), blue.get()).has_value());
  EXPECT_TRUE(prompts.Saw("Grids are NOT equal dimension!"));
  const auto image = RunTernary(red.get(), green.get(), red.get());
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->size(), QSize(12, 8));  // 4 pixels per cell for a small grid
  EXPECT_EQ(image->pixel(0, 7), qRgb(0, 0, 0));
  EXPECT_EQ(image->pixel(11, 0), qRgb(255, 255, 255));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
