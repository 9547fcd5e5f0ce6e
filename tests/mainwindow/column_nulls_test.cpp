// The null an ASEG-GDF definition declares for a field is left out by every reader of that
// column's numbers: its statistics, the histogram, the XY plot and its colouring, the line plot
// and the multi-XY charts, exactly as the table's own null value is.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>

#include "data/table/file_grid.h"
#include "mainwindow/histogram.h"
#include "mainwindow/line_plot.h"
#include "mainwindow/xy_interaction.h"
#include "mainwindow/xy_plot.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Columns FID, X (NULL=-9999.0) and TMI (NULL=-99999.999, a dropout in row 3); neither null is
// the table's null value (-99999.99).
class DeclaredNullTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("mag.dfn",
                  "DEFN 1 ST=RECD,RT=;FID:F8.1\r\n"
                  "DEFN 2 ST=RECD,RT=;X:F10.1:NULL=-9999.0,UNIT=m\r\n"
                  "DEFN 3 ST=RECD,RT=;TMI:F12.3:UNIT=nT,NULL=-99999.999,NAME=tmi\r\n"
                  "DEFN 4 ST=RECD,RT=;END DEFN\r\n");
    table_.Load(folder_.Write("mag.dat",
                              "     1.0     100.0   57000.125\r\n"
                              "     2.0   -9999.0   57010.375\r\n"
                              "     3.0     300.0  -99999.999\r\n"
                              "     4.0     400.0   57020.500\r\n"));
    ASSERT_EQ(table_.columnCount, 3);
    ASSERT_EQ(table_.Cell(2, 0), "TMI");
  }
  GridCellView View() const {
    return [this](int column, int row) { return table_.CellView(column, row); };
  }

  test::TempDir folder_;
  FileGrid table_;
};

TEST_F(DeclaredNullTest, TheTableNamesEachColumnsNulls) {
  EXPECT_TRUE(std::isnan(table_.ColumnNullValues(0).declared));
  EXPECT_EQ(table_.ColumnNullValues(1).declared, -9999.0);
  EXPECT_EQ(table_.ColumnNullValues(2).declared, -99999.999);
  EXPECT_TRUE(table_.ColumnNullValues(2).Matches(-99999.999));
  EXPECT_TRUE(table_.ColumnNullValues(2).Matches(table_.nullValue));
  EXPECT_FALSE(table_.ColumnNullValues(2).Matches(-99999.0));  // DUMMY is each reader's own rule
  EXPECT_FALSE(table_.ColumnNullValues(0).Matches(-99999.999));
}

TEST_F(DeclaredNullTest, StatisticsLeaveItOut) {
  StatsCalculator& tmi = table_.ColumnStats(2);
  EXPECT_EQ(tmi.GetCount(), 3);
  EXPECT_EQ(tmi.GetNulls(), 1);
  EXPECT_EQ(tmi.GetMin(), 57000.125);
  EXPECT_DOUBLE_EQ(tmi.GetMean(), (57000.125 + 57010.375 + 57020.5) / 3);
  EXPECT_EQ(tmi.StatText(kStatMin), "  57000.125");
  StatsCalculator& x = table_.ColumnStats(1);
  EXPECT_EQ(x.GetCount(), 3);
  EXPECT_EQ(x.GetMin(), 100.0);
}

TEST_F(DeclaredNullTest, TheHistogramLeavesItOut) {
  HistogramChoice choice;
  choice.column = 2;
  choice.firstRow = 1;
  choice.lastRow = 4;
  choice.bins = 4;
  choice.nulls = table_.ColumnNullValues(2);
  const auto range = HistogramValueRange(choice, View());
  ASSERT_TRUE(range);
  EXPECT_EQ(range->first, 57000.125);
  EXPECT_EQ(range->second, 57020.5);
  choice.lo = range->first;
  choice.hi = range->second;
  const HistogramCounts counts = CountHistogram(choice, View());
  EXPECT_EQ(std::accumulate(counts.bins.begin(), counts.bins.end(), std::int64_t{0}), 3);
}

TEST_F(DeclaredNullTest, TheXYPlotAndItsColouringLeaveItOut) {
  XYGather gather;
  gather.plan = PlanXYRows({.firstDataRow = 1, .lastRow = 4});
  gather.x = 1;
  gather.y = 2;
  gather.nullValue = table_.nullValue;
  gather.xDeclaredNull = table_.ColumnNullValues(1).declared;
  gather.yDeclaredNull = table_.ColumnNullValues(2).declared;
  EXPECT_EQ(GatherXYPoints(gather, View()).rows, BigVector<int>({1, 4}));

  XYColourSetup setup;
  setup.statMinimum = 57000;
  setup.statMaximum = 57100;
  setup.nullValue = table_.nullValue;
  setup.declaredNull = table_.ColumnNullValues(2).declared;
  const XYColouring colouring(setup);
  EXPECT_EQ(colouring.ColourOf("-99999.999"), 0u);
  EXPECT_NE(colouring.ColourOf("57010.375"), 0u);
}

TEST_F(DeclaredNullTest, TheLineAndMultiXYPlotsLeaveItOut) {
  LinePlotChoice choice;
  choice.firstDataRow = 1;
  choice.lastRow = 4;
  choice.columnCount = 3;
  choice.x = 0;
  choice.columnNames = {"FID", "X", "TMI"};
  choice.left = {1, 2};
  choice.nullValue = table_.nullValue;
  for (int c = 0; c < 3; ++c) choice.declaredNulls.push_back(table_.ColumnNullValues(c).declared);
  const LinePlotPlan plan = PlanLinePlot(choice, View());
  ASSERT_EQ(plan.series.size(), 2u);
  EXPECT_EQ(plan.series[0].xs, std::vector<double>({1, 3, 4}));
  EXPECT_EQ(plan.series[1].xs, std::vector<double>({1, 2, 4}));

  EXPECT_FALSE(MultiXYCoordinateDrawn(-9999.0, table_.ColumnNullValues(1)));
  EXPECT_TRUE(MultiXYCoordinateDrawn(-9999.0, table_.ColumnNullValues(2)));
  EXPECT_FALSE(MultiXYValueHasColour(-99999.999, table_.ColumnNullValues(2)));
  EXPECT_TRUE(MultiXYValueHasColour(57000.125, table_.ColumnNullValues(2)));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
