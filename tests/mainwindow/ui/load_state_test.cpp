// The main window as a user meets it across loads: every load starts from the new table, and
// the grid tools keep the edits made in the grid. Driven through the shown window.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <filesystem>

#include "app/recent_files.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_xy_plot.h"
#include "mainwindow/ui/xy_chart.h"
#include "platform/recording_shell.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"
#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::WindowHarness;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(c);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::vector<std::string> GridColumn(const tessaro::StringGrid& grid, int column) {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.Cell(column, r));
  return cells;
}

std::vector<std::string> GridRow(const tessaro::StringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cell(c, row));
  return cells;
}

std::vector<std::string> ComboItems(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(box.itemText(i).toStdString());
  return items;
}

class LoadStateTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  std::string Write(const std::string& name, const std::string& text) { return folder_.Write(name, text); }

  // "&Open" on the menu bar, the dialog answered with path.
  void Open(WindowHarness& window, const std::string& path) {
    prompts_.AnswerText(path);
    ASSERT_TRUE(window.ChooseMenu({"Open"}));
    ASSERT_EQ(form_.CurrentFilePath, path);
  }
  // Where the cell (column, row) of a grid is shown, in window coordinates.
  QPoint CellPoint(const tessaro::StringGrid& grid, int column, int row) {
    const QPoint inView(grid.columnViewportPosition(column) + grid.columnWidth(column) / 2,
                        grid.rowViewportPosition(row) + grid.rowHeight(row) / 2);
    return grid.viewport()->mapTo(&form_, inView);
  }
  // Turns to a page by its tab, as a user does: the tabs scroll to the right until it shows.
  void Page(WindowHarness& window, const QString& tab) {
    QTabBar* bar = form_.PageControl1->tabBar();
    const auto shown = [&] { return bar->tabText(bar->currentIndex()) == tab; };
    for (int step = 0; step < 40 && !shown(); ++step) {
      if (window.ClickText(tab) && shown()) return;
      auto* right = bar->findChild<QToolButton*>("ScrollRightButton");
      ASSERT_NE(right, nullptr) << "no tab " << tab.toStdString();
      const std::optional<QPoint> at = window.PointOf(*right);
      ASSERT_TRUE(at) << "no tab " << tab.toStdString();
      window.Click(*at);
    }
    ASSERT_TRUE(shown()) << tab.toStdString();
  }
  // A combo box's item chosen as a user does: its list opened by a click, the item found by
  // typing its first letters, and taken with Return.
  static void ChooseInCombo(WindowHarness& window, const QComboBox& box, const QString& start) {
    const std::optional<QPoint> at = window.PointOf(box);
    ASSERT_TRUE(at);
    window.Click(*at);
    window.Type(start);
    window.Key(Qt::Key_Return);
    WindowHarness::Settle();
  }
  // A left click on the cell, then the item of the grid's pop-up menu opened by a right click.
  bool PopupItem(WindowHarness& window, const tessaro::StringGrid& grid, int column, int row, const QString& item) {
    const QPoint at = CellPoint(grid, column, row);
    window.Click(at);
    window.Click(at, Qt::RightButton);
    return WindowHarness::ChoosePopupItem(item);
  }

  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
};

