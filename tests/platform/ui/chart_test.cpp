#include "platform/ui/chart.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPrinter>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <qcustomplot.h>

#include "platform/number_pattern.h"
#include "platform/qt_colour.h"
#include "platform/ui/modal_runner.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

// The chart at a fixed size, shown offscreen so that its pixels match its renders.
struct FixedChart {
  FixedChart() {
    chart.resize(kWidth, kHeight);
    chart.show();
  }
  QImage Draw() {
    chart.Refresh();
    return chart.Render(kWidth, kHeight);
  }
  QPoint Pixel(double x, double y, AxisId vertical = AxisId::Left) {
    return {static_cast<int>(std::floor(chart.Axis(AxisId::Bottom).CalcPosValue(x))),
            static_cast<int>(std::floor(chart.Axis(vertical).CalcPosValue(y)))};
  }
  Chart chart;
};

int CountColour(const QImage& image, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += FromQRgb(image.pixel(x, y)) == colour;
  return count;
}

// True when a pixel of colour lies within radius of p.
bool ColourNear(const QImage& image, QPoint p, std::uint32_t colour, int radius = 1) {
  for (int dy = -radius; dy <= radius; ++dy)
    for (int dx = -radius; dx <= radius; ++dx)
      if (image.valid(p.x() + dx, p.y() + dy) && FromQRgb(image.pixel(p.x() + dx, p.y() + dy)) == colour) return true;
  return false;
}

TEST(ChartPoints, LandWhereTheAxesPutTheirValuesInTheirOwnColours) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->SetSize(6, 6);
  points->AddXY(1, 10, "a", kRed);
  points->AddXY(2, 30, "b", kGreen);
  points->AddXY(3, 20, "c", kBlue);
  f.chart.Axis(AxisId::Left).SetOffsets(10, 10);
  f.chart.Axis(AxisId::Bottom).SetOffsets(10, 10);
  const QImage image = f.Draw();
  const std::uint32_t colours[] = {kRed, kGreen, kBlue};
  for (int i = 0; i < 3; ++i) {
    const QPoint p = f.Pixel(points->X(i), points->Y(i));
    EXPECT_EQ(FromQRgb(image.pixel(p)), colours[i]) << i;
    EXPECT_EQ(points->PointIndexAt(p), i);
  }
  EXPECT_EQ(points->PointIndexAt(QPoint(2, 2)), -1);
  EXPECT_EQ(points->Label(1), "b");
  EXPECT_EQ(points->MinX(), 1);
  EXPECT_EQ(points->MaxY(), 30);

  // A later point is drawn over an earlier one and is the one hit.
  points->AddXY(2, 30, "", kBlue);
  const QImage over = f.Draw();
  const QPoint p = f.Pixel(2, 30);
  EXPECT_EQ(FromQRgb(over.pixel(p)), kBlue);
  EXPECT_EQ(points->PointIndexAt(p), 3);
}

TEST(ChartPoints, SymbolSizeAndTransparency) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->SetSize(10, 2);
  points->AddXY(0, 0, "", kBlue);
  f.chart.Axis(AxisId::Left).SetMinMax(-1, 1);
  f.chart.Axis(AxisId::Bottom).SetMinMax(-1, 1);
  f.chart.Axis(AxisId::Left).SetAutomatic(false);
  f.chart.Axis(AxisId::Bottom).SetAutomatic(false);
  EXPECT_EQ(CountColour(f.Draw(), kBlue), 20);

  points->SetTransparency(50);
  const QImage half = f.Draw();
  const QRgb blended = half.pixel(f.Pixel(0, 0));
  EXPECT_NEAR(qRed(blended), 127, 2);
  EXPECT_NEAR(qGreen(blended), 127, 2);
  EXPECT_EQ(qBlue(blended), 255);

  points->SetTransparency(0);
  for (int style = 0; style < kPointerStyleCount; ++style) {
    points->SetStyle(static_cast<PointerStyle>(style));
    points->SetSize(9, 9);
    const int covered = CountColour(f.Draw(), kBlue);
    if (static_cast<PointerStyle>(style) == PointerStyle::Nothing) {
      EXPECT_EQ(covered, 0);
    } else {
      EXPECT_GT(covered, 2) << style;
      EXPECT_LE(covered, 81) << style;
    }
  }
}

