// Tables from the clipboard and the Text page, the presets of each file kind, the folder and
// path put on the clipboard, and the table sent to a spreadsheet.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QListWidget>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstring>
#include <filesystem>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "mainwindow/main_form.h"
#include "platform/recording_progress.h"
#include "platform/recording_shell.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<std::string> GridRow(const tessaro::StringGrid& grid, int row) {
  std::vector<std::string> cells;
  for (int column = 0; column < grid.ColCount(); ++column) cells.push_back(grid.Cell(column, row));
  return cells;
}

void SetClipboard(QMimeData* data) { QGuiApplication::clipboard()->setMimeData(data); }

void SetClipboardText(const char* text) { QGuiApplication::clipboard()->setText(text); }

bool ClipboardEmpty() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return !data || data->formats().isEmpty();
}

class ClipboardTextLoadsTest : public testing::Test {
 protected:
  ClipboardTextLoadsTest() { QGuiApplication::clipboard()->clear(); }
  ~ClipboardTextLoadsTest() override {
    QGuiApplication::clipboard()->clear();
    form_.MenuLoggingFileAutoReload->setChecked(false);
    form_.MenuLoggingFileAutoReloadClick();
  }
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, text);
    return path;
  }
  void Open(const std::string& path) { form_.OpenDataFile(path, false); }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scopedPrompts_{prompts_};
  RecordingShell shell_;
  ScopedShell scopedShell_{shell_};
  RecordingProgress progress_;
  ScopedProgress scopedProgress_{progress_};
  TCSVMainForm form_{nullptr, false};
};

TEST_F(ClipboardTextLoadsTest, ClipboardTextBecomesATableAndTheClipboardIsEmptied) {
  SetClipboardText("a,b\n1,2");
  form_.LoadClipboardMenu->trigger();
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_EQ(form_.StringGrid->RowCount(), 2);
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(form_.ComboBoxX->itemText(0), "a");
  EXPECT_TRUE(ClipboardEmpty());
  EXPECT_TRUE(form_.windowTitle().endsWith(" - CLIPBOARD"));
  EXPECT_EQ(form_.CurrentFilePath, "");

  // Without a comma the text is split at tabs only, so blanks stay inside cells.
  SetClipboardText("x y\tz\n1 2\t3\n");
  form_.LoadClipboard();
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"x y", "z"}));
  EXPECT_EQ(GridRow(*form_.StringGrid, 1), (std::vector<std::string>{"1 2", "3"}));
}

TEST_F(ClipboardTextLoadsTest, CopiedLocalFilesBecomeTheFileListTable) {
  const std::string a = Write("my file.csv", "12345");
  const std::string b = Write("c,d.txt", "");
  std::filesystem::create_directories(folder_.File("sub"));
  const std::string c = folder_.File("sub");
  const std::vector<std::string> paths = {a, b, c};
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
  data->setUrls(urls);
  // File managers offer the paths as text as well; the list wins.
  data->setText(QString::fromStdString(a + "\n" + b + "\n" + c));
  SetClipboard(data);
  form_.LoadClipboard();

  ASSERT_EQ(form_.StringGrid->RowCount(), 4);
  EXPECT_EQ(GridRow(*form_.StringGrid, 0),
            (std::vector<std::string>{"Link", "Drive", "Path", "File", "FileNoExt", "Ext", "Date", "Size"}));
  EXPECT_EQ(form_.StringGrid->Cell(0, 1), a);
  EXPECT_EQ(form_.StringGrid->Cell(0, 2), b);
  EXPECT_EQ(form_.ComboBoxLinkCol->currentText(), "Link");
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
  EXPECT_EQ(form_.CSpinEditLabels->value(), 1);
  EXPECT_TRUE(form_.windowTitle().endsWith(" - CLIPBOARD"));

  // An independent CSV reader finds each file's parts, date stamp and size in its line.
  const std::string list = Write("list.csv", form_.Memo->toPlainText().toStdString());
  int exitCode = -1;
  const std::string cells = test::RunPythonScript("csv_cells.py", "'" + list + "'", &exitCode);
  ASSERT_EQ(exitCode, 0) << cells;
  std::string expected =
      "Link\x1f"
      "Drive\x1f"
      "Path\x1f"
      "File\x1f"
      "FileNoExt\x1f"
      "Ext\x1f"
      "Date\x1f"
      "Size\n";
  const std::string stamps[] = {FileDateStamp(a, true), FileDateStamp(b, true), ""};
  const char* rows[][4] = {
      {"my file.csv", "my file", ".csv", "5"}, {"c,d.txt", "c,d", ".txt", "0"}, {"sub", "sub", "", "0"}};
  for (int k = 0; k < 3; ++k)
    expected += paths[k] + "\x1f\x1f" + folder_.Path() + "/\x1f" + rows[k][0] + "\x1f" + rows[k][1] + "\x1f" +
                rows[k][2] + "\x1f" + stamps[k] + "\x1f" + rows[k][3] + "\n";
  EXPECT_EQ(cells, expected);
}

