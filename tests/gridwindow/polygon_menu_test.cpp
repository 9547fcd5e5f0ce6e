// The Overlay menu's polygon operations without the window: checks and messages, questions,
// input boxes, output names, station files.

#include "gridwindow/polygon_menu.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

class PolygonMenu : public ::testing::Test {
 protected:
  PolygonMenu() : scoped_(prompts_) {}

  // A 5 x 5 grid of cell points (0..4, 0..4) in a folder of the temporary folder.
  std::unique_ptr<GridDataDB> Grid(const std::string& folder, const std::string& name = "survey.grd") {
    fs::create_directories(dir_.File(folder));
    test::GrdFixture fixture;
    fixture.NE = fixture.NV = 5;
    fixture.DE = fixture.DV = 1;
    fixture.X0 = fixture.Y0 = 0;
    auto grid = std::make_unique<GridDataDB>(dir_.Write(folder + "/" + name, fixture.Bytes()), true);
    EXPECT_TRUE(grid->loaded);
    return grid;
  }

  // A MapInfo table made by ogr2ogr from rows of "WKT","name".
  std::string Table(const std::string& name, const std::string& rows) {
    return test::MapInfoTableFromWkt(dir_, name, rows);
  }

  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  test::TempDir dir_;
};

TEST(ClipOutputPath, AutoNamesTakeTheGridsOwnFolderFromItsLastDigit) {
  struct Case {
    const char* folder;
    bool autoNames;
    bool clipInside;
    const char* output;
  } cases[] = {
      {"/survey/line12/", true, false, "/survey/line12/survey2C.grd"},
      {"/survey/4_tvh/", true, false, "/survey/4_tvh/survey4_tvhC.grd"},
      // A digit in a parent folder names nothing.
      {"/survey/3a/tvh/", true, false, "/survey/3a/tvh/survey_CLIP.grd"},
      {"/work/data4/grids/", true, false, "/work/data4/grids/survey_CLIP.grd"},
      {"/survey/line12/", false, false, "/survey/line12/survey_CLIP.grd"},
      {"/survey/lines/", true, false, "/survey/lines/survey_CLIP.grd"},
      {"1/", true, false, "1/survey_CLIP.grd"},  // the first character is not looked at
      // "Clip Inside" never writes over what "Clip" wrote.
      {"/survey/line12/", true, true, "/survey/line12/survey2IC.grd"},
      {"/survey/line12/", false, true, "/survey/line12/survey_INSIDE_CLIP.grd"},
      {"/survey/lines/", true, true, "/survey/lines/survey_INSIDE_CLIP.grd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClipOutputPath(std::string(c.folder) + "survey.grd", c.folder, c.autoNames, c.clipInside), c.output)
        << c.folder << " inside " << c.clipInside;
}

TEST_F(PolygonMenu, OverlayChecksOfEveryItem) {
  const std::string missing = dir_.File("missing.tab");
  auto grid = Grid("a");
  struct Case {
    std::function<bool(const std::string&)> run;
    const char* emptyText;
    bool checksFile;
  } cases[] = {
      {[&](const std::string& o) { return PrepareClip(o, false, {grid.get()}, true, false).has_value(); },
       "Select a MapInfo TAB file first! - ERR 01", true},
      {[&](const std::string& o) { return PrepareStationFiles(o).has_value(); }, "Select a MapInfo TAB file first! ERR 02",
       true},
      {[&](const std::string& o) { return PrepareAttributeGrid(o, *grid).has_value(); },
       "Select a MapInfo TAB file first! ERR 03", true},
      {[&](const std::string& o) { return PrepareSplit(o).has_value(); }, "Select a MapInfo TAB file first! ERR 04", true},
      {[&](const std::string& o) { return LoadInTessaroReady(o); }, "Select a MapInfo TAB file first! ERR 05", false},
  };
  for (const Case& c : cases) {
    prompts_.Clear();
    EXPECT_FALSE(c.run(""));
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{c.emptyText});
    prompts_.Clear();
    EXPECT_EQ(c.run(missing), !c.checksFile);
    EXPECT_EQ(prompts_.Texts(), c.checksFile ? std::vector<std::string>{"Overlay MapInfo TAB file name is invalid!"}
                                             : std::vector<std::string>{});
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("a")), fs::directory_iterator()), 1);
}

