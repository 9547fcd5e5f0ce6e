// The "Multi XY Plot" page through the real window: colour ranges by column name, rows without
// coordinates, missing values, the filter group, selection by name and a wider second table.

#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>
#include <qcustomplot.h>

#include "foundation/colours.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/ui/form_xy_plot.h"
#include "mainwindow/ui/xy_chart.h"
#include "foundation/settings.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class MultiXYPageTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  // ip_multi.csv: rows 1-9 on line A, 10-25 on B, 26-30 on C; row 12 has no X; row 14's
  // phz is n/a, row 16's -99999.9 and row 18's empty.
  void OpenIp() {
    std::string text = "X,Y,rho(%diff),phz(Z),rho_app,phz,Line\n";
    for (int i = 1; i <= 30; ++i) {
      const std::string phz = i == 14 ? "n/a" : i == 16 ? "-99999.9" : i == 18 ? "" : std::to_string(i % 7);
      text += (i == 12 ? std::string() : std::to_string(i)) + "," + std::to_string(i * 2) + "," +
              std::to_string(i - 15) + "," + std::to_string((i % 9) - 4) + "," + std::to_string(i * 10) + "," + phz +
              "," + (i < 10 ? "A" : i <= 25 ? "B" : "C") + "\n";
    }
    const std::string path = folder_.File("ip_multi.csv");
    test::WriteFileBytes(path, text);
    form_.OpenDataFile(path, true);
    form_.PageControl1->setCurrentWidget(form_.TabSheetMultiXY);
    form_.ComboBoxX->setCurrentIndex(0);
    form_.ComboBoxY->setCurrentIndex(1);
    form_.ComboBoxLine->setCurrentIndex(6);
  }
  void Select(std::initializer_list<int> items) {
    SetTag(form_.ListBoxMultiXY, 1);
    form_.ListBoxMultiXY->clearSelection();
    for (int item : items) form_.ListBoxMultiXY->item(item)->setSelected(true);
    SetTag(form_.ListBoxMultiXY, 0);
    form_.ButtonGoMultiXYClick();
  }
  XYChart& ChartOf(int column) { return *form_.XYCharts.at(static_cast<std::size_t>(column)); }
};

TEST_F(MultiXYPageTest, RangesByColumnName) {
  OpenIp();
  Select({2, 3, 4});
  EXPECT_FLOAT_EQ(ChartOf(2).colours.GetMin(), 0);
  EXPECT_FLOAT_EQ(ChartOf(2).colours.GetMax(), 20);
  EXPECT_FLOAT_EQ(ChartOf(3).colours.GetMin(), 0);
  EXPECT_FLOAT_EQ(ChartOf(3).colours.GetMax(), 4);
  EXPECT_EQ(ChartOf(4).colours.ColourAt(0), COLOURS(1).ColourAt(0));  // rho_app red to blue
  EXPECT_FLOAT_EQ(ChartOf(4).colours.GetMax(), 300);
  form_.CheckBoxAbs->click();  // off: signed ranges, replots
  EXPECT_FLOAT_EQ(ChartOf(2).colours.GetMin(), -20);
  EXPECT_FLOAT_EQ(ChartOf(3).colours.GetMin(), -4);
  EXPECT_FLOAT_EQ(ChartOf(4).colours.GetMin(), 10);
  EXPECT_EQ(ChartOf(2).chart->Title(), "rho(%diff)");
  EXPECT_TRUE(ChartOf(2).chart->isVisibleTo(&form_));
  // The shown charts share the panel's height from the top, also after a resize; the plot
  // reported its progress.
  form_.resize(1000, 700);
  form_.show();
  QCoreApplication::processEvents();
  for (int column : {2, 3, 4}) EXPECT_EQ(ChartOf(column).chart->height(), form_.PanelMultiXY->height() / 3);
  form_.resize(1000, 900);
  QCoreApplication::processEvents();
  EXPECT_GT(ChartOf(4).chart->height(), 100);
  EXPECT_EQ(ChartOf(4).chart->height(), form_.PanelMultiXY->height() / 3);
  const auto begun = progress_.Of(RecordingProgress::Kind::Begin);
  EXPECT_TRUE(std::any_of(begun.begin(), begun.end(),
                          [](const RecordingProgress::Call& call) { return call.caption == "Plotting Multi XY..."; }));
}

