// The grid window's histogram and colour-bar charts, range pick and File-menu saves, on the
// real window driven with QTest.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTest>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/grid/ui/grid_image.h"
#include "data/mapinfo/projection_chooser.h"
#include "foundation/settings.h"
#include "gridwindow/histogram_range_pick.h"
#include "gridwindow/range_dialog.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/rastel_form.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "tests/data/grid/grid_fixtures.h"
#include "tests/gridwindow/ui/shown_grid_window.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

const char* const kClause = "CoordSys Earth Projection 8, 104, \"m\", 117, 0, 0.9996, 500000, 10000000";

// A grid of 40 x 30 cells valued first, first + 1, ...
void WriteGrid(const test::TempDir& dir, const std::string& name, float first) {
  test::GrdFixture fixture;
  fixture.NE = 40;
  fixture.NV = 30;
  for (int i = 0; i < 40 * 30; ++i) fixture.cells.push_back(first + static_cast<float>(i));
  test::WriteFileBytes(dir.File(name), fixture.Bytes());
}

// A mouse move with the buttons and keys held (QTest's moves carry no keys).
void MoveMouse(QWidget* widget, QPoint to, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  QMouseEvent move(QEvent::MouseMove, QPointF(to), widget->mapToGlobal(QPointF(to)), Qt::NoButton, buttons,
                   modifiers);
  QApplication::sendEvent(widget, &move);
}

class RastelCharts : public testing::Test {
 protected:
  RastelCharts() : prompted_(prompts), chosen_(chooser), ranged_(ranges) {
    test::ForgetGridWindowSettings();
    WriteGrid(dir, "a.grd", 0);
    WriteGrid(dir, "b.grd", 5000);
    WriteGrid(dir, "c.grd", 0);
    form = test::ShowGridWindow();
    form->OpenGridFile(dir.File("a.grd"));
    form->SelectItems({0, 1});
    form->FileListBox1Click();
  }

  GridDataDB* Grid(int item) const { return form->PanelOfItem(item) ? form->PanelOfItem(item)->Grid() : nullptr; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir.File(name)); }
  QWidget* Plot() const { return reinterpret_cast<QWidget*>(form->Chart1->Plot()); }
  ChartAxis& Bottom() const { return form->Chart1->Axis(AxisId::Bottom); }
  // Shows the histogram (which checks "Set Limits" the first time).
  void ViewHistogram() {
    form->ViewHistogram1->trigger();
    QApplication::processEvents();
  }

  test::TempDir dir;
  ScriptedPrompts prompts;
  ScopedPrompts prompted_;
  ScriptedProjectionChooser chooser;
  ScopedProjectionChooser chosen_;
  ScriptedRangeDialog ranges;
  ScopedRangeDialog ranged_;
  std::unique_ptr<TRastelForm> form;
};

TEST_F(RastelCharts, FileMenuSavesWriteForTheSelectedTilesOnly) {
  ASSERT_NE(Grid(1), nullptr);
  chooser.Answer(std::nullopt);
  form->SaveImages1->trigger();
  EXPECT_FALSE(Exists("a_L.bmp"));
  chooser.Answer(std::string(kClause));
  form->SaveImages1->trigger();
  chooser.Answer(std::string(kClause));
  form->SaveMapInfoTAB1->trigger();
  form->SaveHistogramsAsText1->trigger();
  form->SaveHistogramImages1->trigger();
  for (const char* base : {"a", "b"}) {
    const std::string b = base;
    for (const std::string& name : {b + "_L.bmp", b + "_L.bmpw", b + "_L.hdr", b + "_L.tab", b + ".tab",
                                    b + ".grd_histogram..xyz", b + ".grd_histogram.bmp"})
      EXPECT_TRUE(Exists(name)) << name;
  }
  EXPECT_NE(test::ReadFileBytes(dir.File("a.tab")).find("\"a.grd\""), std::string::npos);
  EXPECT_EQ(QImage(QString::fromStdString(dir.File("a.grd_histogram.bmp"))).size(), QSize(1000, 600));
  for (const char* name : {"c_L.bmp", "c.tab", "c.grd_histogram..xyz", "c.grd_histogram.bmp"})
    EXPECT_FALSE(Exists(name)) << name;
  // The histogram image leaves the grid coloured over its histogram range.
  EXPECT_EQ(Grid(0)->displayMin, Grid(0)->histogram.min);
  EXPECT_EQ(Grid(0)->displayMax, Grid(0)->histogram.max);
}

