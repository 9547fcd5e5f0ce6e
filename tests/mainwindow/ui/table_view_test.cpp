// The table view in the main window: painting through the grids' delegates, the role menu,
// the spin edits, the read-out, copying, sorting, double-clicks, saving, the null value, the
// status line and the distinct-value and statistics pages.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/form_tables.h"
#include "mainwindow/main_form.h"
#include "platform/qt_colour.h"
#include "platform/recording_progress.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

class TableViewTest : public testing::Test {
 protected:
  TableViewTest() { form_.Autoplotonload1->setChecked(false); }

  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }
  void Open(const std::string& name, const std::string& text) {
    form_.OpenDataFile(Write(name, text), true);
    form_.ShowPage(form_.TabSheetCSVData);
  }
  // The pop-up point over the cell (column, row) of grid.
  void PopupAt(tessaro::StringGrid* grid, int column, int row) {
    form_.StringGridContextPopup(grid, CellCentre(grid, column, row));
  }
  static QPoint CellCentre(tessaro::StringGrid* grid, int column, int row) {
    return {grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
            grid->rowViewportPosition(row) + grid->rowHeight(row) / 2};
  }
  // The grid drawn offscreen.
  static QImage Picture(tessaro::StringGrid* grid) {
    grid->resize(700, 400);
    return grid->viewport()->grab().toImage();
  }
  static Colour PixelAt(const QImage& image, QPoint point) { return FromQRgb(image.pixel(point)); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(TableViewTest, TheDelegatePaintsRoleHeadersBandsAndBars) {
  Open("values.csv", "A,B,C\n1,10,x\n2,20,y\n3,30,z\n4,40,w\n");
  form_.StringGrid->SetDefaultRowHeight(24);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.CurrentTable->ComputeColumnStats(-1);
  const QImage image = Picture(form_.StringGrid);
  tessaro::StringGrid* grid = form_.StringGrid;
  // Right edges of cells, away from the text at their left.
  const auto edge = [&](int column, int row, int down) {
    return QPoint(grid->columnViewportPosition(column) + grid->columnWidth(column) - 3,
                  grid->rowViewportPosition(row) + down);
  };
  EXPECT_EQ(PixelAt(image, edge(1, 0, 4)), RoleColours()[kRoleY]);
  EXPECT_EQ(PixelAt(image, edge(0, 0, 4)), WithLuminance(0xC0C0C0, 190));
  EXPECT_EQ(PixelAt(image, edge(2, 2, 4)), kBandGrey);
  EXPECT_EQ(PixelAt(image, edge(2, 3, 4)), FromQColor(grid->palette().base().color()));
  // Column 1's maximum fills its cell's foot; its minimum draws no bar.
  EXPECT_EQ(PixelAt(image, edge(1, 4, 20)), kBarColour);
  EXPECT_NE(PixelAt(image, edge(1, 1, 20)), kBarColour);
}

TEST_F(TableViewTest, TheColourItemsSetTheirCheckBoxesAndRunTheirClickHandlers) {
  Open("kinds.csv", "Kind,N\nb,1\na,2\nb,3\n");
  int clicks = 0;
  for (QCheckBox* box : {form_.CheckBoxColByDistinct, form_.CheckBoxInvertColour})
    QObject::connect(box, &QCheckBox::clicked, [&clicks] { ++clicks; });
  PopupAt(form_.StringGrid, 0, 2);
  struct Case {
    QAction* item;
    bool distinct;
    bool inverted;
  };
  for (const Case& c : {Case{form_.Distinct1, true, false}, Case{form_.DistinctInverted1, true, true},
                        Case{form_.Inverted1, false, true}, Case{form_.SetColourColumn1, false, false}}) {
    c.item->trigger();
    EXPECT_EQ(form_.CheckBoxColByDistinct->isChecked(), c.distinct) << c.item->objectName().toStdString();
    EXPECT_EQ(form_.CheckBoxInvertColour->isChecked(), c.inverted) << c.item->objectName().toStdString();
    EXPECT_EQ(form_.ComboBoxColourBy->currentIndex(), 0);
  }
  EXPECT_EQ(clicks, 4);  // each box changed twice
  EXPECT_TRUE(form_.CurrentTable->HasColumnStats(0));
  form_.Distinct1->trigger();
  ASSERT_TRUE(form_.DistinctColourList.has_value());
  EXPECT_EQ(form_.DistinctColourList->size(), 2u);
  EXPECT_EQ(form_.DistinctColourColumn, 0);

  // The role setters take the column under the pop-up point and plot nothing.
  PopupAt(form_.StringGrid, 1, 1);
  form_.Xcolumn1->trigger();
  form_.SetCommandColumn1->trigger();
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 1);
  EXPECT_EQ(form_.CommandColumn, 1);
  form_.StringGridContextPopup(form_.StringGrid, QPoint(-5, -5));
  form_.Ycolumn1->trigger();
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), -1);
}

