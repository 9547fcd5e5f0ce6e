// The Overlay menu's polygon operations driven through the real grid window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "foundation/settings.h"
#include "gridwindow/polygon_menu.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

namespace fs = std::filesystem;

constexpr float kNull = -1e32f;

int KeptCells(const std::string& path) {
  GridDataDB grid(path, true);
  EXPECT_TRUE(grid.loaded) << path;
  return static_cast<int>(std::count_if(grid.cells.begin(), grid.cells.end(), [](float v) { return v != kNull; }));
}

int LinesOf(const std::string& path) {
  const std::string text = test::ReadFileBytes(path);
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class RastelPolygons : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts_);
  }
  void TearDown() override {
    form_.reset();
    SetPrompts(nullptr);
  }

  // A 5 x 5 grid of cell points (0..4, 0..4) holding 1..25, in a folder of the temporary folder.
  std::string Grid(const std::string& folder, const std::string& name = "survey.grd") {
    fs::create_directories(dir_.File(folder));
    test::GrdFixture fixture;
    fixture.NE = fixture.NV = 5;
    fixture.DE = fixture.DV = 1;
    fixture.X0 = fixture.Y0 = 0;
    for (int i = 0; i < 25; ++i) fixture.cells.push_back(static_cast<float>(i + 1));
    return dir_.Write(folder + "/" + name, fixture.Bytes());
  }

  // A MapInfo table made by ogr2ogr from rows of "WKT","name".
  std::string Table(const std::string& name, const std::string& rows) {
    return test::MapInfoTableFromWkt(dir_, name, rows);
  }
  std::string Square() { return Table("poly", "\"POLYGON ((1 1,3 1,3 3,1 3,1 1))\",7\n"); }

  // The window shown with grid opened and selected; "IP Auto Load" as given.
  TRastelForm& Show(const std::string& grid, bool autoLoadIP) {
    form_ = test::ShowGridWindow();
    form_->CheckBoxAutoLoadIP->setChecked(autoLoadIP);
    form_->OpenGridFile(grid);
    return *form_;
  }
  GridDataDB* ShownGrid() { return form_->SelectedGrids().empty() ? nullptr : form_->SelectedGrids().front(); }

  ScriptedPrompts prompts_;
  test::TempDir dir_;
  std::unique_ptr<TRastelForm> form_;
};