TEST_F(RastelCharts, ViewItemsShowTheChartsAndTheFirstHistogramViewSetsLimits) {
  EXPECT_FALSE(form->CheckBoxUseSetLimits->isChecked());
  // The tile pass filled the charts from the last grid it prepared, with its histogram range.
  EXPECT_EQ(form->Chart1->Title(), "b");
  EXPECT_EQ(form->LimitMin, Grid(1)->histogram.min);
  EXPECT_EQ(form->LimitMax, Grid(1)->histogram.max);

  ViewHistogram();
  EXPECT_TRUE(form->CheckBoxUseSetLimits->isChecked());
  EXPECT_EQ(form->Chart1->Tag, 1);
  EXPECT_TRUE(form->Chart1->isVisible());
  EXPECT_EQ(form->Chart1->pos(), QPoint(0, 0));
  EXPECT_EQ(form->ViewHistogram1->text(), "H&ide Histogram");
  EXPECT_EQ(form->Chart1->Title(), "a");  // the first selected item's grid
  ViewHistogram();
  EXPECT_FALSE(form->Chart1->isVisible());
  EXPECT_EQ(form->ViewHistogram1->text(), " V&iew Histogram");

  // Only the first use checks "Set Limits".
  form->CheckBoxUseSetLimits->click();
  ASSERT_FALSE(form->CheckBoxUseSetLimits->isChecked());
  ViewHistogram();
  EXPECT_FALSE(form->CheckBoxUseSetLimits->isChecked());
  EXPECT_EQ(form->Chart1->Tag, 0);

  form->ViewColourBar1->trigger();
  EXPECT_TRUE(form->Chart2->isVisible());
  EXPECT_EQ(form->ViewColourBar1->text(), "Hide Colour &Bar");
  EXPECT_EQ(form->Chart2->Title(), "a");
  form->ViewColourBar1->trigger();
  EXPECT_FALSE(form->Chart2->isVisible());
  EXPECT_EQ(form->ViewColourBar1->text(), " View Colour &Bar");
}

TEST_F(RastelCharts, SetLimitsSwitchesEqualisationOffAndColoursEveryTileOverThePickedRange) {
  form->CheckBoxHistogram->setChecked(true);
  form->CheckBoxHistogramClick();
  const QImage before = form->PanelOfItem(0)->Images()->ShownImage().copy();
  form->CheckBoxUseSetLimits->click();
  ASSERT_TRUE(form->CheckBoxUseSetLimits->isChecked());
  // Grid a (values below b's range) is painted again over b's range.
  EXPECT_NE(form->PanelOfItem(0)->Images()->ShownImage(), before);
  EXPECT_FALSE(form->CheckBoxHistogram->isChecked());
  // The range starts as the histogram range of the grid the charts show (b's), for a as well.
  EXPECT_EQ(form->PickedMin, Grid(1)->histogram.min);
  EXPECT_EQ(form->PickedMax, Grid(1)->histogram.max);
  for (int item : {0, 1}) {
    EXPECT_TRUE(Grid(item)->setLimits);
    EXPECT_FALSE(Grid(item)->histogram.equalise);
    EXPECT_EQ(Grid(item)->displayMin, static_cast<float>(form->PickedMin));
    EXPECT_EQ(Grid(item)->displayMax, static_cast<float>(form->PickedMax));
  }
}

