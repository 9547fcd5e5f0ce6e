#include "gridwindow/ui/histogram_charts.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/grid_render.h"
#include "gridwindow/histogram_range_pick.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(HistogramCharts, BuiltHiddenWithTheirSettings) {
  QWidget window;
  BarSeries* bars = nullptr;
  Chart* histogram = MakeHistogramChart(&window, bars);
  EXPECT_EQ(histogram->objectName(), "Chart1");
  EXPECT_EQ(histogram->parentWidget(), &window);
  EXPECT_TRUE(histogram->isHidden());
  EXPECT_EQ(histogram->Title(), "CLICK HERE TO SET RANGE");
  EXPECT_TRUE(histogram->TitleFont().underline());
  EXPECT_EQ(histogram->TitleFont().pixelSize(), 13);
  EXPECT_FALSE(histogram->ZoomEnabled());
  EXPECT_EQ(histogram->Panning(), ChartPanning::Horizontal);
  EXPECT_FALSE(histogram->Axis(AxisId::Left).Automatic());
  EXPECT_EQ(histogram->Series(0), bars);
  EXPECT_EQ(bars->PenWidth(), 0);

  HorizBarSeries* scale = nullptr;
  Chart* colourBar = MakeColourBarChart(&window, scale);
  EXPECT_EQ(colourBar->objectName(), "Chart2");
  EXPECT_TRUE(colourBar->isHidden());
  EXPECT_EQ(colourBar->Panning(), ChartPanning::None);
  EXPECT_FALSE(colourBar->Axis(AxisId::Bottom).Visible());
  EXPECT_EQ(colourBar->Axis(AxisId::Bottom).Maximum(), 100.0);
  EXPECT_EQ(scale->Vertical(), VerticalAxis::Right);
  EXPECT_FALSE(scale->ShowInLegend());
}

class ChartsOfAGrid : public ::testing::Test {
 protected:
  ChartsOfAGrid() : scoped_(prompts_) {
    test::GrdFixture fixture;
    fixture.NE = 60;
    fixture.NV = 50;
    test::WriteFileBytes(dir_.File("a.grd"), fixture.Bytes());
    grid_.SetFileName(dir_.File("a.grd"));
    grid_.LoadAndRender();
    histogram_ = MakeHistogramChart(&window_, bars_);
    colourBar_ = MakeColourBarChart(&window_, scale_);
    window_.resize(800, 600);
    histogram_->setGeometry(0, 0, 500, 300);
    histogram_->show();
    window_.show();
  }

  test::TempDir dir_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_;
  GridDataDB grid_{std::make_unique<GridImageHolder>()};
  QWidget window_;
  BarSeries* bars_ = nullptr;
  HorizBarSeries* scale_ = nullptr;
  Chart* histogram_ = nullptr;
  Chart* colourBar_ = nullptr;
};

TEST_F(ChartsOfAGrid, TheTilePassShowsTheGridOnBothCharts) {
  ShowGridOnCharts(grid_, *histogram_, *bars_, *colourBar_, *scale_);
  EXPECT_EQ(histogram_->Title(), "a");
  EXPECT_EQ(bars_->Count(), 4095);
  EXPECT_EQ(histogram_->Axis(AxisId::Bottom).Minimum(), grid_.histogram.min);
  EXPECT_EQ(histogram_->Axis(AxisId::Bottom).Maximum(), grid_.histogram.max);
  EXPECT_EQ(scale_->Count(), 4095);
  EXPECT_EQ(colourBar_->Axis(AxisId::Right).Minimum(), grid_.colours.GetMin());
  EXPECT_EQ(colourBar_->Axis(AxisId::Right).Maximum(), grid_.colours.GetMax());
}

TEST_F(ChartsOfAGrid, ARangePickDrivenByTheMouse) {
  ShowGridOnCharts(grid_, *histogram_, *bars_, *colourBar_, *scale_);
  histogram_->Tag = 1;
  ChartAxis& bottom = histogram_->Axis(AxisId::Bottom);
  const double limitMin = bottom.Minimum(), limitMax = bottom.Maximum();
  HistogramRangePick pick;
  HistogramRangePick::Range picked{};
  QObject::connect(histogram_, &Chart::MousePressed, [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint p) {
    pick.Press(bottom.CalcPosPoint(p.x()));
  });
  QObject::connect(histogram_, &Chart::Scrolled, [&] { pick.Scrolled(); });
  QObject::connect(histogram_, &Chart::MouseReleased, [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint p) {
    picked = pick.Release(bottom.CalcPosPoint(p.x()), bottom.Minimum(), bottom.Maximum(), limitMin, limitMax);
  });
  QWidget* plot = reinterpret_cast<QWidget*>(histogram_->Plot());
  const QRect area = histogram_->PlotArea();
  const QPoint from(area.left() + 100, area.center().y()), to(area.left() + 300, area.center().y());

  // A left drag to the right picks the values under its ends; the chart's own range stays.
  QTest::mousePress(plot, Qt::LeftButton, {}, from);
  QTest::mouseMove(plot, from + QPoint(20, 0));
  QTest::mouseMove(plot, to);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, to);
  EXPECT_NEAR(picked.minimum, bottom.CalcPosPoint(from.x()), 1e-9);
  EXPECT_NEAR(picked.maximum, bottom.CalcPosPoint(to.x()), 1e-9);
  EXPECT_EQ(bottom.Minimum(), limitMin);

  // A click without moving gives the whole range back.
  QTest::mouseClick(plot, Qt::LeftButton, {}, from);
  EXPECT_EQ(picked.minimum, limitMin);
  EXPECT_EQ(picked.maximum, limitMax);

  // A pan, then the release: the visible range.
  QTest::mousePress(plot, Qt::RightButton, {}, to);
  QTest::mouseMove(plot, to - QPoint(30, 0));
  QTest::mouseMove(plot, from);
  QTest::mouseRelease(plot, Qt::RightButton, {}, from);
  EXPECT_GT(bottom.Minimum(), limitMin);
  EXPECT_EQ(picked.minimum, bottom.Minimum());
  EXPECT_EQ(picked.maximum, bottom.Maximum());
}

TEST_F(ChartsOfAGrid, HistogramImagesGoOnPastAFailure) {
  GridDataDB other{std::make_unique<GridImageHolder>()};
  test::WriteFileBytes(dir_.File("b.grd"), test::ReadFileBytes(dir_.File("a.grd")));
  other.SetFileName(dir_.File("b.grd"));
  other.LoadAndRender();
  std::filesystem::create_directory(dir_.File("a.grd_histogram.bmp"));
  EXPECT_EQ(SaveGridHistogramImages({&grid_, nullptr, &other}), 1);
  EXPECT_TRUE(prompts_.Saw("a.grd_histogram.bmp"));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("b.grd_histogram.bmp")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