TEST_F(RastelPolygons, F3ClipsWithAnAutoNameLogsAndAsksBeforeTheSecondClip) {
  const std::string tab = Square();
  TRastelForm& form = Show(Grid("line12"), false);
  ASSERT_NE(ShownGrid(), nullptr);
  form.OverlayFileName = tab;
  form.activateWindow();
  QApplication::processEvents();
  QTest::keyClick(&form, Qt::Key_F3);
  const std::string output = dir_.File("line12/survey2C.grd");
  EXPECT_TRUE(prompts_.Log().empty()) << prompts_.Texts().front();
  EXPECT_EQ(KeptCells(output), 4);
  EXPECT_EQ(form.StatusPanels[4]->text(), kClipCompleted);
  // Only the output is clipped: the grid the tile shows keeps its name and its cells.
  EXPECT_EQ(ShownGrid()->fileName, dir_.File("line12/survey.grd"));
  EXPECT_EQ(ShownGrid()->cells[0], 1.0f);
  const std::string log = dir_.File("line12/GridOpperation.log");
  EXPECT_EQ(LinesOf(log), 4);

  // The output now exists: Cancel skips it (nothing written or logged), OK clips again.
  prompts_.AnswerQuestion(PromptAnswer::Cancel);
  form.Clip1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].text, "Output Clipped file Exists!\r\n" + output + "\r\nDo you want to overwrite?");
  EXPECT_EQ(LinesOf(log), 4);
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  form.Clip1->trigger();
  EXPECT_EQ(KeptCells(output), 4);
  const std::string text = test::ReadFileBytes(log);
  EXPECT_EQ(LinesOf(log), 8);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 8);
  size_t blocks = 0;
  for (size_t at = text.find("\"Cliped with overlay:\"," + tab + "\r\n"); at != std::string::npos;
       at = text.find("\"Cliped with overlay:\"", at + 1))
    ++blocks;
  EXPECT_EQ(blocks, 2u);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(RastelPolygons, ClipInsideWithIpAutoLoadOverwritesWithoutAskingAndClosesTheWindow) {
  const std::string tab = Square();
  TRastelForm& form = Show(Grid("plain"), true);
  const std::string output = dir_.Write("plain/survey_INSIDE_CLIP.grd", "older");
  ASSERT_NE(ShownGrid(), nullptr);
  // The temporary folder's name may hold a digit: the plain name is asked for.
  form.UseAutoClipNames1->setChecked(false);
  form.OverlayFileName = tab;
  form.ClipInside1->trigger();
  EXPECT_TRUE(prompts_.Log().empty());
  // The complement of "Clip": the four inside cells are nulled.
  EXPECT_EQ(KeptCells(output), 21);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(RastelPolygons, TheUnattendedClipRunsTheMenuClipAndLeavesClosingToTheTimer) {
  RegWriteString("AutoRunIPCLip.IP", "TRUE", kRastelSection);
  RegWriteString("AutoLoad.IP", "True", kRastelSection);
  const std::string tab = Square();
  TRastelForm& form = Show(Grid("run4"), true);
  form.OverlayFileName = tab;
  form.UnattendedClipDone = false;
  form.resize(900, 600);
  QApplication::processEvents();
  EXPECT_EQ(KeptCells(dir_.File("run4/survey4C.grd")), 4);
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(form.Timer1->isActive());
}

TEST_F(RastelPolygons, MissingOverlayNameOrFileShowsTheItemsMessageAndChangesNothing) {
  const std::string grid = Grid("line3");
  TRastelForm& form = Show(grid, false);
  ASSERT_NE(ShownGrid(), nullptr);
  const auto cells = ShownGrid()->cells;
  struct Case {
    QAction* item;
    const char* emptyText;
  } cases[] = {
      {form.Clip1, kSelectOverlayClip},
      {form.ClipInside1, kSelectOverlayClip},
      {form.MakeStationFiles1, kSelectOverlayStations},
      {form.MakeGridFromPoly1, kSelectOverlayAttributeGrid},
      {form.SplitGridbyPolyAtrhibuteindex1, kSelectOverlaySplit},
  };
  for (const Case& c : cases) {
    for (const std::string& overlay : {std::string(), dir_.File("missing.tab")}) {
      prompts_.Clear();
      form.OverlayFileName = overlay;
      c.item->trigger();
      EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{overlay.empty() ? c.emptyText : kOverlayInvalid})
          << c.item->objectName().toStdString() << " " << overlay;
    }
  }
  // "Load in Tessaro" checks the name only.
  prompts_.Clear();
  form.OverlayFileName.clear();
  form.LoadinTessaroMenuClick();
  EXPECT_EQ(prompts_.Texts(), std::vector<std::string>{kSelectOverlayLoad});
  EXPECT_FALSE(form.LoadinTessaro1->isEnabled());
  EXPECT_EQ(ShownGrid()->cells, cells);
  EXPECT_EQ(FilesIn(dir_.File("line3")), std::vector<std::string>{"survey.grd"});
  EXPECT_NE(form.StatusPanels[4]->text(), kClipCompleted);
}

TEST_F(RastelPolygons, AttributeGridSplitAndStationFilesRunFromTheMenu) {
  const std::string tab = Square();
  TRastelForm& form = Show(Grid("work"), false);
  form.OverlayFileName = tab;
  const auto cells = ShownGrid()->cells;

  // The attribute grid: index box, then the save dialog.
  const std::string attribute = dir_.File("work/attribute.grd");
  prompts_.AnswerText("0");
  prompts_.AnswerText(attribute);
  form.MakeGridFromPoly1->trigger();
  GridDataDB made(attribute, true);
  ASSERT_TRUE(made.loaded);
  EXPECT_EQ(std::count(made.cells.begin(), made.cells.end(), 7.0f), 4);
  EXPECT_NE(form.FileList->Find("attribute.grd"), -1);

  // The split: one grid per attribute text, shown in the list.
  prompts_.AnswerText("0");
  form.SplitGridbyPolyAtrhibuteindex1->trigger();
  EXPECT_EQ(KeptCells(dir_.File("work/survey_7.grd")), 4);
  EXPECT_NE(form.FileList->Find("survey_7.grd"), -1);

  // Station files: NS lines from 1 every 1, stations every 1, inside the square.
  for (const char* answer : {"NS", "1", "1", "1"}) prompts_.AnswerText(answer);
  form.MakeStationFiles1->trigger();
  // Line 2 holds station 2, the cell (2, 2) holding 13; line 3 reaches the layer's x maximum.
  EXPECT_NE(test::ReadFileBytes(dir_.File("work/2E.stn")).find("        2      2.0       2.0    13.0000\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir_.File("work/3E.stn")));

  EXPECT_FALSE(prompts_.Saw("Incorrect"));
  // None of these changes the source grid.
  EXPECT_EQ(ShownGrid()->cells, cells);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