TEST_F(LoadStateTest, ACsvAfterALasLogStartsAtItsOwnFirstDataRow) {
  WindowHarness window(form_);
  Open(window, test::TestDataPath("las/sample_minimal.las"));
  EXPECT_EQ(form_.CSpinEditFirstData->text(), "3");  // the log's units row comes before its data
  const std::string csv = Write("five.csv", "Name,Value\na,1\nb,2\nc,3\nd,4\ne,5\n");
  Open(window, csv);

  Page(window, "CSV DATA");
  EXPECT_EQ(form_.CSpinEditLabels->text(), "1");
  EXPECT_EQ(form_.CSpinEditFirstData->text(), "2");
  // The header row stays fixed above the data, as "Data Labels:" says.
  EXPECT_EQ(form_.StringGrid->FixedRows(), 1);

  ASSERT_TRUE(window.ChooseMenu({"Options", "Exclude Headers on Copy"}));
  ASSERT_TRUE(PopupItem(window, *form_.StringGrid, 1, 3, "Copy Column(s)"));
  EXPECT_EQ(Lines(shell_.clipboard), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

TEST_F(LoadStateTest, ALoadedFileNamesItsFirstDataRowAfterARealOpen) {
  // The rows of each kind of table, each opened after a table of another kind.
  const struct {
    std::string path;
    const char* labels;
    const char* firstData;
  } cases[] = {
      {test::TestDataPath("las/sample_2.0.las"), "1", "3"},
      {Write("plain.csv", "x,y\n1,2\n3,4\n"), "1", "2"},
      {test::TestDataPath("las/sample_minimal.las"), "1", "3"},
      {test::TestDataPath("mapinfo/features_mga53.tab"), "1", "2"},
  };
  WindowHarness window(form_);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Open(window, c.path);
    EXPECT_EQ(form_.CSpinEditLabels->text(), c.labels);
    EXPECT_EQ(form_.CSpinEditFirstData->text(), c.firstData);
    EXPECT_EQ(form_.StringGrid->FixedRows(), 1);
  }
}

TEST_F(LoadStateTest, TheDistinctValuesPageShowsTheTableNowLoaded) {
  WindowHarness window(form_);
  Open(window, Write("first.csv", "Rock,Hole\nsand,H1\nclay,H2\n"));
  Page(window, "Distinct Values");
  EXPECT_EQ(form_.StringGridDistinct->Cell(0, 0), "Rock (2)");

  // Opened while the page is shown, and again from another page.
  Open(window, Write("second.csv", "Colour,Size\nred,1\nblue,2\n"));
  if (form_.PageControl1->currentWidget() != form_.TabSheetDistinctValues)
    Page(window, "Distinct Values");
  EXPECT_EQ(GridRow(*form_.StringGridDistinct, 0), (std::vector<std::string>{"Colour (2)", "Size (2)"}));
  EXPECT_EQ(GridColumn(*form_.StringGridDistinct, 0), (std::vector<std::string>{"Colour (2)", "blue", "red"}));
  EXPECT_FALSE(form_.MemoDistinct->toPlainText().contains("sand"));
}

TEST_F(LoadStateTest, EveryWayOfOpeningALayerDrawsThatLayer) {
  const std::string lines = test::TestDataPath("mapinfo/lines_lonlat.tab");
  const std::string features = test::TestDataPath("mapinfo/features_mga53.tab");
  WindowHarness window(form_);
  Open(window, lines);
  Open(window, features);
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMap);
  window.Key(Qt::Key_F5);  // "Redraw Map"
  const QRect map = window.RectOf(*form_.PanelMap);
  const QImage featuresMap = window.Grab(map);

  // The recent item of the other layer: the map shows that layer, as "Redraw Map" draws it.
  QString caption = QString::fromStdString(RecentItemCaption(2, lines));
  caption.remove(0, 1);  // the shortcut mark before the number
  ASSERT_TRUE(window.ChooseMenu({"File", caption}));
  ASSERT_EQ(form_.CurrentFilePath, lines);
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMap);
  WindowHarness::Settle();
  const QImage shown = window.Grab(map);
  window.Key(Qt::Key_F5);
  const QImage linesMap = window.Grab(map);
  EXPECT_NE(linesMap, featuresMap);
  EXPECT_EQ(shown, linesMap);
}

TEST_F(LoadStateTest, TheFloatingPlotListsTheColumnsOfTheTableNowLoaded) {
  WindowHarness window(form_);
  Open(window, Write("a.csv", "East,North,alpha,gamma\n1,1,5,6\n2,3,7,8\n3,2,9,1\n"));
  Page(window, "Multi XY Plot");
  ASSERT_TRUE(window.ClickText("alpha"));
  XYChart* chart = form_.XYCharts.size() > 2 ? form_.XYCharts[2] : nullptr;
  ASSERT_NE(chart, nullptr);
  const std::optional<QPoint> at = window.PointOf(*chart->chart);
  ASSERT_TRUE(at);
  window.DoubleClick(*at);
  auto* floating = static_cast<TFormXYPlot*>(form_.FloatingPlot);
  ASSERT_NE(floating, nullptr);
  EXPECT_EQ(ComboItems(*floating->ComboBoxItems), (std::vector<std::string>{"East", "North", "alpha", "gamma"}));

  Open(window, Write("b.csv", "East,North,depth,beta,zinc\n1,1,5,6,2\n2,3,7,8,4\n"));
  EXPECT_EQ(ComboItems(*floating->ComboBoxItems), (std::vector<std::string>{"East", "North", "depth", "beta", "zinc"}));
  // Picking "beta" in the floating window chooses the loaded table's beta.
  WindowHarness floatingWindow(*floating, QSize(700, 500));
  ChooseInCombo(floatingWindow, *floating->ComboBoxItems, "be");
  ASSERT_EQ(form_.ListBoxMultiXY->selectedItems().size(), 1);
  EXPECT_EQ(form_.ListBoxMultiXY->selectedItems().front()->text(), "beta");
}

