#include "mainwindow/xy_plot.h"

#include <gtest/gtest.h>

#include "foundation/colours.h"
#include "foundation/constants.h"
#include "foundation/parallel_blocks.h"
#include "tests/mainwindow/text_grid.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Grid = test::TextGrid;

// Rows 1..12: x = row, y = row * 10, line L1 for rows 1-4, L10 for rows 5-9 (row 7 written
// l10), L2 after.
Grid LineGrid() {
  Grid grid;
  grid.rows.push_back({"X", "Y", "Line", "Value"});
  for (int row = 1; row <= 12; ++row) {
    const std::string line = row <= 4 ? "L1" : row <= 9 ? (row == 7 ? "l10" : "L10") : "L2";
    grid.rows.push_back({std::to_string(row), std::to_string(row * 10), line, std::to_string(row)});
  }
  return grid;
}


TEST(XYPlotRows, ChoiceOfRowsAndTextTests) {
  const Grid grid = LineGrid();
  struct Case {
    const char* name;
    int step;
    bool filter, chosen, unsorted, highlight, coloured;
    int lineColumn;
    std::vector<int> rows;
    std::vector<std::uint32_t> colours;  // empty: all red
  };
  MinMax l10;
  l10.Add(5);
  l10.Add(9);
  const std::vector<Case> cases = {
      {"skip 3", 3, false, false, false, false, false, -1, {1, 4, 7, 10}, {}},
      {"sorted filter", 1, true, true, false, false, false, 2, {5, 6, 7, 8, 9}, {}},
      {"filter not chosen", 1, true, false, false, false, false, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {}},
      {"unsorted", 1, true, true, true, false, false, 2, {5, 6, 7, 8, 9}, {}},
      {"unsorted without line", 1, true, true, true, false, false, -1, {5, 6, 7, 8, 9}, {}},
      {"highlight", 4, true, true, false, true, false, 2, {1, 5, 9}, {0, 0xFF, 0xFF}},
      {"highlight coloured", 1, true, true, false, true, true, 2, {5, 6, 7, 8, 9}, {}},
  };
  for (const Case& c : cases) {
    XYRowChoice choice;
    choice.firstDataRow = 1;
    choice.lastRow = grid.LastRow();
    choice.step = c.step;
    choice.filter = c.filter;
    choice.filterChosen = c.chosen;
    choice.filterRows = l10;
    choice.filterText = c.chosen ? "L10" : "";
    choice.unsorted = c.unsorted;
    choice.highlight = c.highlight;
    choice.lineColumn = c.lineColumn;
    XYGather gather;
    gather.plan = PlanXYRows(choice);
    gather.x = 0;
    gather.y = 1;
    gather.line = c.lineColumn;
    XYColourSetup setup;
    setup.statMinimum = 1;
    setup.statMaximum = 12;
    XYColouring colouring(setup);
    if (c.coloured) {
      gather.colouring = &colouring;
      gather.colourColumn = 3;
    }
    const XYPoints points = GatherXYPoints(gather, grid.View());
    EXPECT_EQ(points.rows, BigVector<int>(c.rows.begin(), c.rows.end())) << c.name;
    ASSERT_EQ(points.xs.size(), c.rows.size()) << c.name;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(points.xs[i], c.rows[i]) << c.name;
      EXPECT_EQ(points.ys[i], c.rows[i] * 10) << c.name;
      if (!c.coloured) EXPECT_EQ(points.colours[i], c.colours.empty() ? 0xFFu : c.colours[i]) << c.name << i;
    }
    if (c.lineColumn >= 0) {
      ASSERT_EQ(points.labels.size(), c.rows.size());
    } else {
      EXPECT_TRUE(points.labels.empty());
    }
    if (c.coloured) EXPECT_EQ(colouring.Legend().size(), 5u) << "only the plotted texts";
  }
}

