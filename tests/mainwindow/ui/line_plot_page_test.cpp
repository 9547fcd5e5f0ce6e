// The "LINE PLOT" page through the real window: drawing from the data grid, the label zoom,
// inversion, legend and list layout, the sketch over the chart, saved chart images; and the XY
// plot saved as a registered raster.

#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <cmath>
#include <cstdio>
#include <qcustomplot.h>

#include "data/mapinfo/projection_chooser.h"
#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class LinePlotPageTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  // Opens "line 5.csv" in a folder with a blank: 40 rows of Dist, Mag, Alt, Line (1000 for rows
  // 1-19, 1001 for 20-29, 1002 after) and Date, and shows the page.
  void OpenSurvey() {
    std::string text = "Dist,Mag,Alt,Line,Date\n";
    for (int row = 1; row <= 40; ++row) {
      char line[128];
      std::snprintf(line, sizeof line, "%d,%d,%d,%d,2023-01-%02d\n", 10 * row, row, 100 + 3 * (row % 7),
                    row < 20 ? 1000 : row < 30 ? 1001 : 1002, 1 + (row - 1) % 28);
      text += line;
    }
    QDir().mkpath(QString::fromStdString(folder_.File("my data")));
    path_ = folder_.File("my data/line 5.csv");
    test::WriteFileBytes(path_, text);
    form_.CheckBoxCLUTRainBow->setChecked(false);
    form_.OpenDataFile(path_, false);
    form_.resize(1200, 800);
    form_.show();
    form_.ShowPage(form_.TabSheetLinePlot);
    form_.ComboBoxX2->setCurrentIndex(0);
  }
  void Select(QListWidget* list, std::initializer_list<int> rows) {
    list->clearSelection();
    for (int row : rows) list->item(row)->setSelected(true);
  }
  LineSeries* Line(int index) { return static_cast<LineSeries*>(form_.Chart2->Series(index)); }
  std::string Folder() const { return folder_.File("my data/"); }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const QString& name : QDir(QString::fromStdString(Folder())).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
      names.push_back(name.toStdString());
    return names;
  }

  std::string path_;
};

TEST_F(LinePlotPageTest, GoDrawsTheSelectedColumnsOnTheirAxes) {
  OpenSurvey();
  Select(form_.ListBoxY, {1, 2});
  Select(form_.ListBoxYSecondAxis, {3});
  form_.ButtonGoLine->click();
  ASSERT_EQ(form_.Chart2->SeriesCount(), 3);
  EXPECT_EQ(Line(0)->Title(), "Mag");
  EXPECT_EQ(Line(0)->Tag, 1);
  EXPECT_EQ(Line(0)->Count(), 40);
  EXPECT_EQ(Line(0)->PenWidth(), 3);
  EXPECT_EQ(Line(2)->Vertical(), VerticalAxis::Right);
  EXPECT_EQ(Line(2)->Native()->pen().style(), Qt::DashLine);
  EXPECT_EQ(Line(1)->Native()->pen().style(), Qt::SolidLine);
  EXPECT_EQ(form_.Chart2->Title(), "line 5.csv");
  EXPECT_EQ(form_.Chart2->Axis(AxisId::Bottom).Title(), "Dist");
  EXPECT_EQ(form_.Chart2->Axis(AxisId::Right).Title(), "Line");

  // Held off while suspended or away from the page.
  Select(form_.ListBoxYSecondAxis, {});
  {
    TCSVMainForm::PlotsSuspended suspended(form_);
    form_.ButtonGoLineClick();
  }
  EXPECT_EQ(form_.Chart2->SeriesCount(), 3);
  // A double click on a list clears it and redraws.
  form_.ListBoxYDblClick(form_.ListBoxY);
  EXPECT_EQ(form_.Chart2->SeriesCount(), 0);
  EXPECT_TRUE(form_.ListBoxY->selectedItems().isEmpty());
  // Delete does the same; on the multi-XY list it clears that list and leaves the line plot.
  Select(form_.ListBoxY, {2});
  form_.ButtonGoLineClick();
  form_.ListBoxMultiXY->item(1)->setSelected(true);
  QTest::keyClick(form_.ListBoxMultiXY, Qt::Key_Delete);
  EXPECT_TRUE(form_.ListBoxMultiXY->selectedItems().isEmpty());
  EXPECT_EQ(form_.Chart2->SeriesCount(), 1);
  QTest::keyClick(form_.ListBoxY, Qt::Key_Delete);
  EXPECT_EQ(form_.Chart2->SeriesCount(), 0);
  // The compositing field's change redraws the line plot.
  Select(form_.ListBoxY, {2});
  emit form_.ComboBoxCompositing->activated(0);
  EXPECT_EQ(form_.Chart2->SeriesCount(), 1);
}

