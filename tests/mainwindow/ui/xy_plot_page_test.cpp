// The "XY PLOT" page through the real window: drawing from the data grid, suspension, the colour
// legend and range edits, the filter list, the editors, trend lines and equal scales.

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <qcustomplot.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>

#include "foundation/colours.h"
#include "foundation/constants.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/qt_colour.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

int Count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

class XYPlotPageTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }
  // Opens a table of Easting, Northing, Line, Value and Rock; the load plots it.
  void OpenSurvey() {
    form_.CheckBoxCLUTRainBow->setChecked(false);  // colours from luPSEUDO
    form_.OpenDataFile(Write("survey.csv",
                             "Easting,Northing,Line,Value,Rock\n"
                             "0,0,L1,1,Granite\n"
                             "3,4,L1,10,Red soil\n"
                             "1,1,L2,2,Granite\n"
                             "2,2,L2,-99999,Red soil\n"),
                       false);
  }
  void ChooseColourBy(int column) {
    form_.ComboBoxColourBy->setCurrentIndex(column);
    form_.ComboBoxColourByChange();
  }
  std::vector<std::string> LegendColumn(int column) {
    std::vector<std::string> cells;
    for (int row = 0; row < form_.StringGridXYPlotLegend->RowCount(); ++row)
      cells.push_back(form_.StringGridXYPlotLegend->Cell(column, row));
    return cells;
  }
};

TEST_F(XYPlotPageTest, ALoadWithEastingAndNorthingDrawsOnce) {
  OpenSurvey();
  const QString memo = form_.Memo1->toPlainText();
  EXPECT_EQ(Count(memo, "Starting,Plot XY"), 1);
  EXPECT_EQ(Count(memo, "Ended,FormShow,,,,*****"), 1);
  EXPECT_TRUE(memo.contains(QRegularExpression(R"(EXEC_TIME\(sec\), +\d+\.\d{3}, COLOURING: Single)")));
  EXPECT_EQ(form_.Series1->Count(), 4);
  EXPECT_EQ(form_.XYPlotRows, BigVector<int>({1, 2, 3, 4}));
  EXPECT_EQ(form_.Chart1->Title(), "Easting . Northing");
  EXPECT_EQ(form_.Chart1->Axis(AxisId::Bottom).Title(), "Easting");
  EXPECT_EQ(form_.LabelGraphRange->text(), "Graph Range:     5.0000");
  EXPECT_EQ(form_.Series1->ColourAt(0), 0xFFu);
  EXPECT_EQ(form_.Series1->Label(1), "L1");
}

TEST_F(XYPlotPageTest, SuspendedPlotsChangeNothing) {
  OpenSurvey();
  const QString memo = form_.Memo1->toPlainText();
  {
    TCSVMainForm::PlotsSuspended suspended(form_);
    form_.ComboBoxY->setCurrentIndex(3);
    form_.ButtonGo->click();
    form_.ComboBoxXChange();
  }
  EXPECT_EQ(form_.Memo1->toPlainText(), memo);
  EXPECT_EQ(form_.Series1->Y(1), 4.0);
  EXPECT_EQ(Tag(form_.ButtonGo), 0);
  form_.ButtonGo->click();
  EXPECT_EQ(form_.Series1->Y(1), 10.0);

  // Another page: the legend is reset and the points stay; no timing line.
  form_.ShowPage(form_.TabSheetCSVData);
  form_.ComboBoxY->setCurrentIndex(1);
  const int lines = form_.Memo1->blockCount();
  form_.ButtonGoClick();
  EXPECT_EQ(form_.Memo1->blockCount(), lines + 1);
  EXPECT_EQ(form_.Series1->Y(1), 10.0);
}

