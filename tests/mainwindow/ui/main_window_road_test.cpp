// The main window on a small laptop screen, driven only by clicks, keys and the file dialog a user
// answers: each chart a user reaches shows a drawing where it sits.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "data/mapinfo/tab_grid.h"
#include "platform/ui/chart.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/window_harness.h"
#include "tests/tools/survey_export_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::WindowHarness;

// The screen colour of a 0x00BBGGRR colour.
QRgb ScreenColour(std::uint32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

bool HasPixel(const QImage& image, QRgb colour) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) | 0xFF000000u) == (colour | 0xFF000000u)) return true;
  return false;
}

class MainWindowRoad : public testing::Test, protected test::ScriptedMainForm {
 protected:
  // Copies fixture files into the test's folder; the first one is the file to open.
  std::string Copy(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [fixture, name] : files) folder_.Write(name, test::ReadFileBytes(fixture));
    return folder_.File(files.front().second);
  }
  // Opens path through the "Open" item and its file dialog.
  void OpenThroughMenu(const std::string& path) {
    prompts_.AnswerText(path);
    ASSERT_TRUE(harness_.ChooseMenu({"Open"}));
    ASSERT_EQ(form_.CurrentFilePath, path);
  }
  // Where a list shows an item of that text, when it is in view there.
  std::optional<QPoint> PointOfItem(QListWidget& list, const QString& text) {
    const auto items = list.findItems(text, Qt::MatchExactly);
    if (items.isEmpty()) return std::nullopt;
    list.scrollToItem(items.front());
    WindowHarness::Settle();
    const QRect rect = list.visualItemRect(items.front()) & list.viewport()->rect();
    if (rect.isEmpty()) return std::nullopt;
    // A name cut short is not the name a user reads there.
    if (list.fontMetrics().horizontalAdvance(text) > rect.width() - 4) return std::nullopt;
    const QPoint point = list.viewport()->mapTo(&form_, rect.center());
    if (harness_.WidgetAt(point) != list.viewport()) return std::nullopt;
    return point;
  }
  // Picks an entry of a combo box as a user does: clicks the box, then the entry in its list.
  bool Choose(QComboBox& box, const QString& text) {
    const auto point = harness_.PointOf(box);
    if (!point) return false;
    harness_.Click(*point);
    return harness_.ChooseListItem(text);
  }
  // The chart's rectangle as shown, checked to hold a drawing: more than a few colours.
  QImage Drawn(const QWidget& chart) {
    const QRect rect = harness_.RectOf(chart);
    EXPECT_GT(rect.width(), 100) << chart.objectName().toStdString();
    EXPECT_GT(rect.height(), 100) << chart.objectName().toStdString();
    const QImage shot = harness_.Grab(rect);
    EXPECT_GT(WindowHarness::DistinctColours(shot), 6) << chart.objectName().toStdString();
    return shot;
  }

  // A TEM survey of three channels, its channel file beside it.
  std::string WriteTemSurvey() {
    folder_.Write("survey.chn", "Time,Width\r\n0.001,0.1\r\n0.002,0.1\r\n0.003,0.1\r\n");
    std::string text = "LINE,STATION,EAST,NORTH,DEM,CH1,CH2,CH3\r\n";
    for (int i = 0; i < 12; ++i)
      text += "10," + std::to_string(100 + 10 * i) + ",500100,7000200,310," + std::to_string(1000 + 50 * i) +
              "," + std::to_string(200 - 10 * i) + ",5\r\n";
    return folder_.Write("survey.tem", text);
  }
  // Turns to the page by its tab and expects every control on it shown whole.
  void ExpectPageWhole(const QString& tab, QWidget* page) {
    SCOPED_TRACE(tab.toStdString());
    ASSERT_TRUE(harness_.ClickTab(tab));
    ASSERT_EQ(form_.PageControl1->currentWidget(), page);
    WindowHarness::Settle(50);
    const QStringList cut = harness_.CutControls(*page);
    EXPECT_TRUE(cut.isEmpty()) << cut.join("\n").toStdString();
  }

  WindowHarness harness_{form_, test::kLaptopScreen};
};

TEST_F(MainWindowRoad, TheWindowFitsTheLaptopScreen) { EXPECT_TRUE(harness_.FitsIn(test::kLaptopScreen)); }

TEST_F(MainWindowRoad, TheXYPlotColouredByAColumn) {
  OpenThroughMenu(Copy({{test::SurveyFixture(), "survey.csv"}}));
  ASSERT_TRUE(harness_.ClickTab("XY PLOT"));
  ASSERT_TRUE(Choose(*form_.ComboBoxColourBy, "Value"));
  ASSERT_TRUE(harness_.ClickText("Plot"));
  const QImage shot = Drawn(*form_.Chart1);
  auto* points = dynamic_cast<PointSeries*>(form_.Chart1->Series(0));
  ASSERT_NE(points, nullptr);
  ASSERT_GT(points->Count(), 10);
  // The points show in colours of their values: several of the series' colours are on screen.
  std::set<std::uint32_t> shown;
  for (int i = 0; i < points->Count(); ++i)
    if (HasPixel(shot, ScreenColour(points->ColourAt(i)))) shown.insert(points->ColourAt(i));
  EXPECT_GE(shown.size(), 3u);
}