TEST_F(LinePlotPageTest, GroupingFillsTheValuesAndFilters) {
  OpenSurvey();
  form_.ComboBoxFilterLinePlot->setCurrentIndex(3);
  form_.RadioGroupMultiLine->button(1)->click();
  ASSERT_EQ(form_.ListBoxIndividual->count(), 3);
  EXPECT_EQ(form_.ListBoxIndividual->item(1)->text(), "1001");
  EXPECT_EQ(form_.ListBoxIndividual->selectionMode(), QAbstractItemView::SingleSelection);
  Select(form_.ListBoxY, {1});
  Select(form_.ListBoxIndividual, {1});
  form_.ButtonGoLineClick();
  EXPECT_EQ(Line(0)->Count(), 10);
  EXPECT_EQ(Line(0)->X(0), 200.0);
  EXPECT_EQ(form_.Chart2->Title(), "line 5.csv  (Filter on Line = 1001)");
  form_.RadioGroupMultiLine->button(2)->click();
  EXPECT_EQ(form_.ListBoxIndividual->selectionMode(), QAbstractItemView::ExtendedSelection);
}

TEST_F(LinePlotPageTest, LabelZoomInversionLegendAndColumns) {
  OpenSurvey();
  Select(form_.ListBoxY, {1});
  form_.ButtonGoLineClick();
  ChartAxis& left = form_.Chart2->Axis(AxisId::Left);
  left.SetAutomatic(false);
  left.SetMinMax(0, 100);
  QTest::mouseClick(form_.LabelLineY, Qt::LeftButton);
  EXPECT_DOUBLE_EQ(left.Minimum(), -5);
  EXPECT_DOUBLE_EQ(left.Maximum(), 105);
  QTest::mouseClick(form_.LabelLineY, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(left.Minimum(), 0.5);
  EXPECT_DOUBLE_EQ(left.Maximum(), 99.5);
  EXPECT_FALSE(left.Automatic());
  QTest::mouseClick(form_.LabelLineY, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_TRUE(left.Automatic());
  EXPECT_TRUE(form_.Chart2->Axis(AxisId::Right).Automatic());

  form_.CheckBoxInvertMultiXY_Y->click();
  EXPECT_TRUE(form_.Chart2->Axis(AxisId::Left).Inverted());
  EXPECT_TRUE(form_.Chart2->Axis(AxisId::Right).Inverted());
  form_.CheckBoxInvertMultiXY_Y->click();
  EXPECT_FALSE(form_.Chart2->Axis(AxisId::Left).Inverted());

  for (int place = 0; place < 5; ++place) {
    form_.RadioGroupLinePlotLegend->button(place)->click();
    EXPECT_EQ(form_.Chart2->LegendVisible(), place < 4) << place;
  }

  for (QAction* item : form_.PopupMenu5->actions())
    if (item->text() == "5 Columns") item->trigger();
  for (QListWidget* list : {form_.ListBoxY, form_.ListBoxYSecondAxis}) {
    EXPECT_TRUE(list->isWrapping());
    EXPECT_EQ(list->gridSize().width(), std::max(1, list->viewport()->width() / 5));
  }
}

int FuchsiaPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) == QColor(255, 0, 255)) ++count;
  return count;
}