TEST_F(XYPlotPageTest, ColouringFillsTheLegendTheEditsAndTheColourBar) {
  OpenSurvey();
  ChooseColourBy(3);
  EXPECT_TRUE(form_.PanelXYPlotRight->isVisibleTo(&form_));
  QTest::mouseDClick(form_.LabelXYColourLabel, Qt::LeftButton);
  EXPECT_FALSE(form_.PanelXYPlotRight->isVisibleTo(&form_));
  form_.LabelXYColourLabelDblClick();
  EXPECT_TRUE(form_.PanelXYPlotRight->isVisibleTo(&form_));
  // The column's minimum and maximum in its own format.
  EXPECT_EQ(form_.EditColMinVal->text().toDouble(), 1);
  EXPECT_EQ(form_.EditColMaxVal->text().toDouble(), 10);
  EXPECT_EQ(Tag(form_.EditColMinVal), 0);
  EXPECT_EQ(LegendColumn(0), (std::vector<std::string>{"Values: (4)", "10", "2", "1", "-99999"}));
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(1, 0), "Colour");
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(1, 4), "0");  // the null is black
  const COLOURS pseudo(kLuPseudo, false);
  EXPECT_EQ(form_.Series1->ColourAt(1), pseudo.colours[255]);
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(1, 1), std::to_string(pseudo.colours[255]));
  EXPECT_EQ(form_.LabelColourBy->text(), "Value");
  {
    // Each legend row is painted in its colour.
    tessaro::StringGrid& legend = *form_.StringGridXYPlotLegend;
    form_.setWindowState(Qt::WindowNoState);
    form_.resize(1200, 800);
    form_.show();
    form_.PageControlColour->setCurrentIndex(1);
    QCoreApplication::processEvents();
    const QImage shot = legend.viewport()->grab().toImage();
    for (int row : {2, 3}) {
      const QRect cell = legend.visualRect(legend.model()->index(row, 1));
      EXPECT_EQ(FromQRgb(shot.pixel(cell.right() - 2, cell.top() + 1)), std::stoul(legend.Cell(1, row))) << row;
    }
  }
  EXPECT_EQ(form_.HorizBarSeries2->Count(), 4095);
  EXPECT_TRUE(form_.Memo1->toPlainText().contains("COLOURING: MULTI"));

  // A text with a blank keeps its text and its colour.
  form_.StringGrid->SetCell(4, 2, "Red soil");
  form_.StringGrid->SetCell(4, 4, "Red soil");
  ChooseColourBy(4);
  EXPECT_EQ(LegendColumn(0), (std::vector<std::string>{"Values: (2)", "Red soil", "Granite"}));
  const std::uint32_t redSoil = form_.Series1->ColourAt(1);
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(1, 1), std::to_string(redSoil));

  // Distinct colouring: the texts' places in the column's distinct list.
  form_.CheckBoxColByDistinct->click();
  ChooseColourBy(2);
  ASSERT_TRUE(form_.DistinctColourList);
  EXPECT_EQ(form_.DistinctColourColumn, 2);
  EXPECT_EQ(form_.Series1->ColourAt(0), pseudo.colours[0]);    // L1, entry 0 of 2
  EXPECT_EQ(form_.Series1->ColourAt(2), pseudo.colours[127]);  // L2, entry 1 of 2
}