TEST_F(TableViewTest, TheSpinEditsMoveTheHeaderAndTheFirstDataRow) {
  Open("rows.csv", "a,b\nc,d\ne,f\n1,2\n3,4\n5,6\n");
  form_.CSpinEditLabels->setValue(3);
  EXPECT_EQ(form_.CSpinEditFirstData->value(), 4);
  EXPECT_EQ(form_.StringGrid->FixedRows(), 3);
  EXPECT_EQ(form_.CurrentTable->headerRow, 2);
  EXPECT_EQ(form_.CurrentTable->firstDataRow, 3);
  EXPECT_EQ(form_.ComboBoxX->itemText(0), "e");
  form_.CSpinEditLabels->setValue(1);
  EXPECT_EQ(form_.CSpinEditFirstData->value(), 2);
  EXPECT_EQ(form_.StringGrid->FixedRows(), 1);
  EXPECT_EQ(form_.CurrentTable->firstDataRow, 1);
  // A header row beyond the grid's rows changes nothing and asks nothing.
  form_.CSpinEditLabels->setValue(6);
  EXPECT_EQ(form_.StringGrid->FixedRows(), 1);
  EXPECT_EQ(form_.CSpinEditFirstData->value(), 2);
  EXPECT_EQ(form_.CurrentTable->headerRow, 0);
  EXPECT_TRUE(prompts_.Log().empty());
}

TEST_F(TableViewTest, TheHintNamesTheCellUnderTheMouse) {
  Open("wide.csv", "a,b,c,d,e,f\n1,2,3,4,5,6\n7,8,9,10,11,12\n");
  tessaro::StringGrid* grid = form_.StringGrid;
  grid->resize(800, 300);
  form_.StringGridMouseMove(grid, Qt::NoButton, CellCentre(grid, 4, 2));
  EXPECT_EQ(grid->toolTip(), "11 (Col: 5, Row: 3)");
  form_.StringGridMouseMove(grid, Qt::NoButton, QPoint(790, 290));
  EXPECT_EQ(grid->toolTip(), " (Col: 0, Row: 0)");
  form_.ComboBoxLinkCol->setCurrentIndex(4);
  form_.StringGridMouseMove(grid, Qt::NoButton, CellCentre(grid, 4, 1));
  EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::PointingHandCursor);
  form_.StringGridMouseMove(grid, Qt::NoButton, CellCentre(grid, 3, 1));
  EXPECT_EQ(grid->viewport()->cursor().shape(), Qt::ArrowCursor);
  // A drag asks for one refresh of the statistics however many moves it makes.
  for (int i = 0; i < 50; ++i) form_.StringGridMouseMove(grid, Qt::LeftButton, CellCentre(grid, 3, 1));
  EXPECT_TRUE(form_.SelectionStatsTimer->isActive());
}

TEST_F(TableViewTest, ACopyTakesTheBlockSelectsItAndShowsItsStatistics) {
  Open("copy.csv", "A,B,C\n 12.5 ,2,3\n4,5,6\n7,8,9\n");
  tessaro::StringGrid* grid = form_.StringGrid;
  grid->SetSelection({0, 1, 1, 3});
  form_.CopySelection1->trigger();
  EXPECT_EQ(shell_.clipboard, "12.5\t2\r\n4\t5\r\n7\t8");
  form_.CommaSelparator1->trigger();
  form_.ExcludeHeadersonCopy1->setChecked(true);
  grid->SetSelection({2, 2, 2, 2});
  form_.CopyColumns1->trigger();
  EXPECT_EQ(shell_.clipboard, "3\r\n6\r\n9");
  EXPECT_EQ(grid->Selection().top, 1);
  EXPECT_EQ(grid->Selection().bottom, 3);
  EXPECT_NE(form_.StatusText().find("Count: 3,"), std::string::npos) << form_.StatusText();
  EXPECT_NE(form_.StatusText().find("Col: 3,    Rows: 2, to: 4,   Selected Cells: 3"), std::string::npos);
  form_.CopyAll1->trigger();
  EXPECT_EQ(shell_.clipboard, "A,B,C\r\n12.5,2,3\r\n4,5,6\r\n7,8,9");
  const GridRect all = grid->Selection();
  EXPECT_EQ(all.left, 0);
  EXPECT_EQ(all.top, 0);
  EXPECT_EQ(all.right, 2);
  EXPECT_EQ(all.bottom, 3);
}