TEST_F(MultiXYPageTest, RowsWithoutCoordinatesAreSkippedAndMissingValuesAreWhite) {
  OpenIp();
  form_.CheckBoxAbs->setChecked(false);
  form_.CheckBoxMultiXYDefaultRanges->setChecked(false);
  Select({5});
  XYChart& phz = ChartOf(5);
  ASSERT_EQ(phz.data->Count(), 29);  // row 12 has no X
  for (int point = 0; point < phz.data->Count(); ++point) EXPECT_GT(phz.data->X(point), -1000);
  const auto pointOfRow = [&](int row) {
    for (int point = 0; point < static_cast<int>(phz.rows.size()); ++point)
      if (phz.rows[static_cast<std::size_t>(point)] == row) return point;
    return -1;
  };
  const int na = pointOfRow(14);
  ASSERT_GE(na, 0);
  EXPECT_EQ(phz.data->Label(na), "254.00");
  EXPECT_EQ(phz.data->ColourAt(na), phz.colours.ColourOf(254.0f));
  EXPECT_EQ(phz.data->ColourAt(pointOfRow(16)), 0xFFFFFFu);
  EXPECT_EQ(phz.data->Label(pointOfRow(18)), "0.00");

  // A click on the point after the skipped row inspects its own row.
  const int after = pointOfRow(13);
  ASSERT_EQ(after, 11);
  emit phz.chart->PointClicked(phz.data, after, Qt::LeftButton, QPoint());
  EXPECT_EQ(form_.StringGridMultiXYItem->Cell(1, 0), "13.00");
  EXPECT_EQ(form_.StringGridMultiXYItem->Cell(0, 5), "phz");
  EXPECT_TRUE(form_.Chart3->isVisibleTo(&form_));
  // The position is marked on every chart.
  EXPECT_EQ(phz.highlight->Count(), 1);
  EXPECT_DOUBLE_EQ(phz.highlight->X(0), 13);
}

TEST_F(MultiXYPageTest, AFilterGroupDrawsItsRows) {
  OpenIp();
  form_.CheckBoxFilterMultiXY->click();
  ASSERT_EQ(form_.ComboBoxFilterMultiXY->count(), 3);
  EXPECT_EQ(form_.ComboBoxFilterMultiXY->itemText(1), "B");
  form_.ComboBoxFilterMultiXY->setCurrentIndex(1);
  Select({2});
  EXPECT_EQ(ChartOf(2).data->Count(), 15);  // rows 10 to 25 less the one without X
  EXPECT_EQ(ChartOf(2).rows.front(), 10);
  EXPECT_EQ(ChartOf(2).rows.back(), 25);
  EXPECT_EQ(form_.MultiXYIniPath, folder_.File("ip_multiB_XY_window.pos.ini"));
}

TEST_F(MultiXYPageTest, SelectionByNameAndAWiderSecondTable) {
  OpenIp();
  form_.SelectMultiXYItems("RHO");
  std::vector<int> selected;
  for (int item = 0; item < form_.ListBoxMultiXY->count(); ++item)
    if (form_.ListBoxMultiXY->item(item)->isSelected()) selected.push_back(item);
  EXPECT_EQ(selected, (std::vector<int>{2, 4}));
  EXPECT_EQ(ChartOf(4).data->Count(), 29);
  EXPECT_EQ(form_.MultiXYIniPath, folder_.File("ip_multi_XY_window.pos.ini"));

  std::string wide = "X,Y";
  for (int column = 0; column < 12; ++column) wide += ",v" + std::to_string(column);
  wide += "\n1,2";
  for (int column = 0; column < 12; ++column) wide += "," + std::to_string(column);
  wide += "\n";
  const std::string path = folder_.File("wide.csv");
  test::WriteFileBytes(path, wide);
  form_.OpenDataFile(path, true);
  form_.PageControl1->setCurrentWidget(form_.TabSheetMultiXY);
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  Select({13});
  EXPECT_EQ(ChartOf(13).data->Count(), 1);
  EXPECT_FALSE(ChartOf(4).chart->isVisibleTo(&form_));
}

