// Opening files in the main window: the large-file prompt, load modes, reload, drops, the direct
// load and the field set-up with its automatic roles.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <filesystem>

#include "data/mapinfo/tab_grid.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/recording_progress.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/mainwindow/ui/scripted_main_form.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::vector<std::string> Items(const QWidget* list) {
  std::vector<std::string> items;
  if (auto* box = qobject_cast<const QComboBox*>(list)) {
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  } else if (auto* listBox = qobject_cast<const QListWidget*>(list)) {
    for (int i = 0; i < listBox->count(); ++i) items.push_back(listBox->item(i)->text().toStdString());
  }
  return items;
}

std::vector<int> SelectedRows(const QListWidget* list) {
  std::vector<int> rows;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->isSelected()) rows.push_back(i);
  return rows;
}

// Lines "k,<k * 10>" for k = 1..count under the header "Index,Value".
std::string NumberedLines(int count) {
  std::string text = "Index,Value\n";
  for (int k = 1; k < count; ++k) text += std::to_string(k) + "," + std::to_string(k * 10) + "\n";
  return text;
}

class OpenFileTest : public testing::Test, protected test::ScriptedMainForm {
 protected:
  std::string Write(const std::string& name, const std::string& text) { return folder_.Write(name, text); }
  // A file of 20 real lines made size bytes long: a header-only load reads only its start.
  std::string Large(const std::string& name, std::int64_t size) {
    const std::string path = Write(name, NumberedLines(20));
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size));
    return path;
  }
  static void Drop(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    EXPECT_TRUE(drop.isAccepted());
    QCoreApplication::processEvents();  // the file opens once the drag has ended
  }
};

TEST_F(OpenFileTest, ALargeFileAnsweredNoLoadsTenLinesAndTheNextFileLoadsWhole) {
  const std::string large = Large("large.csv", 60'000'000);
  prompts_.AnswerQuestion(PromptAnswer::No);
  form_.OpenDataFile(large, false);
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].title, "Large File Warning!");
  EXPECT_EQ(prompts_.Log()[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_TRUE(prompts_.Saw("File size is: 57.22 MB"));
  // The answer is for this file only: "Load Header Only" stays as the user left it.
  EXPECT_FALSE(form_.MenuLoadHeaderOnly->isChecked());
  ASSERT_NE(form_.CurrentTable, nullptr);
  EXPECT_EQ(form_.CurrentTable->rowCount, 10);
  EXPECT_EQ(form_.StringGrid->RowCount(), 10);

  // A small file now loads whole, without asking.
  form_.OpenDataFile(Write("small.csv", NumberedLines(30)), false);
  EXPECT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(form_.CurrentTable->rowCount, 30);

  // A file of exactly 50,000,000 bytes is not asked about.
  form_.OpenDataFile(Large("limit.csv", 50'000'000), false);
  EXPECT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(form_.CurrentFilePath, folder_.File("limit.csv"));
}

TEST_F(OpenFileTest, CancelLeavesTheTableTheGridAndThePathAsTheyWere) {
  const std::string small = Write("small.csv", NumberedLines(5));
  form_.OpenDataFile(small, false);
  const TabGrid* table = form_.CurrentTable.get();
  form_.Memo->setPlainText("shown text");
  SetTag(form_.Memo, 1);

  prompts_.AnswerQuestion(PromptAnswer::Cancel);
  form_.OpenDataFile(Large("large.csv", 60'000'000), false);
  EXPECT_EQ(form_.CurrentTable.get(), table);
  EXPECT_EQ(form_.CurrentFilePath, small);
  EXPECT_EQ(form_.StringGrid->RowCount(), 5);
  EXPECT_EQ(form_.StringGrid->Cell(1, 4), "40");
  EXPECT_EQ(form_.Memo->toPlainText(), "shown text");
  EXPECT_EQ(Tag(form_.Memo), 1);
  EXPECT_FALSE(form_.MenuLoadHeaderOnly->isChecked());
  // Reload still opens the table shown: the rows added to it since show.
  Write("small.csv", NumberedLines(7));
  prompts_.Clear();
  form_.ButtonReloadClick();
  EXPECT_TRUE(prompts_.Log().empty());
  EXPECT_EQ(form_.CurrentFilePath, small);
  EXPECT_EQ(form_.StringGrid->RowCount(), 7);
}

TEST_F(OpenFileTest, TheDirectLoadFillsTheGridFromTheFileAndLeavesTheTable) {
  const std::string path = Write("thirty.csv", NumberedLines(30));
  form_.MenuLoadHeaderOnly->setChecked(true);
  form_.OpenDataFile(path, false);
  EXPECT_EQ(form_.StringGrid->RowCount(), 10);
  progress_.calls.clear();
  form_.MenuLoadfiledirecttogrid->trigger();
  EXPECT_EQ(form_.StringGrid->RowCount(), 30);
  EXPECT_EQ(form_.StringGrid->Cell(1, 29), "290");
  EXPECT_EQ(form_.CurrentTable->rowCount, 10);
  const auto begins = progress_.Of(RecordingProgress::Kind::Begin);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].caption, "Loading thirty.csv into the grid");
  EXPECT_EQ(begins[0].total, static_cast<std::int64_t>(NumberedLines(30).size()));
  EXPECT_EQ(progress_.Of(RecordingProgress::Kind::Step).back().done, begins[0].total);
  EXPECT_TRUE(progress_.Balanced());
}

