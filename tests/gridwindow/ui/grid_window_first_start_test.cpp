// The stand-alone grid window at a first start, nothing stored yet, shown as a user sees it.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>
#include <QLineEdit>

#include "app/command_line.h"
#include "foundation/settings.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Runs the window with arguments as its command line, and restores the process's afterwards.
class GridWindowFirstStart : public testing::Test {
 protected:
  GridWindowFirstStart() { test::ForgetGridWindowSettings(); }
  ~GridWindowFirstStart() override { SetProcessArguments(arguments_); }

  std::string WriteGrid(const std::string& name) {
    test::GrdFixture fixture;
    fixture.NE = 30;
    fixture.NV = 20;
    return folder_.Write(name, fixture.Bytes());
  }

  std::vector<std::string> arguments_ = ProcessArguments();
  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
};

TEST_F(GridWindowFirstStart, AGridNamedOnTheCommandLineIsTheGridShown) {
  const std::string mag = WriteGrid("mag.grd");
  WriteGrid("line1_inv.grd");
  WriteGrid("line2_inv.grd");
  SetProcessArguments({mag});
  TRastelForm form(nullptr);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(form, test::kLaptopScreen);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.StartPending(); }, 10000));  // read once shown

  EXPECT_TRUE(form.windowTitle().endsWith("/mag.grd")) << form.windowTitle().toStdString();
  EXPECT_TRUE(harness.PointOfText("mag.grd"));  // listed among the folder's grids
  std::vector<GridTile*> shown;
  for (GridTile* tile : form.findChildren<GridTile*>())
    if (!harness.RectOf(*tile).isEmpty()) shown.push_back(tile);
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_NE(shown[0]->Grid(), nullptr);
  EXPECT_EQ(shown[0]->Grid()->fileName, mag);
  EXPECT_GT(test::WindowHarness::DistinctColours(harness.Grab(harness.RectOf(*shown[0]))), 3);
}

TEST_F(GridWindowFirstStart, TheOptionsPageShowsEachOptionAtItsDefault) {
  SetProcessArguments({});
  TRastelForm form(nullptr);
  form.setAttribute(Qt::WA_DeleteOnClose, false);
  test::WindowHarness harness(form, test::kLaptopScreen);
  ASSERT_TRUE(harness.ClickTab("Options"));
  for (const char* caption :
       {"Startup One Column", "Startup Show All Grids", "Save / Reload Position", "IP Auto Load"}) {
    const auto point = harness.PointOfText(caption);
    ASSERT_TRUE(point) << caption;
    auto* box = qobject_cast<QCheckBox*>(harness.WidgetAt(*point));
    ASSERT_NE(box, nullptr) << caption;
    EXPECT_FALSE(box->isChecked()) << caption;
  }
  const auto trim = harness.PointOf(*form.EditTrimMargin);
  ASSERT_TRUE(trim);
  EXPECT_EQ(form.EditTrimMargin->text(), "20");
  EXPECT_FALSE(RegValueExists("AutoLoad.IP", kRastelSection));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