TEST_F(LoadStateTest, TextTypedAfterATemFileIsReadAsText) {
  std::string channels = "Time,Width\r\n";
  for (int k = 1; k <= 3; ++k) channels += std::to_string(k * 0.001) + "," + std::to_string(k * 0.0001) + "\r\n";
  Write("survey.chn", channels);
  const std::string tem = Write("survey.tem",
                                "LINE,STATION,EAST,NORTH,DEM,CH1,CH2,CH3\r\n10,100,500100,7000200,310,1,2,3\r\n"
                                "10,110,500110,7000200,311,1,2,3\r\n");
  WindowHarness window(form_);
  Open(window, tem);
  ASSERT_TRUE(form_.CurrentTable->isTem);
  Page(window, "Text");
  const std::optional<QPoint> memo = window.PointOf(*form_.Memo);
  ASSERT_TRUE(memo);
  window.Click(*memo);
  window.Key(Qt::Key_A, Qt::ControlModifier);
  window.Type("name,value");
  window.Key(Qt::Key_Return);
  window.Type("a,1");
  window.Key(Qt::Key_Return);
  window.Type("b,2");
  window.DoubleClick(*memo);
  EXPECT_FALSE(form_.CurrentTable->isTem);
  ASSERT_EQ(form_.StringGrid->ColCount(), 2);
  ASSERT_EQ(form_.StringGrid->RowCount(), 3);
  EXPECT_EQ(GridColumn(*form_.StringGrid, 1), (std::vector<std::string>{"value", "1", "2"}));
}

TEST_F(LoadStateTest, TheTextPageLoadsKeepNonBreakingSpaces) {
  WindowHarness window(form_);
  Page(window, "Text");
  const std::optional<QPoint> memo = window.PointOf(*form_.Memo);
  ASSERT_TRUE(memo);
  window.Click(*memo);
  const QString nbsp(QChar(0xA0));
  window.Type("name value");
  window.Key(Qt::Key_Return);
  window.Type("New" + nbsp + "York 5");
  ASSERT_TRUE(window.ClickText("Load Whitespace Separated (Comma Space Tab)"));
  ASSERT_EQ(form_.StringGrid->ColCount(), 2);
  EXPECT_EQ(GridRow(*form_.StringGrid, 1), (std::vector<std::string>{"New\xC2\xA0York", "5"}));
}

TEST_F(LoadStateTest, ALargeFileAnsweredNoIsPartlyLoadedAndSaysSo) {
  std::string text = "Index,Value\n";
  for (int k = 1; k < 20; ++k) text += std::to_string(k) + "," + std::to_string(k * 10) + "\n";
  const std::string large = Write("large.csv", text);
  std::filesystem::resize_file(large, 60'000'000);
  WindowHarness window(form_);
  prompts_.AnswerQuestion(PromptAnswer::No);
  Open(window, large);
  EXPECT_EQ(form_.StringGrid->RowCount(), 10);
  EXPECT_TRUE(window.ShowsText("large.csv: only the first 10 lines are loaded (Load Header Only)"));
  EXPECT_FALSE(form_.MenuLoadHeaderOnly->isChecked());

  // The next file loads whole, and the status line no longer speaks of the previous one.
  Open(window, Write("small.csv", text));
  EXPECT_EQ(form_.StringGrid->RowCount(), 20);
  EXPECT_FALSE(window.ShowsText("large.csv: only the first 10 lines are loaded (Load Header Only)"));
}

TEST_F(LoadStateTest, RemoveSequentialDuplicatesKeepsTheGridsEdits) {
  WindowHarness window(form_);
  Open(window, Write("runs.csv", "Drop,Rock,Depth\nz,sand,1\nz,sand,2\nz,clay,3\nz,clay,4\nz,sand,5\n"));
  Page(window, "CSV DATA");
  // The user deletes the first column: "Rock" is now the grid's column 0.
  ASSERT_TRUE(PopupItem(window, *form_.StringGrid, 0, 1, "Delete Column(s)"));
  ASSERT_EQ(form_.StringGrid->ColCount(), 2);
  ASSERT_TRUE(PopupItem(window, *form_.StringGrid, 0, 1, "Remove Sequential Duplicates"));
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"Rock", "Depth"}));
  EXPECT_EQ(GridColumn(*form_.StringGrid, 0), (std::vector<std::string>{"Rock", "sand", "clay", "sand"}));
  EXPECT_EQ(GridColumn(*form_.StringGrid, 1), (std::vector<std::string>{"Depth", "1", "3", "5"}));
  // The loaded table follows the grid: its statistics count the rows left.
  EXPECT_EQ(form_.CurrentTable->rowCount, 4);

  // On the Stats page it works on the statistics, which stay statistics.
  Page(window, "Stats");
  const std::vector<std::string> labels = GridColumn(*form_.StringGridStats, 0);
  ASSERT_GT(form_.StringGridStats->RowCount(), 2);
  ASSERT_TRUE(PopupItem(window, *form_.StringGridStats, 1, 1, "Remove Sequential Duplicates"));
  EXPECT_EQ(form_.StringGrid->RowCount(), 4);
  const std::vector<std::string> after = GridColumn(*form_.StringGridStats, 0);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.front(), labels.front());
  for (const std::string& label : after) EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end());
}

