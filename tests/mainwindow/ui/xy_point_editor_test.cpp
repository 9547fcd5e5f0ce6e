// The XY plot's point inspector and axis interaction through the real window: showing, updating
// and undoing a clicked point's data row with its backup file, the label clicks and the swap.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <qcustomplot.h>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/grid_helpers.h"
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

int Count(const QString& text, const QString& part) { return static_cast<int>(text.count(part)); }

class XYInspectorTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  // line7.csv: rows 1-6 on line L1, rows 7-16 on L2.
  void OpenLine7() {
    std::string text = "East,North,Line,Value,Kind\r\n";
    for (int i = 1; i <= 16; ++i)
      text += std::to_string(i * 10) + "," + std::to_string(100 + i) + "," + (i <= 6 ? "L1" : "L2") + "," +
              std::to_string(i) + ".5,k" + std::to_string(i) + "\r\n";
    source_ = folder_.File("line7.csv");
    sourceText_ = text;
    test::WriteFileBytes(source_, text);
    form_.OpenDataFile(source_, true);
    form_.PageControl1->setCurrentWidget(form_.TabSheetXYPlot);
    form_.ComboBoxX->setCurrentIndex(0);
    form_.ComboBoxY->setCurrentIndex(1);
    form_.ComboBoxLine->setCurrentIndex(2);
    form_.ButtonGoClick();
  }
  void Click(int point) { emit form_.Chart1->PointClicked(form_.Series1, point, Qt::LeftButton, QPoint()); }
  void ClickBeside() { emit form_.Chart1->ClickedBackground(Qt::LeftButton, QPoint()); }
  // Types a value into the inspector's value cell of a grid column, as the user does.
  void Edit(int column, const std::string& text) {
    StringGrid& item = *form_.StringGridItem;
    item.Model()->setData(item.Model()->index(column, 1), QString::fromStdString(text), Qt::EditRole);
  }
  std::vector<std::string> GridRow(int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < form_.StringGrid->ColCount(); ++column) cells.push_back(form_.StringGrid->Cell(column, row));
    return cells;
  }
  std::string GridText() {
    std::string text;
    for (int row = 0; row < form_.StringGrid->RowCount(); ++row) {
      for (int column = 0; column < form_.StringGrid->ColCount(); ++column)
        text += (column ? "\x1f" : "") + form_.StringGrid->Cell(column, row);
      text += "\n";
    }
    return text;
  }
  std::string Backup() const { return source_ + "_EDITING_BACKUP.csv"; }

  std::string source_, sourceText_;
};

TEST_F(XYInspectorTest, APointUnderSkipAndFilterShowsUpdatesAndUndoesItsOwnRow) {
  OpenLine7();
  form_.TrackBarSkip->setValue(2);
  form_.CheckBoxFilter->click();
  const int l2 = form_.ComboBoxFilter->findText("L2");
  ASSERT_GE(l2, 0);
  form_.ComboBoxFilter->setCurrentIndex(l2);
  form_.ButtonGoClick();
  ASSERT_GT(form_.XYPlotRows.size(), 3u);
  const int row = form_.XYPlotRows[3];
  EXPECT_GT(row, 6);  // on line L2, not the fourth data row
  Click(3);
  const StringGrid& item = *form_.StringGridItem;
  ASSERT_EQ(item.RowCount(), 6);
  EXPECT_EQ(item.Cell(0, 3), "Value");
  EXPECT_EQ(item.Cell(1, 4), form_.StringGrid->Cell(4, row));
  EXPECT_EQ(item.Cell(0, 5), "Index");
  EXPECT_EQ(item.Cell(1, 5), "3");
  EXPECT_EQ(form_.InspectedPoint, 3);
  EXPECT_TRUE(form_.PanelXYPloLLeft->isVisibleTo(&form_));

  const std::vector<std::string> before = GridRow(row);
  Edit(3, "77.25");
  EXPECT_EQ(form_.EditedItemRow, 3);
  QTest::keyClick(form_.StringGridItem, Qt::Key_Return);
  EXPECT_EQ(form_.StringGrid->Cell(3, row), "77.25");
  // The backup beside the source holds the grid; the source is not touched.
  ASSERT_TRUE(std::filesystem::exists(Backup()));
  EXPECT_EQ(test::ReadFileBytes(source_), sourceText_);
  int exitCode = -1;
  EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + Backup() + "'", &exitCode), GridText());
  EXPECT_EQ(exitCode, 0);

  Edit(3, "88");
  form_.ButtonUpdateCSVDataPointClick();
  EXPECT_EQ(form_.StringGrid->Cell(3, row), "88");
  form_.Button10Click();
  EXPECT_EQ(GridRow(row), before);
  EXPECT_EQ(form_.StringGridItem->Cell(1, 3), before[3]);
  EXPECT_EQ(test::RunPythonScript("csv_cells.py", "'" + Backup() + "'", &exitCode), GridText());
}

