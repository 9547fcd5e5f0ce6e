// The "LAS Plots" page through the real window: the charts a drawing makes, their colours,
// widths and points, the depth range they share and follow, "Save LAS..." and the redraw after
// the window is resized.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <qcustomplot.h>

#include "data/mapinfo/tab_grid.h"
#include "foundation/colours.h"
#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/las_logs.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class LasPageTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  void SetUp() override { form_.CheckBoxCLUTRainBow->setChecked(false); }
  // Opens a log: the field set-up shows the page with every curve but the depth selected.
  void Open(const std::string& path) {
    form_.OpenDataFile(path, false);
    ASSERT_TRUE(form_.CurrentTable && form_.CurrentTable->isLas);
    ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetLASPlots);
  }
  void OpenSurvey() { Open(folder_.Write("survey.las", test::SurveyLasText())); }
  void Choose(std::initializer_list<int> rows) {
    form_.ListBoxLASLogs->clearSelection();
    for (int row : rows) form_.ListBoxLASLogs->item(row)->setSelected(true);
    form_.ButtonGO_LASPlotsClick();
  }
  // Shows the window and waits for the redraw that follows its last resize.
  void ShowForm() {
    form_.resize(1200, 800);
    form_.show();
    QCoreApplication::processEvents();
    QTest::qWait(500);
  }
  std::vector<Chart*> Charts() const {
    const QList<Chart*> charts = form_.PanelLASPlots->findChildren<Chart*>();
    return {charts.begin(), charts.end()};
  }
  static LineSeries& Line(Chart* chart, int i) {
    auto* series = dynamic_cast<LineSeries*>(chart->Series(i));
    EXPECT_NE(series, nullptr);
    EXPECT_EQ(series->SeriesKind(), ChartSeries::Kind::HorizLine);
    return *series;
  }
  // Drags the left button from one (value, depth) point to another on the chart.
  static void Drag(Chart* chart, QPointF from, QPointF to) {
    const auto pixel = [chart](QPointF p) {
      return QPoint(static_cast<int>(chart->Axis(AxisId::Bottom).CalcPosValue(p.x())),
                    static_cast<int>(chart->Axis(AxisId::Left).CalcPosValue(p.y())));
    };
    QWidget* plot = chart->Plot();
    QTest::mousePress(plot, Qt::LeftButton, {}, pixel(from));
    QTest::mouseMove(plot, pixel(from) + (pixel(to) - pixel(from)) / 2);
    QTest::mouseMove(plot, pixel(to));
    QTest::mouseRelease(plot, Qt::LeftButton, {}, pixel(to));
  }
};