TEST_F(MultiXYPageTest, FloatingWindowShowsAChartAndKeepsItsPlace) {
  OpenIp();
  Select({2, 4});
  RegWriteString("XYPlotWindow.Top", "50", "Tessaro");
  RegWriteString("XYPlotWindow.Left", "40", "Tessaro");
  RegWriteString("XYPlotWindow.Width", "320", "Tessaro");
  RegWriteString("XYPlotWindow.Height", "210", "Tessaro");
  test::WriteFileBytes(form_.MultiXYIniPath,
                       "XYPlotWindow.Top=70\r\nXYPlotWindow.Left=80\r\nXYPlotWindow.Width=300\r\nXYPlotWindow.Height=200\r\n");
  form_.ShowFloatingXYPlot(ChartOf(2).chart);
  auto* window = static_cast<TFormXYPlot*>(form_.FloatingPlot);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(form_.FloatingChart, 2);
  EXPECT_EQ(window->frameGeometry().left(), 80);  // the table's file wins
  EXPECT_EQ(window->frameGeometry().top(), 70);
  EXPECT_EQ(window->frameGeometry().height(), 200);
  window->CheckBoxUseINI->setChecked(false);
  window->ButtonRestorePositionClick();
  EXPECT_EQ(window->frameGeometry().left(), 40);  // the settings only
  EXPECT_EQ(window->frameGeometry().height(), 210);
  window->CheckBoxUseINI->setChecked(true);

  // The chart's points, copied whole, and its axes fixed 20 units wider and hidden.
  ASSERT_EQ(window->Series1->Count(), ChartOf(2).data->Count());
  EXPECT_EQ(window->Series1->Tag, 2);
  EXPECT_EQ(window->Series2->Count(), ChartOf(2).data->Count());
  EXPECT_EQ(window->Series1->Label(3), ChartOf(2).data->Label(3));
  EXPECT_EQ(window->Series1->ColourAt(3), ChartOf(2).data->ColourAt(3));
  EXPECT_DOUBLE_EQ(window->Chart1->Axis(AxisId::Bottom).Minimum(), ChartOf(2).chart->Axis(AxisId::Bottom).Minimum() - 20);
  EXPECT_FALSE(window->Chart1->Axis(AxisId::Left).Visible());
  EXPECT_EQ(window->Chart1->Title(), "rho(%diff)");

  // A point click: the value line, and the mark on every chart.
  emit window->Chart1->PointClicked(window->Series1, 3, Qt::LeftButton, QPoint());
  EXPECT_EQ(window->StaticTextDataValue->text().toStdString(), "rho(%diff):  " + ChartOf(2).data->Label(3));
  EXPECT_EQ(ChartOf(4).highlight->Count(), 1);
  EXPECT_DOUBLE_EQ(ChartOf(4).highlight->X(0), window->Series1->X(3));
  EXPECT_EQ(window->Series3->Count(), 1);

  // "R" three times and "L" once.
  const int left = window->frameGeometry().left();
  for (const char* name : {"Button3", "Button3", "Button3", "Button4"}) window->findChild<QPushButton*>(name)->click();
  EXPECT_EQ(window->frameGeometry().left(), left + 2);

  // Positioning: translucent, data hidden; back again.
  window->CheckBox3->click();
  EXPECT_LT(window->windowOpacity(), 0.5);
  EXPECT_FALSE(window->Series1->Visible());
  window->CheckBox3->click();
  EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
  EXPECT_TRUE(window->Series1->Visible());

  // A close saves both ways and only hides the window.
  window->move(100, 90);
  window->ButtonClose->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(RegReadString("XYPlotWindow.Left", "Tessaro"), std::to_string(window->frameGeometry().left()));
  EXPECT_NE(test::ReadFileBytes(form_.MultiXYIniPath).find("XYPlotWindow.Left=" + std::to_string(window->frameGeometry().left()) + "\r\n"),
            std::string::npos);

  // "Save Position" into a table's position file that cannot be written says so.
  window->show();
  std::filesystem::remove(form_.MultiXYIniPath);
  std::filesystem::create_symlink("/dev/full", form_.MultiXYIniPath);
  prompts_.Clear();
  window->ButtonSavePosition->click();
  EXPECT_TRUE(prompts_.Saw("The window position could not be saved:")) << prompts_.Texts().size();
  EXPECT_TRUE(prompts_.Saw(form_.MultiXYIniPath));
  std::filesystem::remove(form_.MultiXYIniPath);
  window->hide();

  // The item list plots the one chosen column and floats its chart.
  window->show();
  window->ComboBoxItems->setCurrentIndex(4);
  window->ComboBoxItemsChange();
  EXPECT_EQ(form_.FloatingChart, 4);
  EXPECT_FALSE(form_.ListBoxMultiXY->item(2)->isSelected());
  EXPECT_EQ(window->Chart1->Title(), "rho_app");
}