TEST_F(XYInspectorTest, UndoAfterASortRestoresTheEditedRecord) {
  OpenLine7();
  SortGridByColumn(form_.StringGrid, 3, true, true);  // rows now in descending Value order
  form_.ButtonGoClick();
  Click(2);
  const int row = form_.XYPlotRows[2];
  const std::vector<std::string> record = GridRow(row);
  Edit(4, "changed");
  form_.ButtonUpdateCSVDataPointClick();
  EXPECT_EQ(form_.StringGrid->Cell(4, row), "changed");
  form_.Button10Click();
  EXPECT_EQ(GridRow(row), record);
}

TEST_F(XYInspectorTest, AnUpdateAfterANewPlotWritesTheRowShown) {
  OpenLine7();
  Click(3);
  const int shown = form_.XYPlotRows[3];
  form_.TrackBarSkip->setValue(3);  // replots: point 3 is now another row
  ASSERT_NE(form_.XYPlotRows[3], shown);
  const int other = form_.XYPlotRows[3];
  const std::vector<std::string> otherBefore = GridRow(other);
  Edit(4, "mine");
  form_.ButtonUpdateCSVDataPointClick();
  EXPECT_EQ(form_.StringGrid->Cell(4, shown), "mine");
  EXPECT_EQ(GridRow(other), otherBefore);
}

TEST_F(XYInspectorTest, ATableWithoutAPathWritesNoBackup) {
  OpenLine7();
  form_.CurrentTable->path.clear();  // as a table taken from the clipboard
  Click(1);
  Edit(4, "x");
  form_.ButtonUpdateCSVDataPointClick();
  EXPECT_EQ(form_.StringGrid->Cell(4, form_.XYPlotRows[1]), "x");
  EXPECT_FALSE(std::filesystem::exists(Backup()));
  EXPECT_FALSE(std::filesystem::exists("_EDITING_BACKUP.csv"));
}

TEST_F(XYInspectorTest, ClicksBesideThePointsEmptyTheInspectorAndGotoIndexShowsTheRow) {
  OpenLine7();
  Click(0);
  EXPECT_EQ(form_.StringGridItem->Cell(1, 5), "0");
  EXPECT_FALSE(form_.PointClicked);  // the chart click of the same press cleared it
  ClickBeside();
  EXPECT_EQ(form_.InspectedPoint, -1);
  EXPECT_EQ(form_.StringGridItem->Tag(), -2);
  EXPECT_EQ(form_.StringGridItem->Cell(1, 0), "");
  // Nothing to update once emptied.
  const std::string grid = GridText();
  form_.ButtonUpdateCSVDataPointClick();
  EXPECT_EQ(GridText(), grid);

  Click(4);
  form_.StringGridItem->SetCell(1, 5, "four");
  form_.GotoIndex1->trigger();
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  form_.StringGridItem->SetCell(1, 5, "4");
  form_.GotoIndex1->trigger();
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
  EXPECT_EQ(form_.StringGrid->Row(), form_.XYPlotRows[4]);
}

TEST_F(XYInspectorTest, AxisLabelClicksAndTheSwap) {
  OpenLine7();
  ChartAxis& bottom = form_.Chart1->Axis(AxisId::Bottom);
  const auto press = [&](QLabel* label, Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(label, Qt::LeftButton, modifiers);
    QTest::mouseRelease(label, Qt::LeftButton, modifiers);
  };
  bottom.SetAutomatic(false);
  bottom.SetMinMax(0, 100);
  press(form_.LabelX, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), -5);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 105);
  EXPECT_FALSE(bottom.Automatic());
  bottom.SetMinMax(0, 100);
  press(form_.LabelX, Qt::ShiftModifier);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 5);
  EXPECT_DOUBLE_EQ(bottom.Maximum(), 95);
  bottom.SetMinMax(0, 100);
  press(form_.LabelX, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(bottom.Minimum(), 5);
  press(form_.LabelX, Qt::ControlModifier);
  EXPECT_TRUE(bottom.Automatic());
  ChartAxis& left = form_.Chart1->Axis(AxisId::Left);
  left.SetAutomatic(false);
  left.SetMinMax(0, 100);
  press(form_.LabelY, Qt::NoModifier);
  EXPECT_DOUBLE_EQ(left.Maximum(), 105);

  const int plots = Count(form_.Memo1->toPlainText(), "Starting,Plot XY");
  press(form_.LabelSwapXY, Qt::NoModifier);
  EXPECT_EQ(Count(form_.Memo1->toPlainText(), "Starting,Plot XY"), plots + 1);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 1);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), 0);
  EXPECT_EQ(form_.Chart1->Title(), "North . East");
}