TEST(ChartPoints, ManyPointsDrawTheSameOnOneThreadAsOnSeveral) {
  // Enough points for every thread to take a band of rows; symbols overlap and straddle the
  // bands' edges, so a point drawn out of order or cut at an edge shows.
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  BigVector<double> xs, ys;
  BigVector<std::uint32_t> colours;
  std::uint32_t state = 12345;
  const auto next = [&state] { return state = state * 1664525u + 1013904223u; };
  for (int i = 0; i < 400000; ++i) {
    xs.push_back((next() >> 8) % 1000 / 10.0);
    ys.push_back((next() >> 8) % 1000 / 10.0);
    colours.push_back(next() & 0xFFFFFF);
  }
  points->Assign(xs, ys, colours);
  points->SetSize(7, 7);
  for (const PointerStyle style : {PointerStyle::Rectangle, PointerStyle::Circle}) {
    for (const int transparency : {0, 40}) {
      points->SetStyle(style);
      points->SetTransparency(transparency);
      SetPointDrawingThreads(1);
      const QImage one = f.Draw();
      SetPointDrawingThreads(7);
      const QImage several = f.Draw();
      SetPointDrawingThreads(0);
      EXPECT_TRUE(one == several) << static_cast<int>(style) << " at " << transparency << "%";
    }
  }
}

TEST(ChartPoints, AChartOffScreenIsDrawnOnceWhenItIsPainted) {
  Chart chart;
  PointSeries* points = chart.AddPointSeries();
  points->AddXY(0, 0, "", kRed);
  points->AddXY(10, 10, "", kBlue);
  for (const AxisId axis : {AxisId::Left, AxisId::Bottom}) {
    chart.Axis(axis).SetMinMax(-5, 15);
    chart.Axis(axis).SetAutomatic(false);
  }
  QSignalSpy drawn(chart.Plot(), &QCustomPlot::afterReplot);
  chart.Refresh();
  EXPECT_EQ(drawn.count(), 0);

  // Sizes passed through before it is shown are not drawn.
  chart.resize(300, 200);
  chart.resize(kWidth, kHeight);
  chart.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
  QImage shown = chart.grab().toImage();
  EXPECT_EQ(drawn.count(), 1);
  const auto pixel = [&chart](double x, double y) {
    return QPoint(static_cast<int>(std::floor(chart.Axis(AxisId::Bottom).CalcPosValue(x))),
                  static_cast<int>(std::floor(chart.Axis(AxisId::Left).CalcPosValue(y))));
  };
  EXPECT_EQ(shown.size(), QSize(kWidth, kHeight));
  EXPECT_TRUE(ColourNear(shown, pixel(0, 0), kRed));
  EXPECT_TRUE(ColourNear(shown, pixel(10, 10), kBlue));

  // On screen, new sizes are drawn at the next paint, once, at the last size.
  chart.resize(kWidth + 100, kHeight + 50);
  chart.resize(kWidth + 60, kHeight + 20);
  shown = chart.grab().toImage();
  EXPECT_EQ(drawn.count(), 2);
  EXPECT_EQ(shown.size(), QSize(kWidth + 60, kHeight + 20));
  EXPECT_TRUE(ColourNear(shown, pixel(10, 10), kBlue));

  // A refresh on screen draws at once.
  points->AddXY(5, 5, "", kGreen);
  chart.Refresh();
  EXPECT_EQ(drawn.count(), 3);
}

TEST(ChartPoints, MarksShowTheLabels) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->SetStyle(PointerStyle::Nothing);
  points->Assign({0, 1}, {0, 1}, {kRed, kRed}, {"WWWW", ""});
  f.chart.Axis(AxisId::Left).SetOffsets(40, 40);
  f.chart.Axis(AxisId::Bottom).SetOffsets(40, 40);
  const auto darkNear = [&](const QImage& image) {
    const QPoint p = f.Pixel(0, 0);
    int dark = 0;
    for (int y = p.y() - 20; y < p.y(); ++y)
      for (int x = p.x(); x < p.x() + 40; ++x) dark += qGray(image.pixel(x, y)) < 100;
    return dark;
  };
  EXPECT_EQ(darkNear(f.Draw()), 0);
  points->SetMarksVisible(true);
  EXPECT_GT(darkNear(f.Draw()), 10);
}

