// The "TEM Profile" page through the real window: the profile drawn when a TEM file opens, the
// component and running filters, colours and range, the decay view under the mouse, the range
// buttons and printing.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <qcustomplot.h>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Ten stations 100 to 190 with components A (even rows) and B (odd rows). CH1 in the thousands,
// CH2 changing sign, CH3 0.5 with an empty cell at station 140, CH4 small and negative.
std::string TemWithComponents() {
  std::string text = "LINE,STATION,EAST,NORTH,DEM,C,CH1,CH2,CH3,CH4\r\n";
  for (int i = 0; i < 10; ++i) {
    text += "10," + std::to_string(100 + 10 * i) + ",500100,7000200,310," + (i % 2 ? "B" : "A") + "," +
            std::to_string(1000 + i) + "," + (i % 2 ? "-20" : "20") + "," + (i == 4 ? "" : "0.5") + ",-0.002\r\n";
  }
  return text;
}

// The same without a component column; CH1 is 1 to 10 with a null at station 150.
std::string TemOneComponent() {
  std::string text = "LINE,STATION,EAST,NORTH,DEM,CH1,CH2,CH3,CH4\r\n";
  for (int i = 0; i < 10; ++i)
    text += "10," + std::to_string(100 + 10 * i) + ",500100,7000200,310," + (i == 5 ? "-99999" : std::to_string(i + 1)) +
            ",3,0.5,-0.002\r\n";
  return text;
}

class TemPageTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  void SetUp() override {
    test::WriteFileBytes(folder_.File("survey.chn"), "Time,Width\r\n0.001,0.1\r\n0.002,0.1\r\n0.003,0.1\r\n0.004,0.1\r\n");
    form_.CheckBoxCLUTRainBow->setChecked(false);
  }
  void Open(const std::string& name, const std::string& text) {
    test::WriteFileBytes(folder_.File(name), text);
    form_.OpenDataFile(folder_.File(name), false);
    ASSERT_TRUE(form_.CurrentTable && form_.CurrentTable->isTem);
    ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetTEM);
  }
  LineSeries& Line(int i) {
    auto* series = dynamic_cast<LineSeries*>(form_.ChartTEM->Series(i));
    EXPECT_NE(series, nullptr);
    return *series;
  }
  void Choose(std::initializer_list<int> rows) {
    form_.ListBoxTEM->clearSelection();
    for (int row : rows) form_.ListBoxTEM->item(row)->setSelected(true);
    form_.ButtonGOTEMClick();
  }
  void ShowForm() {
    form_.resize(1200, 800);
    form_.show();
    QCoreApplication::processEvents();
    form_.ChartTEM->Refresh();
    QCoreApplication::processEvents();
  }
  // Moves the mouse over the profile at a station, half-way up the plot.
  void MoveTo(double station) {
    const QRect area = form_.ChartTEM->PlotArea();
    const int x = static_cast<int>(std::lround(form_.ChartTEM->Axis(AxisId::Bottom).CalcPosValue(station)));
    QTest::mouseMove(form_.ChartTEM->Plot(), QPoint(x, area.center().y()));
    QCoreApplication::processEvents();
  }
  std::vector<double> DecayXs() {
    auto* decay = dynamic_cast<LineSeries*>(form_.ChartDecay->Series(0));
    if (!decay) return {};
    return {decay->Xs().begin(), decay->Xs().end()};
  }
};