TEST_F(XYPlotPageTest, TheColourRangeEdits) {
  OpenSurvey();
  ChooseColourBy(3);
  const COLOURS pseudo(kLuPseudo, false);
  // Written by the plot (state 1): no redraw.
  int lines = form_.Memo1->blockCount();
  SetTag(form_.EditColMinVal, 1);
  form_.EditColMinVal->setText("5");
  EXPECT_EQ(form_.Memo1->blockCount(), lines);
  SetTag(form_.EditColMinVal, 0);

  // Typed: the range is fixed and every keystroke redraws.
  form_.EditColMinVal->setText("0");
  form_.EditColMaxVal->setText("10");
  EXPECT_EQ(Tag(form_.EditColMinVal), 2);
  EXPECT_EQ(Tag(form_.EditColMaxVal), 2);
  EXPECT_EQ(form_.Memo1->blockCount(), lines + 2 * 3);
  EXPECT_EQ(form_.Series1->ColourAt(0), pseudo.colours[25]);  // 1 of 0..10

  form_.Button24->click();  // Reset
  EXPECT_EQ(Tag(form_.EditColMinVal), 0);
  EXPECT_EQ(form_.EditColMinVal->text().toDouble(), 1);
  EXPECT_EQ(form_.Series1->ColourAt(0), pseudo.colours[0]);

  form_.Button25->click();  // Clear
  EXPECT_EQ(form_.ComboBoxColourBy->currentIndex(), -1);
  EXPECT_EQ(form_.Series1->ColourAt(0), 0xFFu);
  EXPECT_EQ(form_.StringGridXYPlotLegend->RowCount(), 1);
}

TEST_F(XYPlotPageTest, FilterListSortedWithRowsAndFilteredPlots) {
  form_.OpenDataFile(Write("lines.csv",
                           "X,Y,Line\n"
                           "1,1,L2\n2,2,L2\n3,3,L10\n4,4,L10\n5,5,L10\n6,6,l10\n"),
                     false);
  form_.ComboBoxLine->setCurrentIndex(2);
  form_.CheckBoxFilter->click();
  ASSERT_EQ(form_.ComboBoxFilter->count(), 3);
  EXPECT_EQ(form_.ComboBoxFilter->itemText(0), "L10");
  EXPECT_EQ(form_.ComboBoxFilter->itemText(1), "l10");
  EXPECT_EQ(form_.ComboBoxFilter->itemText(2), "L2");
  EXPECT_EQ(form_.ComboBoxFilter->itemData(0, Qt::UserRole).toInt(), 3);
  EXPECT_EQ(form_.ComboBoxFilter->itemData(0, Qt::UserRole + 1).toInt(), 5);

  form_.ComboBoxFilter->setCurrentIndex(0);
  form_.ButtonGoClick();
  EXPECT_EQ(form_.XYPlotRows, BigVector<int>({3, 4, 5}));
  form_.CheckBoxUnSotrFilter->setChecked(true);
  form_.ButtonGoClick();
  EXPECT_EQ(form_.XYPlotRows, BigVector<int>({3, 4, 5, 6}));
  form_.CheckBoxHighlight->setChecked(true);
  form_.ButtonGoClick();
  EXPECT_EQ(form_.XYPlotRows.size(), 6u);
  EXPECT_EQ(form_.Series1->ColourAt(0), 0u);
  EXPECT_EQ(form_.Series1->ColourAt(2), 0xFFu);

  form_.CheckBoxFilter->click();  // unchecked: plotted again without the filter
  EXPECT_EQ(form_.XYPlotRows.size(), 6u);
  EXPECT_EQ(form_.Series1->ColourAt(0), 0xFFu);
}

TEST_F(XYPlotPageTest, DisplaySettingsAndEditors) {
  OpenSurvey();
  form_.CheckBoxLockXYSize->click();
  form_.TrackBarX->setValue(9);
  EXPECT_EQ(form_.TrackBarY->value(), 9);
  EXPECT_EQ(form_.Series1->HorizSize(), 9);
  EXPECT_EQ(form_.Series1->VertSize(), 9);
  form_.CheckBoxTrans->click();
  form_.TrackBarTrans->setValue(40);
  EXPECT_EQ(form_.Series1->Transparency(), 40);
  form_.CheckBoxTrans->click();
  EXPECT_EQ(form_.TrackBarTrans->value(), 0);
  EXPECT_EQ(form_.Series1->Transparency(), 0);
  form_.CheckBoxShowLabels->click();
  EXPECT_TRUE(form_.Series1->MarksVisible());

  prompts_.AnswerText("New title");
  prompts_.AnswerText(std::nullopt);
  form_.Chart1ClickTitle(form_.Chart1);
  EXPECT_EQ(form_.Chart1->Title(), "New title");
  form_.Chart1ClickTitle(form_.Chart1);
  EXPECT_EQ(form_.Chart1->Title(), "New title");

  prompts_.AnswerText("250");
  form_.Chart1ClickAxis(form_.Chart1, AxisId::Left);
  EXPECT_EQ(form_.Chart1->Axis(AxisId::Left).Increment(), 250);
  prompts_.AnswerText("abc");
  form_.Chart1ClickAxis(form_.Chart1, AxisId::Left);
  EXPECT_EQ(form_.Chart1->Axis(AxisId::Left).Increment(), 0);
  ASSERT_GE(prompts_.Log().size(), 3u);
  EXPECT_EQ(prompts_.Log()[2].title, "Label Increment");
}