TEST(ChartLines, EachKindDraws) {
  for (auto kind : {ChartSeries::Kind::Line, ChartSeries::Kind::FastLine, ChartSeries::Kind::HorizLine,
                    ChartSeries::Kind::Bar}) {
    FixedChart f;
    ChartSeries* series = nullptr;
    if (kind == ChartSeries::Kind::Bar) {
      BarSeries* bars = f.chart.AddBarSeries();
      for (int i = 0; i < 5; ++i) bars->AddBar(i, i + 1, "", kGreen);
      series = bars;
    } else {
      LineSeries* line = kind == ChartSeries::Kind::Line       ? f.chart.AddLineSeries()
                         : kind == ChartSeries::Kind::FastLine ? f.chart.AddFastLineSeries()
                                                               : f.chart.AddHorizLineSeries();
      line->SetColour(kGreen);
      line->SetPenWidth(3);
      if (kind == ChartSeries::Kind::HorizLine) {
        // Values along the bottom, joined by depth whatever the order given.
        line->AddXY(4, 0);
        line->AddXY(0, 4);
        line->AddXY(2, 2);
      } else {
        for (int i = 0; i <= 4; ++i) line->AddXY(i, i);
      }
      series = line;
    }
    const QImage image = f.Draw();
    EXPECT_EQ(series->SeriesKind(), kind);
    if (kind == ChartSeries::Kind::Bar) {
      EXPECT_TRUE(ColourNear(image, f.Pixel(2, 1.5), kGreen));
      EXPECT_EQ(series->PointIndexAt(f.Pixel(2, 1.5)), 2);
    } else if (kind == ChartSeries::Kind::HorizLine) {
      EXPECT_TRUE(ColourNear(image, f.Pixel(3, 1), kGreen, 2));
      EXPECT_TRUE(ColourNear(image, f.Pixel(1, 3), kGreen, 2));
      EXPECT_FALSE(ColourNear(image, f.Pixel(2, 4), kGreen, 2));  // 4,0 is not joined to 0,4
    } else {
      EXPECT_TRUE(ColourNear(image, f.Pixel(2.5, 2.5), kGreen, 2));
      EXPECT_EQ(series->PointIndexAt(f.Pixel(3, 3)), 3);
    }
  }
}

TEST(ChartBars, ThousandsOfBarsDrawAsTheyWouldOneByOne) {
  // 4,000 bars over 0..4,000: each pixel column shows the last bar over it, from 0 to its
  // height, in its colour; the sparse and the bulk paths agree where bars do not overlap.
  FixedChart f;
  BarSeries* bars = f.chart.AddBarSeries();
  std::vector<double> xs, ys;
  std::vector<std::uint32_t> colours;
  for (int i = 0; i < 4000; ++i) {
    xs.push_back(i);
    ys.push_back(i < 2000 ? 10 : 20);
    colours.push_back(i < 2000 ? kRed : kBlue);
  }
  bars->Assign(xs, ys, colours);
  EXPECT_EQ(bars->Count(), 4000);
  EXPECT_EQ(bars->ColourAt(3999), kBlue);
  f.chart.Axis(AxisId::Left).SetAutomatic(false);
  f.chart.Axis(AxisId::Left).SetMinMax(0, 25);
  const QImage image = f.Draw();
  EXPECT_TRUE(ColourNear(image, f.Pixel(1000, 5), kRed));
  EXPECT_FALSE(ColourNear(image, f.Pixel(1000, 15), kRed, 0));
  EXPECT_TRUE(ColourNear(image, f.Pixel(3000, 15), kBlue));
  EXPECT_FALSE(ColourNear(image, f.Pixel(3000, 22), kBlue, 0));
  // Every column of the plot (clear of the axes' ticks) is covered: no gaps between bars
  // narrower than a pixel.
  const int row = f.Pixel(0, 5).y();
  int gaps = 0;
  for (int x = f.Pixel(100, 0).x(); x < f.Pixel(3900, 0).x(); ++x)
    gaps += FromQRgb(image.pixel(x, row)) != kRed && FromQRgb(image.pixel(x, row)) != kBlue;
  EXPECT_EQ(gaps, 0);
}