TEST_F(PolygonMenu, ClipOfANonVectorOverlayWritesAndLogsNothing) {
  auto grid = Grid("a");
  const std::string csv = dir_.Write("points.csv", "x,y\n1,1\n");
  for (const bool inside : {false, true}) {
    prompts_.Clear();
    EXPECT_FALSE(PrepareClip(csv, inside, {grid.get()}, true, true));
    EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{"Overlay MapInfo TAB file name is invalid!"});
  }
  EXPECT_FALSE(PrepareAttributeGrid(csv, *grid));
  EXPECT_FALSE(PrepareSplit(csv));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("a")), fs::directory_iterator()), 1);
}

TEST_F(PolygonMenu, ClipAsksBeforeOverwritingUnlessIpAutoLoad) {
  const std::string tab = Table("poly", "\"POLYGON ((1 1,3 1,3 3,1 3,1 1))\",one\n");
  auto first = Grid("line12");
  auto second = Grid("line12", "other.grd");
  auto third = Grid("plain7");
  dir_.Write("line12/survey2C.grd", "older");
  dir_.Write("line12/other2C.grd", "older");

  // Cancel skips the first grid, OK keeps the second; the third has no output yet.
  prompts_.AnswerQuestion(PromptAnswer::Cancel);
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  std::optional<ClipJob> job = PrepareClip(tab, /*clipInside=*/false, {first.get(), second.get(), third.get()},
                                           /*autoNames=*/true, /*autoLoadIP=*/false);
  ASSERT_TRUE(job);
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].title, "Confirm overwrite file");
  EXPECT_EQ(prompts_.Log()[0].text,
            "Output Clipped file Exists!\r\n" + dir_.File("line12/survey2C.grd") + "\r\nDo you want to overwrite?");
  EXPECT_EQ(prompts_.Log()[0].buttons, PromptButtons::OkCancel);
  EXPECT_TRUE(job->keepInside);
  ASSERT_EQ(job->grids.size(), 2u);
  EXPECT_EQ(job->grids[0].first, second.get());
  EXPECT_EQ(job->grids[1].second, dir_.File("plain7/survey7C.grd"));
  RunClip(*job);

  EXPECT_EQ(test::ReadFileBytes(dir_.File("line12/survey2C.grd")), "older");
  GridDataDB clipped(dir_.File("plain7/survey7C.grd"), true);
  ASSERT_TRUE(clipped.loaded);
  int kept = 0;
  for (const float v : clipped.cells) kept += v != -1e32f;
  EXPECT_EQ(kept, 4);
  // Only the output is clipped: the grid in memory keeps its name and every cell.
  EXPECT_EQ(third->fileName, dir_.File("plain7/survey.grd"));
  EXPECT_EQ(std::count(third->cells.begin(), third->cells.end(), -1e32f), 0);
  const std::string log = test::ReadFileBytes(dir_.File("line12/GridOpperation.log"));
  EXPECT_NE(log.find("\"Cliped with overlay:\"," + tab + "\r\n"), std::string::npos);

  // With "IP Auto Load" an existing output is replaced without a question; Clip Inside nulls.
  prompts_.Clear();
  dir_.Write("line12/survey2IC.grd", "older");
  job = PrepareClip(tab, /*clipInside=*/true, {first.get()}, true, /*autoLoadIP=*/true);
  ASSERT_TRUE(job && job->grids.size() == 1);
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_FALSE(job->keepInside);
  RunClip(*job);
  // Its own name: the clip's output stays as it was.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("line12/survey2C.grd")), "older");
  GridDataDB inside(dir_.File("line12/survey2IC.grd"), true);
  ASSERT_TRUE(inside.loaded);
  EXPECT_EQ(inside.cells[0], 0.0f);
  EXPECT_EQ(inside.cells[7], -1e32f);
  // Two clips in the folder: two blocks of four lines.
  const std::string both = test::ReadFileBytes(dir_.File("line12/GridOpperation.log"));
  EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 8);

  EXPECT_TRUE(CloseAfterClip(true, false));
  EXPECT_FALSE(CloseAfterClip(true, true));
  EXPECT_FALSE(CloseAfterClip(false, false));
}

