// Lists, charts and grids of the main window's pages as a user meets them in the shown window:
// keyboard selection, readable names and statistics, the LAS save, the chart menus, the sketch
// and the font wheel.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontInfo>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/table/file_grid.h"
#include "mainwindow/main_form.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class ListsAndChartsTest : public testing::Test, public test::ShownMainForm {
 protected:
  // A table of four columns with names longer than a quarter of the line plot's lists.
  std::string OpenSurvey() {
    std::string text = "Easting,Northing,Magnetics_nT,Elevation_m\n";
    for (int i = 0; i < 8; ++i)
      text += std::to_string(1000 + i * 10) + ",5000," + std::to_string(50000 + i) + "," + std::to_string(200 - i) + "\n";
    const std::string path = folder_.Write("survey.csv", text);
    Open(path);
    return path;
  }
  // The titles of the lines the TEM profile draws.
  std::vector<std::string> TemLineTitles() const {
    std::vector<std::string> titles;
    for (int i = 0; i < form_.ChartTEM->SeriesCount(); ++i)
      titles.push_back(form_.ChartTEM->Series(i)->Title());
    return titles;
  }
  std::vector<std::string> LasChartTitles() const {
    std::vector<std::string> titles;
    for (Chart* chart : form_.LASCharts) titles.push_back(chart->Title());
    return titles;
  }
};

TEST_F(ListsAndChartsTest, ArrowKeysInTheLasLinePlotAndTemListsRedrawAsClicksDo) {
  Open(test::TestDataPath("las/sample_2.0.las"));
  ClickPage("LAS Plots");
  ASSERT_TRUE(harness_.ClickText("DT"));
  EXPECT_EQ(LasChartTitles(), std::vector<std::string>{"DT"});
  harness_.Key(Qt::Key_Down);
  EXPECT_EQ(LasChartTitles(), std::vector<std::string>{"RHOB"});

  OpenSurvey();
  ClickPage("LINE PLOT");
  ASSERT_TRUE(harness_.ClickText("Magnetics_nT"));
  ASSERT_GE(form_.Chart2->SeriesCount(), 1);
  EXPECT_EQ(form_.Chart2->Series(0)->Title(), "Magnetics_nT");
  harness_.Key(Qt::Key_Down);
  ASSERT_GE(form_.Chart2->SeriesCount(), 1);
  EXPECT_EQ(form_.Chart2->Series(0)->Title(), "Elevation_m");

  folder_.Write("decay.chn", "Time,Width\r\n0.001,0.1\r\n0.002,0.1\r\n");
  std::string tem = "LINE,STATION,CH1,CH2\r\n";
  for (int i = 0; i < 6; ++i)
    tem += "10," + std::to_string(100 + 10 * i) + "," + std::to_string(900 - i) + ",40\r\n";
  Open(folder_.Write("decay.tem", tem));
  ClickPage("TEM Profile");
  ASSERT_TRUE(harness_.ClickText("CH1"));
  EXPECT_EQ(TemLineTitles(), std::vector<std::string>{"CH1"});
  harness_.Key(Qt::Key_Down);
  EXPECT_EQ(TemLineTitles(), std::vector<std::string>{"CH2"});
}

TEST_F(ListsAndChartsTest, TheLinePlotListsShowWholeNamesAndTheLegendFollowsItsButtons) {
  OpenSurvey();
  ClickPage("LINE PLOT");
  harness_.Settle(50);
  for (QListWidget* list : {form_.ListBoxY, form_.ListBoxYSecondAxis}) {
    ASSERT_EQ(list->count(), 4);
    for (int row = 0; row < list->count(); ++row) {
      QListWidgetItem* item = list->item(row);
      EXPECT_GE(list->visualItemRect(item).width(), list->fontMetrics().horizontalAdvance(item->text()))
          << item->text().toStdString();
    }
  }
  ASSERT_TRUE(harness_.ClickText("Magnetics_nT"));
  EXPECT_EQ(form_.RadioGroupLinePlotLegend->checkedButton()->text(), "Right");
  EXPECT_TRUE(form_.Chart2->LegendVisible());
  // A radio button takes clicks on its circle and caption, at its left.
  QAbstractButton& none = *form_.RadioGroupLinePlotLegend->button(4);
  ScrollTo(none);
  const QRect button = harness_.RectOf(none);
  harness_.Click(QPoint(button.left() + 8, button.center().y()));
  EXPECT_FALSE(form_.Chart2->LegendVisible());
}