TEST_F(OpenFileTest, ALoadReportsItsPhasesAndDropsTheOldDistinctColours) {
  form_.DistinctColourList = std::vector<DistinctValue>{{"red", {}}};
  form_.OpenDataFile(Write("a.csv", NumberedLines(3)), false);
  EXPECT_FALSE(form_.DistinctColourList.has_value());
  const auto begins = progress_.Of(RecordingProgress::Kind::Begin);
  ASSERT_EQ(begins.size(), 1u);
  EXPECT_EQ(begins[0].caption, "Loading a.csv");
  EXPECT_FALSE(begins[0].cancellable);
  EXPECT_EQ(progress_.Of(RecordingProgress::Kind::Step).back().done, begins[0].total);
  EXPECT_TRUE(progress_.Balanced());
}

TEST_F(OpenFileTest, TheAutomaticPlotOfAnOpenShowsItsOwnProgress) {
  form_.OpenDataFile(Write("survey.csv", "East,North,Value\n1,2,3\n4,5,6\n"), false);
  ASSERT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  const auto begins = progress_.Of(RecordingProgress::Kind::Begin);
  ASSERT_EQ(begins.size(), 2u);
  EXPECT_EQ(begins[0].caption, "Loading survey.csv");
  // The plot's task runs inside the load's, so the status bar names it while it is made.
  EXPECT_EQ(begins[1].caption, "Plotting East . North");
  EXPECT_TRUE(progress_.Balanced());

  // "Go" on the page reports the same task on its own.
  progress_.calls.clear();
  QTest::mouseClick(form_.ButtonGo, Qt::LeftButton);
  ASSERT_EQ(progress_.Of(RecordingProgress::Kind::Begin).size(), 1u);
  EXPECT_EQ(progress_.Of(RecordingProgress::Kind::Begin)[0].caption, "Plotting East . North");
  EXPECT_TRUE(progress_.Balanced());
}

TEST_F(OpenFileTest, LoadModesSplitTheLinesAndReloadAtOnce) {
  form_.OpenDataFile(Write("modes.csv", "a b,c\n"), false);
  EXPECT_EQ(form_.StringGrid->ColCount(), 3);
  form_.LoadusingStrictCommaDelimited1->trigger();
  EXPECT_TRUE(form_.LoadusingStrictCommaDelimited1->isChecked());
  EXPECT_FALSE(form_.Loadusingwhitespaceandcommadelimited1->isChecked());
  EXPECT_EQ(form_.StringGrid->ColCount(), 2);
  EXPECT_EQ(form_.StringGrid->Cell(0, 0), "a b");
  EXPECT_EQ(Items(form_.ComboBoxX), (std::vector<std::string>{"a b", "c"}));
  form_.MenuLoadusingTabDelimitedValues->trigger();
  EXPECT_EQ(form_.StringGrid->ColCount(), 1);
  form_.Loadusingwhitespaceandcommadelimited1->trigger();
  EXPECT_EQ(form_.StringGrid->ColCount(), 3);
}

TEST_F(OpenFileTest, ReloadRefillsTheListsWithoutTurningThePage) {
  const std::string path = Write("survey.csv", "East,North,Value\n1,2,3\n");
  form_.OpenDataFile(path, false);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  form_.ShowPage(form_.TabSheetStats);
  test::WriteFileBytes(path, "Alpha,Beta\n1,2\n");
  QTest::mouseClick(form_.ButtonReload, Qt::LeftButton);
  EXPECT_EQ(Items(form_.ComboBoxX), (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetStats);

  // "MI Tab - List All Nodes" reloads and shows the table.
  form_.MITabListAllNodes->trigger();
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);

  // A vanished file is not reloaded.
  const TabGrid* table = form_.CurrentTable.get();
  std::filesystem::remove(path);
  form_.Reload1->trigger();
  EXPECT_EQ(form_.CurrentTable.get(), table);
  EXPECT_EQ(form_.StringGrid->Cell(0, 0), "Alpha");
}

