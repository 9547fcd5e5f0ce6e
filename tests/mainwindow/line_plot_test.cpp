#include "mainwindow/line_plot.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "foundation/colours.h"
#include "tests/mainwindow/text_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Row 0 the header; rows 1..40: Dist = 10 * row, Mag = row (row 15 null), Alt = 100 + 3 * (row
// mod 7), Line L1 for rows 1-19, L2 for 20-29, L3 after, Date 2023-01-01 + ... (20 days a month).
using Grid = test::TextGrid;

Grid SurveyGrid() {
  Grid grid;
  grid.rows.push_back({"Dist", "Mag", "Alt", "Line", "Date"});
  for (int row = 1; row <= 40; ++row) {
    char date[16];
    std::snprintf(date, sizeof date, "2023-%02d-%02d", 1 + (row - 1) / 20, 1 + (row - 1) % 20);
    grid.rows.push_back({std::to_string(10 * row), row == 15 ? "-99999" : std::to_string(row), std::to_string(100 + 3 * (row % 7)),
                         row < 20 ? "L1" : row < 30 ? "L2" : "L3", date});
  }
  return grid;
}

LinePlotChoice BaseChoice() {
  LinePlotChoice choice;
  choice.firstDataRow = 1;
  choice.lastRow = 40;
  choice.columnCount = 5;
  choice.x = 0;
  choice.columnNames = {"Dist", "Mag", "Alt", "Line", "Date"};
  choice.fileName = "survey.csv";
  choice.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
  return choice;
}

std::uint32_t ColourOf(int k, int n) {
  COLOURS table(0, false);
  table.SetRange(1.0f, static_cast<float>(n));
  return table.ColourOf(static_cast<float>(k));
}

TEST(LinePlot, SeriesColoursAxesAndTitles) {
  const Grid grid = SurveyGrid();
  {  // one Y column: a range of 1 to 1 is no valid range, the line is black
    LinePlotChoice choice = BaseChoice();
    choice.left = {2};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    ASSERT_EQ(plan.series.size(), 1u);
    EXPECT_EQ(plan.series[0].colour, 0u);
    EXPECT_EQ(plan.series[0].xs.size(), 40u);
    EXPECT_EQ(plan.chartTitle, "survey.csv");
    EXPECT_EQ(plan.bottomTitle, "Dist");
  }
  {  // two left, one right: table entries 0, 127, 255; the right one dashed
    LinePlotChoice choice = BaseChoice();
    choice.left = {1, 2};
    choice.right = {3};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    ASSERT_EQ(plan.series.size(), 3u);
    COLOURS table(0, false);
    EXPECT_EQ(plan.series[0].colour, table.colours[0]);
    EXPECT_EQ(plan.series[1].colour, table.colours[127]);
    EXPECT_EQ(plan.series[2].colour, table.colours[255]);
    EXPECT_FALSE(plan.series[1].dashed);
    EXPECT_TRUE(plan.series[2].dashed);
    EXPECT_EQ(plan.series[2].axis, LineAxis::Right);
    EXPECT_EQ(plan.series[2].column, 3);
    EXPECT_EQ(plan.leftTitle, "Alt");
    EXPECT_EQ(plan.rightTitle, "Line");
  }
  {  // no X: the row index, "Series"
    LinePlotChoice choice = BaseChoice();
    choice.x = -1;
    choice.left = {1};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    EXPECT_EQ(plan.bottomTitle, "Series");
    EXPECT_EQ(plan.series[0].xs.front(), 1.0);
    EXPECT_EQ(plan.series[0].xs.back(), 40.0);
  }
  {  // no Y: nothing drawn, the chart keeps its title, bottom axis "Sample"
    LinePlotChoice choice = BaseChoice();
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    EXPECT_TRUE(plan.series.empty());
    EXPECT_FALSE(plan.titlesSet);
    EXPECT_EQ(plan.bottomTitle, "Sample");
  }
}