TEST_F(XYInspectorTest, AxisFormatToggleAndUnits) {
  OpenLine7();
  prompts_.AnswerText("0.00");
  emit form_.Chart1->MouseDoubleClicked(QPoint());
  for (AxisId axis : {AxisId::Left, AxisId::Right, AxisId::Top, AxisId::Bottom})
    EXPECT_EQ(form_.Chart1->Axis(axis).ValueFormat(), "0.00");
  prompts_.AnswerText(std::nullopt);  // cancelled: the prefilled text stays
  emit form_.Chart1->MouseDoubleClicked(QPoint());
  EXPECT_EQ(form_.Chart1->Axis(AxisId::Bottom).ValueFormat(), "0.00");

  form_.ButtonClearChart1->click();
  EXPECT_FALSE(form_.Chart1->Axis(AxisId::Left).Visible());
  EXPECT_EQ(form_.Chart1->Title(), "");
  form_.ButtonClearChart1->click();
  EXPECT_TRUE(form_.Chart1->Axis(AxisId::Left).Visible());
  EXPECT_EQ(form_.Chart1->Title(), "East . North");

  form_.MemoUnits->setPlainText("mV/V");
  EXPECT_EQ(form_.ChartColourBar->Foot(), "mV/V");

  form_.CheckBoxInvertY->click();
  form_.CheckBoxXLog->click();
  EXPECT_TRUE(form_.Chart1->Axis(AxisId::Left).Inverted());
  EXPECT_TRUE(form_.Chart1->Axis(AxisId::Bottom).Logarithmic());
  EXPECT_FALSE(form_.Chart1->Axis(AxisId::Bottom).Inverted());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// Where point index of series is drawn, in window coordinates: found by asking the series which
// point lies under each pixel of the chart.
std::optional<QPoint> WherePointIs(const TCSVMainForm& form, ChartSeries* series, int index) {
  QCustomPlot* plot = form.Chart1->Plot();
  for (int y = 0; y < plot->height(); y += 2)
    for (int x = 0; x < plot->width(); x += 2)
      if (series->PointIndexAt(QPoint(x, y)) == index) return plot->mapTo(&form, QPoint(x, y));
  return std::nullopt;
}

TEST_F(XYInspectorTest, ABackupThatCannotBeWrittenIsReportedAndTheEditStays) {
  test::WindowHarness harness(form_, test::kDesktopScreen);
  OpenLine7();
  test::WindowHarness::Settle();
  // A folder standing at the backup's name defeats the write, even for root.
  std::filesystem::create_directory(Backup());
  const std::optional<QPoint> point = WherePointIs(form_, form_.Series1, 3);
  ASSERT_TRUE(point);
  harness.Click(*point);
  ASSERT_EQ(form_.InspectedPoint, 3);
  const auto grid = harness.PointOf(*form_.StringGridItem);
  ASSERT_TRUE(grid);
  harness.Click(*grid);
  Edit(3, "77.25");
  harness.Key(Qt::Key_Return);
  const int row = form_.XYPlotRows[3];
  EXPECT_EQ(form_.StringGrid->Cell(3, row), "77.25");
  ASSERT_EQ(prompts_.Log().size(), 1u) << ::testing::PrintToString(prompts_.Texts());
  EXPECT_EQ(prompts_.Log()[0].title, "Editing Backup");
  EXPECT_NE(prompts_.Log()[0].text.find(Backup()), std::string::npos) << prompts_.Log()[0].text;
  EXPECT_NE(prompts_.Log()[0].text.find("The edit is in the table only"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(Backup()));
  EXPECT_EQ(test::ReadFileBytes(source_), sourceText_);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