TEST_F(OpenFileTest, TheOpenDialogFollowsTheLastLoad) {
  const std::string path = Write("survey.csv", NumberedLines(3));
  prompts_.AnswerText(path);
  form_.MapRedrawArmed = false;
  form_.Open1->trigger();
  ASSERT_EQ(prompts_.Log().size(), 1u);
  const FileDialogRequest& first = prompts_.Log()[0].request;
  EXPECT_EQ(first.title, "Open File");
  EXPECT_EQ(first.defaultSuffix, "csv");
  EXPECT_EQ(first.filter.substr(0, first.filter.find(";;")),
            "Supported Files (*.csv *.CSV *.tab *.TAB *.txt *.TXT *.dat *.DAT *.wor *.WOR *.las *.LAS *.tem "
            "*.TEM)");
  EXPECT_EQ(form_.CurrentFilePath, path);
  EXPECT_TRUE(form_.MapRedrawArmed);  // "Auto plot on load" is ticked

  form_.Open1->trigger();  // cancelled: nothing changes
  ASSERT_EQ(prompts_.Log().size(), 2u);
  EXPECT_EQ(prompts_.Log()[1].request.folder, folder_.Path() + "/");
  EXPECT_EQ(prompts_.Log()[1].request.fileName, path);
  EXPECT_EQ(form_.CurrentFilePath, path);
}

TEST_F(OpenFileTest, ADropOpensTheFirstLocalFileAlsoOnTheTextMemo) {
  const std::string a = Write("a.csv", NumberedLines(3));
  const std::string b = Write("b.csv", NumberedLines(4));
  const std::string c = Write("c.csv", NumberedLines(5));
  form_.MapRedrawArmed = false;
  Drop(&form_,
       {QUrl("https://example.org/x.csv"), QUrl::fromLocalFile(QString::fromStdString(a)),
        QUrl::fromLocalFile(QString::fromStdString(b)), QUrl::fromLocalFile(QString::fromStdString(c))});
  EXPECT_EQ(form_.CurrentFilePath, a);
  EXPECT_TRUE(form_.MapRedrawArmed);  // a drop draws a layer as the Open item does

  Drop(form_.Memo->viewport(), {QUrl::fromLocalFile(QString::fromStdString(b))});
  EXPECT_EQ(form_.CurrentFilePath, b);
  EXPECT_EQ(form_.Memo->toPlainText(), "");

  // A drag of plain text stays the memo's own.
  QMimeData text;
  text.setText("typed");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  enter.ignore();
  QApplication::sendEvent(&form_, &enter);
  EXPECT_FALSE(enter.isAccepted());
}

TEST_F(OpenFileTest, WithoutAHeaderRowTheGeneratedListsGetNumberedNames) {
  form_.OpenDataFile(Write("named.csv", "Line,Link,A,B,C\n1,2,3,4,5\n6,7,8,9,10\n"), false);
  EXPECT_EQ(Items(form_.ComboBoxLine).front(), "Line");
  // The user says the table has no header row (a load takes its rows from the new table).
  form_.CSpinEditLabels->setValue(0);
  const std::vector<std::string> generated = {"Column: 01", "Column: 02", "Column: 03", "Column: 04",
                                              "Column: 05"};
  for (QWidget* list : form_.GeneratedFieldLists) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_EQ(Items(list), generated);
  }
  EXPECT_EQ(form_.GeneratedFieldLists.size(), 21u);
  // The six lists that name columns only by header keep their names; no page is chosen.
  for (QComboBox* box : {form_.ComboBoxLine, form_.ComboBoxLinkCol, form_.ComboBoxPX1, form_.ComboBoxPX2,
                         form_.ComboBoxPY1, form_.ComboBoxPY2}) {
    SCOPED_TRACE(box->objectName().toStdString());
    EXPECT_EQ(Items(box), (std::vector<std::string>{"Line", "Link", "A", "B", "C"}));
  }
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
}

TEST_F(OpenFileTest, HeaderNamesChooseTheRolesAndUnfoundRolesKeepTheirColumn) {
  form_.OpenDataFile(Write("roles.csv", "Line_ID,Link,Cmd,Easting,Northing\n1,2,3,4,5\n"), false);
  EXPECT_EQ(form_.HeaderFieldLists.size(), 27u);
  for (QWidget* list : form_.HeaderFieldLists) {
    SCOPED_TRACE(list->objectName().toStdString());
    EXPECT_EQ(Items(list), (std::vector<std::string>{"Line_ID", "Link", "Cmd", "Easting", "Northing"}));
  }
  EXPECT_EQ(form_.ComboBoxLine->currentIndex(), 0);
  EXPECT_EQ(form_.ComboBoxFilterLinePlot->currentIndex(), 0);
  EXPECT_EQ(form_.ComboBoxLinkCol->currentIndex(), 1);
  EXPECT_EQ(form_.CommandColumn, 2);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 3);
  EXPECT_EQ(form_.ComboBoxX2->currentIndex(), 3);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), 4);
  EXPECT_EQ(form_.ComboBoxLASY->currentIndex(), 4);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetXYPlot);
  EXPECT_TRUE(form_.windowTitle().endsWith(" - " + QString::fromStdString(form_.CurrentFilePath)));
  EXPECT_FALSE(form_.MenuDFNfiledList->menuAction()->isEnabled());

  // Station, Index, Y: y without x, no plot; the roles not found keep their columns.
  form_.OpenDataFile(Write("noplot.csv", "Station,Index,Y,D,E\n1,2,3,4,5\n"), false);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetCSVData);
  EXPECT_EQ(form_.ComboBoxLinkCol->currentIndex(), 1);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), 3);
  EXPECT_EQ(form_.CommandColumn, 2);
}

