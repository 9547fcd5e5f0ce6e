// A raster registration whose image is a grid opens a grid window showing that grid.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "data/tab_grid.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/rastel_form.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {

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

}  // namespace
}  // namespace tessaro