TEST(ChartBars, OutlinesAndFixedWidths) {
  FixedChart f;
  BarSeries* wide = f.chart.AddBarSeries();
  wide->AddBar(2, 8, "", kGreen);
  wide->AddBar(8, 8, "", kGreen);
  wide->SetPenWidth(2);
  BarSeries* thin = f.chart.AddBarSeries();
  thin->SetBarPixelWidth(3);
  thin->AddBar(5, 9, "", kRed);
  thin->AddBar(7, 9, "", kRed);
  f.chart.Axis(AxisId::Bottom).SetAutomatic(false);
  f.chart.Axis(AxisId::Bottom).SetMinMax(0, 10);
  const QImage image = f.Draw();
  // The outline is black round the green bar; the fixed-width bar is three pixels wide.
  EXPECT_TRUE(ColourNear(image, f.Pixel(2, 8), 0, 2));
  EXPECT_TRUE(ColourNear(image, f.Pixel(2, 4), kGreen));
  const QPoint centre = f.Pixel(5, 4);
  int red = 0;
  for (int x = centre.x() - 10; x <= centre.x() + 10; ++x) red += FromQRgb(image.pixel(x, centre.y())) == kRed;
  EXPECT_EQ(red, 3);
  EXPECT_EQ(thin->PointIndexAt(centre), 0);
}

TEST(ChartLines, AFastLineOfManyPointsKeepsItsExtremes) {
  FixedChart f;
  LineSeries* line = f.chart.AddFastLineSeries();
  line->SetColour(kRed);
  std::vector<double> xs, ys;
  for (int i = 0; i < 100000; ++i) {
    xs.push_back(i);
    ys.push_back(i == 50000 ? 100.0 : 0.0);
  }
  line->Assign(xs, ys);
  const QImage image = f.Draw();
  EXPECT_TRUE(ColourNear(image, f.Pixel(50000, 100), kRed, 2));
}

TEST(ChartLines, ADepthLineOfManyPointsKeepsItsExtremesInEitherOrder) {
  for (const bool upward : {false, true}) {
    FixedChart f;
    LineSeries* line = f.chart.AddHorizLineSeries();
    line->SetColour(kRed);
    // 50 all the way down but for one spike to 100 at 50000 (and 0 at the very top).
    std::vector<double> xs, ys;
    for (int i = 0; i <= 100000; ++i) {
      xs.push_back(i == 50000 ? 100.0 : i == 0 ? 0.0 : 50.0);
      ys.push_back(upward ? 100000 - i : i);
    }
    line->Assign(xs, ys);
    const QImage image = f.Draw();
    EXPECT_TRUE(ColourNear(image, f.Pixel(100, 50000), kRed, 2)) << upward;
    EXPECT_TRUE(ColourNear(image, f.Pixel(50, 20000), kRed, 2)) << upward;
    EXPECT_FALSE(ColourNear(image, f.Pixel(25, 20000), kRed, 2)) << upward;
  }
}

TEST(ChartLines, ALongWideLineDrawnInRunsHasNoGap) {
  FixedChart f;
  LineSeries* line = f.chart.AddLineSeries();
  line->SetColour(kBlue);
  line->SetPenWidth(2);
  std::vector<double> xs, ys;
  for (int i = 0; i <= 1000; ++i) {
    xs.push_back(i);
    ys.push_back(i);
  }
  line->Assign(xs, ys);
  const QImage image = f.Draw();
  for (int x = 5; x < 1000; x += 5) EXPECT_TRUE(ColourNear(image, f.Pixel(x, x), kBlue, 2)) << x;
}