TEST_F(OpenFileTest, ALasLogGoesToItsPlotsWithEveryLogButTheDepthSelected) {
  const std::string path = Write(
      "log.las",
      "~VERSION INFORMATION\r\n VERS. 2.0 : CWLS\r\n WRAP. NO : one line\r\n~WELL INFORMATION\r\n"
      "NULL. -999.25 : Null\r\n~CURVE INFORMATION\r\nDEPT.M : Depth\r\nGR.GAPI : Gamma\r\nRES.OHMM : Res\r\n"
      "~ASCII\r\n100.0 55.5 3\r\n100.5 56.0 4\r\n");
  form_.OpenDataFile(path, false);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetLASPlots);
  EXPECT_EQ(Items(form_.ListBoxLASLogs), (std::vector<std::string>{"DEPT", "GR", "RES"}));
  EXPECT_EQ(SelectedRows(form_.ListBoxLASLogs), (std::vector<int>{1, 2}));
  EXPECT_EQ(form_.ComboBoxLASY->currentIndex(), 0);
  EXPECT_EQ(form_.CSpinEditFirstData->value(), 3);
}

TEST_F(OpenFileTest, ATemFileGoesToItsProfileWithItsChannelsSelected) {
  std::string channels = "Time,Width\r\n";
  for (int k = 1; k <= 3; ++k)
    channels += std::to_string(k * 0.001) + "," + std::to_string(k * 0.0001) + "\r\n";
  Write("survey.chn", channels);
  const std::string path =
      Write("survey.tem",
            "LINE,STATION,EAST,NORTH,DEM,CH1,CH2,CH3\r\n10,100,500100,7000200,310,1,2,3\r\n"
            "10,110,500110,7000200,311,1,2,3\r\n");
  form_.OpenDataFile(path, false);
  ASSERT_TRUE(form_.CurrentTable->isTem);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetTEM);
  EXPECT_EQ(SelectedRows(form_.ListBoxTEM), (std::vector<int>{5, 6, 7}));
}

TEST_F(OpenFileTest, AMapInfoLayerGoesToTheMapWithoutANameSearch) {
  form_.CommandColumn = -1;
  form_.OpenDataFile(test::TestDataPath("mapinfo/features_mga53.tab"), false);
  ASSERT_TRUE(form_.CurrentTable->loaded);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetMap);
  EXPECT_EQ(form_.MapInfoXColumn, form_.CurrentTable->miXColumn);
  EXPECT_EQ(form_.ComboBoxX->currentIndex(), form_.CurrentTable->miXColumn);
  EXPECT_EQ(form_.ComboBoxY->currentIndex(), form_.CurrentTable->miYColumn);
  EXPECT_EQ(form_.CommandColumn, -1);
  EXPECT_TRUE(form_.MapRedrawArmed);

  // Without an automatic plot the fields are named and nothing else changes.
  form_.ShowPage(form_.TabSheetStats);
  form_.OpenDataFile(form_.CurrentFilePath, true);
  EXPECT_EQ(form_.PageControl1->currentWidget(), form_.TabSheetStats);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro

#include <cerrno>
#include <cstring>

#include "tests/support/window_harness.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST_F(OpenFileTest, LoadingAFileThatIsGoneDirectToTheSpreadsheetSaysWhy) {
  test::WindowHarness harness(form_, test::kLaptopScreen);
  const std::string path = Write("gone.csv", NumberedLines(5));
  form_.OpenDataFile(path, false);
  prompts_.Clear();
  std::filesystem::remove(path);
  testing::internal::CaptureStdout();
  ASSERT_TRUE(harness.ChooseMenu({"Options", "Load file direct to spreadsheet"}));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  ASSERT_EQ(prompts_.Log().size(), 1u);
  EXPECT_EQ(prompts_.Log()[0].text, "Unable to read input file!\n" + path + "\n" + std::strerror(ENOENT));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
