#include "mainwindow/las_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/table/file_grid.h"
#include "tests/data/table/table_from_text.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class LasPlotTest : public testing::Test {
 protected:
  void SetUp() override {
    table_.Load(folder_.Write("survey.las", test::SurveyLasText()));
    ASSERT_TRUE(table_.statsMade);
    ASSERT_EQ(table_.rowCount, 12);
  }
  LasPlotData Plot(std::vector<int> curves, int width, bool log = false) {
    LasPlotRequest request;
    request.depthColumn = 0;
    request.curveColumns = std::move(curves);
    request.filterWidth = width;
    request.logValues = log;
    return MakeLasPlotData(table_, request);
  }
  test::TempDir folder_;
  FileGrid table_;
};

using Points = std::vector<std::pair<double, double>>;  // (value, depth)

Points PointsOf(const LasCurvePoints& curve) {
  Points points;
  for (std::size_t i = 0; i < curve.values.size(); ++i) points.emplace_back(curve.values[i], curve.depths[i]);
  return points;
}

TEST_F(LasPlotTest, UnfilteredPointsLeaveOutNullValuesAndNullDepths) {
  const LasPlotData data = Plot({1, 2}, 1);
  ASSERT_EQ(data.curves.size(), 2u);
  EXPECT_EQ(PointsOf(data.curves[0]), (Points{{50, 100}, {60, 100.5}, {80, 101.5}, {100, 102.5}, {110, 103},
                                              {120, 103.5}, {130, 104}, {140, 104.5}}));
  EXPECT_EQ(data.curves[1].values.size(), 9u);  // all but the null depth
  EXPECT_EQ(data.depthRange.min, 100);
  EXPECT_EQ(data.depthRange.max, 104.5);
}

TEST_F(LasPlotTest, RunningMeanOfThreeRowsWorkedByHand) {
  // Rows 3 to 10 (the last row's window would pass the end); row 6 has no depth, and neither
  // row 6 nor the null GR of row 4 joins a mean.
  const LasPlotData data = Plot({1}, 3);
  EXPECT_EQ(PointsOf(data.curves[0]),
            (Points{{55, 100.5}, {70, 101}, {80, 101.5}, {105, 102.5}, {110, 103}, {120, 103.5}, {130, 104}}));
  EXPECT_EQ(data.depthRange.min, 100.5);
  EXPECT_EQ(data.depthRange.max, 104);
  // An even width takes one row more before the point than after it: rows m - 2 to m + 1.
  EXPECT_EQ(PointsOf(Plot({2}, 4).curves[0]), (Points{{25, 101},
                                                      {(20 + 30 + 40) / 3.0, 101.5},
                                                      {(40 + 60 + 70) / 3.0, 102.5},
                                                      {70, 103},
                                                      {75, 103.5}}));
}

TEST_F(LasPlotTest, Log10LeavesOutValuesAtOrBelowZeroAndTheirDepths) {
  const LasPlotData data = Plot({2}, 0, true);
  EXPECT_EQ(data.curves[0].values.size(), 8u);
  EXPECT_EQ(data.depthRange.max, 104);  // RES is 0 at 104.5
}

TEST(LasPlot, AnEmptyValueGivesNoPointAndNoDepth) {
  FileGrid table = test::TableOf("D,V\r\n1,5\r\n2,6\r\n9,\r\n");
  LasPlotRequest request;
  request.curveColumns = {1};
  LasPlotData data = MakeLasPlotData(table, request);
  EXPECT_EQ(PointsOf(data.curves[0]), (Points{{5, 1}, {6, 2}}));
  EXPECT_EQ(data.depthRange.max, 2);

  // No sample at all: an empty range.
  table = test::TableOf("D,V\r\n1,\r\n2,x\r\n");
  data = MakeLasPlotData(table, request);
  EXPECT_TRUE(data.curves[0].values.empty());
  EXPECT_EQ(data.depthRange.count, 0);
}

TEST(LasPlot, FilterWidthsAndWindowsWiderThanTheLog) {
  for (const auto& [text, width] :
       std::vector<std::pair<std::string, int>>{{"3", 3}, {"1", 1}, {"", 0}, {"2.5", 0}, {"x", 0}, {"-2", -2}})
    EXPECT_EQ(LasFilterWidth(text), width) << '"' << text << '"';

  const std::vector<double> values = {1, 2, 3, kNaN, 5};
  const std::vector<double> depths = {10, 11, 12, 13, 14};
  MinMax range;
  EXPECT_TRUE(LasCurveFromValues(values, depths, 6, false, range).values.empty());
  EXPECT_EQ(PointsOf(LasCurveFromValues(values, depths, 4, false, range)), (Points{{2, 12}}));
  // A window as long as the log gives its middle row the mean of every sample.
  const LasCurvePoints whole = LasCurveFromValues(values, depths, 5, false, range);
  EXPECT_EQ(PointsOf(whole), (Points{{11.0 / 4, 12}}));
  EXPECT_EQ(range.count, 2);
}

TEST(LasPlot, TheRunningMeanStaysExactOverALongLog) {
  // Large values early, small ones later: a plain running sum would keep the early rounding.
  std::vector<double> values, depths;
  for (int i = 0; i < 200000; ++i) {
    values.push_back(i < 1000 ? 1e12 + i : 0.001 * (i % 7));
    depths.push_back(i);
  }
  MinMax range;
  const LasCurvePoints points = LasCurveFromValues(values, depths, 5, false, range);
  ASSERT_EQ(points.values.size(), values.size() - 4);
  for (std::size_t k = 150000; k < points.values.size(); k += 9973) {
    double sum = 0;
    for (std::size_t j = k; j < k + 5; ++j) sum += values[j];
    EXPECT_NEAR(points.values[k], sum / 5, 1e-12) << k;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
