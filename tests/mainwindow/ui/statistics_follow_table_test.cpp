// The statistics, plots and colour settings of the main window describe the table as it is now:
// every row of a large file loaded after "Yes", the null value and first data row last set, the
// cells as edited, and the colour column last chosen; and the charts show their edge points and
// bars whole.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/mapinfo/tab_grid.h"
#include "foundation/conversions.h"
#include "mainwindow/main_form.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class StatisticsFollowTableTest : public testing::Test, protected test::ShownMainForm {
 protected:
  // "&Open" on the menu bar, the dialog answered with path.
  void OpenFile(const std::string& path) {
    Open(path);
    ASSERT_EQ(form_.CurrentFilePath, path);
  }
  // The statistic (a row label of the Stats page: "count", "mean", ...) of the column headed name.
  std::string Stat(const std::string& statistic, const std::string& name) const {
    const tessaro::StringGrid& grid = *form_.StringGridStats;
    for (int c = 1; c < grid.ColCount(); ++c) {
      if (grid.Cell(c, 0) != name) continue;
      for (int r = 1; r < grid.RowCount(); ++r)
        if (grid.Cell(0, r) == statistic) return grid.Cell(c, r);
    }
    return "<none>";
  }
  // The statistic read as a number (the page writes it in the column's format).
  double StatValue(const std::string& statistic, const std::string& name) const {
    return ToDouble(QString::fromStdString(Stat(statistic, name)).trimmed().toStdString(), -1e300);
  }
  // A spin box set by typing, as a user does: all of its text selected and replaced.
  void TypeInto(QWidget& box, const QString& text) {
    ClickWidget(box);
    harness_.Key(Qt::Key_A, Qt::ControlModifier);
    harness_.Type(text);
    harness_.Key(Qt::Key_Return);
    test::WindowHarness::Settle();
  }
};

// A file above every large-file threshold answered "Yes": its rows are all the table's, so the
// first plot, the Stats page and the histogram's statistics count every one of them (they
// counted the 9 data rows of a 10-line header before).
TEST_F(StatisticsFollowTableTest, YesToALargeFileLoadsEveryRowForStatisticsAndTheFirstPlot) {
  const std::string path = folder_.File("large.csv");
  {
    std::ofstream out(path, std::ios::binary);
    out << "East,North\n";
    for (int k = 1; k <= 40; ++k) out << 1000 + k << "," << 2000 + 3 * k << "\n";
    // Blank lines of a megabyte each take the file past 120 MB without more rows to parse.
    const std::string blanks(1'000'000 - 1, ' ');
    for (int k = 0; k < 121; ++k) out << blanks << "\n";
  }
  ASSERT_GT(std::filesystem::file_size(path), 120'000'000u);
  prompts_.AnswerQuestion(PromptAnswer::Yes);
  OpenFile(path);
  ASSERT_TRUE(prompts_.Saw("Do you want to load Large File?"));
  EXPECT_FALSE(form_.MenuLoadHeaderOnly->isChecked());

  // The automatic plot on load is the first thing shown.
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  EXPECT_EQ(form_.Series1->Count(), 40);

  ClickPage("Stats");
  EXPECT_EQ(Stat("count", "East"), "40");
  EXPECT_EQ(StatValue("max", "North"), 2120);

  ClickPage("Histogram");
  harness_.Click(form_.ListBoxHistogram->viewport()->mapTo(
      &form_, form_.ListBoxHistogram->visualItemRect(form_.ListBoxHistogram->item(0)).center()));
  const tessaro::StringGrid& histogramStats = *form_.StringGridHistogramStats;
  std::string count;
  for (int r = 0; r < histogramStats.RowCount(); ++r)
    if (histogramStats.Cell(0, r) == "count") count = histogramStats.Cell(1, r);
  EXPECT_EQ(count, "40");
}

// "Set as Null Value" and "First Data:" after the Stats page was shown: the page, the value
// bars' statistics and the colour range are made again.
TEST_F(StatisticsFollowTableTest, NullValueAndFirstDataRowRecomputeTheShownStatistics) {
  OpenFile(folder_.Write("mag.csv", "East,North,Mag\nm,m,nT\n1,1,-999.25\n2,2,10\n3,3,30\n4,4,-999.25\n5,5,20\n"));
  ClickPage("Stats");
  // The units row is data as long as "First Data:" says so: a text among the numbers.
  EXPECT_EQ(Stat("strings", "Mag"), "1");

  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 2, 2, "Set as Null Value"));
  EXPECT_FLOAT_EQ(form_.CurrentTable->nullValue, -999.25f);
  TypeInto(*form_.CSpinEditFirstData, "3");
  ASSERT_EQ(form_.CSpinEditFirstData->value(), 3);

  ClickPage("Stats");
  EXPECT_EQ(Stat("nulls", "Mag"), "2");
  EXPECT_EQ(StatValue("mean", "Mag"), 20);
  EXPECT_EQ(StatValue("min", "Mag"), 10);
  EXPECT_EQ(Stat("strings", "Mag"), "0");

  // The colour range of the XY plot is the column's range without its nulls.
  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 2, 3, "Set Colour Column"));
  ClickPage("XY PLOT");
  EXPECT_EQ(ToDouble(form_.EditColMinVal->text().trimmed().toStdString(), -1), 10);
  EXPECT_EQ(ToDouble(form_.EditColMaxVal->text().trimmed().toStdString(), -1), 30);
}

