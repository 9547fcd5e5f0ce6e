#include "foundation/ui/colour_bar.h"

#include <gtest/gtest.h>

#include "foundation/constants.h"
#include "platform/qt_colour.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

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

TEST(HistogramCharts, BarsColouredLinearlyOverTheHistogramRangeOrTheChartsAxis) {
  std::vector<std::int32_t> counts(4096);
  for (int i = 0; i < 4096; ++i) counts[static_cast<std::size_t>(i)] = i % 100;
  counts[4095] = 100000;  // the last bin is not drawn
  COLOURS table(kLuRainbow, false);
  table.SetRange(-5, 5);  // the grid's own colouring range: replaced on the copy

  Chart chart;
  chart.resize(600, 300);
  BarSeries* bars = chart.AddBarSeries();
  FillHistogramBars(0.0f, 4096.0f, counts, chart, *bars, table);
  ASSERT_EQ(bars->Count(), 4095);
  EXPECT_EQ(bars->X(1), 1.0);
  EXPECT_EQ(bars->Y(199), 99.0);
  COLOURS linear = table;
  linear.SetRange(0, 4096);
  EXPECT_EQ(bars->ColourAt(0), linear.colours.front());
  EXPECT_EQ(bars->ColourAt(3000), linear.ColourOf(3000.0f));
  EXPECT_EQ(table.GetMin(), -5.0f);
  EXPECT_FALSE(chart.Axis(AxisId::Left).Automatic());
  EXPECT_EQ(chart.Axis(AxisId::Left).Maximum(), 99.0);
  EXPECT_FALSE(chart.Axis(AxisId::Bottom).Automatic());
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Minimum(), 0.0);
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Maximum(), 4096.0);
  // The bars paint in their colours.
  const QImage image = chart.Render(600, 300);
  const QRect area = chart.PlotArea();
  // Counts near 3,050 are about half the largest: a pixel column there, clear of the ticks,
  // shows one of the bars under it (a pixel holds about seven).
  const int x = static_cast<int>(chart.Axis(AxisId::Bottom).CalcPosValue(3050));
  const std::uint32_t shown = FromQRgb(image.pixel(x, area.bottom() - 12));
  bool near = false;
  for (int v = 3030; v <= 3070; ++v) near = near || shown == linear.ColourOf(static_cast<float>(v));
  EXPECT_TRUE(near) << std::hex << shown;

  // With the chart's Tag set, the bars span the bottom axis as it stands.
  chart.Tag = 1;
  chart.Axis(AxisId::Bottom).SetMinMax(1000, 2024);
  FillHistogramBars(0.0f, 4096.0f, counts, chart, *bars, table);
  EXPECT_EQ(bars->X(0), 1000.0);
  EXPECT_EQ(bars->X(4), 1001.0);
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Minimum(), 1000.0);
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Maximum(), 2024.0);
}

TEST(HistogramCharts, LineOfTheTableOnTheSeriesOwnAxis) {
  std::vector<std::int32_t> entries(4096);
  for (int i = 0; i < 4096; ++i) entries[static_cast<std::size_t>(i)] = i;
  Chart chart;
  LineSeries* line = chart.AddLineSeries(VerticalAxis::Right);
  line->SetColour(0x123456);
  FillHistogramLine(1.5f, 9.5f, entries, chart, *line);
  ASSERT_EQ(line->Count(), 4095);
  EXPECT_EQ(line->X(0), 1.5);
  EXPECT_EQ(line->X(2048), 5.5);
  EXPECT_EQ(line->Y(4094), 4094.0);
  EXPECT_EQ(line->Colour(), 0x123456u);
  EXPECT_FALSE(chart.Axis(AxisId::Right).Automatic());
  EXPECT_EQ(chart.Axis(AxisId::Right).Maximum(), 4094.0);
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Minimum(), 1.5);
  EXPECT_EQ(chart.Axis(AxisId::Bottom).Maximum(), 9.5);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
