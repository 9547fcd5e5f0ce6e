#include "mainwindow/main_form.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include "app/command_line.h"
#include "app/recent_files.h"
#include "app/version_check.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/comma_text.h"
#include "foundation/settings.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/scripted_prompts.h"
#include "platform/ui/string_grid.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/test_support.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

using test::LoopbackHttpServer;

class MainFormTest : public testing::Test {
 protected:
  void SetUp() override { SetProcessArguments({}); }
  void TearDown() override { SetProcessArguments({}); }

  // A small table file in the test's folder.
  std::string Table(const std::string& name) {
    const std::string path = folder_.File(name);
    test::WriteFileBytes(path, "East,North,Value\n1,2,3\n4,5,6\n");
    return path;
  }
  static void Activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
  static std::vector<std::string> Names(const QList<QAction*>& actions) {
    std::vector<std::string> names;
    for (QAction* action : actions)
      if (!action->isSeparator()) names.push_back(action->objectName().toStdString());
    return names;
  }

  test::TempDir folder_;
  ScriptedPrompts prompts_;
  ScopedPrompts scoped_{prompts_};
};

TEST_F(MainFormTest, PagesComeInOrderWithTheirNames) {
  TCSVMainForm form(nullptr, false);
  const std::pair<const char*, const char*> pages[] = {
      {"TabSheetCSVData", "CSV DATA"},
      {"TabSheetXYPlot", "XY PLOT"},
      {"TabSheetLinePlot", "LINE PLOT"},
      {"TabSheetMap", "MAP"},
      {"TabSheetText", "Text"},
      {"TabSheetWorkspace", "Workspace"},
      {"TabSheetComposoting", "Compositing"},
      {"TabSheetBlockShredding", "Block Shredding"},
      {"TabSheetStats", "Stats"},
      {"TabSheetDistinctValues", "Distinct Values"},
      {"TabSheetTEM", "TEM Profile"},
      {"TabSheetLASPlots", "LAS Plots"},
      {"TabSheeteU3O8", "Formula Settings"},
      {"TabSheetOutputTools", "Output Tools"},
      {"TabSheetTESTING", "TESTING"},
      {"TabSheetUdate", "Update"},
      {"TabSheetMultiXY", "Multi XY Plot"},
      {"TabSheetOptions", "Options"},
      {"TabSheetRanges", "Ranges"},
      {"TabSheet3D", "3D"},
      {"TabSheetHistogram", "Histogram"},
      {"TabSheet1", "Dates"},
  };
  ASSERT_EQ(form.PageControl1->count(), 22);
  EXPECT_TRUE(form.PageControl1->usesScrollButtons());
  for (int i = 0; i < 22; ++i) {
    EXPECT_EQ(form.PageControl1->widget(i)->objectName(), pages[i].first);
    EXPECT_EQ(form.PageControl1->tabText(i), pages[i].second);
  }
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheetCSVData);

  // The field lists, each on its page and named after itself, empty until a table is set up.
  const char* lists[] = {"ComboBoxX",        "ComboBoxY",          "ComboBoxLine",
                         "ComboBoxLinkCol",  "ComboBoxX2",         "ComboBoxX2Top",
                         "ComboBoxHoleID",   "ComboBoxDepth",      "ComboBoxCompositing",
                         "ComboBoxColourBy", "ListBoxY",           "ListBoxYSecondAxis",
                         "ListBoxLASLogs",   "ComboBoxLASY",       "ListBoxTEM",
                         "ComboBoxGammaCPS", "ComboBoxPX1",        "ComboBoxPX2",
                         "ComboBoxPY1",      "ComboBoxPY2",        "ComboBoxFilterLinePlot",
                         "ComboBoxUPDField", "ComboBoxUPDWhere1",  "ComboBoxUPDWhere2",
                         "ListBoxMultiXY",   "ComboBoxRangeField", "ListBoxHistogram"};
  for (const char* name : lists) {
    SCOPED_TRACE(name);
    QWidget* list = form.findChild<QWidget*>(name);
    ASSERT_NE(list, nullptr);
    if (auto* box = qobject_cast<QComboBox*>(list))
      EXPECT_EQ(box->count(), 0);
    else
      ASSERT_NE(qobject_cast<QListWidget*>(list), nullptr);
  }
  EXPECT_TRUE(form.TabSheetXYPlot->isAncestorOf(form.ComboBoxColourBy));
  EXPECT_TRUE(form.TabSheetOutputTools->isAncestorOf(form.ComboBoxPY2));
  EXPECT_TRUE(form.TabSheetWorkspace->isAncestorOf(form.StringGridFromTo));
  EXPECT_EQ(form.PageControl2->indexOf(form.StringGridWOR->parentWidget()), 0);
  EXPECT_EQ(form.PageControl2->indexOf(form.StringGridFromTo->parentWidget()), 2);
  EXPECT_EQ(form.PageControl4->indexOf(form.TabSheet13), 1);
  EXPECT_EQ(form.PageControl4->currentIndex(), 2);
  EXPECT_EQ(form.Memo1->toPlainText(), "DECODE .bin^ file - Double Click to load");
  EXPECT_TRUE(form.TabSheet3D->isAncestorOf(form.LabeledEditMesh));
  EXPECT_EQ(form.CSpinEditLabels->value(), 1);
  EXPECT_EQ(form.CSpinEditFirstData->value(), 2);
  EXPECT_EQ(Tag(form.ButtonGo), 0);
}