TEST(ChartAxes, BothAxesSeriesKeepsTheRightAxisEqual) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries(VerticalAxis::Both);
  points->AddXY(0, 5, "", kRed);
  points->AddXY(1, 50, "", kRed);
  points->AddXY(2, 60, "", kRed);
  const QImage image = f.Draw();
  EXPECT_TRUE(f.chart.Axis(AxisId::Right).Visible());
  EXPECT_EQ(f.chart.Axis(AxisId::Right).Minimum(), f.chart.Axis(AxisId::Left).Minimum());
  EXPECT_EQ(f.chart.Axis(AxisId::Right).Maximum(), f.chart.Axis(AxisId::Left).Maximum());
  EXPECT_EQ(FromQRgb(image.pixel(f.Pixel(1, 50, AxisId::Right))), kRed);

  // A series on the right axis alone is ranged by it.
  FixedChart g;
  LineSeries* right = g.chart.AddLineSeries(VerticalAxis::Right);
  right->AddXY(0, 100);
  right->AddXY(1, 200);
  g.Draw();
  EXPECT_LE(g.chart.Axis(AxisId::Right).Minimum(), 100);
  EXPECT_GE(g.chart.Axis(AxisId::Right).Maximum(), 200);
}

TEST(ChartAxes, LogInvertedAndPerEndRanges) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->AddXY(10, 10, "", kRed);
  points->AddXY(1000, 1000, "", kRed);
  points->AddXY(-5, 0, "", kGreen);  // not drawn on log axes
  ChartAxis& bottom = f.chart.Axis(AxisId::Bottom);
  bottom.SetLogarithmic(true);
  f.chart.Axis(AxisId::Left).SetLogarithmic(true);
  const QImage image = f.Draw();
  EXPECT_NEAR(bottom.CalcPosValue(100), (bottom.CalcPosValue(10) + bottom.CalcPosValue(1000)) / 2, 0.5);
  EXPECT_EQ(CountColour(image, kGreen), 0);

  f.chart.Axis(AxisId::Left).SetLogarithmic(false);
  bottom.SetLogarithmic(false);
  bottom.SetInverted(true);
  f.Draw();
  EXPECT_GT(bottom.CalcPosValue(10), bottom.CalcPosValue(1000));

  bottom.SetAutomaticMinimum(false);
  bottom.SetMinimum(-100);
  f.Draw();
  EXPECT_EQ(bottom.Minimum(), -100);
  EXPECT_EQ(bottom.Maximum(), 1000);
}

TEST(ChartAxes, Labels) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->AddXY(0, 0, "", kRed);
  points->AddXY(10000, 10000, "", kRed);
  ChartAxis& bottom = f.chart.Axis(AxisId::Bottom);
  ChartAxis& left = f.chart.Axis(AxisId::Left);
  bottom.SetIncrement(2500);
  left.SetValueFormat("#,##0.0");
  f.Draw();
  const QVector<QString> labels = bottom.Native()->tickVectorLabels();
  const QVector<double> ticks = bottom.Native()->tickVector();
  ASSERT_GE(ticks.size(), 2);
  EXPECT_DOUBLE_EQ(ticks[1] - ticks[0], 2500);
  const QVector<double> leftTicks = left.Native()->tickVector();
  ASSERT_FALSE(leftTicks.isEmpty());
  EXPECT_EQ(left.Native()->tickVectorLabels().back(), QString::fromStdString(FormatNumberPattern(leftTicks.back(), "#,##0.0")));
  EXPECT_TRUE(left.Native()->tickVectorLabels().back().contains(','));

  bottom.AddCustomLabel(5000, "middle");
  bottom.AddCustomLabel(7000, " ");
  f.Draw();
  EXPECT_EQ(bottom.Native()->tickVector(), QVector<double>({5000, 7000}));
  EXPECT_EQ(bottom.Native()->tickVectorLabels().front(), "middle");
  bottom.ClearCustomLabels();

  // Day 45000 is 15 March 2023.
  points->Clear();
  points->AddXY(45000, 0, "", kRed);
  points->AddXY(45000.5, 1, "", kRed);
  bottom.SetIncrement(0);
  bottom.SetDateLabels(true, "yyyy-MM-dd hh:mm");
  f.Draw();
  EXPECT_TRUE(bottom.Native()->tickVectorLabels().contains("2023-03-15 12:00"));
}