// A cell typed into the grid is counted by the next statistics shown.
TEST_F(StatisticsFollowTableTest, EditedCellsAreCountedByTheStatsPage) {
  OpenFile(folder_.Write("values.csv", "Id,Value\n1,5\n2,7\n3,9\n"));
  ClickPage("Stats");
  EXPECT_EQ(StatValue("max", "Value"), 9);
  ClickPage("CSV DATA");
  ASSERT_TRUE(harness_.ChooseMenu({"Options", "Allow Editing"}));
  harness_.Click(GridCellInWindow(*form_.StringGrid, 1, 3));
  harness_.Type("90");
  harness_.Key(Qt::Key_Return);
  test::WindowHarness::Settle();
  ASSERT_EQ(form_.StringGrid->Cell(1, 3), "90");
  ClickPage("Stats");
  EXPECT_EQ(StatValue("max", "Value"), 90);
  EXPECT_EQ(Stat("count", "Value"), "3");
}

// The typed colour range belongs to the file it was typed for, and a colour column chosen from
// the grid's pop-up menu shows the colour panel with that column's own range.
TEST_F(StatisticsFollowTableTest, ColourRangeFollowsTheFileAndTheColumnChosenInTheGrid) {
  OpenFile(folder_.Write("a.csv", "East,North,Mag\n1,1,10\n2,2,20\n3,3,30\n"));
  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 2, 1, "Set Colour Column"));
  ClickPage("XY PLOT");
  EXPECT_TRUE(form_.PanelXYPlotRight->isVisible());
  ASSERT_EQ(form_.EditColMinVal->text().trimmed(), "10");
  ClickWidget(*form_.EditColMinVal);
  harness_.Key(Qt::Key_A, Qt::ControlModifier);
  harness_.Type("0");
  EXPECT_EQ(Tag(form_.EditColMinVal), 2);

  // Another file: the range is its own again.
  OpenFile(folder_.Write("b.csv", "East,North,Mag\n1,1,100\n2,2,200\n3,3,300\n"));
  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 2, 1, "Set Colour Column"));
  ClickPage("XY PLOT");
  EXPECT_TRUE(form_.PanelXYPlotRight->isVisible());
  EXPECT_EQ(form_.EditColMinVal->text().trimmed(), "100");
  EXPECT_EQ(form_.EditColMaxVal->text().trimmed(), "300");

  // A range typed, then another column chosen in the grid: that column's range.
  ClickWidget(*form_.EditColMaxVal);
  harness_.Key(Qt::Key_A, Qt::ControlModifier);
  harness_.Type("250");
  ClickPage("CSV DATA");
  ASSERT_TRUE(ChooseCellPopupItem(*form_.StringGrid, 1, 1, "Set Colour Column"));
  ClickPage("XY PLOT");
  EXPECT_EQ(form_.EditColMinVal->text().trimmed(), "1");
  EXPECT_EQ(form_.EditColMaxVal->text().trimmed(), "3");
}

// The marks at the data's edges lie inside the plotting area whole, a single point too.
TEST_F(StatisticsFollowTableTest, EdgePointsAndBarsAreDrawnWhole) {
  const auto inside = [](const Chart& chart, double x, double y, double halfWidth, double halfHeight) {
    const QRect area = chart.PlotArea();
    const double px = chart.Axis(AxisId::Bottom).CalcPosValue(x);
    const double py = chart.Axis(AxisId::Left).CalcPosValue(y);
    return px - halfWidth >= area.x() && px + halfWidth <= area.x() + area.width() && py - halfHeight >= area.y() &&
           py + halfHeight <= area.y() + area.height();
  };
  for (const char* text : {"East,North\n500000,7005005\n",
                           "East,North\n500000,7005005\n500100,7005105\n500050,7005205\n"}) {
    SCOPED_TRACE(text);
    OpenFile(folder_.Write("stations.csv", text));
    ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
    harness_.Grab();  // laid out and drawn as shown
    const PointSeries& points = *form_.Series1;
    ASSERT_GE(points.Count(), 1);
    const double w = points.HorizSize() / 2.0, h = points.VertSize() / 2.0;
    for (int i = 0; i < points.Count(); ++i)
      EXPECT_TRUE(inside(*form_.Chart1, points.X(i), points.Y(i), w, h)) << i;
  }

  // The histogram's first and last bars, and the outlier bars beside them.
  std::string values = "v\n";
  for (int v = 0; v <= 10; ++v) values += std::to_string(v) + "\n";
  OpenFile(folder_.Write("hist.csv", values));
  ClickPage("Histogram");
  form_.CheckBoxHistAutoLimits->setChecked(false);
  form_.CheckBoxHistAutoLimitsClick();
  form_.LabeledEditHistMin->setText("2");
  form_.LabeledEditHistMax->setText("8");
  form_.SpinEditHistBins->setValue(5);
  harness_.Click(form_.ListBoxHistogram->viewport()->mapTo(
      &form_, form_.ListBoxHistogram->visualItemRect(form_.ListBoxHistogram->item(0)).center()));
  harness_.Grab();
  const BarSeries& bars = *form_.Series5;
  ASSERT_EQ(bars.Count(), 7);
  const QRect area = form_.Chart4->PlotArea();
  const ChartAxis& bottom = form_.Chart4->Axis(AxisId::Bottom);
  for (int i = 0; i < bars.Count(); ++i) {
    EXPECT_GE(bottom.CalcPosValue(bars.X(i) - bars.HalfWidth()), area.left()) << i;
    EXPECT_LE(bottom.CalcPosValue(bars.X(i) + bars.HalfWidth()), area.x() + area.width()) << i;
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
