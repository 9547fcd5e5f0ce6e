// The grid window's profile window, profile files, tenement zones and overlay table, driven
// through its menus on the real window, offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_profile.h"
#include "data/grid/ui/grid_image.h"
#include "data/mapinfo/polygon.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/settings.h"
#include "gridwindow/polygon_digitiser.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/multi_profile_form.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/shown_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The fixture grids: 3 x 2 cells of 10 x 20 with column 0's centre at 500000 and row 0's at
// 7000000, so their edges run 499995..500025 and 6999990..7000030.
std::string WriteGrid(const test::TempDir& dir, const std::string& name) {
  return dir.Write(name, test::GrdFixture{}.Bytes());
}

// A line across the whole fixture grid, corner to corner.
const char* kDiagonal = "LINESTRING(499996 6999991,500024 7000029)";

struct Shown {
  std::unique_ptr<TRastelForm> form;
  Shown() : form(test::ShowGridWindow()) {}
  TRastelForm* operator->() { return form.get(); }
};

GridDataDB* GridOfItem(TRastelForm& form, int item) {
  return form.GridOfImage(form.ImageOfPanel(form.PanelOfItem(item)));
}

// True when something is drawn over the rendered picture of the grid.
bool MarkedOver(const GridDataDB& grid) {
  GridImages* images = ImagesOf(grid);
  return images && images->Image() != images->CleanImage();
}

class RastelOverlays : public testing::Test {
 protected:
  void SetUp() override {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
  }
  void TearDown() override { SetPrompts(nullptr); }