TEST_F(XYPlotPageTest, TrendLineAndTheChartMenu) {
  form_.OpenDataFile(Write("line.csv", "X,Y\n1,3\n2,5\n3,7\n"), false);
  form_.CheckBoxTrendLine->click();
  ASSERT_EQ(form_.Chart1->SeriesCount(), 2);
  EXPECT_EQ(form_.Chart1->Title(), "X . Y  (y = 2.0000x + 1.0000 ; R\xB2 = 1.0000)");
  form_.ButtonGoClick();  // a new plot removes the line and draws it again, once
  EXPECT_EQ(form_.Chart1->SeriesCount(), 2);
  EXPECT_EQ(form_.Chart1->Title(), "X . Y  (y = 2.0000x + 1.0000 ; R\xB2 = 1.0000)");

  // The menu acts on the chart pressed last; nothing before a press.
  form_.RemoveTrendLine1Click();
  EXPECT_EQ(form_.Chart1->SeriesCount(), 2);
  form_.Chart1MouseDown(form_.Chart1);
  form_.RemoveTrendLine1Click();
  EXPECT_EQ(form_.Chart1->SeriesCount(), 1);
  EXPECT_EQ(form_.Chart1->Title(), "X . Y  (y = 2.0000x + 1.0000 ; R\xB2 = 1.0000)");
  form_.AddTrendLine1Click();
  form_.AddTrendLine1Click();
  EXPECT_EQ(form_.Chart1->SeriesCount(), 2);
  EXPECT_EQ(Count(QString::fromLatin1(form_.Chart1->Title().c_str()), "y = "), 1);
  const bool legend = form_.Chart1->LegendVisible();
  form_.ToggleLegend1Click();
  EXPECT_NE(form_.Chart1->LegendVisible(), legend);
  EXPECT_EQ(form_.PopupMenu6->actions().size(), 5);

  form_.CopytoClipboard1Click();
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->hasImage());
  EXPECT_TRUE(copied->hasFormat("image/svg+xml"));
  {
    ScopedModalRunner runner([](QDialog& dialog) {
      dialog.findChild<QLineEdit*>("Title")->setText("Edited");
      return static_cast<int>(QDialog::Accepted);
    });
    form_.MenuEditChartClick();
  }
  EXPECT_EQ(form_.Chart1->Title(), "Edited");

  // A right click on another chart makes it the current one and opens the menu there.
  form_.ChartColourBar->resize(200, 300);
  form_.ChartColourBar->show();
  QTest::mouseClick(form_.ChartColourBar->Plot(), Qt::RightButton, {}, QPoint(100, 150));
  EXPECT_EQ(form_.CurrentChart, form_.ChartColourBar);
  EXPECT_TRUE(form_.PopupMenu6->isVisible());
  form_.PopupMenu6->hide();
  for (Chart* chart : {form_.Chart2, form_.ChartTEM, form_.Chart1}) {
    chart->resize(200, 200);
    chart->show();
    QTest::mousePress(chart->Plot(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseRelease(chart->Plot(), Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(form_.CurrentChart, chart) << chart->objectName().toStdString();
  }
}

TEST_F(XYPlotPageTest, ALineColumnChangeRefillsTheFilterAndRedraws) {
  form_.OpenDataFile(Write("lines.csv", "X,Y,Line,Other\n1,1,L2,a\n2,2,L2,b\n3,3,L10,b\n"), false);
  form_.CheckBoxFilter->setChecked(true);
  form_.ComboBoxLine->setCurrentIndex(3);
  const int lines = form_.Memo1->blockCount();
  form_.ComboBoxLineChange();
  EXPECT_EQ(form_.ComboBoxFilter->count(), 2);
  EXPECT_EQ(form_.ComboBoxFilter->itemText(0), "a");
  EXPECT_EQ(form_.Memo1->blockCount(), lines + 3);
  EXPECT_EQ(form_.Series1->Label(0), "a");

  form_.MenuAutoUpdateXYPlot->setChecked(false);
  form_.ComboBoxLine->setCurrentIndex(2);
  form_.ComboBoxLineChange();
  EXPECT_EQ(form_.ComboBoxFilter->itemText(0), "a");
  EXPECT_EQ(form_.Memo1->blockCount(), lines + 3);
}

TEST(ChartToolsTest, TrendLineStopsAtTheFirstSeriesOffTheLeftAxis) {
  Chart chart;
  chart.SetTitle("Plot");
  PointSeries* first = chart.AddPointSeries();
  first->AddXY(1, 3, "", 0);
  first->AddXY(3, 7, "", 0);
  PointSeries* right = chart.AddPointSeries(VerticalAxis::Right);
  right->AddXY(2, 100, "", 0);
  AddTrendLine(&chart);
  EXPECT_EQ(chart.Title(), "Plot  (y = 2.0000x + 1.0000 ; R\xB2 = 1.0000)");
  auto* trend = dynamic_cast<LineSeries*>(chart.Series(2));
  ASSERT_NE(trend, nullptr);
  EXPECT_EQ(trend->Tag, kTrendLineTag);
  EXPECT_EQ(trend->PenWidth(), 2);
  EXPECT_EQ(trend->X(0), 1);
  EXPECT_EQ(trend->Y(1), 7);

  // A new plot title is remembered anew.
  chart.SetTitle("Other");
  AddTrendLine(&chart);
  EXPECT_EQ(chart.Title(), "Other  (y = 2.0000x + 1.0000 ; R\xB2 = 1.0000)");
  ClearChartSeries(&chart);
  EXPECT_EQ(chart.SeriesCount(), 0);
  AddTrendLine(&chart);  // nothing without series
  EXPECT_EQ(chart.SeriesCount(), 0);
}

TEST(ChartToolsTest, EqualAspectOnWideAndNarrowCharts) {
  for (QSize size : {QSize(800, 300), QSize(250, 700)}) {
    Chart chart;
    chart.resize(size);
    chart.show();
    PointSeries* points = chart.AddPointSeries();
    points->AddXY(0, 0, "", 0);
    points->AddXY(100, 40, "", 0);
    chart.Refresh();
    SetEqualAspect(&chart, 0);
    ChartAxis& bottom = chart.Axis(AxisId::Bottom);
    ChartAxis& left = chart.Axis(AxisId::Left);
    const double xPerPixel = 100 / std::abs(bottom.CalcPosValue(100) - bottom.CalcPosValue(0));
    const double yPerPixel = 40 / std::abs(left.CalcPosValue(40) - left.CalcPosValue(0));
    EXPECT_NEAR(xPerPixel / yPerPixel, 1.0, 1e-3) << size.width();
    EXPECT_LE(bottom.Minimum(), 0);
    EXPECT_GE(bottom.Maximum(), 100);
    EXPECT_LE(left.Minimum(), 0);
    EXPECT_GE(left.Maximum(), 40);
  }
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