TEST_F(ClipboardTextLoadsTest, ANonLocalUrlIsTextAndAnEmptyClipboardLoadsTheTextPage) {
  auto* data = new QMimeData;
  data->setUrls(
      {QUrl("https://example.org/x.csv"), QUrl::fromLocalFile(QString::fromStdString(folder_.File("a")))});
  data->setText("https://example.org/x.csv");
  SetClipboard(data);
  form_.LoadClipboard();
  EXPECT_EQ(form_.Memo->toPlainText(), "https://example.org/x.csv");
  EXPECT_EQ(form_.StringGrid->Cell(0, 0), "https://example.org/x.csv");
  EXPECT_TRUE(ClipboardEmpty());

  form_.Memo->setPlainText("p,q\n3,4\n");
  form_.LoadClipboard();
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"p", "q"}));
  EXPECT_TRUE(form_.windowTitle().endsWith(" - CLIPBOARD"));
}

TEST_F(ClipboardTextLoadsTest, TheCommandLinesClipboardLoadsIt) {
  SetClipboardText("k,v\n1,2\n");
  TCSVMainForm form(nullptr, "/clipboard");
  ASSERT_NE(form.CurrentTable, nullptr);
  EXPECT_EQ(GridRow(*form.StringGrid, 1), (std::vector<std::string>{"1", "2"}));
  EXPECT_TRUE(ClipboardEmpty());
}

TEST_F(ClipboardTextLoadsTest, CtrlVLoadsTheClipboardUnlessATextEditorHasTheKey) {
  form_.show();
  form_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form_));
  form_.ShowPage(form_.TabSheetText);
  form_.Memo->setPlainText("");
  form_.Memo->setFocus();
  SetClipboardText("m,n\n");
  QTest::keyClick(form_.Memo, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(form_.Memo->toPlainText(), "m,n\n");  // pasted, not loaded
  EXPECT_EQ(form_.CurrentTable, nullptr);

  form_.ShowPage(form_.TabSheetCSVData);
  form_.StringGrid->setFocus();
  QTest::keyClick(form_.StringGrid, Qt::Key_V, Qt::ControlModifier);
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"m", "n"}));
}

TEST_F(ClipboardTextLoadsTest, FolderAndFileNameToTheClipboard) {
  form_.CWDtoClipboard1->trigger();
  EXPECT_EQ(shell_.clipboard, "");  // no table, nothing
  const std::string path = Write("t.csv", "a,b\n1,2\n");
  Open(path);
  form_.CWDtoClipboard1->trigger();
  EXPECT_EQ(shell_.clipboard, folder_.Path() + "/");
  form_.FileNametoClipboard1->trigger();
  EXPECT_EQ(shell_.clipboard, path);
}

class PresetsTest : public ClipboardTextLoadsTest {};

TEST_F(PresetsTest, AListFileBecomesTheFileListTable) {
  const std::string a = Write("a.csv", "1");
  const std::string list = Write("survey.LST", a + "\n" + folder_.File("gone.dat") + "\n");
  Open(list);
  ASSERT_EQ(form_.StringGrid->RowCount(), 3);
  EXPECT_EQ(form_.StringGrid->Cell(0, 0), "Link");
  EXPECT_EQ(form_.StringGrid->Cell(0, 1), a);
  EXPECT_EQ(form_.StringGrid->Cell(3, 2), "gone.dat");
  EXPECT_EQ(form_.StringGrid->Cell(7, 2), "0");
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
}