TEST_F(PolygonMenu, AttributeIndexAndSaveDialog) {
  const std::string tab = Table("poly", "\"POLYGON ((1 1,3 1,3 3,1 3,1 1))\",one\n");
  auto grid = Grid("a");
  struct Case {
    std::optional<std::string> typed;
    int index;
  } cases[] = {{std::nullopt, 0}, {"1", 1}, {"x", 0}, {" 2", 0}};
  for (const Case& c : cases) {
    prompts_.Clear();
    prompts_.AnswerText(c.typed);
    prompts_.AnswerText(dir_.File("a/attribute.grd"));
    const std::optional<AttributeJob> job = PrepareAttributeGrid(tab, *grid);
    ASSERT_TRUE(job);
    EXPECT_EQ(job->index, c.index);
    EXPECT_EQ(job->polygons.size(), 1u);
    EXPECT_EQ(job->output, dir_.File("a/attribute.grd"));
  }
  const auto& box = prompts_.Log()[0];
  EXPECT_EQ(box.title, "Enter Polygon Attribute Index (starts at zero)");
  EXPECT_EQ(box.text, "Attribute Index");
  const FileDialogRequest& dialog = prompts_.Log()[1].request;
  EXPECT_EQ(dialog.title, "Save Grid File");
  EXPECT_EQ(dialog.folder, dir_.File("a/"));
  EXPECT_EQ(dialog.fileName, "survey_ATTRIB.grd");
  EXPECT_EQ(dialog.filter, "Grid Files (*.grd);;All Files (*.*)");
  EXPECT_EQ(dialog.defaultSuffix, "grd");

  // A cancelled save dialog stops the item, and so does the grid's own file.
  prompts_.Clear();
  prompts_.AnswerText("0");
  EXPECT_FALSE(PrepareAttributeGrid(tab, *grid));
  prompts_.Clear();
  prompts_.AnswerText("0");
  prompts_.AnswerText(grid->fileName);
  EXPECT_FALSE(PrepareAttributeGrid(tab, *grid));
  EXPECT_TRUE(prompts_.Saw("Can't overwrite original grid file!"));
  // The split asks only the index.
  prompts_.Clear();
  prompts_.AnswerText("0");
  const std::optional<AttributeJob> split = PrepareSplit(tab);
  ASSERT_TRUE(split);
  EXPECT_EQ(prompts_.Log().size(), 1u);
  grid->SplitByPolygonAttribute(split->polygons, split->index);
  EXPECT_TRUE(fs::exists(dir_.File("a/survey_one.grd")));
}

