// The main menu and the survey tools' pop-up menus. Every item is one named QAction whose
// data() is its Tag; the handlers are connected by the code of their concern.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"

namespace tessaro {
namespace {

QAction* Item(QWidget* menu, const char* name, const char* caption, const QKeySequence& shortcut = {},
              int tag = 0) {
  return NewMenuItem(menu, name, caption, shortcut, tag);
}

QAction* CheckItem(QWidget* menu, const char* name, const char* caption, bool checked,
                   const QKeySequence& shortcut = {}) {
  QAction* action = Item(menu, name, caption, shortcut);
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

// An item of a survey tool: there, disabled, until the tool's code enables it.
QAction* ToolItem(QWidget* menu, const char* name, const char* caption, const QKeySequence& shortcut = {},
                  int tag = 0) {
  QAction* action = Item(menu, name, caption, shortcut, tag);
  action->setEnabled(false);
  return action;
}

QMenu* SubMenu(QWidget* parent, const char* name, const char* caption) {
  auto* menu = new QMenu(caption, parent);
  menu->setObjectName(name);
  menu->menuAction()->setObjectName(QString(name) + "Item");
  return menu;
}

}  // namespace

void TCSVMainForm::BuildMainMenu() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  setMenuBar(MainMenu1);

  FileMenu = SubMenu(MainMenu1, "FileMenu", "&File");
  MainMenu1->addMenu(FileMenu);
  Exit1 = Item(FileMenu, "Exit1", "E&xit", QKeySequence(Qt::Key_Escape));
  Reload1 = Item(FileMenu, "Reload1", "Reload");
  ShowSharedKey(Reload1, QKeySequence(Qt::Key_F5));
  Saveoverwritecurrentfile1 = Item(FileMenu, "Saveoverwritecurrentfile1", "Save (overwrite current file)");
  Saveoverwritecurrentfile1->setEnabled(false);
  NextFileinDirectorysameext1 = Item(FileMenu, "NextFileinDirectorysameext1", "Next File in Directory (same ext)",
                                     QKeySequence(Qt::CTRL | Qt::Key_N), 0);
  PreviousFileinDirectorysameext1 =
      Item(FileMenu, "PreviousFileinDirectorysameext1", "Previous File in Directory (same ext)",
           QKeySequence(Qt::CTRL | Qt::Key_P), -1);
  SavetoFile3 = Item(FileMenu, "SavetoFile3", "Save to File...");
  SaveOVERWRITEFile1 = Item(FileMenu, "SaveOVERWRITEFile1", "Save - OVERWRITE File...");
  SavetoFileFixedWidth1 = Item(FileMenu, "SavetoFileFixedWidth1", "Save to File Fixed Width...");
  FileMenu->addSeparator();
  RecentFileList1 = Item(FileMenu, "RecentFileList1", "RecentFileList - build during runtime");
  RecentFileList1->setVisible(false);

  Open1 = Item(MainMenu1, "Open1", "&Open", QKeySequence(Qt::CTRL | Qt::Key_O));