  // A shown window with the grids open, in list order.
  std::unique_ptr<Shown> OpenGrids(const std::vector<std::string>& names) {
    for (const std::string& name : names) WriteGrid(dir, name);
    auto shown = std::make_unique<Shown>();
    for (const std::string& name : names) (*shown)->OpenGridFile(dir.File(name));
    return shown;
  }
  // The profile line across the fixture grids (28 long: 3 samples at a cell size of 10).
  static void SetLine(TRastelForm& form) {
    form.ProfileLine = new VECTOR;
    form.ProfileLine->Set(499996, 7000000, 500024, 7000000);
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
};

TEST_F(RastelOverlays, WhileTheProfileWindowIsHiddenALineSamplesDrawsAndSavesNothing) {
  auto shown = OpenGrids({"a.grd"});
  TRastelForm& form = *shown->form;
  GridDataDB* grid = GridOfItem(form, 0);
  ASSERT_NE(grid, nullptr);
  SetLine(form);
  const auto nothingDone = [&] {
    prompts.Clear();
    form.UpdateProfiles();
    EXPECT_EQ(grid->profile, nullptr);
    EXPECT_FALSE(MarkedOver(*grid));
    prompts.AnswerText("L7");
    form.SaveProfiles1->trigger();
    EXPECT_TRUE(prompts.Log().empty());
    EXPECT_FALSE(std::filesystem::exists(dir.File("L7_a.grd_profile.csv")));
  };
  nothingDone();  // never shown
  form.DrawProfile1->trigger();
  ASSERT_NE(form.ProfileWindow, nullptr);
  EXPECT_TRUE(form.ProfileWindow->isVisible());
  EXPECT_EQ(form.ProfileWindow->parent(), &form);
  form.ProfileWindow->close();  // closed by the user: hidden, kept
  QApplication::processEvents();
  nothingDone();
  // Unchecking does not bring it back; checking again does, the same window.
  TMultiProfileForm* made = form.ProfileWindow;
  form.DrawProfile1->trigger();
  EXPECT_FALSE(form.ProfileWindow->isVisible());
  form.DrawProfile1->trigger();
  EXPECT_EQ(form.ProfileWindow, made);
  EXPECT_TRUE(form.ProfileWindow->isVisible());
}

TEST_F(RastelOverlays, ThreeTilesGiveThreeChartsSharingTheHeightAndThreeProfileFiles) {
  auto shown = OpenGrids({"a.grd", "b.grd", "c.grd"});
  TRastelForm& form = *shown->form;
  form.DrawProfile1->trigger();
  SetLine(form);
  form.UpdateProfiles();
  TMultiProfileForm& window = *form.ProfileWindow;
  const auto charts = window.Charts();
  ASSERT_EQ(charts.size(), 3u);
  const auto shareTheHeight = [&] {
    const int third = window.Panel1->height() / 3;
    for (std::size_t i = 0; i < charts.size(); ++i) {
      EXPECT_EQ(charts[i]->height(), third) << i;
      EXPECT_EQ(charts[i]->y(), static_cast<int>(i) * third) << i;
    }
  };
  shareTheHeight();
  EXPECT_EQ(charts[0]->Title(), "a.grd");
  EXPECT_EQ(charts[1]->Title(), "b.grd");
  EXPECT_EQ(charts[2]->Title(), "c.grd");
  EXPECT_EQ(charts[0]->Series(0)->Count(), 3);
  window.resize(700, 931);
  QApplication::processEvents();
  shareTheHeight();
  // The line is drawn on every tile.
  for (int item = 0; item < 3; ++item) EXPECT_TRUE(MarkedOver(*GridOfItem(form, item))) << item;

  prompts.AnswerText("L7");
  form.SaveProfiles1->trigger();
  EXPECT_TRUE(prompts.Saw("Line Label?"));
  for (const char* name : {"a", "b", "c"}) {
    const std::string path = dir.File(std::string("L7_") + name + ".grd_profile.csv");
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    const std::string header = std::string("East,North,Dist,") + name + ".grd\r\n";
    EXPECT_EQ(test::ReadFileBytes(path).substr(0, header.size()), header);
  }
  // A cancelled label writes nothing more.
  std::filesystem::remove(dir.File("L7_a.grd_profile.csv"));
  form.SaveProfiles1->trigger();
  EXPECT_FALSE(std::filesystem::exists(dir.File("L7_a.grd_profile.csv")));
}

TEST_F(RastelOverlays, ATenementFileChosenForZone54IsKeptForThatZoneOnlyAndDrawnAfterARestart) {
  const std::string tenements = dir.File("tenements54.tab");
  test::WriteOgrTable(tenements, {kDiagonal});
  WriteGrid(dir, "a.grd");
  {
    Shown shown;
    EXPECT_TRUE(shown->Zone531->isChecked());
    shown->Zone541->trigger();
    EXPECT_TRUE(shown->Zone541->isChecked());
    EXPECT_FALSE(shown->Zone531->isChecked());
    prompts.AnswerText(tenements);
    shown->SelectFile1->trigger();
    ASSERT_EQ(prompts.Log().size(), 1u);
    EXPECT_EQ(prompts.Log()[0].request.filter.rfind("All Supported Files (*.grd *.ers *.tab)", 0), 0u);
    EXPECT_EQ(shown->TenementFileNames[2], tenements);
    EXPECT_TRUE(shown->TenementFileNames[1].empty());
  }
  EXPECT_EQ(RegReadString("Tenement.FileName.Zone54", kRastelSection), tenements);
  for (const char* other : {"Tenement.FileName.Zone52", "Tenement.FileName.Zone53", "Tenement.FileName.Z_X"})
    EXPECT_TRUE(RegReadString(other, kRastelSection).empty()) << other;

  Shown again;  // a restart: "Zone 53" is checked again, and has no file
  EXPECT_TRUE(again->Zone531->isChecked());
  EXPECT_EQ(again->TenementFileNames[2], tenements);
  again->OpenGridFile(dir.File("a.grd"));
  GridDataDB* grid = GridOfItem(*again.form, 0);
  ASSERT_NE(grid, nullptr);
  EXPECT_FALSE(MarkedOver(*grid));
  again->Zone541->trigger();
  EXPECT_EQ(grid->TenementLayer.path, tenements);
  EXPECT_TRUE(MarkedOver(*grid));
  // "Any Where" has no file: nothing drawn; the zones stay one choice.
  again->AnyWhere1->trigger();
  EXPECT_FALSE(again->Zone541->isChecked());
  EXPECT_FALSE(MarkedOver(*grid));
  again->Zone541->trigger();
  EXPECT_TRUE(MarkedOver(*grid));
  // "ShowTenement" unchecked draws no tenement.
  again->ShowTenement1->trigger();
  EXPECT_FALSE(again->ShowTenement1->isChecked());
  EXPECT_FALSE(MarkedOver(*grid));
}

TEST_F(RastelOverlays, ClearThenLoadRecentRestoresTheOverlay) {
  const std::string overlay = dir.File("overlay.tab");
  test::WriteOgrTable(overlay, {kDiagonal});
  auto shown = OpenGrids({"a.grd"});
  TRastelForm& form = *shown->form;
  GridDataDB* grid = GridOfItem(form, 0);
  EXPECT_FALSE(form.LoadinTessaro1->isEnabled());

  prompts.AnswerText(overlay);
  form.OverlayLoad1->trigger();
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].request.filter.rfind("All Supported Files", 0), 0u);
  const auto hasOverlay = [&] {
    EXPECT_EQ(form.OverlayFileName, overlay);
    EXPECT_TRUE(form.LoadinTessaro1->isEnabled());
    ASSERT_NE(form.OverlayTable, nullptr);
    EXPECT_EQ(form.OverlayTable->path, overlay);
    EXPECT_EQ(form.StatusPanels[12]->text(), "overlay.tab");
    EXPECT_EQ(GridOfItem(form, 0)->OverlayLayer.path, overlay);
    EXPECT_TRUE(MarkedOver(*GridOfItem(form, 0)));
  };
  hasOverlay();
  EXPECT_EQ(RegReadString("Overlay.FileName", kRastelSection), overlay);
  EXPECT_EQ(form.GetOverlayTable(), form.OverlayTable);  // cached

  form.OverlayClear1->trigger();
  EXPECT_TRUE(form.OverlayFileName.empty());
  EXPECT_EQ(form.OverlayTable, nullptr);
  EXPECT_FALSE(form.LoadinTessaro1->isEnabled());
  EXPECT_FALSE(MarkedOver(*GridOfItem(form, 0)));
  EXPECT_EQ(RegReadString("Overlay.FileName", kRastelSection), overlay);  // kept for "Load Recent"

  form.LoadRecent1->trigger();
  hasOverlay();

  // A missing file changes nothing; a cancelled dialog neither.
  form.LoadOverlayFile(dir.File("missing.tab"));
  prompts.AnswerText(std::nullopt);
  form.OverlayLoad1->trigger();
  hasOverlay();
  (void)grid;
}