TEST_F(LasPageTest, OpeningALogDrawsEveryCurveInItsOwnChartDownTheSameDepths) {
  OpenSurvey();
  std::vector<Chart*> charts = Charts();
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(form_.LASCharts, charts);
  for (Chart* chart : charts) {
    EXPECT_FALSE(chart->LegendVisible());
    EXPECT_TRUE(chart->Axis(AxisId::Left).Inverted());
    EXPECT_FALSE(chart->Axis(AxisId::Left).Automatic());
    EXPECT_EQ(chart->Axis(AxisId::Left).Minimum(), 100);
    EXPECT_EQ(chart->Axis(AxisId::Left).Maximum(), 104.5);
    EXPECT_EQ(chart->SeriesCount(), 1);
  }
  EXPECT_EQ(charts[0]->Title(), "GR");
  EXPECT_EQ(charts[1]->Title(), "RES");
  LineSeries& gr = Line(charts[0], 0);
  EXPECT_EQ(gr.Title(), "GR");
  EXPECT_EQ(gr.PenWidth(), 2);
  EXPECT_EQ(gr.Count(), 8);  // no point for the null value nor for the null depth
  EXPECT_EQ(Line(charts[1], 0).Count(), 9);

  // A press makes a chart the current one. (Showing the window draws the charts anew.)
  ShowForm();
  charts = Charts();
  QTest::mousePress(charts[1]->Plot(), Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseRelease(charts[1]->Plot(), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ(form_.CurrentChart, charts[1]);

  // No curve chosen: the charts go, and the current chart with them.
  Choose({});
  EXPECT_TRUE(Charts().empty());
  EXPECT_TRUE(form_.LASCharts.empty());
  EXPECT_EQ(form_.CurrentChart, nullptr);
}

TEST_F(LasPageTest, ChartsShareThePanelInListOrderColouredAlongTheTable) {
  Open(test::TestDataPath("las/sample_2.0.las"));
  ShowForm();
  Choose({2, 4});
  QCoreApplication::processEvents();
  std::vector<Chart*> charts = Charts();
  ASSERT_EQ(charts.size(), 2u);
  EXPECT_EQ(charts[0]->Title(), "RHOB");
  EXPECT_EQ(charts[1]->Title(), "SFLU");
  const int width = form_.PanelLASPlots->width();
  for (Chart* chart : charts) {
    EXPECT_NEAR(chart->width(), width / 2, 1);
    EXPECT_EQ(chart->height(), form_.PanelLASPlots->height());
  }
  EXPECT_LT(charts[0]->x(), charts[1]->x());
  const COLOURS pseudo(0, false);
  EXPECT_EQ(Line(charts[0], 0).Colour(), pseudo.ColourAt(0));
  EXPECT_EQ(Line(charts[1], 0).Colour(), pseudo.ColourAt(255));

  // One curve has a colour range of nothing: black.
  Choose({3});
  ASSERT_EQ(Charts().size(), 1u);
  EXPECT_EQ(Line(Charts()[0], 0).Colour(), 0u);

  // "One Chart": the first curve's chart across the panel with a legend and every series.
  form_.CheckBoxOneLASChart->click();
  Choose({1, 2, 3});
  charts = Charts();
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(charts[0]->SeriesCount(), 3);
  EXPECT_TRUE(charts[0]->LegendVisible());
  EXPECT_EQ(charts[0]->Title(), "DT");
  EXPECT_EQ(Line(charts[0], 2).Title(), "NPHI");
  QCoreApplication::processEvents();
  EXPECT_EQ(Charts().at(0)->width(), form_.PanelLASPlots->width());
}

TEST_F(LasPageTest, RunningMeanLogAxisAndLogsWithoutASample) {
  OpenSurvey();
  form_.EditFilterWidth->setText("3");
  Choose({1});
  LineSeries& gr = Line(Charts()[0], 0);
  EXPECT_EQ(std::vector<double>(gr.Xs().begin(), gr.Xs().end()), (std::vector<double>{55, 70, 80, 105, 110, 120, 130}));
  EXPECT_EQ(std::vector<double>(gr.Ys().begin(), gr.Ys().end()),
            (std::vector<double>{100.5, 101, 101.5, 102.5, 103, 103.5, 104}));
  EXPECT_EQ(Charts()[0]->Axis(AxisId::Left).Minimum(), 100.5);

  // The arrows beside the edit step the width and draw again.
  form_.UpDown1->stepUp();
  EXPECT_EQ(form_.EditFilterWidth->text(), "2");
  EXPECT_EQ(Line(Charts()[0], 0).Count(), 7);  // rows 3 to 10 but the null depth
  // Typing a width draws as well.
  form_.EditFilterWidth->clear();
  QTest::keyClicks(form_.EditFilterWidth, "5");
  EXPECT_EQ(form_.UpDown1->value(), 5);
  EXPECT_EQ(Line(Charts()[0], 0).Count(), 5);  // rows 4 to 9 but the null depth

  // Log10: RES's 0 at 104.5 m is not drawn and leaves the depths to the others.
  form_.EditFilterWidth->setText("1.5");  // no whole number: unfiltered
  form_.CheckBoxLAS_Log10->click();
  Choose({2});
  Chart* res = Charts()[0];
  EXPECT_TRUE(res->Axis(AxisId::Bottom).Logarithmic());
  EXPECT_EQ(Line(res, 0).Count(), 8);
  EXPECT_EQ(res->Axis(AxisId::Left).Maximum(), 104);

  // A log without one drawable sample keeps an automatic depth axis.
  Open(folder_.Write("empty.las",
                     "~V\r\n VERS. 2.0 :\r\n WRAP. NO :\r\n~W\r\n NULL. -999.25 :\r\n~C\r\n DEPT.M :\r\n GR.GAPI :\r\n"
                     "~A\r\n1 -999.25\r\n2 -999.25\r\n"));
  ASSERT_EQ(Charts().size(), 1u);
  EXPECT_EQ(Line(Charts()[0], 0).Count(), 0);
  EXPECT_TRUE(Charts()[0]->Axis(AxisId::Left).Automatic());
}

TEST_F(LasPageTest, ZoomingOneChartMovesEveryChartOnceAndUndoingReturns) {
  Open(test::TestDataPath("las/sample_2.0.las"));
  ShowForm();
  Choose({1, 2, 3});
  QCoreApplication::processEvents();  // the layout gives the new charts their size
  std::vector<Chart*> charts = Charts();
  ASSERT_EQ(charts.size(), 3u);
  for (Chart* chart : charts) chart->Refresh();
  const double top = charts[0]->Axis(AxisId::Left).Minimum();
  const double bottom = charts[0]->Axis(AxisId::Left).Maximum();
  std::vector<std::unique_ptr<QSignalSpy>> sets;
  for (Chart* chart : charts)
    sets.push_back(std::make_unique<QSignalSpy>(chart->Axis(AxisId::Left).Native(),
                                                qOverload<const QCPRange&>(&QCPAxis::rangeChanged)));

  // Depths grow downward: a drag down and right zooms in.
  const ChartAxis& values = charts[1]->Axis(AxisId::Bottom);
  Drag(charts[1], {values.Minimum(), 1669.8}, {values.Maximum(), 1669.9});
  const double zoomedTop = charts[1]->Axis(AxisId::Left).Minimum();
  const double zoomedBottom = charts[1]->Axis(AxisId::Left).Maximum();
  EXPECT_NEAR(zoomedTop, 1669.8, 0.005);
  EXPECT_NEAR(zoomedBottom, 1669.9, 0.005);
  for (std::size_t i = 0; i < charts.size(); ++i) {
    EXPECT_EQ(charts[i]->Axis(AxisId::Left).Minimum(), zoomedTop) << i;
    EXPECT_EQ(charts[i]->Axis(AxisId::Left).Maximum(), zoomedBottom) << i;
    EXPECT_EQ(sets[i]->count(), 1) << i;
  }

  // Undoing the zoom in another chart (a drag up and left) gives all the whole log again.
  Drag(charts[2], {charts[2]->Axis(AxisId::Bottom).Maximum() * 0.9, zoomedBottom - 0.01},
       {charts[2]->Axis(AxisId::Bottom).Minimum() * 1.1, zoomedTop + 0.01});
  for (Chart* chart : charts) {
    EXPECT_EQ(chart->Axis(AxisId::Left).Minimum(), top);
    EXPECT_EQ(chart->Axis(AxisId::Left).Maximum(), bottom);
  }
}

TEST_F(LasPageTest, SaveLasWritesTheLogOrSaysWhyNot) {
  OpenSurvey();
  const std::string target = folder_.File("copy.las");
  prompts_.AnswerText(target);
  form_.Button4->click();
  ASSERT_GE(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].request.filter, "LAS files (*.las *.LAS);;All Files (*)");
  EXPECT_EQ(prompts_.Log()[0].request.defaultSuffix, "las");
  EXPECT_EQ(prompts_.Log()[0].request.folder, folder_.Path() + "/");
  EXPECT_TRUE(prompts_.Saw("Output complete"));
  EXPECT_TRUE(std::any_of(progress_.calls.begin(), progress_.calls.end(), [](const auto& call) {
    return call.caption == "Saving LAS file" && call.total == 10;
  }));
  FileGrid saved;
  saved.Load(target);
  EXPECT_TRUE(saved.statsMade);
  EXPECT_EQ(saved.rowCount, 12);
  EXPECT_EQ(saved.Cell(2, 1), "OHMM");

  prompts_.Clear();
  std::filesystem::create_directory(folder_.File("folder"));
  prompts_.AnswerText(folder_.File("folder"));
  form_.Button4->click();
  EXPECT_TRUE(prompts_.Saw("Error Saving File: " + folder_.File("folder") + "\n"));
  EXPECT_FALSE(prompts_.Saw("Output complete"));

  // Cancelled: nothing more.
  prompts_.Clear();
  prompts_.AnswerText(std::nullopt);
  form_.Button4->click();
  EXPECT_EQ(prompts_.Log().size(), 1u);
}

TEST_F(LasPageTest, ResizingRedrawsOnceAfterTheLastSize) {
  OpenSurvey();
  ShowForm();
  QPointer<Chart> first = Charts().at(0);
  // A step that takes longer than the settling time (a busy machine painting the charts) rightly
  // lets the size settle in between.
  QElapsedTimer clock;
  qint64 slowest = 0;
  for (int k = 0; k < 5; ++k) {
    clock.start();
    form_.resize(1000 + 20 * k, 700);
    QCoreApplication::processEvents();
    slowest = std::max(slowest, clock.elapsed());
  }
  if (slowest < 150) EXPECT_FALSE(first.isNull());  // not yet: the window may still be changing size
  QTest::qWait(400);
  EXPECT_TRUE(first.isNull());
  ASSERT_EQ(Charts().size(), 2u);
  QPointer<Chart> redrawn = Charts().at(0);
  QTest::qWait(400);
  EXPECT_FALSE(redrawn.isNull());
}


// A log of 38 curves opened through the window on a desktop screen: the window stays on the
// screen with "Save LAS..." in sight, the charts scroll sideways to the last one, and no chart's
// value labels run into each other.
TEST_F(LasPageTest, ALogOfManyCurvesScrollsItsChartsInsideTheScreen) {
  test::WindowHarness harness(form_, test::kDesktopScreen);
  prompts_.AnswerText(test::TestDataPath("las/Wellington_KGS-1-32_v2_short.las"));
  ASSERT_TRUE(harness.ChooseMenu({"Open"}));
  for (int settle = 0; settle < 10; ++settle) test::WindowHarness::Settle(50);
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetLASPlots);
  const std::vector<Chart*> charts = Charts();
  ASSERT_EQ(charts.size(), 37u);
  EXPECT_TRUE(harness.FitsIn(test::kDesktopScreen)) << form_.width();
  EXPECT_TRUE(harness.PointOfText("Save LAS..."));
  EXPECT_TRUE(harness.PointOf(*charts.front()));

  // The wheel over the scroll bar brings the last chart into sight.
  auto* scroller = qobject_cast<QScrollArea*>(form_.PanelLASPlots->parentWidget()->parentWidget());
  ASSERT_NE(scroller, nullptr);
  QScrollBar* bar = scroller->horizontalScrollBar();
  const auto barPoint = harness.PointOf(*bar);
  ASSERT_TRUE(barPoint);
  for (int notch = 0; notch < 200 && !harness.PointOf(*charts.back()); ++notch) harness.Wheel(*barPoint, -120);
  ASSERT_TRUE(harness.PointOf(*charts.back()));

  // The value labels, as drawn, stand apart inside each chart.
  test::WindowHarness::Settle(100);
  for (Chart* chart : charts) {
    QCPAxis* values = chart->Axis(AxisId::Bottom).Native();
    const QFontMetrics metrics(values->tickLabelFont());
    const QVector<double> ticks = values->tickVector();
    const QVector<QString> labels = values->tickVectorLabels();
    ASSERT_EQ(ticks.size(), labels.size());
    int drawn = 0;
    double previousEnd = -1e9;
    for (int i = 0; i < ticks.size(); ++i) {
      if (!values->range().contains(ticks[i])) continue;
      ++drawn;
      const double at = values->coordToPixel(ticks[i]);
      const double half = metrics.horizontalAdvance(labels[i]) / 2.0;
      EXPECT_GT(at - half, previousEnd) << chart->Title() << ": " << labels[i].toStdString();
      previousEnd = at + half;
    }
    EXPECT_GE(drawn, 1) << chart->Title();
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