TEST(XYPlotRows, HighlightWithoutALineColumnTestsAnEmptyText) {
  const Grid grid = LineGrid();
  XYRowChoice choice;
  choice.lastRow = grid.LastRow();
  choice.filter = choice.highlight = true;
  choice.filterChosen = false;
  XYGather gather;
  gather.plan = PlanXYRows(choice);
  gather.x = 0;
  gather.y = 1;
  const XYPoints points = GatherXYPoints(gather, grid.View());
  ASSERT_EQ(points.rows.size(), 12u);
  EXPECT_EQ(points.colours.front(), 0xFFu);  // "" equals the empty filter text
}

TEST(XYPlotRows, BadCellsAndDates) {
  Grid grid;
  grid.rows = {{"X", "Y"},          {"1", "2"},         {"abc", "3"}, {"4", "-99999"},
               {"5", "-99999.99"},  {"6", "7"},         {"", "1"}};
  XYRowChoice choice;
  choice.lastRow = grid.LastRow();
  XYGather gather;
  gather.plan = PlanXYRows(choice);
  gather.x = 0;
  gather.y = 1;
  gather.nullValue = -99999.99;
  EXPECT_EQ(GatherXYPoints(gather, grid.View()).rows, BigVector<int>({1, 3, 5}));
  gather.nullValue = DUMMY;
  EXPECT_EQ(GatherXYPoints(gather, grid.View()).rows, BigVector<int>({1, 4, 5}));

  const QLocale british(QLocale::English, QLocale::UnitedKingdom);
  Grid dates;
  dates.rows = {{"When", "Y"}, {"15/03/2023 10:30", "1"}, {"n/a", "2"}, {"2023-03-15", "3"}, {"15/03/2023", "-99999"}};
  gather.plan = PlanXYRows({.firstDataRow = 1, .lastRow = dates.LastRow()});
  gather.dates = true;
  gather.locale = british;
  const XYPoints dated = GatherXYPoints(gather, dates.View());
  EXPECT_EQ(dated.rows, BigVector<int>({1, 3}));
  ASSERT_EQ(dated.xs.size(), 2u);
  EXPECT_DOUBLE_EQ(dated.xs[0], 45000.4375);
  EXPECT_DOUBLE_EQ(dated.xs[1], 45000.0);

  EXPECT_EQ(ReadDayNumber("1899-12-30", british), 0.0);
  EXPECT_EQ(ReadDayNumber("1900-01-01 06:00:00", british), 2.25);
  EXPECT_EQ(ReadDayNumber("3/15/2023", QLocale(QLocale::English, QLocale::UnitedStates)), 45000.0);
  EXPECT_FALSE(ReadDayNumber("15/03/2023 25:00", british));
  EXPECT_FALSE(ReadDayNumber("", british));
}

TEST(XYPlotTexts, GraphRangeAndTiming) {
  XYPoints points;
  EXPECT_EQ(GraphRangeText(points), "");
  points.xs = {0, 3, 1};
  points.ys = {4, 0, 2};
  EXPECT_EQ(GraphRangeText(points), "Graph Range:     5.0000");
  EXPECT_EQ(PlotTimingLine(0.016f, false), "EXEC_TIME(sec),     0.016, COLOURING: Single");
  EXPECT_EQ(PlotTimingLine(12.5f, true), "EXEC_TIME(sec),    12.500, COLOURING: MULTI");
}