// A line of the list is one path, blanks and commas included, whichever way the load splits.
TEST_F(PresetsTest, AListFileLineIsOnePathWhateverTheLoadOptions) {
  std::filesystem::create_directory(folder_.File("My Data"));
  const std::string spaced = Write("My Data/x, y.csv", "12345");
  const std::string list = Write("paths.lst", spaced + "\r\n\"" + spaced + "\"\r\n\r\n");
  for (QAction* option : {form_.MenuLoadusingTabDelimitedValues, form_.LoadusingStrictCommaDelimited1,
                          static_cast<QAction*>(nullptr)}) {
    if (option) option->setChecked(true);
    Open(list);
    if (option) option->setChecked(false);
    ASSERT_EQ(form_.StringGrid->RowCount(), 3);
    for (int row : {1, 2}) {
      EXPECT_EQ(form_.StringGrid->Cell(0, row), spaced);
      EXPECT_EQ(form_.StringGrid->Cell(3, row), "x, y.csv");
      EXPECT_EQ(form_.StringGrid->Cell(7, row), "5");
    }
  }
}

TEST_F(PresetsTest, InversionOutputGoesToTheMultiXYPage) {
  Open(Write("inv.out", "h0,h1,h2,h3,h4,h5,h6\n1,2,3,4,5,6,7\n"));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMultiXY);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 4);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), 5);
  EXPECT_EQ(form_.ComboBoxLine->currentIndex(), -1);  // column 11 is not there
  EXPECT_EQ(form_.CurrentTable->nullValue, -99999.0f);
  EXPECT_EQ(form_.ComboBoxSymbolStyle->currentText(), "Hexagon");
  EXPECT_TRUE(form_.CheckBoxInvertY->isChecked());
}

TEST_F(PresetsTest, ACdiWithoutConductivityKeepsTheColourByChoice) {
  const std::string text = "Station,x,y,z,RL,Value,Other\n1,2,3,4,5,6,7\n";
  Open(Write("l.csv", text));
  const int colourBy = form_.ComboBoxColourBy->currentIndex();
  form_.XYPlotRows.clear();
  Open(Write("l.cdi", text));
  EXPECT_EQ(form_.ComboBoxColourBy->currentIndex(), colourBy);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 0);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), 4);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  EXPECT_EQ(form_.XYPlotRows, (BigVector<int>{1}));  // drawn: the one data row
}

TEST_F(PresetsTest, PagesAndSettingsByKind) {
  Open(Write("results_RunSQL.log", "a,b\n1,2\n"));
  EXPECT_TRUE(form_.MenuLoggingFileAutoReload->isChecked());
  EXPECT_TRUE(form_.Timer1->isActive());
  form_.MenuLoggingFileAutoReload->setChecked(false);
  form_.MenuLoggingFileAutoReloadClick();

  form_.ShowPage(form_.TabSheetStats);
  Open(Write("x.fullwave_shred.csv", "a,b\n1,2\n"));
  EXPECT_EQ(form_.RadioGroupMultiLine->checkedId(), 0);
  Open(Write("x.fullwave_SHRED.csv", "a,b\n1,2\n"));
  EXPECT_EQ(form_.RadioGroupMultiLine->checkedId(), 1);
  EXPECT_EQ(form_.ListBoxIndividual->count(), 1);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetLinePlot);

  Open(Write("a.des", "text\n"));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetText);

  // A histogram file: its table as the line of the histogram chart, over its range.
  std::string hst(static_cast<std::size_t>(GridHistogram::kHstFileSize), '\0');
  const float range[2] = {1.5f, 9.5f};
  std::memcpy(hst.data() + 2, range, sizeof range);
  const std::int32_t entry = 321;
  std::memcpy(hst.data() + 10 + 4 * 7, &entry, sizeof entry);
  Open(Write("g.hst", hst));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetHistogram);
  ASSERT_EQ(form_.Series6->Count(), 4095);
  EXPECT_EQ(form_.Series6->X(0), 1.5);
  EXPECT_EQ(form_.Series6->Y(7), 321.0);
  EXPECT_EQ(form_.Chart4->Axis(AxisId::Bottom).Maximum(), 9.5);

  Open(Write("rx.bi^", "a\n"));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetTESTING);
  EXPECT_EQ(form_.PageControl4->currentWidget(), form_.TabSheet13);
  EXPECT_FALSE(form_.Memo1->toPlainText().isEmpty());
}

class TextPageTest : public ClipboardTextLoadsTest {
 protected:
  void Load(QPushButton* button, const char* text) {
    form_.Memo->setPlainText(text);
    QTest::mouseClick(button, Qt::LeftButton);
  }
};

