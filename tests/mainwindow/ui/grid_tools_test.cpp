// The grid tools in the main window: the pop-up items over the data grid, the Tools items,
// the font reset key, the status bar's double click and the "Update" page; and the string
// grid's removal of row and column ranges.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "mainwindow/main_form.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using Rows = std::vector<std::vector<std::string>>;

Rows GridCells(const tessaro::StringGrid& grid) {
  Rows rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    std::vector<std::string> cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells.push_back(grid.Cell(c, r));
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::string> Column(const tessaro::StringGrid& grid, int column) {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.Cell(column, r));
  return cells;
}

class GridToolsTest : public testing::Test {
 protected:
  GridToolsTest() { form_.Autoplotonload1->setChecked(false); }

  void Open(const std::string& text) {
    const std::string path = folder_.File("table.csv");
    test::WriteFileBytes(path, text);
    form_.OpenDataFile(path, true);
    form_.ShowPage(form_.TabSheetCSVData);
  }
  // The pop-up point over the cell (column, row) of grid.
  void PopupAt(tessaro::StringGrid* grid, int column, int row) {
    grid->resize(800, 600);
    const QPoint at(grid->columnViewportPosition(column) + grid->columnWidth(column) / 2,
                    grid->rowViewportPosition(row) + grid->rowHeight(row) / 2);
    form_.StringGridContextPopup(grid, at);
  }
  void Select(int left, int top, int right, int bottom) {
    form_.StringGrid->SetSelection({left, top, right, bottom});
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  TCSVMainForm form_{nullptr, false};
};

class GridToolsRecordedTest : public GridToolsTest {
 protected:
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
};

TEST_F(GridToolsTest, RemoveSequentialDuplicatesByColumnAndByLineKey) {
  Open("v\n1\n1\n2\n2\n2\n1\n");
  PopupAt(form_.StringGrid, 0, 1);
  form_.RemoveSequentialDuplicates1->trigger();
  EXPECT_EQ(Column(*form_.StringGrid, 0), (std::vector<std::string>{"v", "1", "2", "1"}));

  Open("line,v\nA,5\na,5\nB,5\nB,6\n");
  form_.ComboBoxLine->setCurrentIndex(0);
  PopupAt(form_.StringGrid, 1, 1);
  form_.RemoveSequentialDuplicates1->trigger();
  EXPECT_EQ(GridCells(*form_.StringGrid), (Rows{{"line", "v"}, {"A", "5"}, {"B", "5"}, {"B", "6"}}));
  EXPECT_TRUE(prompts_.Log().empty());

  // A point right of the last column.
  form_.StringGridContextPopup(form_.StringGrid, QPoint(5000, 5));
  form_.RemoveSequentialDuplicates1->trigger();
  EXPECT_TRUE(prompts_.Saw("Error selecting duplicates column!"));
}

TEST_F(GridToolsRecordedTest, StripToNumericOverTheSelection) {
  Open("a,b\nab12.5kg,ab12.5kg\n7.,x\n1.50,y\n0.1,z\n7012345.67,w\n");
  Select(0, 1, 0, 5);
  form_.StriptoNumericonly2->trigger();  // trim
  EXPECT_EQ(Column(*form_.StringGrid, 0), (std::vector<std::string>{"a", "12.5", "7", "1.5", "0.1", "7012345.67"}));
  Select(1, 1, 1, 1);
  form_.StriptoNumericonly1->trigger();
  EXPECT_EQ(form_.StringGrid->Cell(1, 1), "  12.5  ");
  EXPECT_EQ(form_.StringGrid->Cell(1, 2), "x");
}

TEST_F(GridToolsRecordedTest, FilterBySelectionKeepsHeadersAndExactMatches) {
  const std::string table = "k,n\nx,1\nX,2\n,3\nx,4\ny,5\n";
  Open(table);
  Select(0, 1, 0, 1);
  form_.FilterbySelection1->trigger();
  EXPECT_EQ(GridCells(*form_.StringGrid), (Rows{{"k", "n"}, {"x", "1"}, {"x", "4"}}));
  Open(table);
  Select(0, 4, 0, 4);
  form_.FilterbySelectionInverted1->trigger();
  EXPECT_EQ(GridCells(*form_.StringGrid), (Rows{{"k", "n"}, {"X", "2"}, {"", "3"}, {"y", "5"}}));
}

TEST_F(GridToolsRecordedTest, DeleteColumnsRowsAndClearKeepTheSelectionRectangle) {
  const std::string table = "a,b,c,d\n1,2,3,4\n5,6,7,8\n9,10,11,12\n";
  const struct {
    int tag;
    Rows cells;
    GridRect selection;
  } cases[] = {
      {1, {{"a", "d"}, {"1", "4"}, {"5", "8"}, {"9", "12"}}, {1, 1, 1, 2}},
      {2, {{"a", "b", "c", "d"}, {"9", "10", "11", "12"}}, {1, 1, 2, 1}},
      {3, {{"a", "b", "c", "d"}, {"1", "", "", "4"}, {"5", "", "", "8"}, {"9", "10", "11", "12"}}, {1, 1, 2, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    Open(table);
    Select(1, 1, 2, 2);
    QAction* item = c.tag == 1 ? form_.DeleteColumns1 : c.tag == 2 ? form_.DeleteRows1 : form_.ClearSelection1;
    item->trigger();
    EXPECT_EQ(GridCells(*form_.StringGrid), c.cells);
    const GridRect selection = form_.StringGrid->Selection();
    EXPECT_EQ(std::vector<int>({selection.left, selection.top, selection.right, selection.bottom}),
              std::vector<int>({c.selection.left, c.selection.top, c.selection.right, c.selection.bottom}));
  }
  // The current table keeps what was loaded.
  EXPECT_EQ(form_.CurrentTable->CellView(1, 1), "2");
}

TEST_F(GridToolsRecordedTest, PivotTwiceRestoresLayoutFixedAreasAndMark) {
  Open("a,b,c\n1,2,3\n4,5,6\n7,8,9\n10,11,12\n");
  tessaro::StringGrid* grid = form_.StringGrid;
  grid->SetFixedRows(1);
  grid->SetFixedCols(1);
  const Rows before = GridCells(*grid);
  form_.PivotTable1->trigger();
  EXPECT_TRUE(grid->Transposed());
  EXPECT_EQ(grid->ColCount(), 5);
  EXPECT_EQ(grid->RowCount(), 3);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedCols(), 1);
  EXPECT_EQ(Column(*grid, 0), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Column(*grid, 4), (std::vector<std::string>{"10", "11", "12"}));
  grid->SetFixedRows(2);  // fixed rows become fixed columns and back
  form_.PivotTable1->trigger();
  EXPECT_FALSE(grid->Transposed());
  EXPECT_EQ(GridCells(*grid), before);
  EXPECT_EQ(grid->FixedRows(), 1);
  EXPECT_EQ(grid->FixedCols(), 2);
}

TEST_F(GridToolsRecordedTest, CorrelationOnlyForTwoAdjacentColumns) {
  Open("x,y,z\n1,2,a\n2,4.5,b\nq,5,c\n3,-99999,d\n4,7,e\n");
  const struct {
    GridRect selection;
    bool enabled;
  } cases[] = {{{0, 1, 0, 5}, false}, {{0, 1, 1, 5}, true}, {{0, 1, 2, 5}, false}, {{1, 1, 2, 5}, true}};
  for (const auto& c : cases) {
    form_.StringGrid->SetSelection(c.selection);
    emit form_.PopupMenu1->aboutToShow();
    EXPECT_EQ(form_.MenuCorrelation->isEnabled(), c.enabled) << c.selection.left << "-" << c.selection.right;
  }
  Select(0, 1, 1, 5);
  form_.MenuCorrelation->trigger();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].text.rfind("Correlation : 0.9", 0), 0u) << prompts_.Log()[0].text;
  Select(0, 1, 1, 1);  // one pair
  form_.MenuCorrelation->trigger();
  EXPECT_EQ(prompts_.Log().back().text, "Correlation : n/a");
  Select(0, 1, 0, 5);  // one column: nothing
  form_.MenuCorrelation->trigger();
  EXPECT_EQ(prompts_.Log().size(), 2u);
}