  Options1 = SubMenu(MainMenu1, "Options1", "O&ptions");
  MainMenu1->addMenu(Options1);
  TabSeparator1 = CheckItem(Options1, "TabSeparator1", "&Tab Separator on Copy", true);
  CommaSelparator1 = CheckItem(Options1, "CommaSelparator1", "&Comma Separator on Copy", false);
  CopySeparatorGroup = new QActionGroup(this);
  CopySeparatorGroup->setObjectName("CopySeparatorGroup");
  CopySeparatorGroup->addAction(TabSeparator1);
  CopySeparatorGroup->addAction(CommaSelparator1);
  LabelMap1 = CheckItem(Options1, "LabelMap1", "Label Map", true);
  XAxisDateFormat = CheckItem(Options1, "XAxisDateFormat", "X Axis - DateFormat", false);
  MITabListAllNodes = CheckItem(Options1, "MITabListAllNodes", "MI Tab - List All Nodes", false,
                                QKeySequence(Qt::CTRL | Qt::Key_F5));
  MenuLoadfiledirecttogrid = Item(Options1, "MenuLoadfiledirecttogrid", "Load file direct to spreadsheet");
  ExcludeHeadersonCopy1 = CheckItem(Options1, "ExcludeHeadersonCopy1", "Exclude Headers on Copy", false);
  MenuLoadHeaderOnly = CheckItem(Options1, "MenuLoadHeaderOnly", "Load Header Only", false);
  MenuAutoUpdateXYPlot = CheckItem(Options1, "MenuAutoUpdateXYPlot", "Auto Update XY Plot", true);
  Autoplotonload1 = CheckItem(Options1, "Autoplotonload1", "Auto plot on load", true);
  Loadusingwhitespaceandcommadelimited1 = CheckItem(Options1, "Loadusingwhitespaceandcommadelimited1",
                                                    "Load using white space and comma delimited", true);
  MenuLoadusingTabDelimitedValues =
      CheckItem(Options1, "MenuLoadusingTabDelimitedValues", "Load using Tab Delimited Values", false);
  LoadusingStrictCommaDelimited1 =
      CheckItem(Options1, "LoadusingStrictCommaDelimited1", "Load using Strict Comma Delimited", false);
  LoadModeGroup = new QActionGroup(this);
  LoadModeGroup->setObjectName("LoadModeGroup");
  LoadModeGroup->addAction(Loadusingwhitespaceandcommadelimited1);
  LoadModeGroup->addAction(MenuLoadusingTabDelimitedValues);
  LoadModeGroup->addAction(LoadusingStrictCommaDelimited1);
  MenuAllowEditing = CheckItem(Options1, "MenuAllowEditing", "Allow Editing", false);
  MenuLoggingFileAutoReload =
      CheckItem(Options1, "MenuLoggingFileAutoReload", "Logging File - auto re-load", false);

  redrawMap1 = Item(MainMenu1, "redrawMap1", "Redraw Map");
  ShowSharedKey(redrawMap1, QKeySequence(Qt::Key_F5));

  ools1 = SubMenu(MainMenu1, "ools1", "Tools");
  MainMenu1->addMenu(ools1);
  Savei3files1 = ToolItem(ools1, "Savei3files1", "Save .i3 files");
  MenuDFNfiledList = SubMenu(ools1, "MenuDFNfiledList", "DFN tools");
  ools1->addMenu(MenuDFNfiledList);
  MenuDFNfiledList->menuAction()->setEnabled(false);
  MenuDFNfiledShow = ToolItem(MenuDFNfiledList, "MenuDFNfiledShow", "DFN filedList");
  Savenamfile1 = ToolItem(MenuDFNfiledList, "Savenamfile1", "Save .nam file");
  MenuTryDFNLoad = ToolItem(ools1, "MenuTryDFNLoad", "Try DFN Load");
  MenuSaveGDF = ToolItem(ools1, "MenuSaveGDF", "Save GDF format");
  ools1->addSeparator();
  LastNonEmptyCell1 = ToolItem(ools1, "LastNonEmptyCell1", "Last Non Empty Cell");
  SplitFileByField11 = ToolItem(ools1, "SplitFileByField11", "Split File By Line Field", {}, 0);
  SplitFileByLineFieldDontSaveLineField1 = ToolItem(ools1, "SplitFileByLineFieldDontSaveLineField1",
                                                    "Split File By Line Field - Dont Save Line Field", {}, 1);
  FixCorlewGravitycsvFile1 = ToolItem(ools1, "FixCorlewGravitycsvFile1", "Fix Corlew Gravity .csv File");
  AddCoordinatesMenu = ToolItem(ools1, "AddCoordinatesMenu", "Add Coordinates");
  AddLatLong1 = ToolItem(ools1, "AddLatLong1", "Add Lat/Long...");
  MakeLinefrompointsepdistance1 =
      Item(ools1, "MakeLinefrompointsepdistance1", "Make Line Fields From Point Separation...");
  AddSample1 = Item(ools1, "AddSample1", "Add Sample");
  AddSample1->setToolTip("Adds data from another file using the link column");
  Saveonly100recordsperline1 = Item(ools1, "Saveonly100recordsperline1", "Save only 100 records per line");
  ools1->addSeparator();
  MenuSaveInsidePolygon = ToolItem(ools1, "MenuSaveInsidePolygon", "Save Inside Polygon..");
  SaveInsidepolygonfromASCII1 =
      ToolItem(ools1, "SaveInsidepolygonfromASCII1", "Save inside polygon from ASCII");
  MenuSamplegridvalues = ToolItem(ools1, "MenuSamplegridvalues", "Sample grid values...");
  ExtractHoleIDs1 = ToolItem(ools1, "ExtractHoleIDs1", "Extract Hole ID's");
  ContoLogRes1 = ToolItem(ools1, "ContoLogRes1", "Con to Log Res");
  FormulaLog1 = SubMenu(ools1, "FormulaLog1", "Formula Log");
  ools1->addMenu(FormulaLog1);
  Formula_Slowness_to_Velocity =
      ToolItem(FormulaLog1, "Formula_Slowness_to_Velocity", "Slowness (\u00b5s/m) to Velocity (m/s)", {}, 0);
  Reflectance1 = ToolItem(FormulaLog1, "Reflectance1", "Reflectance ", QKeySequence(Qt::CTRL | Qt::Key_R));
  Reflectance1->setVisible(false);
  WaveletTransform1 = ToolItem(ools1, "WaveletTransform1", "Wavelet Transform");
  WaveletTransform1->setVisible(false);
  ools1->addSeparator();
  LoadClipboardMenu = Item(ools1, "LoadClipboardMenu", "Load Clipboard", QKeySequence(Qt::CTRL | Qt::Key_V));
  CWDtoClipboard1 = Item(ools1, "CWDtoClipboard1", "CWD to Clipboard", {}, 0);
  FileNametoClipboard1 = Item(ools1, "FileNametoClipboard1", "File Name to Clipboard", {}, 1);
  Excel1 = Item(ools1, "Excel1", "Excel (for small files)");