TEST_F(LinePlotPageTest, MiddleButtonSketchShowsInTheRenderedImage) {
  OpenSurvey();
  Select(form_.ListBoxY, {1});
  form_.ButtonGoLineClick();
  QWidget* plot = form_.Chart2->Plot();
  const QImage before = form_.Chart2->Render();
  EXPECT_EQ(FuchsiaPixels(before), 0);
  QTest::mousePress(plot, Qt::MiddleButton, {}, QPoint(100, 100));
  QTest::mouseRelease(plot, Qt::MiddleButton, {}, QPoint(300, 100));
  QImage image = form_.Chart2->Render();
  EXPECT_EQ(image.pixelColor(200, 100), QColor(255, 0, 255));
  // A second line replaces the first.
  QTest::mousePress(plot, Qt::MiddleButton, {}, QPoint(100, 200));
  QTest::mouseRelease(plot, Qt::MiddleButton, {}, QPoint(300, 200));
  image = form_.Chart2->Render();
  EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 0, 255));
  EXPECT_NE(image.pixelColor(200, 100), QColor(255, 0, 255));
  // Ctrl: an ellipse in the rectangle of the two points.
  QTest::mousePress(plot, Qt::MiddleButton, Qt::ControlModifier, QPoint(400, 100));
  QTest::mouseRelease(plot, Qt::MiddleButton, Qt::ControlModifier, QPoint(500, 300));
  image = form_.Chart2->Render();
  EXPECT_EQ(image.pixelColor(450, 100), QColor(255, 0, 255));
  EXPECT_NE(image.pixelColor(450, 200), QColor(255, 0, 255));
  // Shift strokes add up.
  for (int stroke = 0; stroke < 2; ++stroke) {
    const int y = 320 + 20 * stroke;
    QTest::mousePress(plot, Qt::MiddleButton, Qt::ShiftModifier, QPoint(100, y));
    for (int x = 110; x <= 200; x += 10) {
      QMouseEvent move(QEvent::MouseMove, QPointF(x, y), plot->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::MiddleButton,
                       Qt::ShiftModifier);
      QCoreApplication::sendEvent(plot, &move);
    }
    QTest::mouseRelease(plot, Qt::MiddleButton, Qt::ShiftModifier, QPoint(200, y));
  }
  image = form_.Chart2->Render();
  EXPECT_EQ(image.pixelColor(150, 320), QColor(255, 0, 255));
  EXPECT_EQ(image.pixelColor(150, 340), QColor(255, 0, 255));
  EXPECT_EQ(image.pixelColor(200, 200), QColor(255, 0, 255));
  // Shift+Ctrl erases everything.
  QTest::mousePress(plot, Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 10));
  QTest::mouseRelease(plot, Qt::MiddleButton, Qt::ShiftModifier | Qt::ControlModifier, QPoint(10, 10));
  EXPECT_EQ(FuchsiaPixels(form_.Chart2->Render()), 0);
  EXPECT_EQ(form_.CurrentChart, form_.Chart2);
}

TEST_F(LinePlotPageTest, SavePlotNamesAndFormats) {
  OpenSurvey();
  Select(form_.ListBoxY, {1, 2});
  form_.ButtonGoLineClick();
  const char* const extensions[] = {".bmp", ".jpg", ".png"};
  for (int format = 0; format < 3; ++format) {
    form_.RadioGroupImageFormat->button(format)->click();
    ASSERT_TRUE(form_.ButtonSaveChartImageClick());
    const std::string name = Folder() + "line 5_CHART_DistMag_Alt" + extensions[format];
    QImage image(QString::fromStdString(name));
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(image.size(), form_.Chart2->Plot()->size());
    // GDAL reads it at the chart's size.
    int exitCode = -1;
    const std::string info = test::RunCommand("gdalinfo '" + name + "'", &exitCode);
    EXPECT_EQ(exitCode, 0) << info;
    EXPECT_NE(info.find("Size is " + std::to_string(image.width()) + ", " + std::to_string(image.height())), std::string::npos)
        << info;
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"line 5.csv", "line 5_CHART_DistMag_Alt.bmp", "line 5_CHART_DistMag_Alt.jpg",
                                               "line 5_CHART_DistMag_Alt.png"}));
  // No X: "Series"; a filter value joins the name.
  form_.ComboBoxX2->setCurrentIndex(-1);
  form_.ComboBoxFilterLinePlot->setCurrentIndex(3);
  form_.RadioGroupMultiLine->button(1)->click();
  Select(form_.ListBoxIndividual, {1});
  form_.ButtonSaveChartImageClick();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + "line 5_CHART_SeriesMag_Alt_Filt_Line_onVal_1001.png")));
}