TEST(XYColouringTest, ByValueTypedRangeAndDistinct) {
  XYColourSetup setup;
  setup.statMinimum = 10;
  setup.statMaximum = 20;
  setup.nullValue = -99999.99;
  const COLOURS pseudo(kLuPseudo, false);
  {
    const XYColouring colouring(setup);
    EXPECT_EQ(colouring.ColourOf("15"), pseudo.colours[127]);
    EXPECT_EQ(colouring.ColourOf("20"), pseudo.colours[255]);
    for (const char* black : {"-99999", "-99999.9", "-99999.99", "-1e32"}) EXPECT_EQ(colouring.ColourOf(black), 0u) << black;
  }
  setup.rainbow = true;
  EXPECT_EQ(XYColouring(setup).ColourOf("15"), COLOURS(kLuRainbow, false).colours[127]);
  setup.rainbow = false;
  setup.rangeState = 2;
  setup.minimumText = "0";
  setup.maximumText = "100";
  EXPECT_EQ(XYColouring(setup).ColourOf("15"), pseudo.colours[38]);
  setup.maximumText = "lots";  // falls back to the column's maximum
  EXPECT_EQ(XYColouring(setup).ColourOf("15"), pseudo.colours[191]);

  const std::vector<DistinctValue> distinct = {{"A", {}}, {"B", {}}, {"C", {}}};
  setup.rangeState = 0;
  setup.distinct = &distinct;
  setup.invert = true;
  const COLOURS inverted(kLuPseudo, true);
  const XYColouring byText(setup);
  EXPECT_EQ(byText.ColourOf("A"), inverted.colours[0]);
  EXPECT_EQ(byText.ColourOf("b"), inverted.colours[85]);
  EXPECT_EQ(byText.ColourOf("C"), inverted.colours[170]);
  EXPECT_EQ(byText.ColourOf("D"), inverted.colours[0]);  // not in the list: -1, clamped to the first entry
}

TEST(XYColouringTest, TheLegendKeepsTheLastColourOfEachText) {
  XYColourSetup setup;
  setup.statMaximum = 10;
  XYColouring colouring(setup);
  colouring.Remember("Red soil", 5);
  colouring.Remember("A", 1);
  colouring.Remember("Red soil", 7);
  using Entry = std::pair<std::string_view, std::uint32_t>;
  EXPECT_EQ(colouring.Legend(), (std::vector<Entry>{{"A", 1}, {"Red soil", 7}}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(XYPlotRows, BlocksOnSeveralThreadsGiveTheSamePointsAndLegend) {
  Grid grid;
  grid.rows.push_back({"X", "Y", "Value", "Line"});
  for (int row = 1; row <= 200000; ++row)
    grid.rows.push_back({row % 7 == 0 ? "bad" : std::to_string(row), std::to_string(row % 1000),
                         std::to_string(row % 977), "L" + std::to_string(row)});
  const auto run = [&](int threads) {
    SetWorkerThreads(threads);
    XYColourSetup setup;
    setup.statMaximum = 977;
    XYColouring colouring(setup);
    XYGather gather;
    gather.plan = PlanXYRows({.firstDataRow = 1, .lastRow = grid.LastRow(), .step = 3});
    gather.x = 0;
    gather.y = 1;
    gather.colouring = &colouring;
    gather.colourColumn = 2;
    gather.line = 3;
    XYPoints points = GatherXYPoints(gather, grid.View());
    // Every point is the row it names, whichever block gathered it and however many rows
    // before it gave no point.
    std::vector<int> expected;
    for (int row = 1; row <= 200000; row += 3)
      if (row % 7 != 0) expected.push_back(row);
    EXPECT_EQ(points.rows, BigVector<int>(expected.begin(), expected.end()));
    EXPECT_EQ(points.labels.size(), expected.size());
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < points.rows.size() && i < points.labels.size(); ++i) {
      const int row = points.rows[i];
      wrong +=
          points.xs[i] != row || points.ys[i] != row % 1000 || points.labels[i] != "L" + std::to_string(row);
    }
    EXPECT_EQ(wrong, 0u);
    std::vector<std::pair<std::string, std::uint32_t>> legend;
    for (const auto& [text, colour] : colouring.Legend()) legend.emplace_back(text, colour);
    return std::make_tuple(std::move(points.xs), std::move(points.colours), std::move(points.rows), legend);
  };
  const auto one = run(1);
  const auto many = run(8);
  SetWorkerThreads(0);
  EXPECT_EQ(one, many);
  EXPECT_EQ(std::get<2>(one).size(), 66667u - 9524u);  // rows 1, 4, ... 199999 less every seventh row
  EXPECT_EQ(std::get<3>(one).size(), 977u);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