TEST_F(PolygonMenu, StationBoxesKeepPresetsAndRefuseBadValues) {
  const std::string tab = Table("poly", "\"POLYGON ((1 1,3 1,3 3,1 3,1 1))\",one\n");
  // Every box cancelled: the presets.
  std::optional<StationSettings> settings = PrepareStationFiles(tab);
  ASSERT_TRUE(settings);
  EXPECT_FALSE(settings->eastWest);
  EXPECT_EQ(settings->lineSpacing, 200);
  EXPECT_EQ(settings->stationSpacing, 50);
  EXPECT_EQ(settings->startLine, 529000);
  const std::vector<std::string> prompts = {"Direction (NS or EW)?", "Line Spacing?", "Stn Spacing?", "Start Line?"};
  ASSERT_EQ(prompts_.Log().size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(prompts_.Log()[i].text, prompts[i]);
  EXPECT_EQ(prompts_.Log()[0].title, "Enter NS or EW line direction\xE2\x80\xA6");
  EXPECT_EQ(prompts_.Log()[3].title, "Enter start line\xE2\x80\xA6");

  struct Case {
    std::vector<std::optional<std::string>> typed;
    const char* refusal;  // nullptr: accepted
  } cases[] = {
      {{"ew", "100", "25", "7000000"}, nullptr},
      {{"EW ", std::nullopt, std::nullopt, std::nullopt}, "Incorrect line direction - must be NS or EW!"},
      {{std::nullopt, "0"}, "Incorrect line spacing - must be positive integer"},
      {{std::nullopt, std::nullopt, "x"}, "Incorrect station spacing - must be positive integer"},
      {{std::nullopt, std::nullopt, std::nullopt, "-5"}, "Incorrect Start Line - must be positive integer"},
  };
  for (const Case& c : cases) {
    prompts_.Clear();
    for (const auto& typed : c.typed) prompts_.AnswerText(typed);
    settings = PrepareStationFiles(tab);
    EXPECT_EQ(prompts_.Log().size(), c.refusal ? 5u : 4u);  // every box is asked first
    if (!c.refusal) {
      ASSERT_TRUE(settings);
      EXPECT_TRUE(settings->eastWest);
      EXPECT_EQ(settings->lineSpacing, 100);
      EXPECT_EQ(settings->stationSpacing, 25);
      EXPECT_EQ(settings->startLine, 7000000);
    } else {
      EXPECT_FALSE(settings);
      EXPECT_EQ(prompts_.Log().back().text, c.refusal);
    }
  }
}

// A grid of 20 x 20 cells of 50 m by 25 m from (528900, 7000030), values column + 100 x row.
std::unique_ptr<GridDataDB> StationGrid(const test::TempDir& dir) {
  test::GrdFixture fixture;
  fixture.NE = fixture.NV = 20;
  fixture.DE = 50;
  fixture.DV = 25;
  fixture.X0 = 528900;
  fixture.Y0 = 7000030;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) fixture.cells.push_back(static_cast<float>(c + 100 * r));
  auto grid = std::make_unique<GridDataDB>(dir.Write("survey.grd", fixture.Bytes()), true);
  EXPECT_TRUE(grid->loaded);
  return grid;
}

std::unique_ptr<POLYGON> Rectangle(double x0, double y0, double x1, double y1) {
  auto polygon = std::make_unique<POLYGON>();
  for (const FPoint& p : std::vector<FPoint>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) polygon->AddPoint(p.x, p.y);
  return polygon;
}

std::string StationLine(double station, double east, double north, float value) {
  char text[200];
  std::snprintf(text, sizeof text, "%9.0f %8.1f %9.1f %10.4f\r\n", station, east, north, static_cast<double>(value));
  return text;
}