TEST_F(LinePlotPageTest, CtrlPClipboardAndTheSecondAxisBatch) {
  OpenSurvey();
  Select(form_.ListBoxY, {1});
  form_.ButtonGoLineClick();
  // Ctrl+P saves the chart on this page ...
  emit form_.ShortcutCtrlP->activated();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + "line 5_CHART_DistMag.png")));
  // ... and goes to the previous file elsewhere.
  bool previous = false;
  QObject::connect(form_.PreviousFileinDirectorysameext1, &QAction::triggered, [&previous] { previous = true; });
  form_.ShowPage(form_.TabSheetCSVData);
  emit form_.ShortcutCtrlP->activated();
  EXPECT_TRUE(previous);
  form_.ShowPage(form_.TabSheetLinePlot);

  form_.Button8->click();
  const QImage copied = QGuiApplication::clipboard()->image();
  EXPECT_EQ(copied.size(), form_.Chart2->Plot()->size());

  // From the right-axis list's current item on: one image per item.
  Select(form_.ListBoxYSecondAxis, {});
  form_.ListBoxYSecondAxis->setCurrentRow(2, QItemSelectionModel::NoUpdate);
  form_.Button13->click();
  for (const char* name : {"line 5_CHART_DistMag_Alt.png", "line 5_CHART_DistMag_Line.png", "line 5_CHART_DistMag_Date.png"})
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Folder() + name))) << name;
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Folder() + "line 5_CHART_DistMag_Mag.png")));
  EXPECT_TRUE(prompts_.Log().empty());
}

TEST_F(LinePlotPageTest, BatchSavesReportWhatFailed) {
  // Ten filter values: Line = 1 + (row - 1) / 4.
  std::string text = "Dist,Mag,Line\n";
  for (int row = 1; row <= 40; ++row)
    text += std::to_string(row) + "," + std::to_string(row % 5) + "," + std::to_string(1 + (row - 1) / 4) + "\n";
  QDir().mkpath(QString::fromStdString(folder_.File("my data")));
  test::WriteFileBytes(folder_.File("my data/b.csv"), text);
  form_.OpenDataFile(folder_.File("my data/b.csv"), false);
  form_.resize(1000, 700);
  form_.show();
  form_.ShowPage(form_.TabSheetLinePlot);
  form_.ComboBoxX2->setCurrentIndex(0);
  Select(form_.ListBoxY, {1});
  form_.ComboBoxFilterLinePlot->setCurrentIndex(2);
  form_.RadioGroupMultiLine->button(1)->click();
  ASSERT_EQ(form_.ListBoxIndividual->count(), 10);
  // Folders stand at the names of values 3 to 10: eight failures, one message.
  for (int value = 3; value <= 10; ++value)
    QDir().mkpath(QString::fromStdString(Folder() + "b_CHART_DistMag_Filt_Line_onVal_" + std::to_string(value) + ".png"));
  form_.ListBoxIndividual->setCurrentRow(2);
  form_.Button16->click();
  EXPECT_TRUE(prompts_.Saw("8 images were not saved"));
  EXPECT_EQ(prompts_.Log().size(), 1u);
  // Without the folders the batch writes the eight images.
  for (int value = 3; value <= 10; ++value)
    QDir().rmdir(QString::fromStdString(Folder() + "b_CHART_DistMag_Filt_Line_onVal_" + std::to_string(value) + ".png"));
  prompts_.Clear();
  form_.ListBoxIndividual->setCurrentRow(2);
  form_.Button16->click();
  EXPECT_TRUE(prompts_.Log().empty());
  int written = 0;
  for (int value = 1; value <= 10; ++value)
    written += QFile::exists(QString::fromStdString(Folder() + "b_CHART_DistMag_Filt_Line_onVal_" + std::to_string(value) + ".png"));
  EXPECT_EQ(written, 8);
  // A single failed save says why.
  prompts_.Clear();
  QFile::remove(QString::fromStdString(Folder() + "b_CHART_DistMag_Filt_Line_onVal_10.png"));
  QDir().mkpath(QString::fromStdString(Folder() + "b_CHART_DistMag_Filt_Line_onVal_10.png"));
  EXPECT_FALSE(form_.ButtonSaveChartImageClick());
  EXPECT_TRUE(prompts_.Saw("Could not save " + Folder() + "b_CHART_DistMag_Filt_Line_onVal_10.png: "));
}

