// The "Histogram" page through the real window: the bars, outlier bars and cumulative line of
// a column, its statistics, the limit controls, the legend and the bin-width reference.

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <string>
#include <vector>

#include "foundation/settings.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr std::uint32_t kLightBlue = 0xFBF399;
constexpr std::uint32_t kLightRed = 0x9F9FFF;

class HistogramPageTest : public testing::Test {
 protected:
  // "hist.csv": v holds 0 to 10, then the null value and an empty cell; w is 3 in every row;
  // u is v with a text in place of the empty cell.
  void SetUp() override {
    std::string text = "v,w,u\n";
    for (int v = 0; v <= 10; ++v) text += std::to_string(v) + ",3," + std::to_string(v) + "\n";
    text += "-99999.99,3,-99999.99\n,3,abc\n";
    form_.OpenDataFile(folder_.Write("hist.csv", text), true);
    form_.resize(1000, 700);
    form_.show();
    form_.ShowPage(form_.TabSheetHistogram);
  }
  void Choose(int column) {
    form_.ListBoxHistogram->clearSelection();
    form_.ListBoxHistogram->item(column)->setSelected(true);
  }
  // Typed limits (empty texts keep AutoLimits).
  void Limits(const char* min, const char* max) {
    const bool typed = *min || *max;
    form_.CheckBoxHistAutoLimits->setChecked(!typed);
    form_.CheckBoxHistAutoLimitsClick();
    form_.LabeledEditHistMin->setText(min);
    form_.LabeledEditHistMax->setText(max);
  }
  struct Bar {
    double x, y;
    std::uint32_t colour;
  };
  std::vector<Bar> Bars() const {
    std::vector<Bar> bars;
    for (int i = 0; i < form_.Series5->Count(); ++i)
      bars.push_back({form_.Series5->X(i), form_.Series5->Y(i), form_.Series5->ColourAt(i)});
    return bars;
  }
  std::vector<double> Cumulative() const {
    std::vector<double> ys;
    for (int i = 0; i < form_.Series6->Count(); ++i) ys.push_back(form_.Series6->Y(i));
    return ys;
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(HistogramPageTest, GoDrawsBarsCumulativeLineAndStatistics) {
  struct Case {
    const char* name;
    int column;
    const char* min;
    const char* max;
    bool outliers;
    std::vector<Bar> bars;  // x, count, colour (0: the series' own)
    std::vector<double> cumulative;
  };
  const std::vector<Case> cases = {
      {"auto", 0, "", "", true, {{0, 2, 0}, {2, 2, 0}, {4, 2, 0}, {6, 2, 0}, {8, 3, 0}}, {2, 4, 6, 8, 11}},
      {"typed",
       0, "2", "8", true,
       {{2, 2, 0}, {3.2, 1, 0}, {4.4, 1, 0}, {5.6, 1, 0}, {6.8, 2, 0}, {0.8, 2, kLightBlue}, {9.2, 2, kLightRed}},
       {2, 3, 4, 5, 7}},
      {"typed, outliers hidden", 0, "2", "8", false, {{2, 2, 0}, {3.2, 1, 0}, {4.4, 1, 0}, {5.6, 1, 0}, {6.8, 2, 0}},
       {2, 3, 4, 5, 7}},
      {"equal values", 1, "", "", true, {}, {}},
      {"null and text skipped",
       2, "0", "10", true,
       {{0, 2, 0}, {2, 2, 0}, {4, 2, 0}, {6, 2, 0}, {8, 3, 0}, {-2, 0, kLightBlue}, {12, 0, kLightRed}},
       {2, 4, 6, 8, 11}},
      {"min above max", 0, "8", "2", true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Choose(c.column);
    Limits(c.min, c.max);
    form_.CheckBoxShowOutliers->setChecked(c.outliers);
    form_.SpinEditHistBins->setValue(5);
    form_.ButtonHistGo->click();
    const std::string name = c.column == 0 ? "v" : c.column == 1 ? "w" : "u";
    EXPECT_EQ(form_.Chart4->Title(), "HISTOGRAM: hist.csv: " + name + " (bins 5)");
    EXPECT_EQ(form_.Chart4->Axis(AxisId::Bottom).Title(), name);
    const std::vector<Bar> bars = Bars();
    ASSERT_EQ(bars.size(), c.bars.size());
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_NEAR(bars[i].x, c.bars[i].x, 1e-9) << i;
      EXPECT_EQ(bars[i].y, c.bars[i].y) << i;
      EXPECT_EQ(bars[i].colour, c.bars[i].colour ? c.bars[i].colour : form_.Series5->Colour()) << i;
    }
    EXPECT_EQ(Cumulative(), c.cumulative);
    // The statistics of the column beside the chart, painted by the statistics painter.
    const tessaro::StringGrid& stats = *form_.StringGridHistogramStats;
    ASSERT_EQ(stats.ColCount(), 2);
    EXPECT_EQ(stats.Cell(1, 0), name);
    bool minimumShown = false;
    for (int row = 0; row < stats.RowCount(); ++row)
      if (stats.Cell(0, row) == "min") minimumShown = !stats.Cell(1, row).empty();
    EXPECT_TRUE(minimumShown);
  }
}

TEST_F(HistogramPageTest, LimitsFollowTheColumnUnlessTyped) {
  Choose(0);
  form_.ButtonHistGo->click();
  EXPECT_FALSE(form_.LabeledEditHistMin->isEnabled());
  // The column's own format: v is an integer column (its null and its empty cell have no say in
  // the type), as wide as its widest text, the null -99999.99.
  EXPECT_EQ(form_.LabeledEditHistMin->text().toStdString(), "         0");
  EXPECT_EQ(form_.LabeledEditHistMax->text().toDouble(), 10);
  // Typed limits stay; an emptied edit takes the column's limit again.
  form_.CheckBoxHistAutoLimits->click();
  EXPECT_TRUE(form_.LabeledEditHistMin->isEnabled());
  form_.LabeledEditHistMin->setText("4");
  form_.LabeledEditHistMax->setText("");
  QTest::keyClick(form_.LabeledEditHistMin->Edit(), Qt::Key_Return);
  EXPECT_EQ(form_.LabeledEditHistMin->text(), "4");
  EXPECT_EQ(form_.LabeledEditHistMax->text().toDouble(), 10);
  EXPECT_EQ(form_.LabeledEditHistMin->Edit()->selectedText(), "4");
  EXPECT_DOUBLE_EQ(form_.Series5->X(0), 4);
  // Checking AutoLimits again draws with the column's limits.
  form_.CheckBoxHistAutoLimits->click();
  EXPECT_EQ(form_.LabeledEditHistMin->text().toDouble(), 0);
  EXPECT_DOUBLE_EQ(form_.Series5->X(0), 0);
}

TEST_F(HistogramPageTest, EveryBinStepAndListClickRedraws) {
  form_.SpinEditHistBins->setValue(5);
  QTest::mouseClick(form_.ListBoxHistogram->viewport(), Qt::LeftButton, {},
                    form_.ListBoxHistogram->visualItemRect(form_.ListBoxHistogram->item(0)).center());
  EXPECT_EQ(form_.Series5->Count(), 5);
  form_.SpinEditHistBins->stepUp();
  EXPECT_EQ(form_.Series5->Count(), 6);
  EXPECT_EQ(form_.Chart4->Title(), "HISTOGRAM: hist.csv: v (bins 6)");
  form_.SpinEditHistBins->stepUp();
  EXPECT_EQ(form_.Series5->Count(), 7);
  // Nothing happens away from the page.
  form_.ShowPage(form_.TabSheetCSVData);
  form_.SpinEditHistBins->stepUp();
  EXPECT_EQ(form_.Series5->Count(), 7);
}

TEST_F(HistogramPageTest, ReferenceLinkAndLegend) {
  QTest::mouseClick(form_.Label2, Qt::LeftButton);
  ASSERT_EQ(shell_.opened.size(), 1u);
  EXPECT_EQ(shell_.opened[0], "https://en.wikipedia.org/wiki/Histogram#Number_of_bins_and_width");
  RegWriteString("Histogram.BinWidthURL", "https://example.org/bins", "Tessaro");
  form_.Label2DblClick();
  EXPECT_EQ(shell_.opened.back(), "https://example.org/bins");

  // The hidden legend group acts on the histogram, never on the line plot.
  EXPECT_FALSE(form_.Chart4->LegendVisible());
  const bool linePlotLegend = form_.Chart2->LegendVisible();
  form_.RadioGroupHistLegend->button(2)->click();
  EXPECT_TRUE(form_.Chart4->LegendVisible());
  EXPECT_EQ(form_.Chart2->LegendVisible(), linePlotLegend);
  form_.RadioGroupHistLegend->button(4)->click();
  EXPECT_FALSE(form_.Chart4->LegendVisible());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