TEST_F(GridToolsTest, SplitFileHandsTheFileListToASecondWindowOverTheClipboard) {
  const std::string one = folder_.Write("one.txt", "1");
  const std::string two = folder_.Write("two.dat", "22");
  Open("path,n\n" + one + ",1\n" + two + ",2\n");
  Select(0, 1, 0, 2);
  form_.SplitFiletoDrivePathNameExt1->trigger();
  ASSERT_TRUE(form_.SplitFileWindow);
  TCSVMainForm& second = *form_.SplitFileWindow;
  EXPECT_EQ(second.PageControl1->currentWidget(), second.TabSheetCSVData);
  EXPECT_EQ(second.ComboBoxLinkCol->currentIndex(), 0);
  EXPECT_EQ(second.ComboBoxLinkCol->currentText(), "Link");
  ASSERT_EQ(second.StringGrid->RowCount(), 3);
  EXPECT_EQ(second.StringGrid->Cell(0, 1), one);
  EXPECT_EQ(second.StringGrid->Cell(3, 2), "two.dat");
  EXPECT_EQ(second.StringGrid->Cell(7, 2), "2");
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  EXPECT_TRUE(!data || data->formats().isEmpty());
  delete form_.SplitFileWindow.data();
}

TEST_F(GridToolsRecordedTest, SplitFilePutsTheHeaderAndOneLinePerCell) {
  Open("p,q\n/a/b.txt,/c/d\n");
  Select(0, 1, 1, 1);
  form_.SplitFiletoDrivePathNameExt1->trigger();
  EXPECT_EQ(shell_.clipboard, std::string(kFileListHeader) + "\r\n" + FileListCsvLine("/a/b.txt", true) +
                                  FileListCsvLine("/c/d", true));
  ASSERT_TRUE(form_.SplitFileWindow);
  delete form_.SplitFileWindow.data();
}