TEST_F(RastelOverlays, ARasterTableAsOverlayDrawsNothingAndSaysNothing) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(dir.File("photo.png"))));
  const std::string raster = dir.Write(
      "photo.tab",
      "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
      "  File \"photo.png\"\r\n  Type \"RASTER\"\r\n"
      "  (499995,6999990) (0,8) Label \"Pt 1\",\r\n  (500025,6999990) (8,8) Label \"Pt 2\",\r\n"
      "  (500025,7000030) (8,0) Label \"Pt 3\"\r\n");
  auto shown = OpenGrids({"a.grd"});
  TRastelForm& form = *shown->form;
  form.LoadOverlayFile(raster);
  EXPECT_EQ(form.OverlayFileName, raster);
  EXPECT_TRUE(form.LoadinTessaro1->isEnabled());
  EXPECT_EQ(GridOfItem(form, 0)->OverlayLayer.path, raster);
  EXPECT_FALSE(MarkedOver(*GridOfItem(form, 0)));
  EXPECT_TRUE(prompts.Log().empty());
}

TEST_F(RastelOverlays, TheConToggleDrawsTheGridsLineFileInTheOverlaySlot) {
  const std::string overlay = dir.File("overlay.tab");
  test::WriteOgrTable(overlay, {"LINESTRING(499996 6999991,499996 7000029)"});
  dir.Write("a.con", test::ConBytes({{{500000.0f, 7000000.0f}, {500020.0f, 7000020.0f}}}));
  auto shown = OpenGrids({"a.grd"});
  TRastelForm& form = *shown->form;
  form.LoadOverlayFile(overlay);
  EXPECT_EQ(GridOfItem(form, 0)->OverlayLayer.path, overlay);
  EXPECT_FALSE(form.MenuOverlayconifexists->isChecked());
  QTest::mouseClick(form.ButtonOverlayConToggle, Qt::LeftButton);
  EXPECT_TRUE(form.MenuOverlayconifexists->isChecked());
  EXPECT_EQ(GridOfItem(form, 0)->OverlayLayer.path, dir.File("a.con"));
  form.MenuOverlayconifexists->trigger();  // unchecks itself
  EXPECT_FALSE(form.MenuOverlayconifexists->isChecked());
  EXPECT_EQ(GridOfItem(form, 0)->OverlayLayer.path, overlay);
  QTest::mouseClick(form.ButtonOvelayIpdToggle, Qt::LeftButton);
  EXPECT_FALSE(form.MenuOverlayoutifexists->isChecked());
}