TEST_F(TemPageTest, OpeningDrawsEveryChannelOfTheFirstComponent) {
  Open("survey.tem", TemWithComponents());
  ASSERT_EQ(form_.ChartTEM->SeriesCount(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Line(i).Tag, 6 + i);
    EXPECT_EQ(Line(i).Title(), "CH" + std::to_string(i + 1));
    EXPECT_EQ(Line(i).PenWidth(), 2);
  }
  EXPECT_EQ(form_.ChartTEM->Title(), form_.CurrentTable->path + ";  Component: A");
  EXPECT_EQ(form_.ChartTEM->Axis(AxisId::Bottom).Title(), "Station");
  // Component A: the even rows; cutoff 1 puts 1000 at 4 and 20 at 2.30103.
  EXPECT_EQ(std::vector<double>(Line(0).Xs().begin(), Line(0).Xs().end()),
            (std::vector<double>{100, 120, 140, 160, 180}));
  EXPECT_NEAR(Line(0).Y(0), 4.0, 1e-5);
  EXPECT_NEAR(Line(1).Y(0), 2.30103, 1e-5);
  EXPECT_NEAR(Line(3).Y(0), -0.002 / 0.99999994, 1e-6);
  EXPECT_EQ(Line(2).Count(), 4);  // the empty cell draws nothing
  EXPECT_NE(Line(0).Colour(), Line(3).Colour());
  // The axis carries the decade labels of the shown range.
  const auto& labels = form_.ChartTEM->Axis(AxisId::Left).CustomLabels();
  EXPECT_NE(std::find(labels.begin(), labels.end(), std::pair<double, std::string>(4.0, "1000")), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), std::pair<double, std::string>(-1.0, "-1")), labels.end());

  // Component B: the odd rows, CH2 negative.
  form_.ComboBoxComp->setCurrentIndex(1);
  form_.ButtonGOTEMClick();
  EXPECT_EQ(std::vector<double>(Line(1).Xs().begin(), Line(1).Xs().end()),
            (std::vector<double>{110, 130, 150, 170, 190}));
  EXPECT_NEAR(Line(1).Y(0), -2.30103, 1e-5);
  EXPECT_EQ(form_.ChartTEM->Title(), form_.CurrentTable->path + ";  Component: B");

  // One channel is black; black and white draws every line black and thin.
  Choose({7});
  ASSERT_EQ(form_.ChartTEM->SeriesCount(), 1);
  EXPECT_EQ(Line(0).Colour(), 0u);
  form_.CheckBoxTEMBW->setChecked(true);
  Choose({6, 7, 8});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Line(i).Colour(), 0u);
    EXPECT_EQ(Line(i).PenWidth(), 1);
  }
  // No channel: an empty chart.
  Choose({});
  EXPECT_EQ(form_.ChartTEM->SeriesCount(), 0);
  // "Linear" plots the values as they are, with the axis' own labels.
  form_.ComboBoxTEMPlotType->setCurrentIndex(2);
  Choose({6});
  EXPECT_EQ(Line(0).Y(0), 1001);
  EXPECT_TRUE(form_.ChartTEM->Axis(AxisId::Left).CustomLabels().empty());
}

TEST_F(TemPageTest, RunningMeansStandAtTheirCentreAndSkipNulls) {
  Open("line.tem", TemOneComponent());
  form_.ComboBoxTEMPlotType->setCurrentIndex(2);  // linear: the means as they are
  form_.SpinEditTEMFilter->setValue(3);           // redraws
  ASSERT_GE(form_.ChartTEM->SeriesCount(), 1);
  LineSeries& ch1 = Line(0);
  EXPECT_EQ(std::vector<double>(ch1.Xs().begin(), ch1.Xs().end()),
            (std::vector<double>{110, 120, 130, 140, 150, 160, 170, 180}));
  // Rows 3 to 5 hold 4, 5 and a null: the mean of the other two.
  EXPECT_EQ(std::vector<double>(ch1.Ys().begin(), ch1.Ys().end()),
            (std::vector<double>{2, 3, 4, 4.5, 6, 7.5, 8, 9}));
  EXPECT_EQ(form_.TemRange.max, 9);
}

TEST_F(TemPageTest, AFixedRangeSpansTheFileDrawnNow) {
  Open("survey.tem", TemWithComponents());
  form_.CheckBoxTEMAutoRange->setChecked(false);
  form_.ButtonGOTEMClick();
  EXPECT_NEAR(form_.ChartTEM->Axis(AxisId::Left).Maximum(), 1 + std::log10(1008.0f), 1e-5);
  Open("line.tem", TemOneComponent());
  EXPECT_EQ(form_.TemRange.max, 10);
  EXPECT_EQ(form_.TemRange.min, -0.002);
  ChartAxis& left = form_.ChartTEM->Axis(AxisId::Left);
  EXPECT_FALSE(left.Automatic());
  EXPECT_NEAR(left.Maximum(), 2.0, 1e-5);
  EXPECT_NEAR(left.Minimum(), -0.002 / 0.99999994, 1e-6);
}

