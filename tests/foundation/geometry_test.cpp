#include "foundation/geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "foundation/constants.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(MinMax, OneValueAndResetState) {
  MinMax range;
  EXPECT_DOUBLE_EQ(range.Range(), -2e32);
  EXPECT_FALSE(range.Contains(0));
  EXPECT_FALSE(range.Contains(1e31));
  range.Add(7.5);
  EXPECT_EQ(range.count, 1);
  EXPECT_DOUBLE_EQ(range.Range(), 0.0001);
  EXPECT_DOUBLE_EQ(range.Mid(), 7.5 + 0.00005);
  range.Add(-2.5);
  EXPECT_DOUBLE_EQ(range.Range(), 10);
  EXPECT_DOUBLE_EQ(range.Mid(), 2.5);
  EXPECT_TRUE(range.Contains(-2.5));
  EXPECT_TRUE(range.Contains(7.5));
  EXPECT_FALSE(range.Contains(7.50001));
  range.Add(std::nan(""));
  EXPECT_EQ(range.count, 3);
  EXPECT_DOUBLE_EQ(range.Range(), 10);
  range.Reset();
  EXPECT_EQ(range.count, 0);
  EXPECT_DOUBLE_EQ(range.min, 1e32);
}

TEST(MinMax, KeepsDoublePrecisionForCoordinates) {
  MinMax range;
  range.Add(6543210.25);
  range.Add(6543210.75);
  EXPECT_DOUBLE_EQ(range.Range(), 0.5);
}

TEST(MinMaxMap, AbsentCodeReadsAsResetRecord) {
  MinMaxMap extents;
  EXPECT_EQ(extents[6].count, 0);
  EXPECT_DOUBLE_EQ(extents[6].min, 1e32);
  extents[0].Add(3);
  EXPECT_EQ(extents[0].count, 1);
}

struct BearingCase {
  double x1, y1;
  double degrees;
  const char* direction;
  const char* reverse;
};

TEST(VEC, BearingsAndCompassTexts) {
  const BearingCase cases[] = {
      {0, 10, 0, " N ", " S "},
      {0, -10, 180, " S ", " N "},
      {10, 0, 90, " E ", " W "},
      {-10, 0, 270, " W ", " E "},
      {-1, -2, 206.565051177078, " SSW ", " NNE "},
      {1, 1, 45, " NE ", " SW "},
      {-1, 1, 315, " NW ", " SE "},
      {0, 0, 90, " E ", " W "},  // zero length
  };
  for (const BearingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1);
    VEC segment(0, 0, c.x1, c.y1);
    EXPECT_TRUE(segment.valid);
    EXPECT_NEAR(segment.bearingDegrees, c.degrees, 1e-9);
    EXPECT_NEAR(segment.bearingRadians, c.degrees * Pi / 180, 1e-9);
    EXPECT_EQ(segment.direction, c.direction);
    EXPECT_EQ(segment.reverseDirection, c.reverse);
  }
  VEC zero(5, 5, 5, 5);
  EXPECT_DOUBLE_EQ(zero.length, 0.0001);
  EXPECT_EQ(zero.DirectionText(false), "E");
  EXPECT_EQ(zero.DirectionText(true), "W");
}

TEST(VEC, SectorBoundariesBelongToTheLowerSector) {
  const struct {
    double degrees;
    const char* direction;
  } cases[] = {{0, " N "},      {11.25, " N "},    {11.2500001, " NNE "}, {33.75, " NNE "},
               {33.76, " NE "}, {348.75, " NNW "}, {348.76, " N "},       {360, " N "},
               {191.25, " S "}, {191.26, " SSW "}};
  VEC segment(0, 0, 1, 1);
  for (const auto& c : cases) {
    segment.bearingDegrees = c.degrees;
    segment.CompassText();
    EXPECT_EQ(segment.direction, c.direction) << c.degrees;
  }
}

TEST(VEC, DefaultIsInvalidWithNullCoordinates) {
  VEC segment;
  EXPECT_FALSE(segment.valid);
  EXPECT_DOUBLE_EQ(segment.x[0], DUMMY);
  EXPECT_DOUBLE_EQ(segment.y[3], DUMMY);
  EXPECT_TRUE(segment.direction.empty());
  EXPECT_TRUE(segment.Set(1, 2, 4, 6));
  EXPECT_DOUBLE_EQ(segment.length, 5);
  EXPECT_DOUBLE_EQ(segment.x[2], 2.5);
  EXPECT_DOUBLE_EQ(segment.y[2], 4);
  EXPECT_DOUBLE_EQ(segment.x[3], 3);
  EXPECT_DOUBLE_EQ(segment.y[3], 4);
}

TEST(VEC, TinySegmentWhoseCosinePassesOneHasABearing) {
  // dy * dy underflows into the subnormal range, so the length comes out shorter than dy.
  VEC up(0, 0, 0, 1e-161);
  EXPECT_FALSE(std::isnan(up.bearingDegrees));
  EXPECT_EQ(up.direction, " N ");
  VEC down(0, 0, 0, -1e-161);
  EXPECT_FALSE(std::isnan(down.bearingDegrees));
  EXPECT_EQ(down.direction, " S ");
}