TEST_F(GridToolsRecordedTest, RecordIndexAndSplitRecordsOnTheDataGrid) {
  Open("a,b\n1,2\n3,4\n5,6\n7,8\n");
  form_.CSpinEditLabels->setValue(2);  // the index ignores the header-row setting
  form_.AddLineIndexColumn1->trigger();
  EXPECT_EQ(Column(*form_.StringGrid, 2), (std::vector<std::string>{"RowNo", "1", "2", "3", "4"}));

  Open("p,x,y,z\n/a/b.txt,1,2,3\nC:\\d\\e.txt,1,2,3\nplain,1,2,3\n");
  EXPECT_FALSE(form_.SplitRecordsonchar1->isVisible());
  form_.SplitRecordsonchar1->trigger();
  EXPECT_EQ(GridCells(*form_.StringGrid), (Rows{{"p", "x", "y"},
                                                {"/a/b.txt", "/a/", "b.txt"},
                                                {"C:\\d\\e.txt", "C:\\d\\", "e.txt"},
                                                {"plain", "1", "2"}}));
}

TEST_F(GridToolsRecordedTest, FontResetKeysGiveTenPoints) {
  Open("a,b\n1,2\n");
  tessaro::StringGrid* grid = form_.StringGrid;
  for (const auto modifiers : {Qt::ControlModifier | Qt::KeypadModifier, Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    QFont font = grid->font();
    font.setPointSize(20);
    grid->setFont(font);
    const int key = modifiers & Qt::KeypadModifier ? Qt::Key_0 : Qt::Key_Insert;
    QTest::keyClick(grid, static_cast<Qt::Key>(key), modifiers);
    EXPECT_EQ(grid->font().pointSize(), 10);
    EXPECT_EQ(grid->DefaultRowHeight(), QFontMetrics(grid->font()).height() + 12);
  }
  // Plain 0 is no reset.
  QFont font = grid->font();
  font.setPointSize(20);
  grid->setFont(font);
  QTest::keyClick(grid, Qt::Key_0, Qt::ControlModifier);
  EXPECT_EQ(grid->font().pointSize(), 20);
  // With no grid in front the memo takes it.
  form_.ShowPage(form_.TabSheetText);
  QFont memoFont = form_.Memo->font();
  memoFont.setPointSize(16);
  form_.Memo->setFont(memoFont);
  QTest::keyClick(form_.Memo, Qt::Key_Insert, Qt::ControlModifier);
  EXPECT_EQ(form_.Memo->font().pointSize(), 10);
}

TEST_F(GridToolsRecordedTest, StatusBarDoubleClickCopiesItsText) {
  form_.SetStatusText("Mean: 12.5");
  QTest::mouseDClick(form_.StatusBar, Qt::LeftButton);
  EXPECT_EQ(shell_.clipboard, "Mean: 12.5");
}

TEST_F(GridToolsRecordedTest, ResizeAllColumnsSameAsThisOne) {
  Open("a,b,c\n1,2,3\n");
  form_.StringGrid->SetColWidth(1, 77);
  PopupAt(form_.StringGrid, 1, 1);
  form_.Resizeallcolumnssameasthisone1->trigger();
  for (int c = 0; c < 3; ++c) EXPECT_EQ(form_.StringGrid->ColWidth(c), 77);
  EXPECT_EQ(form_.StringGrid->DefaultColWidth(), 77);
}

TEST_F(GridToolsRecordedTest, MapLabelsFillsTheFieldListsFromTheHeaderRow) {
  Open("a,b\nc,d\n1,2\n");
  form_.StringGrid->SetCell(0, 0, "renamed");
  form_.ButtonMapLabels->click();
  EXPECT_EQ(form_.ComboBoxX->itemText(0), "renamed");
}

// ---- The "Update" page ----

class UpdatePageTest : public GridToolsRecordedTest {
 protected:
  void Run(int target, int action, const char* value, int where1, int op1, const char* val1, int andOr = 0,
           int where2 = -1, int op2 = 0, const char* val2 = "") {
    form_.ComboBoxUPDField->setCurrentIndex(target);
    form_.RadioGroupUpdateOption->button(action)->setChecked(true);
    form_.EditUPDValue->setText(value);
    form_.ComboBoxUPDWhere1->setCurrentIndex(where1);
    form_.ComboBoxUPDOperator1->setCurrentIndex(op1);
    form_.EditUPDVal1->setText(val1);
    form_.RadioGroupUPDAndOr->button(andOr)->setChecked(true);
    form_.ComboBoxUPDWhere2->setCurrentIndex(where2);
    form_.ComboBoxUPDOperator2->setCurrentIndex(op2);
    form_.EditUPDVal2->setText(val2);
    form_.Button11->click();
  }
};

TEST_F(UpdatePageTest, OperatorCombosHoldTheSixOperators) {
  for (QComboBox* box : {form_.ComboBoxUPDOperator1, form_.ComboBoxUPDOperator2}) {
    ASSERT_EQ(box->count(), 6);
    EXPECT_EQ(box->itemText(0), "=");
    EXPECT_EQ(box->itemText(5), "<=");
    EXPECT_EQ(box->currentIndex(), 0);
  }
  EXPECT_EQ(form_.RadioGroupUpdateOption->checkedId(), 0);
  EXPECT_EQ(form_.RadioGroupUPDAndOr->checkedId(), 0);
}

TEST_F(UpdatePageTest, ApplyUpdateChangesMatchingRowsAndReportsTheCount) {
  Open("name,n,t\nabc,10,1.1\nABC,9,7012345.67\nx,20,n/a\nabc,5,4\n");
  Run(2, 1, "2.2", 0, 0, "abc", 1, 1, 3, "20");  // = abc OR n >= 20: add 2.2
  EXPECT_EQ(Column(*form_.StringGrid, 2), (std::vector<std::string>{"t", "3.3", "7012347.87", "n/a", "6.2"}));
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].text, "Changed Total: 4 item(s)");
  // The table keeps what was loaded.
  EXPECT_EQ(form_.CurrentTable->CellView(2, 1), "1.1");

  prompts_.Clear();
  Run(2, 0, "set", 0, 0, "abc", 0, 1, 4, "10");  // = abc AND n < 10
  EXPECT_EQ(Column(*form_.StringGrid, 2), (std::vector<std::string>{"t", "3.3", "set", "n/a", "set"}));
  EXPECT_EQ(prompts_.Log().back().text, "Changed Total: 2 item(s)");

  // An empty second value leaves the second condition out.
  prompts_.Clear();
  Run(2, 2, "2", 1, 3, "20", 0, 0, 0, "");
  EXPECT_EQ(form_.StringGrid->Cell(2, 3), "n/a");
  EXPECT_EQ(prompts_.Log().back().text, "Changed Total: 1 item(s)");

  // No match, or a missing value: no message, nothing changed.
  prompts_.Clear();
  const auto before = GridCells(*form_.StringGrid);
  Run(2, 0, "z", 0, 0, "nothing");
  Run(2, 0, "", 0, 0, "abc");
  Run(2, 0, "z", -1, 0, "abc");
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_EQ(GridCells(*form_.StringGrid), before);
}

// ---- The string grid's ranges ----

TEST(StringGridRanges, RowsAndColumnsGoInOneStep) {
  tessaro::StringGrid grid;
  grid.SetColCount(5);
  grid.SetRowCount(6);
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 5; ++c) grid.SetCell(c, r, std::to_string(r) + std::to_string(c));
  grid.DeleteRows(1, 3);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"00", "40", "50"}));
  grid.DeleteColumns(1, 2);
  EXPECT_EQ(GridCells(grid), (Rows{{"00", "03", "04"}, {"40", "43", "44"}, {"50", "53", "54"}}));
  grid.DeleteRows(2, 10);  // cut at the last row
  grid.DeleteColumns(-1, 2);  // columns -1 and 0: only 0 is there
  EXPECT_EQ(GridCells(grid), (Rows{{"03", "04"}, {"43", "44"}}));
  grid.DeleteRows(5, 1);
  grid.DeleteColumns(0, 0);
  EXPECT_EQ(GridCells(grid), (Rows{{"03", "04"}, {"43", "44"}}));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