TEST(ChartWindow, TitleFootLegendAndAfterDraw) {
  FixedChart f;
  f.chart.SetTitle("first\nsecond");
  f.chart.SetFoot("foot");
  PointSeries* points = f.chart.AddPointSeries();
  points->SetTitle("Points");
  points->AddXY(0, 0, "", kRed);
  f.chart.SetLegendVisible(true);
  f.chart.SetLegendPlace(LegendPlace::Bottom);
  EXPECT_TRUE(f.chart.LegendVisible());
  int calls = 0;
  f.chart.AfterDraw = [&](QPainter& painter) {
    ++calls;
    painter.fillRect(QRect(0, 0, 5, 5), ToQColor(kGreen));
  };
  const QImage image = f.Draw();
  EXPECT_GE(calls, 1);
  EXPECT_EQ(FromQRgb(image.pixel(2, 2)), kGreen);
  EXPECT_EQ(f.chart.Title(), "first\nsecond");
  f.chart.SetTitle("");
  f.chart.SetFoot("");
  f.Draw();
}

TEST(ChartMouse, ZoomUndoPanClickAndMenu) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->SetSize(8, 8);
  for (int i = 0; i <= 10; ++i) points->AddXY(i, i, "", kRed);
  f.Draw();
  QWidget* plot = f.chart.Plot();
  QSignalSpy ranges(&f.chart, &Chart::RangeChanged);
  QSignalSpy clicks(&f.chart, &Chart::PointClicked);
  QSignalSpy background(&f.chart, &Chart::ClickedBackground);
  QSignalSpy menu(&f.chart, &Chart::MenuRequested);
  QSignalSpy presses(&f.chart, &Chart::MousePressed);

  const QPoint a = f.Pixel(2, 8), b = f.Pixel(6, 4);
  QTest::mousePress(plot, Qt::LeftButton, {}, a);
  QTest::mouseMove(plot, a + QPoint(10, 10));
  QTest::mouseMove(plot, b);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
  EXPECT_EQ(ranges.count(), 1);
  EXPECT_NEAR(f.chart.Axis(AxisId::Bottom).Minimum(), 2, 0.1);
  EXPECT_NEAR(f.chart.Axis(AxisId::Bottom).Maximum(), 6, 0.1);

  // Dragging to the top left returns to the whole range.
  QTest::mousePress(plot, Qt::LeftButton, {}, b);
  QTest::mouseMove(plot, b - QPoint(10, 10));
  QTest::mouseMove(plot, a);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, a);
  EXPECT_EQ(ranges.count(), 2);
  EXPECT_LE(f.chart.Axis(AxisId::Bottom).Minimum(), 0);

  // A right drag pans; a right click opens the menu.
  f.Draw();
  const double before = f.chart.Axis(AxisId::Bottom).Minimum();
  const QPoint c = f.Pixel(5, 5);
  QTest::mousePress(plot, Qt::RightButton, {}, c);
  QTest::mouseMove(plot, c + QPoint(20, 0));
  QTest::mouseMove(plot, c + QPoint(40, 0));
  QTest::mouseRelease(plot, Qt::RightButton, {}, c + QPoint(40, 0));
  EXPECT_EQ(ranges.count(), 3);
  EXPECT_LT(f.chart.Axis(AxisId::Bottom).Minimum(), before);
  EXPECT_EQ(menu.count(), 0);
  QTest::mouseClick(plot, Qt::RightButton, {}, c);
  EXPECT_EQ(menu.count(), 1);

  f.Draw();
  QTest::mouseClick(plot, Qt::LeftButton, {}, f.Pixel(3, 3));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.front().at(1).toInt(), 3);
  QTest::mouseClick(plot, Qt::LeftButton, {}, f.Pixel(8, 2));
  EXPECT_EQ(background.count(), 1);
  EXPECT_GE(presses.count(), 6);
  EXPECT_EQ(ranges.count(), 3);
}

