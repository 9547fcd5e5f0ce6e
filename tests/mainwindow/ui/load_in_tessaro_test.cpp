// The grid window's "Load in Tessaro" opens the overlay table in a new main window.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>

#include "data/mapinfo/tab_grid.h"
#include "gridwindow/ui/rastel_form.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/grid_window_link.h"
#include "platform/scripted_prompts.h"
#include "tests/support/mapinfo_tables.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(LoadInTessaro, OpensTheOverlayTableInAMainWindowOwnedByTheGridWindow) {
  ScriptedPrompts prompts;
  const ScopedPrompts scoped(prompts);
  LinkGridWindowToMainWindow();
  test::TempDir dir;
  const std::string tab = test::MapInfoTableFromWkt(
      dir, "blocks", "\"POLYGON ((1 1,3 1,3 3,1 3,1 1))\",A\n\"POLYGON ((5 5,6 5,6 6,5 5))\",B\n");

  QPointer<TRastelForm> window = new TRastelForm(nullptr, true);
  window->OverlayFileName = tab;
  window->LoadinTessaroMenuClick();
  const QList<TCSVMainForm*> opened = window->findChildren<TCSVMainForm*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(opened.size(), 1);
  TCSVMainForm* main = opened.front();
  EXPECT_TRUE(main->isVisible());
  EXPECT_EQ(main->CurrentFilePath, tab);
  ASSERT_TRUE(main->CurrentTable);
  EXPECT_EQ(main->CurrentTable->features.size(), 2u);
  EXPECT_TRUE(prompts.Texts().empty()) << prompts.Texts().front();

  // The main window goes with the grid window that owns it.
  QPointer<TCSVMainForm> watched = main;
  delete window;
  EXPECT_TRUE(watched.isNull());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
