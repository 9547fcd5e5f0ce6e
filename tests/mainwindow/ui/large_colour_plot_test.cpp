// Colouring the XY plot of a large table through the real window: the window stays painted with
// the plot's progress and a Cancel button while the points are coloured, the points are recoloured
// where they are, and a cancel leaves the plot as it was.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "foundation/colours.h"
#include "foundation/parallel_blocks.h"
#include "mainwindow/main_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/status_bar_progress.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

constexpr int kRows = 1'000'000;

class LargeColourPlotTest : public testing::Test {
 protected:
  LargeColourPlotTest() {
    progress_.SetShowDelay(0);
    progress_.SetRefreshInterval(0);
    // One thread: the colouring lasts long enough for a user's click to come while it runs.
    SetWorkerThreads(1);
  }
  ~LargeColourPlotTest() override { SetWorkerThreads(0); }

  // Easting, Northing, Mag (4,099 values), Rock (three texts) and Fid (a value of its own on
  // every row, so a legend of a million rows).
  std::string WriteSurvey() {
    std::string text = "Easting,Northing,Mag,Rock,Fid\n";
    text.reserve(static_cast<std::size_t>(kRows) * 40);
    const char* rocks[] = {"Granite", "Basalt", "Shale"};
    for (int row = 0; row < kRows; ++row) {
      text += std::to_string(500000 + row % 1000) + ',' + std::to_string(7000000 + row / 1000) + ',' +
              std::to_string(row % 4099) + ',' + rocks[row % 3] + ',' + std::to_string(row) + '\n';
    }
    const std::string path = folder_.File("survey.csv");
    test::WriteFileBytes(path, text);
    return path;
  }
  // Chooses a column in "Colour By:" as a user does; during calls once, from the event loop,
  // while the plot's work runs.
  void ChooseColourBy(const QString& column, const std::function<void()>& during = {}) {
    QTimer poll;
    bool called = false;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (!progress_.Running()) return;
      ++turnsWhileWorking_;
      if (called || !during) return;
      called = true;
      during();
    });
    poll.start();
    const std::optional<QPoint> box = harness_->PointOf(*form_.ComboBoxColourBy);
    ASSERT_TRUE(box);
    harness_->Click(*box);
    ASSERT_TRUE(harness_->ChooseListItem(column));
    test::WindowHarness::Settle();
    poll.stop();
  }
  std::vector<std::uint32_t> Colours(int count) const {
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < count; ++i) colours.push_back(form_.Series1->ColourAt(i));
    return colours;
  }
  int Plots() const { return static_cast<int>(form_.Memo1->toPlainText().count("Starting,Plot XY")); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  StatusBarProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  TCSVMainForm form_{nullptr, false};
  std::unique_ptr<test::WindowHarness> harness_;
  int turnsWhileWorking_ = 0;
};

TEST_F(LargeColourPlotTest, ColouringShowsItsProgressRecoloursInPlaceAndCancelsCleanly) {
  form_.OpenDataFile(WriteSurvey(), false);
  harness_ = std::make_unique<test::WindowHarness>(form_, test::kLaptopScreen);
  test::WindowHarness::Settle();
  ASSERT_EQ(form_.Series1->Count(), kRows);
  ASSERT_EQ(form_.Series1->ColourAt(0), 0xFFu);  // plain red points
  const double* points = form_.Series1->Xs().data();
  const int plots = Plots();

  // While the points are coloured the window turns its loop, showing the plot's caption, its bar
  // and a Cancel button.
  bool captionShown = false, cancelShown = false;
  ChooseColourBy("Mag", [&] {
    captionShown = progress_.Panel() && progress_.Panel()->isVisible() &&
                   progress_.Label()->text() == "Plotting Easting . Northing" && progress_.Bar()->isVisible();
    cancelShown = progress_.CancelButton() && harness_->PointOf(*progress_.CancelButton()).has_value();
  });
  EXPECT_GE(turnsWhileWorking_, 2);
  EXPECT_TRUE(captionShown);
  EXPECT_TRUE(cancelShown);
  EXPECT_EQ(Plots(), plots + 1);  // one plot for one choice
  // The same points, coloured where they are.
  EXPECT_EQ(form_.Series1->Xs().data(), points);
  ASSERT_EQ(form_.Series1->Count(), kRows);
  const COLOURS pseudo(form_.CheckBoxCLUTRainBow->isChecked() ? kLuRainbow : kLuPseudo, false);
  EXPECT_EQ(form_.Series1->ColourAt(0), pseudo.colours[0]);     // Mag 0, the column's minimum
  EXPECT_EQ(form_.Series1->ColourAt(4098), pseudo.colours[255]);  // Mag 4098, its maximum
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(0, 0), "Values: (4099)");
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(0, 1), "4098");
  EXPECT_EQ(form_.LabelColourBy->text(), "Mag");
  const std::vector<std::uint32_t> byMag = Colours(3000);

  // A cancel while Fid colours them leaves every point in its Mag colour, with Mag's legend.
  ChooseColourBy("Fid", [&] {
    const std::optional<QPoint> cancel =
        progress_.CancelButton() ? harness_->PointOf(*progress_.CancelButton()) : std::nullopt;
    ASSERT_TRUE(cancel);
    harness_->Click(*cancel);
  });
  EXPECT_EQ(Colours(3000), byMag);
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(0, 0), "Values: (4099)");
  EXPECT_EQ(form_.LabelColourBy->text(), "Mag");
  EXPECT_FALSE(progress_.Running());

  // Rock, chosen and left to run, colours the points by its three texts.
  ChooseColourBy("Rock");
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(0, 0), "Values: (3)");
  EXPECT_EQ(form_.LabelColourBy->text(), "Rock");
  EXPECT_NE(form_.Series1->ColourAt(0), form_.Series1->ColourAt(1));
  EXPECT_EQ(form_.Series1->ColourAt(0), form_.Series1->ColourAt(3));
  EXPECT_EQ(form_.Series1->Xs().data(), points);
}

TEST_F(LargeColourPlotTest, TheLegendOfAValuePerRowShowsItsOwnProgressAndCancels) {
  form_.OpenDataFile(WriteSurvey(), false);
  harness_ = std::make_unique<test::WindowHarness>(form_, test::kLaptopScreen);
  test::WindowHarness::Settle();
  ChooseColourBy("Mag");
  const std::vector<std::uint32_t> byMag = Colours(3000);

  // Fid's legend of a million values is a phase of its own: its caption shows, its bar moves,
  // and a cancel there leaves the plot coloured by Mag.
  std::set<int> legendBar;
  bool cancelled = false;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!progress_.Running() || !progress_.Label()->text().endsWith(": the value legend")) return;
    legendBar.insert(progress_.Bar()->value());
    if (legendBar.size() < 3 || cancelled) return;
    const std::optional<QPoint> cancel =
        progress_.CancelButton() ? harness_->PointOf(*progress_.CancelButton()) : std::nullopt;
    ASSERT_TRUE(cancel);
    cancelled = true;
    harness_->Click(*cancel);
  });
  poll.start();
  ChooseColourBy("Fid");
  poll.stop();
  EXPECT_GE(legendBar.size(), 3u);
  EXPECT_TRUE(cancelled);
  EXPECT_EQ(Colours(3000), byMag);
  EXPECT_EQ(form_.StringGridXYPlotLegend->Cell(0, 0), "Values: (4099)");
  EXPECT_EQ(form_.LabelColourBy->text(), "Mag");
  EXPECT_FALSE(progress_.Running());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