// Plotted through the window on a laptop screen, a chart fills the panel and the window keeps
// its size: the charts' heights follow the panel, and the panel never follows the charts.
TEST_F(MultiXYPageTest, PlottingKeepsTheWindowOnTheScreen) {
  test::WindowHarness harness(form_);
  OpenIp();
  const int least = form_.minimumSizeHint().height();
  SetTag(form_.ListBoxMultiXY, 1);
  form_.ListBoxMultiXY->clearSelection();
  SetTag(form_.ListBoxMultiXY, 0);
  const auto item = harness.PointOfText("phz");
  ASSERT_TRUE(item);
  harness.Click(*item);
  ASSERT_TRUE(harness.ClickText("Plot Multi XY"));
  for (int settle = 0; settle < 10; ++settle) test::WindowHarness::Settle(30);
  EXPECT_EQ(form_.height(), test::kLaptopScreen.height());
  EXPECT_TRUE(harness.FitsIn(test::kLaptopScreen));
  const Chart& chart = *ChartOf(5).chart;
  ASSERT_TRUE(harness.PointOf(chart));
  EXPECT_EQ(chart.height(), form_.PanelMultiXY->height());
  // The window may still be made as small as before the plot, and the chart shrinks with it.
  form_.resize(1200, least);
  test::WindowHarness::Settle(50);
  EXPECT_EQ(form_.height(), least);
  EXPECT_EQ(chart.height(), form_.PanelMultiXY->height());
}


// A chart floated by a double-click, its window as it first shows ("Data" and "Dots" ticked): a
// click on a point shows the point's value and marks it on every chart.
TEST_F(MultiXYPageTest, AClickOnAPointOfTheFloatingWindowShowsAndMarksIt) {
  test::WindowHarness harness(form_);
  OpenIp();
  SetTag(form_.ListBoxMultiXY, 1);
  form_.ListBoxMultiXY->clearSelection();
  SetTag(form_.ListBoxMultiXY, 0);
  harness.Click(*harness.PointOfText("rho_app"));
  ASSERT_TRUE(harness.ClickText("Plot Multi XY"));
  test::WindowHarness::Settle(50);
  const auto onChart = harness.PointOf(*ChartOf(4).chart);
  ASSERT_TRUE(onChart);
  harness.DoubleClick(*onChart);
  auto* window = static_cast<TFormXYPlot*>(form_.FloatingPlot);
  ASSERT_NE(window, nullptr);
  test::WindowHarness floating(*window, {900, 400});
  ASSERT_TRUE(window->CheckBox1->isChecked());
  ASSERT_TRUE(window->CheckBox2->isChecked());
  // A double-click on a point would already have marked it.
  ChartOf(4).highlight->Clear();
  window->Series3->Clear();
  test::WindowHarness::Settle(50);

  QCustomPlot* plot = window->Chart1->Plot();
  const int point = 6;
  const QPoint pixel(static_cast<int>(plot->xAxis->coordToPixel(window->Series1->X(point))),
                     static_cast<int>(plot->yAxis->coordToPixel(window->Series1->Y(point))));
  floating.Click(plot->mapTo(window, pixel));
  const QString shown = QString::fromStdString("rho_app:  " + window->Series1->Label(point));
  EXPECT_TRUE(floating.ShowsText(shown)) << floating.VisibleTexts().join(" | ").toStdString();
  ASSERT_EQ(ChartOf(4).highlight->Count(), 1);
  EXPECT_DOUBLE_EQ(ChartOf(4).highlight->X(0), window->Series1->X(point));
  EXPECT_EQ(window->Series3->Count(), 1);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
