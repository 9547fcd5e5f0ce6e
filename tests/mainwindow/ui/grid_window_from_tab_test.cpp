// A raster registration whose image is a grid opens a grid window showing that grid.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>

#include "data/mapinfo/tab_grid.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/grid_on_screen.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(GridWindowFromTab, ARasterTabOfAGridShowsAGridWindowWithIt) {
  ScriptedPrompts prompts;
  const ScopedPrompts scoped(prompts);
  test::TempDir dir;
  dir.Write("g.grd", test::GrdFixture().Bytes());
  const std::string tab = dir.Write(
      "g.tab",
      "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n  File \"g.grd\"\r\n"
      "  Type \"RASTER\"\r\n  (500000,7000040) (0,0) Label \"Pt 1\",\r\n  (500020,7000040) (3,0) Label \"Pt 2\",\r\n"
      "  (500020,7000000) (3,2) Label \"Pt 3\"\r\n  Units \"m\"\r\n");
  TCSVMainForm form;
  form.Autoplotonload1->setChecked(true);
  form.CheckBoxAutoXYPlot->setChecked(true);
  form.OpenDataFile(tab, false);
  ASSERT_TRUE(form.CurrentTable && form.CurrentTable->rasterIsGrid);
  TRastelForm* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<TRastelForm*>(widget)) window = found;
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_EQ(window->SelectedItems(), std::vector<int>{0});
  EXPECT_EQ(window->FileList->Text(0), "g.grd");
  GridDataDB* grid = window->GridOfImage(window->ImageOfPanel(window->PanelOfItem(0)));
  ASSERT_NE(grid, nullptr);
  EXPECT_TRUE(grid->loaded);
  window->close();
  QApplication::processEvents();
}

// The road a user takes: "Open" in the main window on the raster table of a grid; the grid
// window that opens shows the grid's own colours in its tile.
class GridWindowFromTabRoad : public testing::TestWithParam<QSize> {};

TEST_P(GridWindowFromTabRoad, TheGridWindowShowsTheGridsColours) {
  ScriptedPrompts prompts;
  const ScopedPrompts scoped(prompts);
  test::TempDir dir;
  const std::string grd = test::WriteRoadGrid(dir, "mag.grd");
  const std::string tab = dir.File("mag.tab");
  {
    GridDataDB grid(std::make_unique<GridImageHolder>());
    grid.SetFileName(grd);
    ASSERT_TRUE(grid.LoadGridFile(grd));
    ASSERT_TRUE(grid.SaveRasterTab(tab));
  }
  TCSVMainForm form(nullptr, false);
  // The options as the user has them: a table opened is plotted at once.
  form.Autoplotonload1->setChecked(true);
  form.CheckBoxAutoXYPlot->setChecked(true);
  test::WindowHarness main(form, GetParam());
  prompts.AnswerText(tab);
  ASSERT_TRUE(main.ChooseMenu({"Open"}));
  test::WindowHarness::Settle(100);

  TRastelForm* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<TRastelForm*>(widget); found && found->isVisible()) window = found;
  ASSERT_NE(window, nullptr) << "no grid window opened";
  test::WindowHarness shown(*window, GetParam());
  GridTile* tile = window->PanelOfItem(0);
  ASSERT_NE(tile, nullptr);
  QLabel* view = tile->Image();
  ASSERT_TRUE(view && shown.PointOf(*view)) << "the tile does not show the grid's image";
  const QImage picture = shown.Grab(shown.RectOf(*view));
  ASSERT_EQ(picture.size(), view->size());
  EXPECT_EQ(test::CellsDiffering(picture, test::ReferenceRender(grd, tile->Grid()->colourTableName)), "");
  window->close();
  QApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Screens, GridWindowFromTabRoad, testing::Values(test::kLaptopScreen, test::kDesktopScreen),
                         test::ScreenName);

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