// The values the window starts with come from the settings store (options_test.cpp).
TEST_F(MainFormTest, TheOptionsPageHoldsTheStoredOptionsInThePanelsOrder) {
  TCSVMainForm form(nullptr, false);
  struct Option {
    const char* name;
    int tag;
    const char* hint;
  };
  const Option options[] = {
      {"CheckBoxAutoXYPlot", 1, "Startup.Autoplot"},
      {"LabeledEditGridSampleNoDecPlaces", 3, "GridSample.NoDecimalPlaces"},
      {"CheckBoxAutoResizeCol", 1, "Startup.AutoColumResize"},
      {"CheckBoxOptSecondaryAxisDashLine", 1, "LineChart.SecondaryAxisDashLine"},
      {"LabeledEditFixedWidth", 3, "FixedWidth.Width"},
      {"CheckBoxCLUTRainBow", 1, "ColourLookUp.Rainbow"},
      {"CheckBoxLinkOpenFile", 1, "Link.OpenFile"},
      {"LabeledEditStatsStringWidth", 3, "Stats.StringWidth"},
      {"CheckBoxAutoCorrect_MI_Tab", 1, "Auto.Correct_MI_Tab"},
      {"LabeledEditExecProgram1", 3, "ExecProgram.1"},
      {"CheckBoxAutoStats", 1, "AutoStats"},
      {"CheckBoxNoPromptsMIPoints", 1, "NoPrompts.SaveMIPointsAllCols"},
      {"CheckBoxSplitByLines_append", 1, "SplitByLine.AppendFiles"},
  };
  std::vector<QWidget*> stored;
  for (QWidget* child : form.PanelOptions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (Tag(child) >= 1 && Tag(child) <= 3) stored.push_back(child);
  ASSERT_EQ(stored.size(), std::size(options));
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const Option& option = options[i];
    SCOPED_TRACE(option.name);
    EXPECT_EQ(stored[i]->objectName(), option.name);
    EXPECT_EQ(Tag(stored[i]), option.tag);
    EXPECT_EQ(stored[i]->property("hint").toString(), option.hint);
  }
  EXPECT_TRUE(form.CheckBoxAutoStats->isHidden());
  EXPECT_TRUE(form.ComboBoxX2Top->isHidden());
  EXPECT_EQ(Tag(form.ButtonSaveOptions), -1);
  EXPECT_FALSE(form.PanelOptions->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)
                   .contains(form.CheckBoxSplitByLine_Max100Records));
}