TEST(VEC, PointAtBases) {
  VEC segment(0, 0, 10, 20);
  const double starts[3][2] = {{0, 0}, {10, 20}, {5, 10}};
  for (int base = 0; base < 3; ++base) {
    double x = 0, y = 0;
    ASSERT_TRUE(segment.PointAt(x, y, 10, Pi / 2, base));
    EXPECT_NEAR(x, starts[base][0] + 10, 1e-9);
    EXPECT_NEAR(y, starts[base][1], 1e-9);
    ASSERT_TRUE(segment.PointAt(x, y, 10, 0, base));
    EXPECT_NEAR(x, starts[base][0], 1e-9);
    EXPECT_NEAR(y, starts[base][1] + 10, 1e-9);
  }
  for (int base : {3, -1}) {
    double x = 123, y = 456;
    EXPECT_FALSE(segment.PointAt(x, y, 10, 0, base));
    EXPECT_EQ(x, 123);
    EXPECT_EQ(y, 456);
  }
}

MAPPLAN FittedPlan(double worldW, double worldH, double screenW, double screenH) {
  MAPPLAN plan;
  plan.worldExtents[0].Add(1000);
  plan.worldExtents[0].Add(1000 + worldW);
  plan.worldExtents[1].Add(2000);
  plan.worldExtents[1].Add(2000 + worldH);
  plan.screenExtents[4].Add(0);
  plan.screenExtents[4].Add(screenW);
  plan.screenExtents[5].Add(0);
  plan.screenExtents[5].Add(screenH);
  plan.Fit();
  return plan;
}

TEST(MAPPLAN, FitKeepsEqualScale) {
  MAPPLAN wideWorld = FittedPlan(100, 50, 400, 400);
  EXPECT_DOUBLE_EQ(wideWorld.xScale, 400);
  EXPECT_DOUBLE_EQ(wideWorld.yScale, 200);
  EXPECT_EQ(wideWorld.ToPixelX(1000), 0);
  EXPECT_EQ(wideWorld.ToPixelY(2000), 200);
  EXPECT_EQ(wideWorld.ToPixelX(1100), 400);
  EXPECT_EQ(wideWorld.ToPixelY(2050), 0);
  EXPECT_EQ(wideWorld.ToPixelX(1000.99), 3);  // truncated, not rounded

  MAPPLAN wideScreen = FittedPlan(100, 100, 800, 400);
  EXPECT_DOUBLE_EQ(wideScreen.xScale, 400);
  EXPECT_DOUBLE_EQ(wideScreen.yScale, 400);
}

TEST(MAPPLAN, FitEachAxisSpreadsTheWorldOverTheWholeScreen) {
  MAPPLAN plan = FittedPlan(200, 200, 80, 40);  // cells twice as tall as wide, 4 pixels each
  plan.FitEachAxis();
  EXPECT_DOUBLE_EQ(plan.xScale, 80);
  EXPECT_DOUBLE_EQ(plan.yScale, 40);
  EXPECT_EQ(plan.ToPixelX(1055), 22);
  EXPECT_EQ(plan.ToPixelY(2050), 30);
  EXPECT_EQ(plan.ToPixelX(1200), 80);
  EXPECT_EQ(plan.ToPixelY(2200), 0);
}

TEST(MAPPLAN, PixelsClampToIntRange) {
  MAPPLAN plan = FittedPlan(1, 1, 1000, 1000);
  EXPECT_EQ(plan.ToPixelX(1e30), std::numeric_limits<int>::max());
  EXPECT_EQ(plan.ToPixelX(-1e30), std::numeric_limits<int>::min());
  EXPECT_EQ(plan.ToPixelY(-1e30), std::numeric_limits<int>::max());
  EXPECT_EQ(plan.ToPixelX(std::nan("")), 0);
}

TEST(MAPPLAN, ZeroScaleBecomesSmallPositive) {
  MAPPLAN plan = FittedPlan(10, 10, 0, 0);
  // An empty screen range reads 0.0001, so the scales are tiny but never exactly zero.
  EXPECT_GT(plan.xScale, 0);
  EXPECT_GT(plan.yScale, 0);
}

TEST(NumericHelpers, ToleranceBetweenAndLog) {
  EXPECT_TRUE(WithinTolerance(9, 10, 1));
  EXPECT_TRUE(WithinTolerance(11, 10, 1));
  EXPECT_FALSE(WithinTolerance(11.01, 10, 1));
  EXPECT_TRUE(Between(5, 9, 1));
  EXPECT_TRUE(Between(1, 9, 1));
  EXPECT_TRUE(Between(9, 1, 9));
  EXPECT_FALSE(Between(0.99, 1, 9));
  EXPECT_DOUBLE_EQ(SafeLog10(0), -4);
  EXPECT_DOUBLE_EQ(SafeLog10(-5), -4);
  EXPECT_DOUBLE_EQ(SafeLog10(1000), 3);
}

TEST(FitAspect, ShrinksToReferenceRatio) {
  const PixelRect reference{0, 0, 200, 100};
  PixelRect tall{10, 20, 110, 220};  // 100 x 200, narrower than 2:1
  FitAspect(reference, tall);
  EXPECT_EQ(tall.left, 10);
  EXPECT_EQ(tall.top, 20);
  EXPECT_EQ(tall.Width(), 100);
  EXPECT_EQ(tall.Height(), 50);
  PixelRect wide{0, 0, 500, 100};
  FitAspect(reference, wide);
  EXPECT_EQ(wide.Width(), 200);
  EXPECT_EQ(wide.Height(), 100);
  PixelRect odd{0, 0, 301, 301};
  FitAspect(PixelRect{0, 0, 3, 2}, odd);
  EXPECT_EQ(odd.Width(), 301);
  EXPECT_EQ(odd.Height(), 200);  // 301 / 1.5 = 200.67 truncated
  PixelRect unchanged{0, 0, 30, 40};
  FitAspect(PixelRect{0, 0, 10, 0}, unchanged);
  EXPECT_EQ(unchanged.Width(), 30);
  EXPECT_EQ(unchanged.Height(), 40);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