TEST_F(RastelCharts, RangePickOnTheHistogramChart) {
  ViewHistogram();
  const QRect area = form->Chart1->PlotArea();
  const int y = area.center().y();
  const QPoint from(area.left() + 100, y), to(area.left() + 300, y);
  const double limitMin = form->LimitMin, limitMax = form->LimitMax;

  // A drag to the right picks the values under its ends, for every tile, shown in the status.
  const double fromValue = Bottom().CalcPosPoint(from.x()), toValue = Bottom().CalcPosPoint(to.x());
  QTest::mousePress(Plot(), Qt::LeftButton, {}, from);
  MoveMouse(Plot(), to, Qt::LeftButton, {});
  QTest::mouseRelease(Plot(), Qt::LeftButton, {}, to);
  EXPECT_NEAR(form->PickedMin, fromValue, 1e-9);
  EXPECT_NEAR(form->PickedMax, toValue, 1e-9);
  EXPECT_NEAR(Bottom().Minimum(), fromValue, 1e-9);
  for (int item : {0, 1}) {
    EXPECT_EQ(Grid(item)->displayMin, static_cast<float>(fromValue));
    EXPECT_EQ(Grid(item)->displayMax, static_cast<float>(toValue));
  }
  form->Chart1->Refresh();
  QApplication::processEvents();
  EXPECT_EQ(form->StatusPanels[8]->text().toStdString(), HistogramRangeStatus("Min: ", fromValue));
  EXPECT_EQ(form->StatusPanels[9]->text().toStdString(), HistogramRangeStatus("Max: ", toValue));

  // A click without moving, and a drag to the left, give the whole histogram range back.
  for (const QPoint end : {from, QPoint(from.x() - 50, y)}) {
    form->SetPickedRange(fromValue, toValue);
    QTest::mousePress(Plot(), Qt::LeftButton, {}, from);
    MoveMouse(Plot(), end, Qt::LeftButton, {});
    QTest::mouseRelease(Plot(), Qt::LeftButton, {}, end);
    EXPECT_EQ(form->PickedMin, limitMin);
    EXPECT_EQ(form->PickedMax, limitMax);
    EXPECT_EQ(Grid(0)->displayMin, static_cast<float>(limitMin));
  }

  // A pan, then the release: the visible range.
  QTest::mousePress(Plot(), Qt::RightButton, {}, to);
  MoveMouse(Plot(), to - QPoint(30, 0), Qt::RightButton, {});
  MoveMouse(Plot(), from, Qt::RightButton, {});
  QTest::mouseRelease(Plot(), Qt::RightButton, {}, from);
  EXPECT_GT(Bottom().Minimum(), limitMin);
  EXPECT_EQ(form->PickedMin, Bottom().Minimum());
  EXPECT_EQ(form->PickedMax, Bottom().Maximum());
  EXPECT_EQ(Grid(1)->displayMin, static_cast<float>(Bottom().Minimum()));

  // A Ctrl drag only moves the chart, which is pushed back inside on release.
  const double pickedMin = form->PickedMin;
  form->Chart1->move(200, 100);
  QTest::mousePress(Plot(), Qt::LeftButton, Qt::ControlModifier, from);
  MoveMouse(Plot(), from - QPoint(400, 0), Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(form->Chart1->pos(), QPoint(-200, 100));
  QTest::mouseRelease(Plot(), Qt::LeftButton, Qt::ControlModifier, from - QPoint(400, 0));
  EXPECT_EQ(form->Chart1->pos(), QPoint(0, 100));
  EXPECT_EQ(form->PickedMin, pickedMin);

  // The colour bar moves with a plain drag and is kept inside too.
  form->ViewColourBar1->trigger();
  QWidget* bar = reinterpret_cast<QWidget*>(form->Chart2->Plot());
  form->Chart2->move(300, 50);
  QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(20, 20));
  MoveMouse(bar, QPoint(20, -200), Qt::LeftButton, {});
  EXPECT_EQ(form->Chart2->pos(), QPoint(300, -170));
  QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(20, -200));
  EXPECT_EQ(form->Chart2->pos(), QPoint(300, 0));
}

TEST_F(RastelCharts, TheRangeDialogAppliesItsAnswerAsTypedAndCancelChangesNothing) {
  ViewHistogram();
  form->SetPickedRange(10, 20);
  const float shownMin = Grid(0)->displayMin;
  ranges.Answer(std::nullopt);
  ranges.Answer(AskedRange{900, 100});
  emit form->Chart1->TitleClicked();
  ASSERT_EQ(ranges.Shown().size(), 1u);
  EXPECT_EQ(ranges.Shown()[0].minimum, 10);
  EXPECT_EQ(ranges.Shown()[0].maximum, 20);
  EXPECT_EQ(form->PickedMin, 10);
  EXPECT_EQ(Grid(0)->displayMin, shownMin);

  emit form->Chart1->TitleClicked();
  EXPECT_EQ(form->PickedMin, 900);
  EXPECT_EQ(form->PickedMax, 100);
  for (int item : {0, 1}) {
    EXPECT_EQ(Grid(item)->displayMin, 900.0f);
    EXPECT_EQ(Grid(item)->displayMax, 100.0f);
  }
  EXPECT_EQ(form->StatusPanels[8]->text().toStdString(), HistogramRangeStatus("Min: ", 900));
}

TEST_F(RastelCharts, TheHistogramFileIsChosenThroughTheOpenDialog) {
  const QString before = form->EditHistogramName->text();
  prompts.AnswerText(std::nullopt);
  QTest::mouseClick(form->ButtonLoadHistogramFile, Qt::LeftButton);
  EXPECT_EQ(form->EditHistogramName->text(), before);
  ASSERT_EQ(prompts.Log().size(), 1u);
  EXPECT_EQ(prompts.Log()[0].request.title, "Open Histogram..");
  EXPECT_EQ(prompts.Log()[0].request.filter, "Histogram (*.hst)");

  prompts.AnswerText(dir.File("x.hst"));
  QTest::mouseDClick(form->EditHistogramName, Qt::LeftButton);
  EXPECT_EQ(form->EditHistogramName->text().toStdString(), dir.File("x.hst"));
  EXPECT_EQ(prompts.Log().size(), 2u);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