TEST_F(LinePlotPageTest, XYPlotSavedWithItsRegistration) {
  test::WriteFileBytes(folder_.File("xy.csv"), "X,Y\n100,50\n200,150\n150,100\n");
  form_.OpenDataFile(folder_.File("xy.csv"), false);
  form_.resize(1000, 700);
  form_.show();
  form_.ShowPage(form_.TabSheetXYPlot);
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.ButtonGoClick();
  ChartAxis& bottom = form_.Chart1->Axis(AxisId::Bottom);
  ChartAxis& left = form_.Chart1->Axis(AxisId::Left);
  bottom.SetAutomatic(false);
  bottom.SetMinMax(100, 200);
  left.SetAutomatic(false);
  left.SetMinMax(50, 6543210.25);
  form_.Chart1->Refresh();

  ScriptedProjectionChooser chooser;
  ScopedProjectionChooser scopedChooser(chooser);
  const std::string clause = "  CoordSys NonEarth Units \"m\"";
  // With a colour column the colour bar is saved beside the table after every accepted dialog.
  form_.ComboBoxColourBy->setCurrentIndex(1);
  const QString colourBar = QString::fromStdString(folder_.File("xy_CBar_Y.bmp"));
  // Cancelled save: nothing written, not even the colour bar.
  prompts_.AnswerText(std::nullopt);
  form_.LabelXYPlotLabelDblClick();
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.File("plot.png"))));
  EXPECT_FALSE(QFile::exists(colourBar));
  // Cancelled chooser: the PNG stays, no registration, the colour bar saved.
  prompts_.AnswerText(folder_.File("plot.png"));
  chooser.Answer(std::nullopt);
  form_.LabelXYPlotLabelDblClick();
  EXPECT_TRUE(QFile::exists(QString::fromStdString(folder_.File("plot.png"))));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.File("plot.tab"))));
  EXPECT_TRUE(QFile::exists(colourBar));
  form_.ComboBoxColourBy->setCurrentIndex(-1);
  // A ".tab" name: the image gets ".png", the registration its own name.
  prompts_.AnswerText(folder_.File("plot.tab"));
  chooser.Answer(clause);
  form_.LabelXYPlotLabelDblClick();
  const QImage image(QString::fromStdString(folder_.File("plot.png")));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), form_.Chart1->Plot()->size());
  const std::string tab = test::ReadFileBytes(folder_.File("plot.tab"));
  // Pt 1 is where the axes draw X 100 and Y 6543210.25: the plot area's top-left corner.
  const QRect area = form_.Chart1->PlotArea();
  const int px = static_cast<int>(bottom.CalcPosValue(100)), py = static_cast<int>(left.CalcPosValue(6543210.25));
  EXPECT_LE(std::abs(px - area.left()), 1);
  EXPECT_LE(std::abs(py - area.top()), 1);
  char pt1[160];
  std::snprintf(pt1, sizeof pt1, "  (100.0,6543210.25) (%d,%d) Label \"Pt 1\",\r\n", px, py);
  EXPECT_NE(tab.find(pt1), std::string::npos) << tab;
  char pt3[160];
  std::snprintf(pt3, sizeof pt3, "  (200.0,50.0) (%d,%d)  Label \"Pt 3\",\r\n", static_cast<int>(bottom.CalcPosValue(200)),
                static_cast<int>(left.CalcPosValue(50)));
  EXPECT_NE(tab.find(pt3), std::string::npos) << tab;
  EXPECT_NE(tab.find("  File \"plot.png\"\r\n"), std::string::npos);
  EXPECT_NE(tab.find(clause + "\r\n"), std::string::npos);
  // GDAL's reader of raster tables takes our four control points (folded into a transform when
  // they fit one exactly) and maps the plot area's corners to the axis limits.
  {
    double transform[6] = {};
    int count = 0;
    GDAL_GCP* gcps = nullptr;
    char* wkt = nullptr;
    ASSERT_TRUE(GDALLoadTabFile(folder_.File("plot.tab").c_str(), transform, &wkt, &count, &gcps));
    CPLFree(wkt);
    const double expected[4][4] = {{double(px), double(py), 100, 6543210.25},
                                   {std::floor(bottom.CalcPosValue(200)), double(py), 200, 6543210.25},
                                   {std::floor(bottom.CalcPosValue(200)), std::floor(left.CalcPosValue(50)), 200, 50},
                                   {double(px), std::floor(left.CalcPosValue(50)), 100, 50}};
    EXPECT_TRUE(count == 0 || count == 4) << count;
    for (int i = 0; i < 4; ++i) {
      if (count == 4) {
        EXPECT_EQ(gcps[i].dfGCPPixel, expected[i][0]) << i;
        EXPECT_EQ(gcps[i].dfGCPLine, expected[i][1]) << i;
        EXPECT_EQ(gcps[i].dfGCPX, expected[i][2]) << i;
        EXPECT_EQ(gcps[i].dfGCPY, expected[i][3]) << i;
      }
      const double x = transform[0] + expected[i][0] * transform[1] + expected[i][1] * transform[2];
      const double y = transform[3] + expected[i][0] * transform[4] + expected[i][1] * transform[5];
      EXPECT_NEAR(x, expected[i][2], 1e-6) << i;
      EXPECT_NEAR(y, expected[i][3], 1e-3) << i;
    }
    if (gcps) {
      GDALDeinitGCPs(count, gcps);
      CPLFree(gcps);
    }
  }
  // An inverted X axis: Pt 1 still the top-left pixel, now X = 200.
  bottom.SetInverted(true);
  form_.Chart1->Refresh();
  prompts_.AnswerText(folder_.File("plot.png"));
  chooser.Answer(clause);
  form_.LabelXYPlotLabelDblClick();
  EXPECT_NE(test::ReadFileBytes(folder_.File("plot.tab")).find("  (200.0,6543210.25) ("), std::string::npos);
  // Saved again with the chooser cancelled: the new picture is not left beside the old axes'
  // registration.
  const std::string before = test::ReadFileBytes(folder_.File("plot.png"));
  bottom.SetInverted(false);
  bottom.SetMinMax(300, 400);
  form_.Chart1->Refresh();
  prompts_.AnswerText(folder_.File("plot.png"));
  chooser.Answer(std::nullopt);
  form_.LabelXYPlotLabelDblClick();
  EXPECT_NE(test::ReadFileBytes(folder_.File("plot.png")), before);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.File("plot.tab"))));
  // A folder standing at the registration's name: a message.
  QFile::remove(QString::fromStdString(folder_.File("plot.tab")));
  QDir().mkpath(QString::fromStdString(folder_.File("plot.tab")));
  prompts_.Clear();
  prompts_.AnswerText(folder_.File("plot.png"));
  chooser.Answer(clause);
  form_.LabelXYPlotLabelDblClick();
  EXPECT_TRUE(prompts_.Saw("Could not save " + folder_.File("plot.tab")));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include <filesystem>