TEST_F(MainFormTest, MenusCarryEveryItemInOrder) {
  TCSVMainForm form(nullptr, false);
  EXPECT_EQ(Names(form.MainMenu1->actions()),
            (std::vector<std::string>{"FileMenuItem", "Open1", "Options1Item", "redrawMap1", "ools1Item",
                                      "MapInfo1Item", "MenuAbout"}));
  EXPECT_EQ(Names(form.FileMenu->actions()),
            (std::vector<std::string>{"Exit1", "Reload1", "Saveoverwritecurrentfile1",
                                      "NextFileinDirectorysameext1", "PreviousFileinDirectorysameext1",
                                      "SavetoFile3", "SaveOVERWRITEFile1", "SavetoFileFixedWidth1",
                                      "RecentFileList1"}));
  EXPECT_FALSE(form.RecentFileList1->isVisible());
  EXPECT_EQ(
      Names(form.Options1->actions()),
      (std::vector<std::string>{
          "TabSeparator1", "CommaSelparator1", "LabelMap1", "XAxisDateFormat", "MITabListAllNodes",
          "MenuLoadfiledirecttogrid", "ExcludeHeadersonCopy1", "MenuLoadHeaderOnly", "MenuAutoUpdateXYPlot",
          "Autoplotonload1", "Loadusingwhitespaceandcommadelimited1", "MenuLoadusingTabDelimitedValues",
          "LoadusingStrictCommaDelimited1", "MenuAllowEditing", "MenuLoggingFileAutoReload"}));
  for (QAction* item : form.Options1->actions())
    EXPECT_EQ(item->isCheckable(), item != form.MenuLoadfiledirecttogrid) << item->objectName().toStdString();
  for (QAction* ticked : {form.TabSeparator1, form.LabelMap1, form.MenuAutoUpdateXYPlot, form.Autoplotonload1,
                          form.Loadusingwhitespaceandcommadelimited1})
    EXPECT_TRUE(ticked->isChecked()) << ticked->objectName().toStdString();
  EXPECT_EQ(form.Exit1->shortcut(), QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(form.Open1->shortcut(), QKeySequence("Ctrl+O"));
  EXPECT_EQ(form.MITabListAllNodes->shortcut(), QKeySequence("Ctrl+F5"));
  EXPECT_EQ(form.Reload1->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(form.redrawMap1->shortcut(), QKeySequence(Qt::Key_F5));

  // Radio groups: ticking one item unticks the others of its group.
  form.MenuLoadusingTabDelimitedValues->trigger();
  EXPECT_FALSE(form.Loadusingwhitespaceandcommadelimited1->isChecked());
  EXPECT_TRUE(form.MenuLoadusingTabDelimitedValues->isChecked());
  form.CommaSelparator1->trigger();
  EXPECT_FALSE(form.TabSeparator1->isChecked());
  form.LabelMap1->trigger();
  EXPECT_FALSE(form.LabelMap1->isChecked());

  // The ASEG-GDF tools' items are there and enabled.
  const std::vector<QAction*> tools = {form.Savei3files1,
                                       form.MenuDFNfiledShow,
                                       form.Savenamfile1,
                                       form.MenuTryDFNLoad,
                                       form.MenuSaveGDF};
  for (QAction* item : tools) {
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
  }
  EXPECT_FALSE(form.Reflectance1->isVisible());
  EXPECT_EQ(form.Reflectance1->shortcut(), QKeySequence("Ctrl+R"));
  EXPECT_FALSE(form.WaveletTransform1->isVisible());
  EXPECT_EQ(form.SplitFileByLineFieldDontSaveLineField1->data().toInt(), 1);
  EXPECT_EQ(form.SaveMapInfoLinesPoints2->data().toInt(), 1);
  EXPECT_EQ(Names(form.ools1->actions()),
            (std::vector<std::string>{
                "Savei3files1", "MenuDFNfiledListItem", "MenuTryDFNLoad", "MenuSaveGDF", "LastNonEmptyCell1",
                "SplitFileByField11", "SplitFileByLineFieldDontSaveLineField1", "FixCorlewGravitycsvFile1",
                "AddCoordinatesMenu", "AddLatLong1", "MakeLinefrompointsepdistance1", "AddSample1",
                "Saveonly100recordsperline1", "MenuSaveInsidePolygon", "SaveInsidepolygonfromASCII1",
                "MenuSamplegridvalues", "ExtractHoleIDs1", "ContoLogRes1", "FormulaLog1Item", "WaveletTransform1", "LoadClipboardMenu", "CWDtoClipboard1",
                "FileNametoClipboard1", "Excel1", "MenuCalculateStats", "MenuNumericalSort", "MenuExplorerWindow",
                "MenuOpenAssociated", "MenuCommandPrompt", "MenuOpenTextEditor", "AddLineIndexColumn1",
                "SplitRecordsonchar1", "Charts1Item"}));
  EXPECT_EQ(Names(form.MenuDFNfiledList->actions()),
            (std::vector<std::string>{"MenuDFNfiledShow", "Savenamfile1"}));
  EXPECT_TRUE(form.MenuDFNfiledList->menuAction()->isEnabled());
  EXPECT_EQ(Names(form.FormulaLog1->actions()),
            (std::vector<std::string>{"Formula_Slowness_to_Velocity", "Reflectance1"}));
  EXPECT_EQ(form.MapInfo1->actions().size(), 9);
}

TEST_F(MainFormTest, FormCreatePreparesTheGridsListsAndCaption) {
  TCSVMainForm form(nullptr, false);
  EXPECT_EQ(form.windowTitle(), QString("Tessaro: v1.0.0.0"));
  ASSERT_EQ(form.ComboBoxUPDOperator1->count(), 6);
  EXPECT_EQ(form.ComboBoxUPDOperator2->itemText(5), "<=");
  EXPECT_EQ(form.ComboBoxUPDOperator1->currentIndex(), 0);
  EXPECT_EQ(form.CopySeparator, "\t");

  const tessaro::StringGrid& fromTo = *form.StringGridFromTo;
  EXPECT_EQ(fromTo.FixedRows(), 1);
  EXPECT_EQ(fromTo.Cell(0, 0), "From String");
  EXPECT_EQ(fromTo.Cell(1, 0), "To String");
  // The substitution table holds no site's folders: the header and one empty row.
  EXPECT_EQ(fromTo.RowCount(), 2);
  EXPECT_EQ(fromTo.Cell(0, 1), "");

  const tessaro::StringGrid& blocks = *form.StringGridBlockMap;
  EXPECT_EQ(blocks.FixedRows(), 1);
  EXPECT_EQ(blocks.RowCount(), 6);
  EXPECT_EQ(blocks.Cell(0, 0), "Block String");
  EXPECT_EQ(blocks.Row(0).Cell(3), "To Col String 3");
  EXPECT_EQ(blocks.Cell(0, 1), "MEM:");
  EXPECT_EQ(blocks.Cell(1, 1), "Read");
  EXPECT_EQ(blocks.Cell(1, 5), "Tx2");

  // A caption set by a load (12 characters or more) survives FormCreate; a short one does not.
  form.setWindowTitle("Tessaro: v1.0.0.0 - /d/a.csv");
  form.FormCreate();
  EXPECT_EQ(form.windowTitle(), QString("Tessaro: v1.0.0.0 - /d/a.csv"));
  form.setWindowTitle("12345678901");
  form.FormCreate();
  EXPECT_EQ(form.windowTitle(), QString("Tessaro: v1.0.0.0"));
  EXPECT_EQ(form.StringGridFromTo->RowCount(), 2);
}

TEST_F(MainFormTest, CommandLine) {
  const std::string joined = Table("My Data.csv");
  const std::string newest = Table("newest.csv");
  const std::string older = Table("older.csv");
  struct Case {
    std::vector<std::string> arguments;
    const char* text;  // for the text constructor; nullptr: the process arguments
    std::string opened;
    bool headerOnly;
  };
  const Case cases[] = {
      {{folder_.File("My"), "Data.csv"}, nullptr, joined, false},
      {{"/HEADER"}, nullptr, "", true},
      {{folder_.File("x.csv"), "/header"}, nullptr, "", true},
      {{"/LAST"}, nullptr, newest, false},
      {{}, "/last", newest, false},
      {{}, " /last", "", false},
      {{}, nullptr, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : c.arguments.empty() ? "" : c.arguments[0]);
    RegWriteString("RecentFiles", CommaText({newest, older}), "Tessaro");
    SetProcessArguments(c.arguments);
    TCSVMainForm form = c.text ? TCSVMainForm(nullptr, std::string(c.text)) : TCSVMainForm(nullptr);
    EXPECT_EQ(form.CurrentFilePath, c.opened);
    EXPECT_EQ(form.CurrentTable != nullptr, !c.opened.empty());
    if (!c.opened.empty()) {
      EXPECT_EQ(form.StringGrid->Cell(0, 2), "4");
    }
    EXPECT_EQ(form.MenuLoadHeaderOnly->isChecked(), c.headerOnly);
    // An opened table (East, North) is set up and goes to its XY plot.
    EXPECT_EQ(form.PageControl1->currentWidget(),
              c.opened.empty() ? form.TabSheetCSVData : form.TabSheetXYPlot);
    EXPECT_EQ(form.windowTitle().toStdString(),
              c.opened.empty() ? "Tessaro: v1.0.0.0" : "Tessaro: v1.0.0.0 - " + c.opened);
    EXPECT_EQ(form.MapRedrawArmed, true);  // "Auto plot on load" is ticked
    EXPECT_EQ(form.FloatingChart, -1);
    // The recent files were rebuilt in every case.
    ASSERT_NE(form.FirstRecentItem, nullptr);
    EXPECT_EQ(form.FirstRecentItem->property("hint").toByteArray().toStdString(),
              c.opened.empty() ? newest : c.opened);
  }
}

TEST_F(MainFormTest, AWindowWithoutCommandLineHandlingHasTheMapRedrawArmed) {
  SetProcessArguments({"/header"});
  TCSVMainForm form(nullptr, false);
  EXPECT_TRUE(form.MapRedrawArmed);
  EXPECT_FALSE(form.MenuLoadHeaderOnly->isChecked());
  EXPECT_EQ(form.FloatingChart, 0);
  EXPECT_EQ(form.FirstRecentItem, nullptr);
}

TEST_F(MainFormTest, RecentFilesMenu) {
  const std::string a = Table("a.csv");
  const std::string gone = folder_.File("gone.csv");
  const std::string c = Table("R&D c.csv");
  RegWriteString("RecentFiles", CommaText({a, gone, c}), "Tessaro");
  TCSVMainForm form(nullptr, std::string("nothing to open"));

  std::vector<QAction*> items;
  for (QAction* item : form.FileMenu->actions())
    if (item->data().toInt() == 1) items.push_back(item);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text().toStdString(), "&1 " + a);
  EXPECT_EQ(items[0]->shortcut(), QKeySequence("Alt+1"));
  EXPECT_EQ(items[1]->text().toStdString(), "&2 " + folder_.Path() + "/R&&D c.csv");
  EXPECT_EQ(items[1]->shortcut(), QKeySequence("Alt+2"));
  EXPECT_EQ(form.FirstRecentItem, items[0]);
  EXPECT_EQ(RecentEntries(RegReadString("RecentFiles", "Tessaro")), (std::vector<std::string>{a, c}));

  // Choosing an item opens its file, which then comes first.
  items[1]->trigger();
  EXPECT_EQ(form.CurrentFilePath, c);
  EXPECT_EQ(RecentEntries(RegReadString("RecentFiles", "Tessaro")), (std::vector<std::string>{c, a}));
  ASSERT_NE(form.FirstRecentItem, nullptr);
  EXPECT_EQ(form.FirstRecentItem->property("hint").toByteArray().toStdString(), c);

  // An item whose file has gone since opens nothing.
  QAction* second = nullptr;
  for (QAction* item : form.FileMenu->actions())
    if (item->data().toInt() == 1 && item != form.FirstRecentItem) second = item;
  ASSERT_NE(second, nullptr);
  std::filesystem::remove(a);
  second->trigger();
  EXPECT_EQ(form.CurrentFilePath, c);

  form.RemoveRecentItems();
  EXPECT_EQ(form.FirstRecentItem, nullptr);
  EXPECT_EQ(Names(form.FileMenu->actions()),
            (std::vector<std::string>{"Exit1", "Reload1", "Saveoverwritecurrentfile1",
                                      "NextFileinDirectorysameext1", "PreviousFileinDirectorysameext1",
                                      "SavetoFile3", "SaveOVERWRITEFile1", "SavetoFileFixedWidth1",
                                      "RecentFileList1"}));
}

TEST_F(MainFormTest, APageSetByCodeRunsNoHandlerAUsersTurnDoes) {
  const std::string path = Table("mesh.csv");
  TCSVMainForm form(nullptr, path);
  Activate(form);
  form.ShowPage(form.TabSheet3D);
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet3D);
  EXPECT_EQ(form.LabeledEditMesh->text(), "");

  form.ShowPage(form.TabSheetCSVData);
  QTabBar* tabs = form.PageControl1->tabBar();
  const int index = form.PageControl1->indexOf(form.TabSheet3D);
  tabs->setCurrentIndex(index);  // brings the tab into view, unseen by the handler
  form.ShowPage(form.TabSheetCSVData);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
  EXPECT_EQ(form.PageControl1->currentWidget(), form.TabSheet3D);
  EXPECT_EQ(form.LabeledEditMesh->text().toStdString(), path);
}

