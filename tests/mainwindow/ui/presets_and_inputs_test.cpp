// The main window's handling of what it is given, driven through the shown window: the grid in
// front for the table tools, the presets of a file's kind, bad input, and command-line paths.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPushButton>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <filesystem>
#include <qcustomplot.h>
#include <string>
#include <vector>

#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/xy_chart.h"
#include "platform/recording_shell.h"
#include "platform/shell.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The window point of a grid cell's centre.
QPoint CellPoint(const StringGrid& grid, int column, int row, const QWidget& window) {
  const QRect rect = grid.visualRect(grid.Model()->index(row, column));
  return grid.viewport()->mapTo(&window, rect.center());
}

class PresetsAndInputsTest : public testing::Test, public test::ShownMainForm {
 protected:
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
};

TEST_F(PresetsAndInputsTest, ExecProgramTakesTheCellOfTheGridInFront) {
  const std::string program = folder_.Write("viewer", "#!/bin/sh\n");
  ClickPage("Options");
  QLineEdit* edit = form_.LabeledEditExecProgram1->Edit();
  ScrollTo(*edit);
  ASSERT_TRUE(harness_.PointOf(*edit));
  harness_.Click(*harness_.PointOf(*edit));
  harness_.Type(QString::fromStdString(program));
  ClickWidget(*form_.ButtonSaveOptions);
  Open(folder_.Write("survey.csv", "E,N,Value\n1000,2000,5\n1010,2010,7\n1020,2020,9\n"));
  ClickPage("Stats");
  StringGrid& stats = *form_.StringGridStats;
  ASSERT_GT(stats.RowCount(), 3);
  const QPoint cell = CellPoint(stats, 1, 3, form_);
  harness_.Click(cell);
  harness_.Click(cell, Qt::RightButton);
  ASSERT_TRUE(test::WindowHarness::ChoosePopupItem("Exec Program 1"));
  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0].program, program);
  EXPECT_EQ(shell_.started[0].arguments, std::vector<std::string>{stats.Cell(1, 3)});
  EXPECT_NE(stats.Cell(1, 3), form_.StringGrid->Cell(1, 3));
}

TEST_F(PresetsAndInputsTest, ThePointGridCopiesSortsAndHintsAndASortedGridUpdatesNothing) {
  std::string text = "East,North,Zeta,Alpha\n";
  for (int i = 1; i <= 5; ++i)
    text += std::to_string(i * 10) + "," + std::to_string(100 + i * 10) + ",z" + std::to_string(i) + ",a\n";
  const std::string path = folder_.Write("points.csv", text);
  Open(path);
  ClickPage("XY PLOT");
  harness_.Settle(50);
  QCustomPlot* plot = form_.Chart1->Plot();
  const QPoint onPoint(static_cast<int>(plot->xAxis->coordToPixel(30)), static_cast<int>(plot->yAxis->coordToPixel(130)));
  harness_.Click(plot->mapTo(&form_, onPoint));
  ASSERT_TRUE(harness_.PointOf(*form_.StringGridItem)) << "the clicked point shows its fields";
  StringGrid& item = *form_.StringGridItem;
  ASSERT_EQ(item.Cell(1, 2), "z3");

  // The hint names the cell under the mouse; Ctrl+C copies the selected cell.
  harness_.MoveMouse(CellPoint(item, 0, 2, form_));
  EXPECT_TRUE(item.toolTip().startsWith("Zeta (Col: 1, Row: 3)"));
  harness_.Click(CellPoint(item, 0, 2, form_));
  harness_.Key(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(shell_.clipboard.substr(0, 4), "Zeta");

  // Sorted by name, the rows no longer follow the columns: an update is refused.
  harness_.Click(CellPoint(item, 0, 0, form_), Qt::RightButton);
  ASSERT_TRUE(test::WindowHarness::ChoosePopupItem("Sort A -> Z"));
  EXPECT_EQ(item.Cell(0, 0), "East");  // the first row stays, as in every grid's sort
  EXPECT_EQ(item.Cell(0, 1), "Alpha");
  prompts_.Clear();
  ASSERT_TRUE(harness_.PointOf(*form_.ButtonUpdateCSVDataPoint));
  harness_.Click(*harness_.PointOf(*form_.ButtonUpdateCSVDataPoint));
  EXPECT_TRUE(prompts_.Saw("sorted - nothing updated"));
  EXPECT_EQ(form_.StringGrid->Cell(0, 3), "30");
  EXPECT_EQ(form_.StringGrid->Cell(3, 3), "a");
}

TEST_F(PresetsAndInputsTest, AnInversionOutputIsPlottedOnMultiXYWithItsPresets) {
  std::string text = "a,b,c,d,pltpt,depth,phz_1,res_1,phz_2,pltpte\n";
  for (int i = 0; i < 6; ++i)
    text += "0,0,0,0," + std::to_string(i * 10) + "," + std::to_string(i * 5) + "," + std::to_string(i) + ",10," +
            std::to_string(2 * i) + ",1\n";
  Open(folder_.Write("model.out", text));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMultiXY);
  EXPECT_EQ(form_.ComboBoxSymbolStyle->currentText(), "Hexagon");
  EXPECT_TRUE(form_.CheckBoxInvertY->isChecked());
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 4);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), 5);
  std::vector<std::string> shown;
  for (XYChart* chart : form_.XYCharts)
    if (chart && harness_.PointOf(*chart->chart)) shown.push_back(chart->chart->Title());
  EXPECT_EQ(shown, (std::vector<std::string>{"phz_1", "phz_2"}));
}