#include <map>

#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Every entry of a folder with its bytes ("<folder>" for a folder).
std::map<std::string, std::string> FolderSnapshot(const std::string& folder) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    entries[entry.path().filename().string()] =
        entry.is_directory() ? "<folder>" : test::ReadFileBytes(entry.path().string());
  return entries;
}

// The XY plot's image and the colour bar's bitmap are each replaced together with their
// registration: when the registration cannot be written, the old image stays byte for byte, no
// temporary is left and the user is told which file failed.
TEST_F(LinePlotPageTest, ImagesAndTheirRegistrationsAreReplacedTogetherOrNotAtAll) {
  const std::string csv = folder_.File("xy.csv");
  test::WriteFileBytes(csv, "X,Y,Cu\n100,50,1\n200,150,2\n150,100,3\n");
  form_.OpenDataFile(csv, false);
  test::WindowHarness harness(form_, test::kDesktopScreen);
  form_.ShowPage(form_.TabSheetXYPlot);
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.ComboBoxColourBy->setCurrentIndex(2);
  const auto plot = harness.PointOf(*form_.ButtonGo);
  ASSERT_TRUE(plot);
  harness.Click(*plot);
  test::WindowHarness::Settle();
  ScriptedProjectionChooser chooser;
  ScopedProjectionChooser scopedChooser(chooser);
  const std::string clause = "  CoordSys NonEarth Units \"m\"";

  // Old images, and folders standing at their registrations' names.
  const std::string image = folder_.File("plot.png"), registration = folder_.File("plot.tab");
  const std::string bar = folder_.File("xy_CBar_Cu.bmp"), barRegistration = folder_.File("xy_CBar_Cu.tab");
  test::WriteFileBytes(image, "old plot image");
  test::WriteFileBytes(bar, "old colour bar");
  std::filesystem::create_directory(registration);
  std::filesystem::create_directory(barRegistration);
  const auto before = FolderSnapshot(folder_.Path());

  prompts_.AnswerText(image);
  chooser.Answer(clause);
  ASSERT_TRUE(harness.DoubleClickText("Label:"));
  test::WindowHarness::Settle();
  EXPECT_TRUE(prompts_.Saw("Could not save " + registration)) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_TRUE(prompts_.Saw("Unable to save the colour bar's registration: " + barRegistration))
      << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(FolderSnapshot(folder_.Path()), before);

  prompts_.Clear();
  // The colour panel opens with a double click on its label.
  ASSERT_TRUE(harness.DoubleClickText("Colour By:"));
  test::WindowHarness::Settle();
  const auto saveBar = harness.PointOf(*form_.ButtonSaveColourBar);
  ASSERT_TRUE(saveBar);
  harness.Click(*saveBar);
  test::WindowHarness::Settle();
  EXPECT_TRUE(prompts_.Saw("Unable to save the colour bar's registration: " + barRegistration))
      << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(FolderSnapshot(folder_.Path()), before);

  // With the folders gone both sets are written whole, and each registration names its image.
  std::filesystem::remove(registration);
  std::filesystem::remove(barRegistration);
  prompts_.Clear();
  prompts_.AnswerText(image);
  chooser.Answer(clause);
  ASSERT_TRUE(harness.DoubleClickText("Label:"));
  test::WindowHarness::Settle();
  EXPECT_EQ(prompts_.Log().size(), 1u);  // the file dialog only
  EXPECT_FALSE(QImage(QString::fromStdString(image)).isNull());
  EXPECT_FALSE(QImage(QString::fromStdString(bar)).isNull());
  EXPECT_NE(test::ReadFileBytes(registration).find("  File \"plot.png\"\r\n"), std::string::npos);
  EXPECT_NE(test::ReadFileBytes(barRegistration).find("  File \"xy_CBar_Cu.bmp\"\r\n"), std::string::npos);
  EXPECT_EQ(FolderSnapshot(folder_.Path()).size(), before.size());
}