TEST(ChartMouse, ZoomOffAndHorizontalPanning) {
  FixedChart f;
  f.chart.SetZoomEnabled(false);
  f.chart.SetPanning(ChartPanning::Horizontal);
  PointSeries* points = f.chart.AddPointSeries();
  for (int i = 0; i <= 10; ++i) points->AddXY(i, i, "", kRed);
  f.Draw();
  QWidget* plot = f.chart.Plot();
  QSignalSpy ranges(&f.chart, &Chart::RangeChanged);
  QSignalSpy scrolled(&f.chart, &Chart::Scrolled);
  ChartAxis& bottom = f.chart.Axis(AxisId::Bottom);
  ChartAxis& left = f.chart.Axis(AxisId::Left);
  const double x0 = bottom.Minimum(), x1 = bottom.Maximum(), y0 = left.Minimum(), y1 = left.Maximum();

  // A left drag changes no range.
  const QPoint a = f.Pixel(2, 8), b = f.Pixel(6, 4);
  QTest::mousePress(plot, Qt::LeftButton, {}, a);
  QTest::mouseMove(plot, a + QPoint(10, 10));
  QTest::mouseMove(plot, b);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
  EXPECT_EQ(bottom.Minimum(), x0);
  EXPECT_EQ(bottom.Maximum(), x1);
  EXPECT_EQ(ranges.count(), 0);

  // A diagonal right drag moves only the horizontal axis, reporting each step.
  QTest::mousePress(plot, Qt::RightButton, {}, b);
  QTest::mouseMove(plot, b + QPoint(20, 20));
  QTest::mouseMove(plot, b + QPoint(40, 40));
  QTest::mouseRelease(plot, Qt::RightButton, {}, b + QPoint(40, 40));
  EXPECT_EQ(scrolled.count(), 2);
  EXPECT_EQ(ranges.count(), 1);
  EXPECT_LT(bottom.Minimum(), x0);
  EXPECT_NEAR(bottom.Maximum() - bottom.Minimum(), x1 - x0, 1e-9);
  EXPECT_EQ(left.Minimum(), y0);
  EXPECT_EQ(left.Maximum(), y1);

  // Without panning a right drag moves nothing.
  f.chart.SetPanning(ChartPanning::None);
  const double moved = bottom.Minimum();
  QTest::mousePress(plot, Qt::RightButton, {}, b);
  QTest::mouseMove(plot, b + QPoint(30, 0));
  QTest::mouseRelease(plot, Qt::RightButton, {}, b + QPoint(30, 0));
  EXPECT_EQ(bottom.Minimum(), moved);
  EXPECT_EQ(scrolled.count(), 2);
}

TEST(ChartMouse, UndoingAZoomReturnsAFixedAxisToTheRangeSetForIt) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  for (int i = 0; i <= 10; ++i) points->AddXY(i, i, "", kRed);
  ChartAxis& left = f.chart.Axis(AxisId::Left);
  left.SetAutomatic(false);
  left.SetMinMax(-5, 15);
  f.Draw();
  // A range shown as another chart's zoom is not the one to return to.
  left.ShowRange(1, 2);
  EXPECT_EQ(left.Minimum(), 1);
  f.Draw();
  QWidget* plot = f.chart.Plot();
  const QPoint a = f.Pixel(8, 1.8), b = f.Pixel(2, 1.2);
  QTest::mousePress(plot, Qt::LeftButton, {}, a);
  QTest::mouseMove(plot, a - QPoint(10, 10));
  QTest::mouseMove(plot, b);
  QTest::mouseRelease(plot, Qt::LeftButton, {}, b);
  EXPECT_EQ(left.Minimum(), -5);
  EXPECT_EQ(left.Maximum(), 15);
  EXPECT_FALSE(left.Automatic());
  EXPECT_LE(f.chart.Axis(AxisId::Bottom).Minimum(), 0);  // the automatic axis rescaled
}