TEST_F(MainWindowRoad, TheLinePlotOfTwoColumnsPickedFromItsList) {
  OpenThroughMenu(Copy({{test::SurveyFixture(), "survey.csv"}}));
  ASSERT_TRUE(harness_.ClickTab("LINE PLOT"));
  // Names the narrow list shows in full (the longer ones are cut to "...").
  const auto x = PointOfItem(*form_.ListBoxY, "X");
  ASSERT_TRUE(x);
  harness_.Click(*x);
  const auto y = PointOfItem(*form_.ListBoxY, "Y");
  ASSERT_TRUE(y);
  harness_.Click(*y, Qt::LeftButton, Qt::ControlModifier);
  // The tools below the Y lists are reached by scrolling the panel, with the wheel over its bar.
  const auto* panel = form_.findChild<QScrollArea*>("ScrollBoxLinePlotLeft");
  ASSERT_NE(panel, nullptr);
  for (int notch = 0; notch < 30 && !harness_.PointOf(*form_.ButtonGoLine); ++notch)
    harness_.Wheel(*harness_.PointOf(*panel->verticalScrollBar()), -120);
  ASSERT_TRUE(harness_.ClickText("Go!"));
  const QImage shot = Drawn(*form_.Chart2);
  int lines = 0;
  for (int i = 0; i < form_.Chart2->SeriesCount(); ++i) {
    const ChartSeries* series = form_.Chart2->Series(i);
    if (series->Count() == 0) continue;
    ++lines;
    EXPECT_TRUE(HasPixel(shot, ScreenColour(series->Colour()))) << i;
  }
  EXPECT_EQ(lines, 2);
}

TEST_F(MainWindowRoad, TheHistogramOfAColumn) {
  OpenThroughMenu(Copy({{test::SurveyFixture(), "survey.csv"}}));
  ASSERT_TRUE(harness_.ClickTab("Histogram"));
  const auto value = PointOfItem(*form_.ListBoxHistogram, "Value");
  ASSERT_TRUE(value);
  harness_.Click(*value);
  const QImage shot = Drawn(*form_.Chart4);
  ASSERT_GT(form_.Chart4->SeriesCount(), 0);
  EXPECT_TRUE(HasPixel(shot, ScreenColour(form_.Chart4->Series(0)->Colour())));
}

TEST_F(MainWindowRoad, TheStatsPageShowsEachColumnsStatistics) {
  OpenThroughMenu(Copy({{test::SurveyFixture(), "survey.csv"}}));
  ASSERT_TRUE(harness_.ClickTab("Stats"));
  for (const char* text : {"Value", "sum", "153"}) EXPECT_TRUE(harness_.PointOfText(text)) << text;
}

TEST_F(MainWindowRoad, ALasLogOnTheLasPlotsPage) {
  OpenThroughMenu(Copy({{test::TestDataPath("las/sample_2.0.las"), "well.las"}}));
  ASSERT_TRUE(harness_.ClickTab("LAS Plots"));
  Drawn(*form_.PanelLASPlots);
}

TEST_F(MainWindowRoad, ATemFileOnTheTemProfilePage) {
  OpenThroughMenu(WriteTemSurvey());
  ASSERT_TRUE(harness_.ClickTab("TEM Profile"));
  Drawn(*form_.ChartTEM);
}

// The pages a user works on are each reached through their tab (the tab bar's arrows bring the
// tabs the screen has no room for), and show their controls whole, not cut by the page's edge
// or a side panel's.
TEST_F(MainWindowRoad, EachWorkingPageShowsItsControlsWhole) {
  OpenThroughMenu(Copy({{test::SurveyFixture(), "survey.csv"}}));
  ExpectPageWhole("XY PLOT", form_.TabSheetXYPlot);
  // Coloured by a column, the colour panel takes its place beside the chart.
  ASSERT_TRUE(Choose(*form_.ComboBoxColourBy, "Value"));
  ASSERT_TRUE(harness_.ClickText("Plot"));
  ExpectPageWhole("XY PLOT", form_.TabSheetXYPlot);
  ExpectPageWhole("LINE PLOT", form_.TabSheetLinePlot);
  ExpectPageWhole("Stats", form_.TabSheetStats);
  ExpectPageWhole("Histogram", form_.TabSheetHistogram);
  const auto value = PointOfItem(*form_.ListBoxHistogram, "Value");
  ASSERT_TRUE(value);
  harness_.Click(*value);
  ExpectPageWhole("Histogram", form_.TabSheetHistogram);
  OpenThroughMenu(Copy({{test::TestDataPath("las/sample_2.0.las"), "well.las"}}));
  ExpectPageWhole("LAS Plots", form_.TabSheetLASPlots);
  OpenThroughMenu(WriteTemSurvey());
  ExpectPageWhole("TEM Profile", form_.TabSheetTEM);
}

TEST_F(MainWindowRoad, AMapInfoTableOnTheMapPage) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* ext : {".tab", ".dat", ".map", ".id"})
    files.emplace_back(test::TestDataPath(std::string("mapinfo/features_mga53") + ext),
                       std::string("features") + ext);
  OpenThroughMenu(Copy(files));
  ASSERT_TRUE(harness_.ClickTab("MAP"));
  Drawn(*form_.PanelMap);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