TEST_F(TextPageTest, EachButtonSplitsByItsSeparator) {
  form_.EditMemoLoadChar->setText(";");
  Load(form_.Button32, "a;b\n1;2\n3;4");
  EXPECT_EQ(form_.CurrentTable->columnCount, 2);
  EXPECT_EQ(form_.CurrentTable->rowCount, 3);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
  Load(form_.ButtonMemoLoad, "a;b\n1;2\n3;4");
  EXPECT_EQ(form_.CurrentTable->columnCount, 1);

  Load(form_.Button30, "1 2,3");
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"1", "2", "3"}));
  Load(form_.ButtonMemoLoad, "1 2,3");
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"1 2", "3"}));
  Load(form_.Button31, "1 2,3\t4");
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"1 2,3", "4"}));
}

TEST_F(TextPageTest, ALoadForgetsTheFileAndItsKind) {
  const std::string las =
      Write("w.las", "~V\r\nVERS. 2.0:\r\n~C\r\nDEPT.M :\r\nGR.API :\r\n~A\r\n1.0 10\r\n2.0 20\r\n");
  Open(las);
  ASSERT_TRUE(form_.CurrentTable->isLas);
  Load(form_.ButtonMemoLoad, "name,~A\n1,2\n");
  EXPECT_FALSE(form_.CurrentTable->isLas);
  EXPECT_TRUE(form_.CurrentTable->lasHeaderLines.empty());
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"name", "~A"}));
  EXPECT_EQ(form_.CurrentFilePath, "");
  // Reload has no file to go back to.
  form_.ButtonReloadClick();
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"name", "~A"}));

  // The clipboard load makes a plain table too.
  Open(las);
  SetClipboardText("~A,b\n1,2\n");
  form_.LoadClipboard();
  EXPECT_FALSE(form_.CurrentTable->isLas);
  EXPECT_EQ(GridRow(*form_.StringGrid, 0), (std::vector<std::string>{"~A", "b"}));

  // An empty memo only forgets the file.
  Open(las);
  Load(form_.Button30, "");
  EXPECT_EQ(form_.CurrentFilePath, "");
  EXPECT_TRUE(form_.CurrentTable->isLas);
}

class SpreadsheetExportTest : public ClipboardTextLoadsTest {
 protected:
  ~SpreadsheetExportTest() override {
    for (const std::string& path : shell_.opened)
      std::filesystem::remove_all(std::filesystem::path(path).parent_path());
  }
};

TEST_F(SpreadsheetExportTest, TheTableGoesToANewWorkbookThatIsOpened) {
  form_.Excel1->trigger();
  EXPECT_TRUE(shell_.opened.empty());  // no table
  const std::string name = "a_name_of_forty_characters_[longer]x.csv";
  Open(Write(name, "=1+1,007\n12.5,x\nlast,1\n"));
  form_.Excel1->trigger();
  ASSERT_EQ(shell_.opened.size(), 1u);
  const std::string path = shell_.opened[0];
  EXPECT_NE(path.find("/tessaro-xlsx-"), std::string::npos);
  EXPECT_TRUE(path.ends_with("/a_name_of_forty_characters_[longer]x.xlsx")) << path;
  EXPECT_EQ(shell_.clipboard, "=1+1\t007\r\n12.5\tx\r\nlast\t1");  // as "Copy All" copies the grid
  int exitCode = -1;
  const std::string cells = test::RunPythonScript("xlsx_cells.py", "'" + path + "'", &exitCode);
  EXPECT_EQ(cells,
            "sheet\ta_name_of_forty_characters__lon\nA1\ts\t'=1+1'\nB1\ts\t'007'\nA2\tn\t12.5\nB2\ts\t'x'\n"
            "A3\ts\t'last'\nB3\tn\t1\n");

  // An opener that fails names the saved file.
  shell_.SetSucceeds(false);
  form_.Excel1->trigger();
  ASSERT_EQ(shell_.opened.size(), 2u);
  EXPECT_TRUE(prompts_.Saw(shell_.opened[1]));
  EXPECT_TRUE(std::filesystem::exists(shell_.opened[1]));

  // Cancel leaves neither the file nor its folder. The export goes to a temporary folder of
  // this test's own, so tests running side by side cannot change the count.
  const test::TempDir temporary;
  const char* const previous = std::getenv("TMPDIR");
  const std::string kept = previous ? previous : "";
  setenv("TMPDIR", temporary.Path().c_str(), 1);
  progress_.CancelAtStep(1);
  form_.Excel1->trigger();
  if (previous) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(shell_.opened.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(temporary.Path()));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
