// The grid window while a large grid is read: the window and its progress come first, and the
// menus chosen and shortcut keys pressed meanwhile act once the grid is read.

#include <gtest/gtest.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/command_line.h"
#include "foundation/settings.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/status_bar_progress.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The program's progress display, shown at once, and the command line restored afterwards.
class GridWindowLargeLoad : public testing::Test {
 protected:
  GridWindowLargeLoad() {
    test::ForgetGridWindowSettings();
    // The start-up options that list a whole folder are off: the command line's grid is read.
    RegWriteString("AutoLoad.IP", "False", kRastelSection);
    RegWriteString("StartUp.ShowAllGrids", "False", kRastelSection);
    progress_.SetShowDelay(0);
    progress_.SetRefreshInterval(0);
  }
  ~GridWindowLargeLoad() override { SetProcessArguments(arguments_); }

  // A large grid of 1600 x 1200 cells takes several turns of the event loop to read.
  std::string WriteGrid(const std::string& name, bool large) {
    test::GrdFixture fixture;
    fixture.NE = large ? 1600 : 30;
    fixture.NV = large ? 1200 : 20;
    return folder_.Write(name, fixture.Bytes());
  }
  // A folder of a small grid, read at the start, and a large one, read when clicked in the list.
  void WriteSmallAndLargeGrids() {
    WriteGrid("a_small.grd", false);
    WriteGrid("b_large.grd", true);
    SetProcessArguments({folder_.Path()});
  }
  // Clicks the large grid in the list and waits until it is read.
  static void ReadLargeGrid(test::WindowHarness& harness, TRastelForm& form) {
    ASSERT_TRUE(harness.ClickText("b_large.grd"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.GridsRead() == 2; }, 10000));
    test::WindowHarness::Settle(100);
  }
  // Calls act once, from the event loop, when a grid is being read.
  void WhileReading(std::function<void()> act) {
    poll_.setInterval(0);
    QObject::connect(&poll_, &QTimer::timeout, [this, act] {
      if (!progress_.Running()) return;
      poll_.stop();
      act();
    });
    poll_.start();
  }

  std::vector<std::string> arguments_ = ProcessArguments();
  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  StatusBarProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  QTimer poll_;
};

TEST_F(GridWindowLargeLoad, AGridOnTheCommandLineIsReadWithTheWindowAndItsProgressShown) {
  const std::string large = WriteGrid("large.grd", true);
  SetProcessArguments({large});
  bool seen = false, windowShown = false, progressShown = false;
  WhileReading([&] {
    seen = true;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->objectName() != "RastelForm") continue;
      windowShown = window->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
      progressShown = progress_.Panel() && progress_.Panel()->isVisible() && progress_.Panel()->window() == window;
    }
  });
  TRastelForm form(nullptr);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(form, test::kLaptopScreen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.GridsRead() == 1; }, 10000));
  test::WindowHarness::Settle();

  ASSERT_TRUE(seen);
  EXPECT_TRUE(windowShown);
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(form.windowTitle().endsWith("/large.grd")) << form.windowTitle().toStdString();
  GridTile* tile = form.PanelOfItem(0);
  ASSERT_NE(tile, nullptr);
  EXPECT_GT(test::WindowHarness::DistinctColours(harness.Grab(harness.RectOf(*tile))), 3);
}

// A menu item clicked while a grid chosen in the list is read: an item of the menu bar itself
// and one in a menu.
TEST_F(GridWindowLargeLoad, AMenuItemClickedWhileAGridIsReadActsAfterIt) {
  WriteSmallAndLargeGrids();
  TRastelForm form(nullptr);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(form, test::kLaptopScreen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.GridsRead() == 1; }, 10000));
  ASSERT_FALSE(form.ViewHistogram1->isChecked());
  ASSERT_FALSE(harness.PointOf(*form.Chart1));
  ASSERT_TRUE(form.UseAutoClipNames1->isChecked());

  bool chosen = false, duringRead = false, actedEarly = false;
  WhileReading([&] {
    chosen = harness.ChooseMenu({"View Histogram"}) && harness.ChooseMenu({"Overlay", "Use Auto Clip Names"});
    duringRead = progress_.Running();
    actedEarly = form.ViewHistogram1->isChecked() || !form.UseAutoClipNames1->isChecked();
  });
  ReadLargeGrid(harness, form);

  EXPECT_TRUE(chosen);
  EXPECT_TRUE(duringRead);  // the clicks came while the grid was read
  EXPECT_FALSE(actedEarly);  // nothing acted on the window while its grid was read
  EXPECT_TRUE(form.ViewHistogram1->isChecked());
  EXPECT_TRUE(harness.PointOf(*form.Chart1));  // the histogram chart shows
  EXPECT_FALSE(form.UseAutoClipNames1->isChecked());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// A shortcut key pressed while a grid is read acts after it, as a menu item chosen meanwhile
// does.
TEST_F(GridWindowLargeLoad, AShortcutKeyPressedWhileAGridIsReadActsAfterIt) {
  WriteSmallAndLargeGrids();
  TRastelForm form(nullptr);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(form, test::kLaptopScreen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.GridsRead() == 1; }, 10000));
  ASSERT_FALSE(harness.PointOf(*form.DetailsMemo));

  bool chosen = false, duringRead = false, actedEarly = false;
  WhileReading([&] {
    chosen = harness.ChooseMenu({"Overlay", "Use Auto Clip Names"});
    harness.Key(Qt::Key_V, Qt::ControlModifier);  // View Details
    duringRead = progress_.Running();
    actedEarly = form.DetailsMemo->isVisible() || !form.UseAutoClipNames1->isChecked();
  });
  ReadLargeGrid(harness, form);

  EXPECT_TRUE(chosen);
  EXPECT_TRUE(duringRead);
  EXPECT_FALSE(actedEarly);
  EXPECT_FALSE(form.UseAutoClipNames1->isChecked());
  // The details of the grid now read show over the tiles, once: a second run would hide them.
  EXPECT_TRUE(harness.PointOf(*form.DetailsMemo));
  const QPlainTextEdit* memo = form.DetailsMemo;
  EXPECT_TRUE(memo->toPlainText().contains("b_large.grd")) << memo->toPlainText().toStdString();
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