TEST_F(PolygonMenu, StationFilesAlongNorthSouthLines) {
  auto grid = StationGrid(dir_);
  TabGrid layer;
  layer.features.push_back(Rectangle(528950, 6999990, 529450, 7000160));
  layer.features.push_back(Rectangle(529150, 7000090, 529250, 7000110));  // holds (529200, 7000100) again
  layer.vector = true;
  layer.dataExtents[0].Add(528950);
  layer.dataExtents[0].Add(530000);
  layer.dataExtents[1].Add(6999990);
  layer.dataExtents[1].Add(7000160);
  dir_.Write("529600E.stn", "older");
  // A null cell by the grid's own null value, as an .ers NullCellValue of 9999 reads.
  grid->nullValue = 9999;
  grid->cells[6 + 20 * 3] = 9999;

  const StationFilesResult result = WriteStationFiles(*grid, layer, StationSettings());
  EXPECT_TRUE(result.failures.empty());
  const std::vector<std::string>& files = result.written;
  // Lines 529000 to 529800 every 200 (529800 < the grid's 529850); only three meet a polygon.
  EXPECT_EQ(files, (std::vector<std::string>{dir_.File("529000E.stn"), dir_.File("529200E.stn"),
                                              dir_.File("529400E.stn")}));
  EXPECT_FALSE(fs::exists(dir_.File("529600E.stn")));
  EXPECT_FALSE(fs::exists(dir_.File("529800E.stn")));
  // Stations from 7000000 (7000030 rounded down to a multiple of 50): below the grid's image, so
  // that one gets the null value, as does the station on the null cell; never a grid number.
  EXPECT_EQ(test::ReadFileBytes(dir_.File("529000E.stn")),
            "  7000000 529000.0 7000000.0 -99999.0000\r\n"
            "  7000050 529000.0 7000050.0   102.0000\r\n"
            "  7000100 529000.0 7000100.0   302.0000\r\n"
            "  7000150 529000.0 7000150.0   502.0000\r\n");
  const std::string line529200 = test::ReadFileBytes(dir_.File("529200E.stn"));
  EXPECT_EQ(line529200, StationLine(7000000, 529200, 7000000, DUMMY) + StationLine(7000050, 529200, 7000050, 106) +
                            StationLine(7000100, 529200, 7000100, DUMMY) + StationLine(7000100, 529200, 7000100, DUMMY) +
                            StationLine(7000150, 529200, 7000150, 506));

  // Files that cannot be written (a full disk, a folder in the way) are each reported with their
  // reason; the others are written, and an older file at a failed name stays as it was.
  fs::remove(dir_.File("529000E.stn"));
  fs::create_symlink("/dev/full", dir_.File("529000E.stn"));
  fs::remove(dir_.File("529400E.stn"));
  fs::create_directory(dir_.File("529400E.stn"));
  const StationFilesResult failed = WriteStationFiles(*grid, layer, StationSettings());
  EXPECT_EQ(failed.written, std::vector<std::string>{dir_.File("529200E.stn")});
  ASSERT_EQ(failed.failures.size(), 2u);
  EXPECT_EQ(failed.failures[0].rfind(dir_.File("529000E.stn") + ": ", 0), 0u) << failed.failures[0];
  EXPECT_GT(failed.failures[0].size(), dir_.File("529000E.stn").size() + 2);
  EXPECT_EQ(failed.failures[1].rfind(dir_.File("529400E.stn") + ": ", 0), 0u) << failed.failures[1];
  EXPECT_EQ(StationFailuresMessage(failed.failures).rfind("2 station files could not be written:\r\n" +
                                                          failed.failures[0] + "\r\n",
                                                          0),
            0u);
}

TEST_F(PolygonMenu, StationFilesAlongEastWestLines) {
  auto grid = StationGrid(dir_);
  TabGrid layer;
  layer.features.push_back(Rectangle(528990, 7000040, 529060, 7000100));
  layer.vector = true;
  layer.dataExtents[0].Add(528990);
  layer.dataExtents[0].Add(529060);
  layer.dataExtents[1].Add(7000040);
  layer.dataExtents[1].Add(7000100);
  StationSettings settings;
  settings.eastWest = true;
  settings.lineSpacing = 30;
  settings.stationSpacing = 50;
  settings.startLine = 7000030;
  const std::vector<std::string> files = WriteStationFiles(*grid, layer, settings).written;
  // Lines 7000030 (below the polygon), 7000060 and 7000090; stations from 528900 every 50.
  EXPECT_EQ(files, (std::vector<std::string>{dir_.File("7000060N.stn"), dir_.File("7000090N.stn")}));
  EXPECT_EQ(test::ReadFileBytes(dir_.File("7000060N.stn")),
            StationLine(529000, 529000, 7000060, 102) + StationLine(529050, 529050, 7000060, 103));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