// A table of 120 columns on a laptop screen: both Y lists stand in sight together, each tall
// enough to choose from among many columns.
TEST_F(LinePlotPageTest, TheYListsTakeTheHeightOfThePage) {
  std::string text;
  for (int column = 0; column < 120; ++column) text += (column ? ",Ch" : "Ch") + std::to_string(column);
  text += "\n";
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 120; ++column) text += (column ? "," : "") + std::to_string(row * column);
    text += "\n";
  }
  const std::string csv = folder_.File("wide.csv");
  test::WriteFileBytes(csv, text);
  form_.OpenDataFile(csv, false);
  test::WindowHarness harness(form_, test::kLaptopScreen);
  ASSERT_TRUE(harness.ClickTab("LINE PLOT"));
  test::WindowHarness::Settle();

  const auto* scroller = form_.findChild<QScrollArea*>("ScrollBoxLinePlotLeft");
  ASSERT_NE(scroller, nullptr);
  const QRect panel = harness.RectOf(*scroller->viewport());
  for (QListWidget* list : {form_.ListBoxY, form_.ListBoxYSecondAxis}) {
    ASSERT_EQ(list->count(), 120);
    // Wholly in sight in the panel, without scrolling it.
    EXPECT_TRUE(panel.contains(harness.RectOf(*list))) << list->objectName().toStdString();
    int rowsInSight = 0;
    for (int item = 0; item < list->count(); ++item)
      if (list->viewport()->rect().contains(list->visualItemRect(list->item(item)))) ++rowsInSight;
    EXPECT_GE(rowsInSight, 10) << list->objectName().toStdString();
  }
  // Together they fill most of the panel's height.
  const int listsHeight = harness.RectOf(*form_.ListBoxY).height() + harness.RectOf(*form_.ListBoxYSecondAxis).height();
  EXPECT_GT(listsHeight, panel.height() * 2 / 3);
  // The rest of the tools are reached by scrolling the panel.
  harness.Wheel(harness.RectOf(*scroller->verticalScrollBar()).center(), -120 * 40);
  test::WindowHarness::Settle();
  EXPECT_TRUE(harness.PointOf(*form_.ButtonGoLine));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