TEST_F(TableViewTest, PythonReadsACopiedThousandRowBlockBackIntoTheGridsCells) {
  std::string text = "Name,Value,Note\n";
  for (int i = 0; i < 1000; ++i)
    text +=
        "n" + std::to_string(i) + "," + std::to_string(i * 0.25) + ",\"a b " + std::to_string(i % 7) + "\"\n";
  Open("thousand.csv", text);
  form_.StringGrid->SetSelection({0, 1, 2, 1000});
  form_.CopySelection1->trigger();
  const std::string copied = folder_.File("copied.txt");
  test::WriteFileBytes(copied, shell_.clipboard);
  int status = 0;
  const std::string read = test::RunPythonScript("csv_cells.py", "'" + copied + "' tab", &status);
  ASSERT_EQ(status, 0) << read;
  std::string expected;
  for (int r = 1; r <= 1000; ++r)
    expected += form_.StringGrid->Cell(0, r) + "\x1f" + form_.StringGrid->Cell(1, r) + "\x1f" +
                form_.StringGrid->Cell(2, r) + "\n";
  EXPECT_EQ(read, expected);
}

TEST_F(TableViewTest, SortsReorderTheGridOnlyAndTheNullValueComesFromACell) {
  Open("mixed.csv", "V\n10\nabc\n-2\n9\nAbd\n");
  PopupAt(form_.StringGrid, 0, 1);
  form_.SortAscending1->trigger();
  const auto column = [this] {
    std::vector<std::string> cells;
    for (int r = 1; r < form_.StringGrid->RowCount(); ++r) cells.push_back(form_.StringGrid->Cell(0, r));
    return cells;
  };
  EXPECT_EQ(column(), (std::vector<std::string>{"abc", "Abd", "-2", "9", "10"}));
  form_.SortZA1->trigger();
  EXPECT_EQ(column(), (std::vector<std::string>{"Abd", "abc", "9", "10", "-2"}));
  EXPECT_EQ(form_.CurrentTable->Cell(0, 1), "10");

  Open("nulls.csv", "V\n-999.25\nDUMMY\n");
  form_.StringGrid->SetSelection({0, 1, 0, 1});
  form_.SetasNullValue1->trigger();
  EXPECT_EQ(form_.CurrentTable->nullValue, -999.25f);
  form_.StringGrid->SetSelection({0, 2, 0, 2});
  form_.SetasNullValue1->trigger();
  EXPECT_EQ(form_.CurrentTable->nullValue, static_cast<float>(DUMMY));
}

TEST_F(TableViewTest, DoubleClicksSizeAColumnFollowALinkRunACommandOrResetTheGrid) {
  const std::string target = Write("target.txt", "x");
  form_.LoadusingStrictCommaDelimited1->setChecked(true);
  Open("links.csv", "Name,Link,Cmd\nw,target.txt,prog -a b\nv,missing.txt,x\n");
  tessaro::StringGrid* grid = form_.StringGrid;
  grid->resize(700, 300);
  grid->SetColWidth(0, 300);
  grid->SetColWidth(1, 300);
  form_.StringGridDblClick(grid, CellCentre(grid, 0, 0));
  EXPECT_LT(grid->ColWidth(0), 300);
  EXPECT_EQ(grid->ColWidth(1), 300);

  form_.ComboBoxLinkCol->setCurrentIndex(1);
  form_.CheckBoxLinkOpenFile->setChecked(false);
  form_.StringGridDblClick(grid, CellCentre(grid, 1, 1));
  ASSERT_EQ(shell_.shown.size(), 1u);
  EXPECT_EQ(shell_.shown[0], target);
  EXPECT_TRUE(shell_.opened.empty());
  form_.CheckBoxLinkOpenFile->setChecked(true);
  form_.StringGridDblClick(grid, CellCentre(grid, 1, 1));
  ASSERT_EQ(shell_.opened.size(), 1u);
  EXPECT_EQ(shell_.opened[0], target);
  form_.StringGridDblClick(grid, CellCentre(grid, 1, 2));  // a missing file is located
  EXPECT_EQ(shell_.shown.size(), 2u);

  form_.CommandColumn = 2;
  form_.StringGridDblClick(grid, CellCentre(grid, 2, 1));
  ASSERT_EQ(shell_.started.size(), 1u);
  EXPECT_EQ(shell_.started[0].program, "prog");
  EXPECT_EQ(shell_.started[0].arguments, (std::vector<std::string>{"-a", "b"}));

  form_.StringGridDblClick(grid, CellCentre(grid, 0, 1));
  EXPECT_EQ(grid->font().pointSize(), 10);
  EXPECT_EQ(grid->DefaultRowHeight(), 24);
}

