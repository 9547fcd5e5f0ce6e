#include "foundation/ui/colour_bar.h"

#include <gtest/gtest.h>

#include "foundation/constants.h"
#include "platform/qt_colour.h"

namespace tessaro {
namespace {

TEST(DrawColourBar, FillsTheSeriesAndFixesTheAxes) {
  Chart chart;
  HorizBarSeries* bars = chart.AddHorizBarSeries(AxisId::Right);
  HorizBarSeries* marker = chart.AddHorizBarSeries(AxisId::Right);
  COLOURS table(kLuRainbow, false);
  table.name = "luRAINBOW";
  table.SetRange(0, 4096);
  DrawColourBar(table, chart, *bars, 1000.0f);

  ASSERT_EQ(bars->Count(), 4095);
  EXPECT_EQ(bars->Y(0), 0.0);
  EXPECT_EQ(bars->Y(1), 1.0);
  EXPECT_EQ(bars->Y(4094), 4094.0);
  EXPECT_EQ(bars->Length(17), 100.0);
  EXPECT_EQ(bars->ColourAt(0), table.colours.front());
  EXPECT_FALSE(chart.Axis(AxisId::Right).Automatic());
  EXPECT_EQ(chart.Axis(AxisId::Right).Minimum(), 0.0);
  EXPECT_EQ(chart.Axis(AxisId::Right).Maximum(), 4096.0);
  EXPECT_FALSE(chart.Axis(AxisId::Bottom).Automatic());
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Maximum(), 100.0);
  EXPECT_EQ(chart.Title(), "luRAINBOW");
  ASSERT_EQ(marker->Count(), 1);
  EXPECT_EQ(marker->Y(0), 1000.0);
  EXPECT_EQ(marker->ColourAt(0), 0u);

  DrawColourBar(table, chart, *bars, DUMMY);  // no new marker: the old one stays
  EXPECT_EQ(bars->Count(), 4095);
  EXPECT_EQ(marker->Count(), 1);
}

TEST(DrawColourBar, RendersTheTableFromBottomToTopWithTheMarkerInBlack) {
  Chart chart;
  HorizBarSeries* bars = chart.AddHorizBarSeries(AxisId::Right);
  chart.AddHorizBarSeries(AxisId::Right);
  COLOURS table(kLuPseudo, false);
  table.SetRange(-50, 50);
  DrawColourBar(table, chart, *bars, 0.0f);

  const QImage image = chart.Render(200, 1200);
  const QRect area = chart.PlotArea();
  ASSERT_GT(area.height(), 1000);  // several pixels per entry
  const int x = area.center().x();
  // The edge rows carry the axis lines.
  EXPECT_EQ(FromQRgb(image.pixel(x, area.bottom() - 1)), table.colours.front());
  // The top bar sits a 4,096th of the range below the maximum, so it shows entry 254.
  EXPECT_EQ(FromQRgb(image.pixel(x, area.top() + 1)), table.colours[254]);
  EXPECT_EQ(FromQRgb(image.pixel(x, area.top() + area.height() / 2)), 0u);  // the marker at 0
  EXPECT_EQ(FromQRgb(image.pixel(x, area.top() + area.height() / 4)), table.ColourOf(25.0f));
}

TEST(DrawColourBar, AChartWithOneSeriesGetsNoMarker) {
  Chart chart;
  HorizBarSeries* bars = chart.AddHorizBarSeries(AxisId::Right);
  COLOURS table(kLuGrey, false);
  DrawColourBar(table, chart, *bars, 5.0f);  // no range: every bar black
  EXPECT_EQ(chart.SeriesCount(), 1);
  EXPECT_EQ(bars->Count(), 4095);
  EXPECT_EQ(bars->ColourAt(100), 0u);
}

}  // namespace
}  // namespace tessaro