TEST_F(ListsAndChartsTest, HistogramStatisticsAreShownWhole) {
  std::string text = "v\n";
  for (int i = 0; i < 5000; ++i) text += "49957.686\n";
  Open(folder_.Write("big.csv", text));
  ClickPage("Histogram");
  ASSERT_TRUE(harness_.ClickText("v"));
  ClickWidget(*form_.ButtonHistGo);
  harness_.Settle(50);
  const StringGrid& stats = *form_.StringGridHistogramStats;
  int total = 0;
  bool sawSum = false;
  for (int column = 0; column < stats.ColCount(); ++column) {
    total += stats.ColWidth(column);
    for (int row = 0; row < stats.RowCount(); ++row) {
      const QString cell = QString::fromStdString(stats.Cell(column, row));
      sawSum = sawSum || cell.startsWith("249788430");
      EXPECT_GE(stats.ColWidth(column), QFontMetrics(stats.font()).horizontalAdvance(cell)) << cell.toStdString();
    }
  }
  EXPECT_TRUE(sawSum);
  EXPECT_GE(stats.viewport()->width(), total);
}

// The sections of a LAS text by their letter, comment and blank lines left out.
std::map<char, std::vector<std::string>> LasSections(const std::string& text) {
  std::map<char, std::vector<std::string>> sections;
  std::istringstream lines(text);
  char section = 0;
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (line[start] == '~') {
      section = static_cast<char>(std::toupper(static_cast<unsigned char>(line[start + 1])));
      if (section == 'A') break;
      continue;
    }
    sections[section].push_back(line);
  }
  return sections;
}

TEST_F(ListsAndChartsTest, SaveLasKeepsTheLogsParameterOtherAndCurveSections) {
  const std::string source = test::TestDataPath("las/sample_2.0.las");
  Open(source);
  ClickPage("LAS Plots");
  const std::string target = folder_.File("copy.las");
  prompts_.Clear();
  prompts_.AnswerText(target);
  ASSERT_TRUE(harness_.ClickText("Save LAS..."));
  ASSERT_FALSE(prompts_.Log().empty());
  EXPECT_NE(prompts_.Log()[0].request.filter.find("*.las"), std::string::npos);
  ASSERT_TRUE(prompts_.Saw("Output complete"));

  const auto before = LasSections(test::ReadFileBytes(source));
  const auto after = LasSections(test::ReadFileBytes(target));
  for (char section : {'V', 'W', 'C', 'P', 'O'}) {
    SCOPED_TRACE(section);
    ASSERT_TRUE(before.contains(section));
    EXPECT_EQ(after.contains(section) ? after.at(section) : std::vector<std::string>{}, before.at(section));
  }
  FileGrid original, saved;
  original.Load(source);
  saved.Load(target);
  ASSERT_EQ(saved.rowCount, original.rowCount);
  ASSERT_EQ(saved.columnCount, original.columnCount);
  for (int row = 0; row < original.rowCount; ++row)
    for (int column = 0; column < original.columnCount; ++column)
      EXPECT_EQ(saved.CellView(column, row), original.CellView(column, row));
  int exitCode = -1;
  const std::string check = test::RunPythonScript("check_las.py", "'" + target + "'", &exitCode);
  EXPECT_EQ(exitCode, 0) << check;
}

TEST_F(ListsAndChartsTest, TheDecayChartHasTheChartMenu) {
  OpenSurvey();
  ClickPage("TEM Profile");
  ClickWidget(*form_.ChartDecay, Qt::RightButton);
  QMenu* menu = test::WindowHarness::OpenPopup();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), "PopupMenu6");
  menu->close();
}

TEST_F(ListsAndChartsTest, ACtrlMiddleDragDrawsTheEllipseWithoutACornerDot) {
  OpenSurvey();
  ClickPage("LINE PLOT");
  ASSERT_TRUE(harness_.ClickText("Magnetics_nT"));
  const QRect chart = harness_.RectOf(*form_.Chart2);
  const QPoint from = chart.center() - QPoint(80, 60), to = chart.center() + QPoint(80, 60);
  harness_.Drag(from, to, Qt::MiddleButton, Qt::ControlModifier);
  harness_.Settle(50);
  EXPECT_TRUE(form_.SketchVec2.valid);
  EXPECT_TRUE(form_.SketchPolygons.empty());
  // No magenta mark where the drag began: only the ellipse is drawn.
  const QImage corner = harness_.Grab(QRect(from - QPoint(3, 3), QSize(7, 7)));
  EXPECT_EQ(test::WindowHarness::ShareNotOf(corner, qRgb(255, 0, 255)), 1.0);
}

TEST_F(ListsAndChartsTest, CtrlWheelStepsTheFindReplaceGridsFont) {
  ClickPage("Workspace");
  ClickTab(form_.PageControl2, "Find Replace Strings");
  const auto grid = harness_.PointOf(*form_.StringGridFromTo);
  ASSERT_TRUE(grid);
  const int size = QFontInfo(form_.StringGridFromTo->font()).pointSize();
  harness_.Wheel(*grid, 120, Qt::ControlModifier);
  EXPECT_EQ(QFontInfo(form_.StringGridFromTo->font()).pointSize(), size + 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