TEST(LinePlot, RowsGroupsSumsAndDates) {
  const Grid grid = SurveyGrid();
  {  // X going back and forth: ascending X
    LinePlotChoice choice = BaseChoice();
    choice.x = 2;
    choice.left = {0};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    const auto& xs = plan.series[0].xs;
    EXPECT_EQ(xs.size(), 40u);
    EXPECT_TRUE(std::is_sorted(xs.begin(), xs.end()));
    EXPECT_EQ(plan.series[0].ys.front(), 70.0);  // row 7: Alt 100, first in row order
  }
  {  // Filter on L2: rows 20 to 29, and its title
    LinePlotChoice choice = BaseChoice();
    choice.left = {1};
    choice.grouping = LineGrouping::Filter;
    choice.filterColumnName = "Line";
    choice.selectedValues = {{"L2", 20, 29}};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    EXPECT_EQ(plan.chartTitle, "survey.csv  (Filter on Line = L2)");
    EXPECT_EQ(plan.series[0].xs, (std::vector<double>{200, 210, 220, 230, 240, 250, 260, 270, 280, 290}));
  }
  {  // Individual L1 and L2
    LinePlotChoice choice = BaseChoice();
    choice.left = {1};
    choice.grouping = LineGrouping::Individual;
    choice.filterColumnName = "Line";
    choice.selectedValues = {{"L1", 1, 19}, {"L2", 20, 29}};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    ASSERT_EQ(plan.series.size(), 2u);
    EXPECT_EQ(plan.series[0].title, "Mag (L1)");
    EXPECT_EQ(plan.series[1].title, "Mag (L2)");
    EXPECT_EQ(plan.series[0].xs.size(), 18u);  // row 15 is null
    EXPECT_EQ(plan.series[1].xs.front(), 200.0);
    EXPECT_EQ(plan.series[1].xs.size(), 10u);
    EXPECT_EQ(plan.series[0].colour, ColourOf(1, 2));
    EXPECT_EQ(plan.series[1].colour, ColourOf(2, 2));
    EXPECT_EQ(plan.chartTitle, "survey.csv");
  }
  {  // Add/Sub: Alt + Mag and Alt - Mag; the plain ones empty and out of the legend
    LinePlotChoice choice = BaseChoice();
    choice.left = {2};
    choice.right = {1};
    choice.sum = LineSumMode::AddSub;
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    ASSERT_EQ(plan.series.size(), 4u);
    EXPECT_TRUE(plan.series[0].xs.empty());
    EXPECT_FALSE(plan.series[0].inLegend);
    EXPECT_FALSE(plan.series[1].inLegend);
    EXPECT_EQ(plan.series[2].title, "Alt + Mag");
    EXPECT_EQ(plan.series[3].title, "Alt - Mag");
    EXPECT_EQ(plan.series[2].colour, 0u);
    EXPECT_EQ(plan.series[3].colour, 0x00FF00u);
    EXPECT_EQ(plan.leftTitle, "Alt + Mag");
    EXPECT_EQ(plan.rightTitle, "Alt - Mag");
    // row 3: Alt 109, Mag 3
    EXPECT_EQ(plan.series[2].ys[2], 112.0);
    EXPECT_EQ(plan.series[3].ys[2], 106.0);
    EXPECT_EQ(plan.series[2].xs.size(), 39u);  // row 15's null Mag drops the row
    // Add/Sub (inc Original): on both axes, plain series drawn, titles emptied
    choice.sum = LineSumMode::AddSubWithOriginal;
    const LinePlotPlan both = PlanLinePlot(choice, grid.View());
    for (const LineSeriesPlan& series : both.series) EXPECT_EQ(series.axis, LineAxis::Both);
    EXPECT_TRUE(both.series[0].inLegend);
    EXPECT_EQ(both.series[0].ys[2], 109.0);
    EXPECT_EQ(both.series[1].ys[2], 3.0);
    EXPECT_EQ(both.leftTitle, "");
    EXPECT_EQ(both.rightTitle, "");
  }
  {  // a null Y drops that line's point only
    LinePlotChoice choice = BaseChoice();
    choice.left = {1, 2};
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    EXPECT_EQ(plan.series[0].xs.size(), 39u);
    EXPECT_EQ(plan.series[0].xs[13], 140.0);
    EXPECT_EQ(plan.series[0].xs[14], 160.0);
    EXPECT_EQ(plan.series[1].xs.size(), 40u);
  }
  {  // date mode: X is the day number
    LinePlotChoice choice = BaseChoice();
    choice.x = 4;
    choice.left = {0};
    choice.dates = true;
    const LinePlotPlan plan = PlanLinePlot(choice, grid.View());
    ASSERT_EQ(plan.series[0].xs.size(), 40u);
    EXPECT_EQ(plan.series[0].xs.front(), 44927.0);  // 2023-01-01
    EXPECT_EQ(plan.series[0].xs[20], 44958.0);      // 2023-02-01
    EXPECT_EQ(plan.bottomTitle, "Date");
  }
}

TEST(LinePlot, ChartImageNames) {
  ChartImageNameParts parts;
  parts.folder = "/data/my survey/";
  parts.baseName = "line 5";
  parts.xName = "Dist";
  parts.yNames = {"Mag", "Alt"};
  EXPECT_EQ(ChartImageName(parts, ".png"), "/data/my survey/line 5_CHART_DistMag_Alt.png");
  parts.xName.clear();
  EXPECT_EQ(ChartImageName(parts, ".jpg"), "/data/my survey/line 5_CHART_SeriesMag_Alt.jpg");
  parts.filtered = true;
  parts.filterColumnName = "Line";
  parts.filterValue = "1001";
  EXPECT_EQ(ChartImageName(parts, ".bmp"), "/data/my survey/line 5_CHART_SeriesMag_Alt_Filt_Line_onVal_1001.bmp");
  // names made safe; a value holding a slash names no folder
  parts.yNames = {"Mag (nT)"};
  parts.filterValue = "a/b";
  EXPECT_EQ(ChartImageName(parts, ".png"), "/data/my survey/line 5_CHART_SeriesMag__nT__Filt_Line_onVal_a_b.png");
}

TEST(LinePlot, LabelZoom) {
  EXPECT_EQ(LabelZoom(0, 100, false), (std::pair<double, double>(-5, 105)));
  const auto narrowed = LabelZoom(-5, 105, true);
  EXPECT_DOUBLE_EQ(narrowed.first, 0.5);
  EXPECT_DOUBLE_EQ(narrowed.second, 99.5);
  const auto flat = LabelZoom(7, 7, false);
  EXPECT_LT(flat.first, 7);
  EXPECT_GT(flat.second, 7);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
