#include "mainwindow/chart_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation/conversions.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TrendFit FitOf(const std::vector<std::pair<double, double>>& points) {
  TrendSums sums;
  for (auto [x, y] : points) sums.Add(x, y);
  return sums.Fit();
}

TEST(TrendFitTest, EquationTexts) {
  EXPECT_EQ(TrendEquation(FitOf({{1, 3}, {2, 5}, {3, 7}})), "y = 2.0000x + 1.0000 ; R\xB2 = 1.0000");
  EXPECT_EQ(TrendEquation(FitOf({{0, -2.5}, {1, -1.5}, {5, 2.5}})).substr(0, 20), "y = 1.0000x - 2.5000");
  const TrendFit flat = FitOf({{2, 1}, {2, 4}, {2, 7}});
  EXPECT_EQ(flat.slope, 0.0f);
  EXPECT_EQ(flat.intercept, 4.0f);
  EXPECT_EQ(flat.r, 0.0f);
  EXPECT_EQ(FitOf({}).count, 0);
  // A coordinate beyond the calculators' range leaves its sums but counts the point.
  const TrendFit huge = FitOf({{1, 3}, {2, 5}, {1e31, 1}});
  EXPECT_EQ(huge.count, 3);
  EXPECT_TRUE(std::isfinite(huge.slope));
}

// Projected coordinates: eastings near 500,000 and northings near 7,005,005. Sums of squares in
// single precision (or plain double sums) cancel away the spread there and gave slopes, intercepts
// and an R² of 6.5 for points that lie flat.
TEST(TrendFitTest, ProjectedCoordinatesFitAsTheirSpreadSays) {
  struct Case {
    const char* name;
    double slope;  // y = 7005005 + slope * (x - 500000), with y 100 below and above it at every x
    const char* equation;
  };
  for (const Case& c : {Case{"flat", 0.0, "y = 0.0000x + 7005005.0000 ; R\xB2 = 0.0000"},
                        Case{"rising", 0.25, "y = 0.2500x + 6880005.0000 ; R\xB2 = 0.7650"}}) {
    SCOPED_TRACE(c.name);
    TrendSums sums;
    for (int i = 0; i < 2000; ++i) {
      const double x = 500000.0 + (i / 2) * 2.5;
      sums.Add(x, 7005005.0 + c.slope * (x - 500000.0) + (i % 2 == 0 ? -100.0 : 100.0));
    }
    const TrendFit fit = sums.Fit();
    EXPECT_EQ(TrendEquation(fit), c.equation);
    EXPECT_GE(fit.r * fit.r, 0.0);
    EXPECT_LE(fit.r * fit.r, 1.0);
  }
}

TEST(TrendFitTest, AgreesWithNumpy) {
  test::TempDir dir;
  std::mt19937 random(19);
  std::uniform_real_distribution<double> spread(-50, 150);
  std::normal_distribution<double> noise(0, 20);
  std::string text;
  TrendSums sums;
  for (int i = 0; i < 1000; ++i) {
    const float x = static_cast<float>(spread(random));
    const float y = static_cast<float>(0.75 * x - 12 + noise(random));
    sums.Add(x, y);
    text += FloatText(x, 0, 9) + "," + FloatText(y, 0, 9) + "\n";
  }
  test::WriteFileBytes(dir.File("points.csv"), text);
  int code = -1;
  const std::string out = test::RunPythonScript("polyfit_check.py", "'" + dir.File("points.csv") + "'", &code);
  ASSERT_EQ(code, 0) << out;
  double slope = 0, intercept = 0, r2 = 0;
  ASSERT_EQ(std::sscanf(out.c_str(), "%lf,%lf,%lf", &slope, &intercept, &r2), 3) << out;
  const TrendFit fit = sums.Fit();
  EXPECT_NEAR(fit.slope, slope, std::abs(slope) * 1e-4);
  EXPECT_NEAR(fit.intercept, intercept, std::abs(intercept) * 1e-4);
  EXPECT_NEAR(static_cast<double>(fit.r) * fit.r, r2, r2 * 1e-4);
}

TEST(EqualAspect, EqualUnitsPerPixelWithAllDataInside) {
  struct Case {
    double xMin, xMax, yMin, yMax, width, height;
  };
  // Wide plots, narrow plots, wide and tall data.
  for (const Case& c : {Case{0, 100, 0, 50, 800, 200}, Case{0, 100, 0, 50, 200, 800}, Case{-5, 5, 10, 110, 300, 300},
                        Case{0, 1000, 0, 10, 400, 400}, Case{0, 10, 0, 1000, 900, 100}}) {
    MinMax x, y;
    x.Add(c.xMin);
    x.Add(c.xMax);
    y.Add(c.yMin);
    y.Add(c.yMax);
    const AxisSpans spans = EqualAspectSpans(x, y, c.width, c.height);
    const double xPerPixel = (spans.xMaximum - spans.xMinimum) / c.width;
    const double yPerPixel = (spans.yMaximum - spans.yMinimum) / c.height;
    EXPECT_NEAR(xPerPixel / yPerPixel, 1.0, 1e-5) << c.width << "x" << c.height;
    EXPECT_EQ(spans.xMinimum, c.xMin);
    EXPECT_EQ(spans.yMinimum, c.yMin);
    EXPECT_GE(spans.xMaximum, c.xMax * (1 - 1e-6));
    EXPECT_GE(spans.yMaximum, c.yMax * (1 - 1e-6));
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