TEST_F(PresetsAndInputsTest, AShreddedFullwaveFileListsItsFilterValuesOnTheLinePlot) {
  std::string text = "Filter,Time,Amp\n";
  for (const char* filter : {"F10", "F20", "F30"})
    for (int t = 0; t < 3; ++t) text += std::string(filter) + "," + std::to_string(t) + "," + std::to_string(t * 2) + "\n";
  Open(folder_.Write("run.fullwave_SHRED.csv", text));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetLinePlot);
  EXPECT_EQ(form_.RadioGroupMultiLine->checkedButton()->text(), "Filter");
  ScrollTo(*form_.ButtonGoLine);  // the values list stands just above "Go!"
  for (const char* value : {"F10", "F20", "F30"}) EXPECT_TRUE(harness_.PointOfText(value)) << value;
}

// The previous table stays when a file cannot be read as one.
TEST_F(PresetsAndInputsTest, EmptyAndBinaryFilesAreRefusedWithAMessage) {
  const std::string good = folder_.Write("good.csv", "E,N\n1,2\n");
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  };
  const Case cases[] = {
      {"empty.csv", "", "The file is empty"},
      {"program", std::string("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0", 16) + std::string(64, '\0'),
       "The file is not text"},
      {"dem.grd", std::string("DSBB\x0a\0\x0a\0", 8) + std::string(80, '\0'), "Grids open in the grid window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(good);
    prompts_.Clear();
    Open(folder_.Write(c.name, c.bytes));
    EXPECT_TRUE(prompts_.Saw(c.message));
    EXPECT_EQ(form_.CurrentFilePath, good);
    EXPECT_EQ(form_.StringGrid->Cell(0, 1), "1");
  }
}

TEST(CommandLinePaths, AMissingPathSaysSoAndARelativeOneIsRememberedWhole) {
  test::TempDir folder;
  ScriptedPrompts prompts;
  ScopedPrompts scoped(prompts);
  {
    // A missing path holding "/header" is no option.
    TCSVMainForm form(nullptr, folder.File("header/gone.csv"));
    test::WindowHarness harness(form);
    EXPECT_TRUE(prompts.Saw("File not found - nothing loaded:\n" + folder.File("header/gone.csv")));
    EXPECT_FALSE(form.MenuLoadHeaderOnly->isChecked());
    EXPECT_EQ(form.CurrentTable, nullptr);
  }
  folder.Write("rel.csv", "E,N\n5,6\n");
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  {
    TCSVMainForm form(nullptr, std::string("rel.csv"));
    EXPECT_EQ(form.CurrentFilePath, folder.File("rel.csv"));
  }
  std::filesystem::current_path(before);
  TCSVMainForm form(nullptr, std::string("/last"));
  test::WindowHarness harness(form);
  EXPECT_EQ(form.CurrentFilePath, folder.File("rel.csv"));
  EXPECT_EQ(form.StringGrid->Cell(0, 1), "5");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