TEST_F(MainFormTest, F5RedrawsTheMapOnTheMapPageAndReloadsElsewhere) {
  TCSVMainForm form(nullptr, false);
  Activate(form);
  QSignalSpy reloads(form.Reload1, &QAction::triggered);
  QSignalSpy redraws(form.redrawMap1, &QAction::triggered);
  QTest::keyClick(&form, Qt::Key_F5);
  EXPECT_EQ(reloads.count(), 1);
  EXPECT_EQ(redraws.count(), 0);
  form.ShowPage(form.TabSheetMap);
  QTest::keyClick(&form, Qt::Key_F5);
  EXPECT_EQ(reloads.count(), 1);
  EXPECT_EQ(redraws.count(), 1);
  form.ShowPage(form.TabSheetStats);
  QTest::keyClick(form.StringGridStats, Qt::Key_F5);
  EXPECT_EQ(reloads.count(), 2);
}

TEST_F(MainFormTest, EscapeCancelsAnOpenCellEditInsteadOfClosingTheWindow) {
  TCSVMainForm form(nullptr, false);
  Activate(form);
  tessaro::StringGrid& grid = *form.StringGrid;
  grid.SetColCount(2);
  grid.SetRowCount(2);
  grid.SetCell(0, 1, "kept");
  form.MarkGridSaved();  // the cells stand for a table just loaded: nothing to ask about
  grid.SetEditing(true);
  grid.setFocus();
  grid.edit(grid.model()->index(1, 0));
  QPointer<QLineEdit> editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_FALSE(editor.isNull());
  editor->setText("typed");
  QTest::keyClick(editor, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(grid.Cell(0, 1), "kept");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull());

  QTest::keyClick(&grid, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
}

TEST_F(MainFormTest, ClosingTheFirstWindowEndsTheProgramClosingAnotherHidesIt) {
  QApplication::setQuitOnLastWindowClosed(false);
  TCSVMainForm first(nullptr, false);
  QPointer<TCSVMainForm> second = new TCSVMainForm(&first, false);
  EXPECT_EQ(MainForm(), &first);
  first.show();
  second->show();
  second->CurrentTable = std::make_unique<TabGrid>();
  bool runningAfterSecondClosed = false;
  QTimer::singleShot(0, second, [&] { second->close(); });
  QTimer::singleShot(50, &first, [&] {
    runningAfterSecondClosed = true;
    first.close();
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(runningAfterSecondClosed);
  ASSERT_FALSE(second.isNull());
  EXPECT_FALSE(second->isVisible());
  EXPECT_EQ(second->CurrentTable, nullptr);
  EXPECT_FALSE(first.isVisible());
}

TEST_F(MainFormTest, EveryShowingAsksForUpdatesAndCaptionsAbout) {
  LoopbackHttpServer newer(200, "TessaroV2=v1.0.1.0");
  RegWriteString(kUpdateHostValue, newer.Host(), "Tessaro");
  TCSVMainForm form(nullptr, false);
  EXPECT_EQ(newer.Requests().size(), 0u);
  form.show();
  EXPECT_EQ(newer.Requests().size(), 1u);
  EXPECT_EQ(form.MenuAbout->text(), "About --> New Version Available");
  EXPECT_TRUE(form.MapRedrawArmed);

  // A restore from minimised is no new showing; hiding and showing again is.
  form.showMinimized();
  form.showNormal();
  EXPECT_EQ(newer.Requests().size(), 1u);
  form.hide();
  LoopbackHttpServer same(200, "TessaroV2=v1.0.0.5");
  RegWriteString(kUpdateHostValue, same.Host(), "Tessaro");
  form.show();
  EXPECT_EQ(same.Requests().size(), 1u);
  EXPECT_EQ(form.MenuAbout->text(), "About");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