  MapInfo1 = SubMenu(MainMenu1, "MapInfo1", "MapInfo");
  MainMenu1->addMenu(MapInfo1);
  MenuSaveFlightPath = ToolItem(MapInfo1, "MenuSaveFlightPath",
                                "Save Flight Path From ASCII - Includes Length and Direction ...");
  SaveFlightPathFromTableGrid1 =
      ToolItem(MapInfo1, "SaveFlightPathFromTableGrid1",
               "Save Flight Path From Table Grid - Includes Length and Direction...");
  SaveMapInfoLinesPoints1 = ToolItem(MapInfo1, "SaveMapInfoLinesPoints1",
                                     "Save MapInfo Lines / Points - Includes Colouring", {}, 0);
  SaveMapInfoLinesPoints2 = ToolItem(MapInfo1, "SaveMapInfoLinesPoints2",
                                     "Save MapInfo  Points ALL Columns - Includes Colouring", {}, 1);
  MenuSaveMITabpoints = ToolItem(MapInfo1, "MenuSaveMITabpoints", "Save MI Tab Points...");
  SaveMITabALLPoints1 = ToolItem(MapInfo1, "SaveMITabALLPoints1", "Save MI Tab Points (All Columns)...");
  saveMIcopy1 = ToolItem(MapInfo1, "saveMIcopy1", "Save Copy - Re-Colour");
  MIImageSaveKML1 = ToolItem(MapInfo1, "MIImageSaveKML1", "MI Image - Save KML");
  MenuSaveMapInfoTabHeader = ToolItem(MapInfo1, "MenuSaveMapInfoTabHeader", "Save MapInfo Tab Header");

  MenuAbout = Item(MainMenu1, "MenuAbout", "About");

  PopupMenuWorkspace = SubMenu(this, "PopupMenuWorkspace", "");
  FindDirectory1 = ToolItem(PopupMenuWorkspace, "FindDirectory1", "Find Directory");
  PopupMenuRelativePaths = SubMenu(this, "PopupMenuRelativePaths", "");
  PopupAddRow = ToolItem(PopupMenuRelativePaths, "PopupAddRow", "Add Row");
  PopupLoadList = ToolItem(PopupMenuRelativePaths, "PopupLoadList", "Load List");
  PopupSaveList = ToolItem(PopupMenuRelativePaths, "PopupSaveList", "Save List");
  PopupMenuDepthFromTo = SubMenu(this, "PopupMenuDepthFromTo", "");
  SaveToFile1 = ToolItem(PopupMenuDepthFromTo, "SaveToFile1", "Save To File");
}

}  // namespace tessaro