TEST_F(TableViewTest, SavingOntoAFolderSaysItFailedAndSuccessStaysSilent) {
  Open("save.csv", "A,B\n1,2\n");
  const std::string blocked = folder_.File("blocked.csv");
  std::filesystem::create_directory(blocked);
  prompts_.AnswerText(blocked);
  form_.SavetoFile2->trigger();
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[0].request.folder, folder_.Path() + "/");
  EXPECT_EQ(prompts_.Log()[1].text.rfind("Error Saving File: " + blocked + "\n", 0), 0u)
      << prompts_.Log()[1].text;
  EXPECT_GT(prompts_.Log()[1].text.size(), ("Error Saving File: " + blocked + "\n").size());

  prompts_.Clear();
  prompts_.AnswerText(folder_.File("saved.csv"));
  form_.SavetoFile2->trigger();
  EXPECT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(folder_.File("saved.csv")), "A,B\r\n1,2\r\n");
}

TEST_F(TableViewTest, TheStatusLineAddsTheLengthWhenXThenYAreSelected) {
  Open("xy.csv", "X,Y,Z\n0,0,1\n3,4,1\n");
  form_.ComboBoxX->setCurrentIndex(0);
  form_.ComboBoxY->setCurrentIndex(1);
  form_.StringGrid->SetSelection({0, 1, 1, 2});
  form_.ShowSelectionStats();
  EXPECT_NE(form_.StatusText().find("Selected Cells: 4    -  LENGTH:    5.00000  NE"), std::string::npos)
      << form_.StatusText();
  form_.ComboBoxX->setCurrentIndex(1);
  form_.ComboBoxY->setCurrentIndex(0);
  form_.ShowSelectionStats();
  EXPECT_EQ(form_.StatusText().find("LENGTH"), std::string::npos);
  EXPECT_EQ(form_.StatusBar->currentMessage().toStdString(), form_.StatusText());
}

TEST_F(TableViewTest, DistinctValuesOfOneColumnAndOfEveryColumn) {
  Open("kinds.csv", "Kind,Code\na,1\nb,2\na,3\n");
  PopupAt(form_.StringGrid, 0, 1);
  form_.ListDistictValues1->trigger();
  EXPECT_EQ(form_.MemoDistinct->toPlainText(), "Kind (2)\na\nb");
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetDistinctValues);
  EXPECT_EQ(form_.StringGridDistinct->ColCount(), 0);  // the page's grid was left as it was

  form_.ButtonDistinctAllCols->click();
  EXPECT_EQ(form_.StringGridDistinct->Cell(1, 0), "Code (3)");
  EXPECT_EQ(form_.StringGridDistinct->Cell(1, 3), "3");
  EXPECT_EQ(form_.MemoDistinct->toPlainText(), "Kind (2)\nCode (3)\n\nORIGINAL 2");
  // A second, shorter table leaves nothing of the first.
  Open("short.csv", "Only\nz\n");
  form_.ButtonDistinctAllCols->click();
  EXPECT_EQ(form_.StringGridDistinct->ColCount(), 1);
  EXPECT_EQ(form_.StringGridDistinct->RowCount(), 2);
  EXPECT_EQ(form_.StringGridDistinct->Cell(0, 1), "z");
}

TEST_F(TableViewTest, TheStatsPageTintsTheMinRowAndAfterAPivotTheMinColumn) {
  Open("stats.csv", "A,B\n1,2\n3,4\n");
  form_.PageControl1->setCurrentWidget(form_.TabSheetStats);
  tessaro::StringGrid* grid = form_.StringGridStats;
  int minRow = -1;
  for (int r = 0; r < grid->RowCount(); ++r)
    if (grid->Cell(0, r) == "min") minRow = r;
  ASSERT_GT(minRow, 0);
  QImage image = Picture(grid);
  const QPoint inMinRow(grid->columnViewportPosition(1) + 3, grid->rowViewportPosition(minRow) + 2);
  EXPECT_EQ(PixelAt(image, inMinRow), kMinRow);

  // Pivoted: the statistic names head the columns.
  const int rows = grid->RowCount();
  const int columns = grid->ColCount();
  std::vector<std::vector<std::string>> cells(static_cast<std::size_t>(columns));
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) cells[static_cast<std::size_t>(c)].push_back(grid->Cell(c, r));
  grid->SetColCount(rows);
  grid->SetRowCount(columns);
  for (int c = 0; c < rows; ++c)
    for (int r = 0; r < columns; ++r)
      grid->SetCell(c, r, cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
  grid->SetTransposed(true);
  image = Picture(grid);
  const QPoint inMinColumn(grid->columnViewportPosition(minRow) + 3, grid->rowViewportPosition(2) + 2);
  EXPECT_EQ(PixelAt(image, inMinColumn), kMinRow);
}

