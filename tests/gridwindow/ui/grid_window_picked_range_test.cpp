// The range picked on the histogram chart, as the user meets it in the shown grid window: every
// tile follows it, also one shown after the pick and after a re-apply, and a click on the chart's
// title asks for the picked range without changing it first.

#include <gtest/gtest.h>

#include <QLabel>

#include "data/grid/grid_model.h"
#include "data/grid/ui/grid_image.h"
#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// 40 x 30 cells holding 0, 1, ... 1199.
void WriteGrid(const test::TempDir& dir, const std::string& name) {
  test::GrdFixture fixture;
  fixture.NE = 40;
  fixture.NV = 30;
  for (int i = 0; i < 40 * 30; ++i) fixture.cells.push_back(static_cast<float>(i));
  test::WriteFileBytes(dir.File(name), fixture.Bytes());
}

class GridWindowPickedRange : public testing::Test {
 protected:
  GridWindowPickedRange() : ranged_(ranges) {
    test::ForgetGridWindowSettings();
    SetPrompts(&prompts);
    WriteGrid(dir, "a.grd");
    WriteGrid(dir, "b.grd");
    form = test::ShowGridWindow();
    harness = std::make_unique<test::WindowHarness>(*form, test::kDesktopScreen);
    form->OpenGridFile(dir.File("a.grd"));
    test::WindowHarness::Settle();
  }
  ~GridWindowPickedRange() override {
    harness.reset();
    form.reset();
    SetPrompts(nullptr);
  }
  QImage Shown(int item) {
    GridTile* tile = form->PanelOfItem(item);
    return tile && tile->isVisible() ? tile->Images()->ShownImage().convertToFormat(QImage::Format_RGB32) : QImage();
  }
  // A drag across the histogram chart's plot from a third to two thirds of its width.
  void PickMiddleThird() {
    const QRect plot = form->Chart1->PlotArea();
    const QPoint origin = form->Chart1->mapTo(form.get(), QPoint(0, 0));
    const int y = plot.center().y();
    harness->Drag(origin + QPoint(plot.left() + plot.width() / 3, y),
                  origin + QPoint(plot.left() + plot.width() * 2 / 3, y));
    test::WindowHarness::Settle();
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  ScriptedRangeDialog ranges;
  ScopedRangeDialog ranged_;
  std::unique_ptr<TRastelForm> form;
  std::unique_ptr<test::WindowHarness> harness;
};

TEST_F(GridWindowPickedRange, ATileShownAfterThePickAndAfterAReapplyFollowsIt) {
  ASSERT_TRUE(harness->ChooseMenu({"View Histogram"}));
  ASSERT_TRUE(form->CheckBoxUseSetLimits->isChecked());
  ASSERT_TRUE(form->Chart1->isVisible());
  PickMiddleThird();
  const double low = form->PickedMin, high = form->PickedMax;
  ASSERT_GT(low, 100);
  ASSERT_LT(high, 1100);
  const QImage a = Shown(0);
  ASSERT_FALSE(a.isNull());

  // b (the same cells) added to the view: it is coloured over the picked range, as a is.
  const auto b = harness->PointOfText("b.grd");
  ASSERT_TRUE(b);
  harness->Click(*b, Qt::LeftButton, Qt::ControlModifier);
  test::WindowHarness::Settle();
  ASSERT_EQ(form->SelectedItems(), (std::vector<int>{0, 1}));
  EXPECT_EQ(form->PickedMin, low);
  EXPECT_EQ(form->PickedMax, high);
  EXPECT_EQ(form->PanelOfItem(1)->Grid()->displayMin, static_cast<float>(low));
  EXPECT_EQ(form->PanelOfItem(1)->Grid()->displayMax, static_cast<float>(high));
  EXPECT_EQ(Shown(1).scaled(a.size()), a) << "b is not coloured over the picked range";

  // A right click on the list applies the options again: nothing changes colour.
  harness->Click(*b, Qt::RightButton);
  test::WindowHarness::Settle();
  EXPECT_EQ(form->PickedMin, low);
  EXPECT_EQ(form->PickedMax, high);
  EXPECT_EQ(Shown(0), a);
  EXPECT_EQ(Shown(1).scaled(a.size()), a);
}

TEST_F(GridWindowPickedRange, AClickOnTheChartTitleAsksForThePickedRangeAndCancelKeepsIt) {
  ASSERT_TRUE(harness->ChooseMenu({"View Histogram"}));
  PickMiddleThird();
  const double low = form->PickedMin, high = form->PickedMax;
  ASSERT_GT(low, 100);
  // The title is above the plot, centred.
  const QRect plot = form->Chart1->PlotArea();
  QPoint title(form->Chart1->width() / 2, 0);
  for (int y = 0; y < plot.top(); ++y)
    if (form->Chart1->TitleContains(QPoint(title.x(), y))) {
      title.setY(y);
      break;
    }
  ASSERT_TRUE(form->Chart1->TitleContains(title));
  ranges.Answer(std::nullopt);
  harness->Click(form->Chart1->mapTo(form.get(), title));
  ASSERT_EQ(ranges.Shown().size(), 1u);
  EXPECT_NEAR(ranges.Shown()[0].minimum, low, 1e-3);
  EXPECT_NEAR(ranges.Shown()[0].maximum, high, 1e-3);
  EXPECT_EQ(form->PickedMin, low);
  EXPECT_EQ(form->PickedMax, high);
  EXPECT_EQ(form->PanelOfItem(0)->Grid()->displayMin, static_cast<float>(low));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