TEST_F(TemPageTest, TheDecayFollowsTheStationUnderTheMouse) {
  Open("survey.tem", TemWithComponents());
  ShowForm();
  // Channels 1 and 3: their own times.
  Choose({6, 8});
  MoveTo(120);
  EXPECT_EQ(form_.ChartDecay->Title(), "Station: 120.00");
  EXPECT_EQ(DecayXs(), (std::vector<double>{0.001f, 0.003f}));

  // Every channel at station 140, where CH3 is empty: CH3 is left out, the rest are of 140.
  Choose({6, 7, 8, 9});
  MoveTo(140);
  EXPECT_EQ(form_.ChartDecay->Title(), "Station: 140.00");
  EXPECT_EQ(DecayXs(), (std::vector<double>{0.001f, 0.002f, 0.004f}));
  auto* decay = dynamic_cast<LineSeries*>(form_.ChartDecay->Series(0));
  ASSERT_NE(decay, nullptr);
  EXPECT_NEAR(decay->Y(0), 1 + std::log10(1004.0f), 1e-5);
  EXPECT_NEAR(decay->Y(2), -0.002 / 0.99999994, 1e-6);
  // Both charts share the vertical scale.
  EXPECT_EQ(form_.ChartDecay->Axis(AxisId::Left).Minimum(), form_.ChartTEM->Axis(AxisId::Left).Minimum());
  EXPECT_EQ(form_.ChartDecay->Axis(AxisId::Left).Maximum(), form_.ChartTEM->Axis(AxisId::Left).Maximum());

  // Beyond the last station by more than five pixels: the decay stays.
  ChartAxis& bottom = form_.ChartTEM->Axis(AxisId::Bottom);
  bottom.SetAutomatic(false);
  bottom.SetMinMax(0, 400);
  form_.ChartTEM->Refresh();
  MoveTo(300);
  EXPECT_EQ(form_.ChartDecay->Title(), "Station: 140.00");
  EXPECT_EQ(DecayXs().size(), 3u);
  // Between two stations: the left end of the segment.
  MoveTo(147);
  EXPECT_EQ(form_.ChartDecay->Title(), "Station: 140.00");
  MoveTo(178);
  EXPECT_EQ(form_.ChartDecay->Title(), "Station: 180.00");
}

TEST_F(TemPageTest, RangeButtonsAndPrinting) {
  Open("survey.tem", TemWithComponents());
  ChartAxis& left = form_.ChartTEM->Axis(AxisId::Left);
  const double maximum = left.Maximum();
  prompts_.AnswerText("0.5");
  form_.ButtonTEMSetMin->click();
  EXPECT_EQ(prompts_.Log().back().title, "Enter Y Axis Minimum");
  EXPECT_EQ(prompts_.Log().back().text, "Minimum: (-1 to reset)");
  EXPECT_FALSE(left.AutomaticMinimum());
  EXPECT_EQ(left.Minimum(), 0.5);
  EXPECT_EQ(left.Maximum(), maximum);
  prompts_.AnswerText("-1");
  form_.ButtonTEMSetMin->click();
  EXPECT_TRUE(left.AutomaticMinimum());
  EXPECT_LT(left.Minimum(), 0);
  prompts_.AnswerText("abc");
  form_.ButtonTEMSetMax->click();
  EXPECT_EQ(prompts_.Log().back().title, "Enter Y Axis Maximum");
  EXPECT_EQ(prompts_.Log().back().text, "Maximum: (-1 to reset)");
  EXPECT_FALSE(left.AutomaticMaximum());
  EXPECT_EQ(left.Maximum(), 0);
  prompts_.AnswerText(std::nullopt);  // Cancel changes nothing
  form_.ButtonTEMSetMax->click();
  EXPECT_EQ(left.Maximum(), 0);

  const std::string pdf = folder_.File("chart.pdf");
  const DefaultPrinterSetup previous = SetDefaultPrinterSetup([&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
  });
  form_.ButtonTEM_Print->click();  // no answer: Cancel
  EXPECT_EQ(prompts_.Log().back().text, "Are you sure you want to print to the default printer?");
  EXPECT_EQ(prompts_.Log().back().title, "Confirm Print Job");
  EXPECT_EQ(prompts_.Log().back().buttons, PromptButtons::OkCancel);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  prompts_.AnswerQuestion(PromptAnswer::Ok);
  form_.ButtonTEM_Print->click();
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
  SetDefaultPrinterSetup(previous);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