TEST_F(TableViewTest, ThePopupKeysActOnTheGridsThatCarryTheMenu) {
  Open("keys.csv", "A,B\n1,2\n");
  form_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
  form_.activateWindow();
  form_.StringGrid->setFocus();
  QTest::keyClick(form_.StringGrid, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(shell_.clipboard, "A\tB\r\n1\t2");
  shell_.clipboard.clear();
  form_.Memo->setFocus();
  QTest::keyClick(form_.Memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(shell_.clipboard.empty());
}

TEST_F(TableViewTest, TheToolsItemsOpenTheCurrentFileElsewhere) {
  form_.MenuExplorerWindow->trigger();  // nothing without a table
  EXPECT_TRUE(shell_.shown.empty());
  Open("tools.csv", "A\n1\n");
  form_.MenuExplorerWindow->trigger();
  ASSERT_EQ(shell_.shown.size(), 1u);
  EXPECT_EQ(shell_.shown[0], folder_.File("tools.csv"));
  EXPECT_EQ(shell_.clipboard, "tools.csv");
  form_.MenuOpenAssociated->trigger();
  ASSERT_EQ(shell_.opened.size(), 1u);
  EXPECT_EQ(shell_.opened[0], folder_.File("tools.csv"));
}

TEST_F(TableViewTest, TheActiveGridFollowsThePageShown) {
  EXPECT_EQ(form_.ActiveGrid(), form_.StringGrid);
  form_.ShowPage(form_.TabSheetStats);
  EXPECT_EQ(form_.ActiveGrid(), form_.StringGridStats);
  form_.ShowPage(form_.TabSheetDistinctValues);
  EXPECT_EQ(form_.ActiveGrid(), form_.StringGridDistinct);
  form_.ShowPage(form_.TabSheetWorkspace);
  form_.PageControl2->setCurrentIndex(2);
  EXPECT_EQ(form_.ActiveGrid(), form_.StringGridFromTo);
  form_.PageControl2->setCurrentIndex(1);
  EXPECT_EQ(form_.ActiveGrid(), nullptr);
  form_.ShowPage(form_.TabSheetText);
  EXPECT_EQ(form_.ActiveGrid(), nullptr);
  int column = 0;
  int row = 0;
  EXPECT_EQ(form_.PopupCell(column, row), nullptr);
  EXPECT_EQ(column, -1);
  // The statistics grid's pop-up column is the table's column: its names sit in column 0.
  form_.ShowPage(form_.TabSheetStats);
  form_.StringGridStats->SetColCount(3);
  form_.StringGridStats->SetRowCount(3);
  form_.StringGridStats->resize(600, 300);
  PopupAt(form_.StringGridStats, 2, 1);
  form_.PopupCell(column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 1);
}

TEST_F(TableViewTest, StatisticsOfAGridWithoutAFileAndThePagesThatFillThemselves) {
  form_.StringGrid->SetColCount(2);
  form_.StringGrid->SetRowCount(3);
  for (int r = 0; r < 3; ++r) {
    form_.StringGrid->SetCell(0, r, r == 0 ? "A" : std::to_string(r));
    form_.StringGrid->SetCell(1, r, r == 0 ? "B" : "t" + std::to_string(r));
  }
  form_.MenuCalculateStats->trigger();
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_TRUE(form_.CurrentTable->HasColumnStats(0));
  EXPECT_EQ(form_.CurrentTable->ColumnStats(0).GetMax(), 2);

  Open("pages.csv", "Kind,N\na,1\nb,2\n");
  form_.PageControl1->setCurrentWidget(form_.TabSheetStats);
  EXPECT_EQ(form_.StringGridStats->Cell(1, 0), "Kind");
  EXPECT_FALSE(form_.StringGridStats->Transposed());
  form_.PageControl1->setCurrentWidget(form_.TabSheetDistinctValues);
  EXPECT_EQ(form_.StringGridDistinct->Cell(0, 0), "Kind (2)");
  EXPECT_EQ(form_.MemoDistinct->toPlainText().split('\n').front(), "Kind (2)");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