TEST_F(LoadStateTest, SortingALasLogKeepsItsHeaderAndUnitsRowsOnTop) {
  WindowHarness window(form_);
  Open(window, test::TestDataPath("las/sample_2.0.las"));
  Page(window, "CSV DATA");
  const std::vector<std::string> header = GridRow(*form_.StringGrid, 0);
  const std::vector<std::string> units = GridRow(*form_.StringGrid, 1);
  ASSERT_GT(form_.StringGrid->RowCount(), 3);
  ASSERT_TRUE(PopupItem(window, *form_.StringGrid, 0, 2, "Sort Descending"));
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), header);
  EXPECT_EQ(GridRow(*form_.StringGrid, 1), units);
  for (int r = 3; r < form_.StringGrid->RowCount(); ++r)
    EXPECT_GE(std::stod(form_.StringGrid->Cell(0, r - 1)), std::stod(form_.StringGrid->Cell(0, r)));

  // Saved, the file has the names on top and the sorted data under them; the units row is no
  // data line of a comma table. Read back as plain comma lines.
  const std::string saved = folder_.File("sorted.csv");
  prompts_.AnswerText(saved);
  ASSERT_TRUE(window.ChooseMenu({"File", "Save to File..."}));
  const std::vector<std::string> lines = Lines(test::ReadFileBytes(saved));
  ASSERT_EQ(static_cast<int>(lines.size()), form_.StringGrid->RowCount() - 1);
  EXPECT_EQ(lines[0].substr(0, header[0].size()), header[0]);
  EXPECT_EQ(lines[1].substr(0, form_.StringGrid->Cell(0, 2).size()), form_.StringGrid->Cell(0, 2));
}

TEST_F(LoadStateTest, StripToNumericKeepsTheDigitsOfHexLookingTexts) {
  WindowHarness window(form_);
  Open(window, Write("money.csv", "Price,Id\n$100,1\nx5,2\nX1A,3\n0x10,4\n"));
  Page(window, "CSV DATA");
  window.Click(CellPoint(*form_.StringGrid, 0, 1));
  window.Click(CellPoint(*form_.StringGrid, 0, 4), Qt::LeftButton, Qt::ShiftModifier);
  window.Click(CellPoint(*form_.StringGrid, 0, 4), Qt::RightButton);
  ASSERT_TRUE(WindowHarness::ChoosePopupItem("Strip to Numeric (trim)"));
  EXPECT_EQ(GridColumn(*form_.StringGrid, 0), (std::vector<std::string>{"Price", "100", "5", "1", "010"}));
}

TEST_F(LoadStateTest, TheHistogramCountsEveryValueOfTheEditedGrid) {
  std::string text = "v\n";
  for (int k = 0; k <= 10; ++k) text += std::to_string(k) + "\n";
  WindowHarness window(form_);
  Open(window, Write("eleven.csv", text));
  Page(window, "CSV DATA");
  // The user doubles every value in the grid; the loaded table still says 0 to 10.
  Page(window, "Update");
  ChooseInCombo(window, *form_.ComboBoxUPDField, "v");
  ASSERT_TRUE(window.ClickText("Multiply by"));
  window.Click(*window.PointOf(*form_.EditUPDValue));
  window.Type("2");
  ChooseInCombo(window, *form_.ComboBoxUPDWhere1, "v");
  ChooseInCombo(window, *form_.ComboBoxUPDOperator1, ">=");
  window.Click(*window.PointOf(*form_.EditUPDVal1));
  window.Type("0");
  ASSERT_TRUE(window.ClickText("Apply Update"));
  ASSERT_EQ(form_.StringGrid->Cell(0, 11), "20");

  Page(window, "Histogram");
  ASSERT_TRUE(window.ClickText("v"));
  EXPECT_EQ(form_.LabeledEditHistMin->text().toDouble(), 0);
  EXPECT_EQ(form_.LabeledEditHistMax->text().toDouble(), 20);
  double counted = 0;
  for (int i = 0; i < form_.Series5->Count(); ++i) counted += form_.Series5->Y(i);
  EXPECT_EQ(counted, 11);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