TEST(ChartMouse, TitleAxisAndDoubleClicks) {
  FixedChart f;
  f.chart.SetTitle("Title");
  PointSeries* points = f.chart.AddPointSeries();
  points->AddXY(0, 0, "", kRed);
  points->AddXY(1, 1, "", kRed);
  f.Draw();
  QSignalSpy titles(&f.chart, &Chart::TitleClicked);
  QSignalSpy axes(&f.chart, &Chart::AxisClicked);
  QSignalSpy doubles(&f.chart, &Chart::MouseDoubleClicked);
  QWidget* plot = f.chart.Plot();
  const QRect area = f.chart.PlotArea();
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(area.center().x(), 6));
  EXPECT_EQ(titles.count(), 1);
  QTest::mouseClick(plot, Qt::LeftButton, {}, QPoint(area.center().x(), area.bottom() + 6));
  ASSERT_EQ(axes.count(), 1);
  EXPECT_EQ(axes.front().at(0).value<AxisId>(), AxisId::Bottom);
  QTest::mouseDClick(plot, Qt::LeftButton, {}, area.center());
  EXPECT_EQ(doubles.count(), 1);
}

TEST(ChartOutput, SavesImagesSvgAndPrints) {
  test::TempDir dir;
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->AddXY(0, 0, "a", kRed);
  points->AddXY(1, 1, "b", kBlue);
  f.chart.SetTitle("Title & <more>");
  f.Draw();
  for (const char* name : {"c.png", "c.jpg", "c.bmp"}) {
    const std::string written = f.chart.SaveImage(dir.File(name));
    EXPECT_EQ(written, dir.File(name));
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(written))) << name;
    EXPECT_EQ(image.size(), QSize(kWidth, kHeight));
  }
  const std::string svg = f.chart.SaveImage(dir.File("c.wmf"));
  EXPECT_EQ(svg, dir.File("c.svg"));
  int code = -1;
  test::RunCommand("xmllint --noout '" + svg + "' 2>&1", &code);
  EXPECT_EQ(code, 0);

  std::unique_ptr<QMimeData> mime(f.chart.MimeData());
  EXPECT_TRUE(mime->hasImage());
  EXPECT_TRUE(mime->data("image/svg+xml").startsWith("<?xml"));

  QPrinter* used = nullptr;
  SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(dir.File("c.pdf")));
    used = &printer;
    return true;
  });
  EXPECT_TRUE(PrintChart(f.chart));
  SetPrintDialogRunner({});
  EXPECT_NE(used, nullptr);
  EXPECT_EQ(test::ReadFileBytes(dir.File("c.pdf")).substr(0, 5), "%PDF-");
}

TEST(ChartEditor, AppliesTheEditsWhenAccepted) {
  FixedChart f;
  PointSeries* points = f.chart.AddPointSeries();
  points->AddXY(1, 1, "", kRed);
  points->AddXY(5, 9, "", kRed);
  f.Draw();
  {
    ScopedModalRunner runner([](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("Title")->setText("Edited");
      dialog.findChild<QCheckBox*>("LeftAutomatic")->setChecked(false);
      dialog.findChild<QLineEdit*>("LeftMinimum")->setText("-10");
      dialog.findChild<QLineEdit*>("LeftMaximum")->setText("20");
      dialog.findChild<QCheckBox*>("BottomLogarithmic")->setChecked(true);
      dialog.findChild<QCheckBox*>("SeriesVisible0")->setChecked(false);
      dialog.findChild<QLineEdit*>("SeriesColour0")->setText("#00ff00");
      return static_cast<int>(QDialog::Accepted);
    });
    EXPECT_TRUE(EditChart(f.chart));
  }
  EXPECT_EQ(f.chart.Title(), "Edited");
  EXPECT_EQ(f.chart.Axis(AxisId::Left).Minimum(), -10);
  EXPECT_EQ(f.chart.Axis(AxisId::Left).Maximum(), 20);
  EXPECT_TRUE(f.chart.Axis(AxisId::Bottom).Logarithmic());
  EXPECT_FALSE(points->Visible());
  EXPECT_EQ(points->Colour(), kGreen);
  {
    ScopedModalRunner runner([](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("Title")->setText("Not kept");
      return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(EditChart(f.chart));
  }
  EXPECT_EQ(f.chart.Title(), "Edited");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