// A window that is digitising whenever the test says so.
class DigitisingForm final : public TRastelForm {
 public:
  DigitisingForm() : TRastelForm(nullptr, true) {}
  ~DigitisingForm() override { DigitisedPolygon = nullptr; }
  bool DigitisingActive() const override { return digitising; }
  bool digitising = false;
};

// True when something is drawn over the grid's rendered picture between the fractions from
// and to of the image's width.
bool MarkedInBand(const GridDataDB& grid, double from, double to) {
  const QImage& image = ImagesOf(grid)->Image();
  const QImage& clean = ImagesOf(grid)->CleanImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = static_cast<int>(from * image.width()); x < static_cast<int>(to * image.width()); ++x)
      if (image.pixel(x, y) != clean.pixel(x, y)) return true;
  return false;
}

TEST_F(RastelOverlays, WhileDigitisingTenementAndOverlayWaitForTheNextFullPass) {
  const std::string tenements = dir.File("tenements.tab");
  test::WriteOgrTable(tenements, {"LINESTRING(499996 6999991,499996 7000389)"});  // the left edge
  const std::string overlay = dir.File("overlay.tab");
  test::WriteOgrTable(overlay, {"LINESTRING(500294 6999991,500294 7000389)"});  // the right edge
  RegWriteString("Tenement.FileName.Zone53", tenements, kRastelSection);
  test::GrdFixture wide;  // 30 x 20 cells: 499995..500295 by 6999990..7000390
  wide.NE = 30;
  wide.NV = 20;
  dir.Write("a.grd", wide.Bytes());
  DigitisingForm form;
  test::ShowGridWindow(form);
  form.OpenGridFile(dir.File("a.grd"));
  form.LoadOverlayFile(overlay);
  GridDataDB& grid = *GridOfItem(form, 0);
  const auto tenement = [&] { return MarkedInBand(grid, 0.0, 0.15); };
  const auto overlayDrawn = [&] { return MarkedInBand(grid, 0.85, 1.0); };
  const auto polygon = [&] { return MarkedInBand(grid, 0.3, 0.7); };
  EXPECT_TRUE(tenement());
  EXPECT_TRUE(overlayDrawn());
  EXPECT_FALSE(polygon());

  POLYGON digitised;
  StyleDigitisedPolygon(digitised);
  digitised.AddPoint(500130, 7000150);
  digitised.AddPoint(500160, 7000150);
  digitised.AddPoint(500145, 7000200);
  form.DigitisedPolygon = &digitised;
  form.digitising = true;
  form.ShowSelectedGrids(false);  // the pass after the first vertex
  EXPECT_FALSE(tenement());
  EXPECT_FALSE(overlayDrawn());
  EXPECT_TRUE(polygon());
  form.RefreshSelection();  // the next full pass
  EXPECT_TRUE(tenement());
  EXPECT_TRUE(overlayDrawn());
  EXPECT_TRUE(polygon());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
