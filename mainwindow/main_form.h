#pragma once
// The main window, TCSVMainForm.
//
// How this class is organised (read before adding to it)
// - This declaration is the one list of the window's members. They are grouped by page or
//   concern, each group under a "====" heading that names the files holding its code. Add a
//   member to its group; start a new group (with its heading) for a new concern.
// - Members are public, named after the form's components and handlers (ComboBoxX,
//   ButtonGoClick), so that other windows, the survey tools and the tests reach them directly.
//   A component's name is also its objectName.
// - Widgets are built in mainwindow/ui/: the menus in main_menu.cpp, the page control and the
//   list of pages in pages.cpp, and each page in its own page_<page>.cpp (BuildPage... below).
//   A builder creates, names, lays out and sets the form defaults of its controls; it connects
//   no handler.
// - Handlers and the logic of a concern live in one mainwindow/main_form_<concern>.cpp
//   (main_form_open.cpp, main_form_recent.cpp, ...), never in main_form.cpp, which holds only
//   construction and the window's life. A concern connects its signals in its own
//   Connect<Concern>() function, listed in ConnectHandlers() (main_form.cpp).
// - Handlers connect to user-only signals (QAction::triggered, QComboBox::activated,
//   QAbstractButton::clicked, QLineEdit::textEdited) or their code runs under a QSignalBlocker,
//   so a selection made by code runs no handler; where a change made by code must run its
//   handler, that code calls the handler itself.
// - A menu item is one QAction whose data() is its Tag; any other control's Tag is its int
//   property "tag" (Tag() and SetTag() in mainwindow/ui/form_builders.h). Items whose work is
//   not built yet are created disabled; the code that builds the work connects and enables them.
// - A key has one meaning where the user is: a key shared by two items (F5) is one window-wide
//   QShortcut that picks the item by the page shown; the items show the key in their menus.
// - Inside member functions "StringGrid" is the data grid member; write tessaro::StringGrid for
//   the class.

#include <QDate>
#include <QImage>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/mapinfo/polygon.h"
#include "data/table/file_grid.h"
#include "foundation/geometry.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/memo_text.h"
#include "mainwindow/signed_log_axis.h"
#include "mainwindow/table_view.h"
#include "mainwindow/wheel_steps.h"
#include "mainwindow/xy_plot.h"
#include "platform/big_buffer.h"
#include "platform/prompts.h"
#include "tools/gamma_grade.h"
#include "tools/map_exports.h"
#include "tools/workspace_check.h"

class QAction;
class QActionGroup;
class QBoxLayout;
class QButtonGroup;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPainter;
class QRect;
class QPlainTextEdit;
class QPushButton;
class QShortcut;
class QSlider;
class QSpinBox;
class QStatusBar;
class QTimer;
class QStringListModel;
class QTabWidget;
class QTimer;
class QUrl;

namespace tessaro {

class BarSeries;
class Chart;
class ChartSeries;
class LineSeries;
class HorizBarSeries;
class LabeledEdit;
class PointSeries;
enum class AxisId;
class StringGrid;
class TabGrid;
class GridHistogram;
class XYChart;

class TCSVMainForm : public QMainWindow {
  Q_OBJECT
 public:
  // ==== Construction and the window's life (main_form.cpp) ====
  // The program's first window: handles the process command line (ProcessArguments).
  explicit TCSVMainForm(QWidget* owner = nullptr);
  // With handleCommandLine false the command line is not looked at and the map redraw is armed.
  TCSVMainForm(QWidget* owner, bool handleCommandLine);
  // commandLine takes the place of the process command line ("" means the process's).
  TCSVMainForm(QWidget* owner, const std::string& commandLine);
  TCSVMainForm(QWidget* owner, const char* commandLine) : TCSVMainForm(owner, std::string(commandLine)) {}
  ~TCSVMainForm() override;

  // The constructors' shared settings; the command line's file is opened after FormCreate.
  void InitialiseMainForm(bool handleCommandLine);
  // Runs at the end of every constructor: tints, default grids, caption.
  void FormCreate();
  // Runs whenever the window is shown (not when it is restored from minimised).
  void FormShow();
  // Runs when the window closes: forgets the table and the floating plot window.
  void FormClose();
  void FormResize();
  void Exit1Click();
  void MenuAboutClick();
  // The data grid as it is now counts as saved (or freshly loaded).
  void MarkGridSaved();
  // True when the data grid changed since it was loaded or saved.
  bool GridHasUnsavedEdits() const;
  // Asks before edits of the data grid that were not saved are thrown away; true when the window
  // may close (nothing unsaved, or the user answered Yes).
  bool MayDiscardEdits();
  // Shows page without running PageControl1Change.
  void ShowPage(QWidget* page);
  // Connects every concern's handlers (each concern's Connect... function).
  void ConnectHandlers();

  // ==== Form building (mainwindow/ui/) ====
  void BuildForm();                              // ui/pages.cpp: page control, pages and status bar
  void BuildMainMenu();                          // ui/main_menu.cpp
  void BuildPageCSVData(QWidget* page);          // ui/page_csv_data.cpp
  void BuildPageXYPlot(QWidget* page);           // ui/page_xy_plot.cpp
  void BuildPageLinePlot(QWidget* page);         // ui/page_line_plot.cpp
  void BuildPageMap(QWidget* page);              // ui/page_map.cpp
  void BuildPageText(QWidget* page);             // ui/page_text.cpp
  void BuildPageWorkspace(QWidget* page);        // ui/page_workspace.cpp
  void BuildPageCompositing(QWidget* page);      // ui/page_compositing.cpp
  void BuildPageBlockShredding(QWidget* page);   // ui/page_block_shredding.cpp
  void BuildPageStats(QWidget* page);            // ui/page_stats.cpp
  void BuildPageDistinctValues(QWidget* page);   // ui/page_distinct_values.cpp
  void BuildPageTEM(QWidget* page);              // ui/page_tem.cpp
  void BuildPageLASPlots(QWidget* page);         // ui/page_las_plots.cpp
  void BuildPageFormulaSettings(QWidget* page);  // ui/page_formula_settings.cpp
  void BuildPageOutputTools(QWidget* page);      // ui/page_output_tools.cpp
  void BuildPageTesting(QWidget* page);          // ui/page_testing.cpp
  void BuildPageUpdate(QWidget* page);           // ui/page_update.cpp
  void BuildPageMultiXY(QWidget* page);          // ui/page_multi_xy.cpp
  void BuildPageOptions(QWidget* page);          // ui/page_options.cpp
  void BuildPageRanges(QWidget* page);           // ui/page_ranges.cpp
  void BuildPage3D(QWidget* page);               // ui/page_3d.cpp
  void BuildPageHistogram(QWidget* page);        // ui/page_histogram.cpp
  void BuildPageDates(QWidget* page);            // ui/page_dates.cpp

  // ==== Command line (main_form_command_line.cpp) ====
  // Opens the file the text names, or acts on "/header" or "/last"; then rebuilds the recent
  // files, arms the map redraw by "Auto plot on load" and sizes the data grid's columns.
  void OpenFromCommandLine(const std::string& text);

  // ==== Opening files (main_form_open.cpp) ====
  // Opens path as the current table: asks before a large file (a declined file changes
  // nothing), loads a new TabGrid with the load options of "O&ptions", shows it in the data
  // grid, then sets up the fields (noAutoPlot: no page choice, no plot), rebuilds the recent
  // files, sizes the columns, applies the presets of the file's kind and, for a very large
  // file, fills the grid straight from the file.
  void OpenDataFile(const std::string& path, bool noAutoPlot);
  // "&Open": the open dialog, then OpenDataFile with the chosen file.
  void Open1Click();
  // A drop of local files opens the first; other URLs are ignored.
  void WMDropFiles(const QList<QUrl>& urls);
  // "Reload" (button, menu, F5): opens CurrentFilePath again without an automatic plot; nothing
  // when the file no longer exists.
  void ButtonReloadClick();
  // "MI Tab - List All Nodes": reloads and shows "CSV DATA".
  void MITabListAllNodesClick();
  // The three load modes: reloads, then sets up the fields with the automatic plot allowed.
  void MenuLoadusingTabDelimitedValuesClick();
  // "Load file direct to spreadsheet": the current file's lines straight into the data grid,
  // one row per line; the current table is not changed. Nothing without a current table.
  void MenuLoadfiledirecttogridClick();
  // Sizes every column of grid to its widest cell (at least 10 pixels).
  void AutoSizeColumns(tessaro::StringGrid* grid);
  // The presets of the loaded file's kind; runs after every load, nothing without a table.
  void ApplyPresetsByKind();
  void ConnectOpen();
  std::unique_ptr<TabGrid> CurrentTable;  // the current table; null before the first load
  std::string CurrentFilePath;            // path of the current table's file
  std::uint64_t SavedGridEdits = 0;       // StringGrid's edit count when last loaded or saved
  FileDialogRequest OpenDialog1;          // the open dialog's settings, kept between uses

  // ==== Clipboard loads and presets by file kind (main_form_clipboard.cpp) ====
  // Makes the clipboard the current table (a plain table, whatever was loaded before): its
  // text, else its list of local files as the file-list table, else the Text page's text. The
  // caption says so while it works and ends " - CLIPBOARD". A text load empties the clipboard.
  void LoadClipboard();
  // "Load Clipboard" (Ctrl+V where no text editor takes the key): LoadClipboard, the recent
  // files, the map redraw armed by "Auto plot on load", the columns sized.
  void LoadClipboardMenuClick();
  // "CWD to Clipboard" (Tag 0: the table's folder, ending in "/") and "File Name to Clipboard"
  // (Tag 1: its path). Nothing without a current table.
  void CWDtoClipboard1Click(QObject* sender);
  // The file-list table of paths (one FileInfoCsvLine each) through the Text page: header row
  // 1, fields set up with the automatic plot allowed, "CSV DATA" shown.
  void LoadFileList(const std::vector<std::string>& paths);
  void ConnectClipboard();
  QAction* LoadClipboardMenu = nullptr;
  QAction* CWDtoClipboard1 = nullptr;       // Tag 0
  QAction* FileNametoClipboard1 = nullptr;  // Tag 1

  // ==== Text page loads and the spreadsheet export (main_form_text_loads.cpp) ====
  // The memo's text as a plain table (no kind of file, the file name forgotten), split by
  // rule; an empty memo only forgets the file name. Fields set up without a plot. With lasText,
  // the text of a LAS log (IsLasText) is read as a log instead; one whose rows are not sound is
  // refused with a message and the table shown stays.
  void LoadMemoAsPlainTable(const std::function<void(FileGrid&)>& rule, bool lasText = false);
  // The four load buttons, by the sender's Tag: 0 comma (strict), 1 tab, 2 commas and white
  // space, 3 the first character of EditMemoLoadChar (strict). Nothing for another sender.
  void ButtonMemoLoadClick(QObject* sender);
  // "Excel (for small files)": the table to a new .xlsx in a fresh temporary folder, opened by
  // the desktop; the table also goes to the clipboard as "Copy All" does.
  void Excel1Click();
  void ConnectTextLoads();
  QPushButton* ButtonMemoLoad = nullptr;  // "Load Comma Separated", Tag 0
  QPushButton* Button31 = nullptr;        // "Load Tab Separated", Tag 1
  QPushButton* Button30 = nullptr;        // "Load Whitespace Separated (Comma Space Tab)", Tag 2
  QPushButton* Button32 = nullptr;        // "Load Custom Separated ->", Tag 3
  QLineEdit* EditMemoLoadChar = nullptr;  // the custom separator
  QAction* Excel1 = nullptr;

  // ==== Field lists and automatic column roles (main_form_fields.cpp) ====
  // Sets the caption and names the table's columns in every field list; unless noAutoPlot (or
  // "Auto plot on load" is off), chooses the page and the X, Y, line, link and command columns
  // by the table's kind and header names.
  void SetupFieldsAndAutoPlot(bool noAutoPlot);
  // A new table is in the data grid (a file, the clipboard, the Text page): "Data Labels:" and
  // "First Data:" are set from it, the grid fixes the header row and the rows above it, and the
  // distinct values and the map picture of the previous table are dropped.
  void TableReplaced();
  // Fills the lists with the header row's cells, or with generated names.
  void FillFieldLists(int headerRow);
  void ConnectFields();
  // The combo and list boxes whose item i names column i, refilled by every field set-up (the
  // form's 27 lists in their order; a tool adds its own lists in its Connect function). The
  // generated lists, each also a header list, get "Column: nn" names when there is no header
  // row; the others then keep their items. The combo boxes of each kind share one model of
  // names, so their items change only through FillFieldLists (never clear() or addItem()).
  std::vector<QWidget*> HeaderFieldLists;
  std::vector<QWidget*> GeneratedFieldLists;
  QStringListModel* FieldNames = nullptr;   // the generated lists' combo boxes
  QStringListModel* HeaderNames = nullptr;  // the other header lists' combo boxes

  // ==== Recent files (main_form_recent.cpp) ====
  // The stored list with the current table's file first, as comma text.
  std::string UpdateRecentList();
  // Brings the list up to date, rebuilds the items at the end of "&File" and stores the list.
  void RebuildRecentMenu();
  void RemoveRecentItems();
  // Opens the file named by the item's hint; nothing for a missing file or another sender.
  void RecentFileMenuClick(QObject* sender);
  QAction* FirstRecentItem = nullptr;  // the item of the newest file, null when none

  // ==== Pages and shared keys (main_form_pages.cpp) ====
  // The page-change handler: runs when the user turns a page, never for ShowPage.
  void PageControl1Change();
  void ConnectPages();
  // F5: "Redraw Map" on the MAP page, "Reload" elsewhere.
  void SharedKeyF5();
  QTabWidget* PageControl1 = nullptr;
  QStatusBar* StatusBar = nullptr;
  QShortcut* ShortcutF5 = nullptr;

  // ==== Main menu (ui/main_menu.cpp); the handlers live with their concerns ====
  QMenuBar* MainMenu1 = nullptr;
  QMenu* FileMenu = nullptr;  // "&File"
  QAction* Exit1 = nullptr;
  QAction* Reload1 = nullptr;
  QAction* RecentFileList1 = nullptr;  // hidden placeholder; recent items follow it
  QAction* Open1 = nullptr;            // "&Open" on the menu bar
  QMenu* Options1 = nullptr;           // "O&ptions"
  QAction* TabSeparator1 = nullptr;
  QAction* CommaSelparator1 = nullptr;
  QActionGroup* CopySeparatorGroup = nullptr;  // radio group 1
  QAction* LabelMap1 = nullptr;
  QAction* XAxisDateFormat = nullptr;
  QAction* MITabListAllNodes = nullptr;
  QAction* MenuLoadfiledirecttogrid = nullptr;
  QAction* ExcludeHeadersonCopy1 = nullptr;
  QAction* MenuLoadHeaderOnly = nullptr;
  QAction* MenuAutoUpdateXYPlot = nullptr;
  QAction* Autoplotonload1 = nullptr;
  QAction* Loadusingwhitespaceandcommadelimited1 = nullptr;
  QAction* MenuLoadusingTabDelimitedValues = nullptr;
  QAction* LoadusingStrictCommaDelimited1 = nullptr;
  QActionGroup* LoadModeGroup = nullptr;  // radio group 3
  QAction* MenuAllowEditing = nullptr;
  QAction* MenuLoggingFileAutoReload = nullptr;
  QAction* redrawMap1 = nullptr;  // "Redraw Map" on the menu bar
  QMenu* ools1 = nullptr;         // "Tools"
  QMenu* MapInfo1 = nullptr;      // "MapInfo"
  QAction* MenuAbout = nullptr;   // "About" on the menu bar

  // ==== Survey tools' menu items (ui/main_menu.cpp; created disabled) ====
  // "Tools"
  QAction* Savei3files1 = nullptr;
  QMenu* MenuDFNfiledList = nullptr;  // "DFN tools"
  QAction* MenuDFNfiledShow = nullptr;
  QAction* Savenamfile1 = nullptr;
  QAction* MenuTryDFNLoad = nullptr;
  QAction* MenuSaveGDF = nullptr;
  QAction* LastNonEmptyCell1 = nullptr;
  QAction* SplitFileByField11 = nullptr;                      // Tag 0
  QAction* SplitFileByLineFieldDontSaveLineField1 = nullptr;  // Tag 1
  QAction* FixCorlewGravitycsvFile1 = nullptr;
  QAction* AddCoordinatesMenu = nullptr;
  QAction* AddLatLong1 = nullptr;
  QAction* MenuSaveInsidePolygon = nullptr;
  QAction* SaveInsidepolygonfromASCII1 = nullptr;
  QAction* MenuSamplegridvalues = nullptr;
  QAction* ExtractHoleIDs1 = nullptr;
  QMenu* FormulaLog1 = nullptr;                     // "Formula Log"
  QAction* Formula_Slowness_to_Velocity = nullptr;  // Tag 0 until the conversion ran
  QAction* Reflectance1 = nullptr;                  // hidden
  QAction* WaveletTransform1 = nullptr;             // hidden
  // "MapInfo"
  QAction* MenuSaveFlightPath = nullptr;
  QAction* SaveFlightPathFromTableGrid1 = nullptr;
  QAction* SaveMapInfoLinesPoints1 = nullptr;  // Tag 0
  QAction* SaveMapInfoLinesPoints2 = nullptr;  // Tag 1
  QAction* MIImageSaveKML1 = nullptr;
  QAction* MenuSaveMapInfoTabHeader = nullptr;
  QAction* MenuSaveMITabpoints = nullptr;
  QAction* SaveMITabALLPoints1 = nullptr;
  QAction* saveMIcopy1 = nullptr;
  // Pop-up menus of the survey tools' grids
  QMenu* PopupMenuWorkspace = nullptr;  // result grid and find-replace list
  QAction* FindDirectory1 = nullptr;
  QMenu* PopupMenuRelativePaths = nullptr;
  QAction* PopupAddRow = nullptr;
  QAction* PopupLoadList = nullptr;
  QAction* PopupSaveList = nullptr;
  QMenu* PopupMenuDepthFromTo = nullptr;
  QAction* SaveToFile1 = nullptr;

  // ==== Page "CSV DATA" (ui/page_csv_data.cpp) and the table view ====
  QWidget* TabSheetCSVData = nullptr;
  QWidget* Panel2 = nullptr;
  QSpinBox* CSpinEditLabels = nullptr;     // header row, counted from 1 (0: none)
  QSpinBox* CSpinEditFirstData = nullptr;  // first data row, counted from 1
  QPushButton* ButtonReload = nullptr;
  QPushButton* ButtonMapLabels = nullptr;
  tessaro::StringGrid* StringGrid = nullptr;
  QMenu* PopupMenu1 = nullptr;  // the data grid's pop-up menu
  QPoint GridPopupPos;          // mouse position of the last pop-up over the data grid
  int CommandColumn = -1;       // column whose cells run as commands
  std::string CopySeparator;    // between copied cells

  // ==== The table view: painting, role menu, read-out, header rows, status line
  //      (main_form_table_view.cpp; menus and status line in ui/table_view.cpp) ====
  // The grid the table tools act on, by the page shown; null on other pages.
  tessaro::StringGrid* ActiveGrid() const;
  // What a grid's column adds to give the table's column: its Tag (-1 on the Stats grid), 0 on
  // the XY page's point grid.
  int GridColumnOffset(const tessaro::StringGrid* grid) const;
  // The active grid and the cell under GridPopupPos, the column shifted by the grid's Tag;
  // -1 for both outside the cells or without an active grid.
  tessaro::StringGrid* PopupCell(int& column, int& row) const;
  // Paints one cell of the data grid (and of the compositing grid).
  void StringGridDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect, int column,
                          int row, bool selected);
  // The role setters of PopupMenu1: the column under the pop-up takes the role; no plot runs.
  void Xcolumn1Click();
  void Ycolumn1Click();
  void SetLinecolumn1Click();
  void SetLinkColumn1Click();
  void SetCommandColumn1Click();
  // sender's Tag: 0 plain, 2 inverted, 3 distinct, 1 distinct and inverted.
  void SetColourColumn1Click(QObject* sender);
  // Remembers the pop-up position (viewport coordinates of grid).
  void StringGridContextPopup(tessaro::StringGrid* grid, QPoint position);
  // The hint of the cell under the mouse and the hand over the link column; a left-button
  // drag refreshes the selection statistics (at most one refresh waits at a time).
  void StringGridMouseMove(tessaro::StringGrid* sender, Qt::MouseButtons buttons, QPoint position);
  // Either spin edit changed: fixed rows, first data row, field lists and the table's rows.
  void CSpinEditLabelsChange();
  // "Tools": Tag 0 file manager, 1 associated program, 2 terminal, 3 text editor.
  void MenuExplorerWindowClick(QObject* sender);
  // The status line's text: the status bar's message.
  void SetStatusText(const std::string& text);
  std::string StatusText() const;
  // Forgets what the painting keeps of the previous table.
  void ForgetTableViewCaches();
  // The pages that fill their grids when shown (Stats, Distinct Values).
  void TableViewPageShown(QWidget* page);
  void BuildTableView();
  void ConnectTableView();
  TableRoles CurrentRoles() const;
  QAction* Xcolumn1 = nullptr;          // Tag 1
  QAction* Ycolumn1 = nullptr;          // Tag 2
  QAction* SetLinecolumn1 = nullptr;    // Tag 3
  QAction* SetLinkColumn1 = nullptr;    // Tag 4
  QAction* SetColourColumn1 = nullptr;  // Tag 0
  QMenu* SetColourAdvanced1 = nullptr;
  QAction* Inverted1 = nullptr;           // Tag 2
  QAction* Distinct1 = nullptr;           // Tag 3
  QAction* DistinctInverted1 = nullptr;   // Tag 1
  QAction* SetCommandColumn1 = nullptr;   // Tag 5
  QAction* MenuExplorerWindow = nullptr;  // Tag 0
  QAction* MenuOpenAssociated = nullptr;  // Tag 1
  QAction* MenuCommandPrompt = nullptr;   // Tag 2
  QAction* MenuOpenTextEditor = nullptr;  // Tag 3
  QTimer* SelectionStatsTimer = nullptr;  // a pending refresh of the selection statistics
  LinkKindCache LinkKinds;                // link kinds of the current table's texts
  // The colour-by colouring and what it was made for.
  std::optional<ColourByTable> ColourBy;
  std::array<double, 6> ColourByKey = {};
  const TabGrid* ViewCacheTable = nullptr;  // the table the two caches above belong to

  // ==== Table tools: copy, sort, links, save, null value, statistics, distinct values
  //      (main_form_table_tools.cpp) ====
  // Copies the active grid's block by sender's Tag (0 selection, 1 columns, 2 rows, 3 all).
  void CopySelection1Click(QObject* sender);
  void TabSeparator1Click(QObject* sender);
  // A grid sender: a double-click at position (viewport coordinates); a menu item: resizes
  // every column of the active grid.
  void StringGridDblClick(QObject* sender, std::optional<QPoint> position = {});
  // sender's Tag 1 sorts descending: by number, or by text for the A-Z items.
  void SortDescending1Click(QObject* sender);
  void SortAZ1Click(QObject* sender);
  void SavetoFile2Click();
  void SetasNullValue1Click(QObject* sender);
  void MenuCalculateStatsClick();
  // The statistics of the active grid's selection into the status line.
  void ShowSelectionStats();
  void ListDistictValues1Click();
  void StringGridStatsDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect, int column,
                               int row, bool selected, bool focused);
  void StringGridDistinctDrawCell(tessaro::StringGrid* grid, QPainter& painter, const QRect& rect, int column,
                                  int row, bool selected, bool focused);
  void ButtonDistinctAllColsClick();
  void StringGridClick();
  void ConnectTableTools();
  QAction* CopySelection1 = nullptr;  // Tag 0, Ctrl+C
  QAction* CopyColumns1 = nullptr;    // Tag 1, Ctrl+Shift+C
  QAction* CopyRows1 = nullptr;       // Tag 2, Ctrl+Shift+R
  QAction* CopyAll1 = nullptr;        // Tag 3, Ctrl+A
  QAction* ResizeAllColumns1 = nullptr;
  QAction* SortAscending1 = nullptr;   // Tag 0
  QAction* SortDescending1 = nullptr;  // Tag 1
  QAction* SortAZ1 = nullptr;          // Tag 0
  QAction* SortZA1 = nullptr;          // Tag 1
  QAction* SavetoFile2 = nullptr;
  QAction* SetasNullValue1 = nullptr;
  QAction* ListDistictValues1 = nullptr;
  QAction* MenuCalculateStats = nullptr;
  QAction* MenuNumericalSort = nullptr;  // ticked and hidden
  QPushButton* ButtonDistinctAllCols = nullptr;

  // ==== Grid tools of the pop-up menu and the Tools menu, the font reset key, the status
  //      bar's double click (items in ui/table_tools_menu.cpp; handlers and the work in
  //      main_form_grid_tools.cpp and table_tools.h) ====
  void Resizeallcolumnssameasthisone1Click();
  void MenuCorrelationClick();
  void RemoveSequentialDuplicates1Click();
  // After rows of the data grid were dropped (drop: the grid's rows before, by index), the
  // loaded table holds the same rows as the grid.
  void TableFollowsDataGrid(int rowsBefore, const std::vector<bool>& drop);
  // Whether the current table holds the data grid's rows as they are (none edited since).
  bool TableHoldsDataGrid() const;
  // The current table, first made again from the data grid when the grid was edited; null
  // without a table. Statistics are asked of it.
  TabGrid* StatsTable();
  // The null value or the first data row changed: the statistics go, and those shown (the value
  // bars, the Stats and Histogram pages, the colour range) are made again at once.
  void StatisticsChanged();
  void StriptoNumericonly1Click(QObject* sender);       // Tag 1 trims
  void FilterbySelection1Click(QObject* sender);        // Tag 1 inverted
  void DeleteColumns1Click(QObject* sender);            // Tag 1 columns, 2 rows, 3 clear
  void SplitFiletoDrivePathNameExt1Click();
  void PivotTable1Click();
  // Before PopupMenu1 opens: "Correlation" only for two adjacent selected columns.
  void PopupMenu1Popup();
  void AddLineIndexColumn1Click();
  void SplitRecordsonchar1Click();
  void ButtonMapLabelsClick();
  void StatusBarDblClick();
  // Ctrl with keypad 0 (or Insert): the grid in front, else the Text page's memo, at 10
  // points. True when the key was taken.
  bool FormKeyDown(int key, Qt::KeyboardModifiers shift);
  void BuildTableToolsMenu();  // ui/table_tools_menu.cpp
  void ConnectGridTools();
  QAction* Resizeallcolumnssameasthisone1 = nullptr;
  QAction* MenuCorrelation = nullptr;
  QAction* RemoveSequentialDuplicates1 = nullptr;
  QAction* StriptoNumericonly2 = nullptr;  // Tag 1: trim
  QAction* StriptoNumericonly1 = nullptr;  // Tag 0
  QAction* FilterbySelection1 = nullptr;          // Tag 0
  QAction* FilterbySelectionInverted1 = nullptr;  // Tag 1
  QAction* SplitFiletoDrivePathNameExt1 = nullptr;
  QAction* PivotTable1 = nullptr;
  QAction* DeleteColumns1 = nullptr;   // Tag 1
  QAction* DeleteRows1 = nullptr;      // Tag 2
  QAction* ClearSelection1 = nullptr;  // Tag 3
  QAction* AddLineIndexColumn1 = nullptr;   // Tools: "Add Record Index Field"
  QAction* SplitRecordsonchar1 = nullptr;   // Tools: "Split Records on char..." (hidden)
  QPointer<TCSVMainForm> SplitFileWindow;  // the window the last file split opened

  // ==== Page "XY PLOT" (ui/page_xy_plot.cpp) ====

  // ==== Page "XY PLOT" (ui/page_xy_plot.cpp; handlers in main_form_xy_plot.cpp) ====
  // Draws the XY plot of the data grid's cells; nothing while plots are suspended.
  void ButtonGoClick();
  // Role changes: redraw when "Auto Update XY Plot" is checked (the line column refills the
  // filter list first); a colour column shows the colour panel.
  void ComboBoxXChange();
  void ComboBoxLineChange();
  // A new colour column: the colour range back to the column's own, then as ComboBoxXChange.
  void ComboBoxColourByChange();
  // Symbol sizes, labels and transparency of the drawn points, without redrawing.
  void CheckBoxShowLabelsClick();
  // "Filter" and "Un Sorted": refills the filter values, or redraws without the filter.
  void CheckBoxFilterClick(QObject* sender);
  // Title and label-increment editors of Chart1, ChartColourBar and Chart2.
  void Chart1ClickTitle(tessaro::Chart* chart);
  void Chart1ClickAxis(tessaro::Chart* chart, AxisId axis);
  void ButtonXYTrendLineClick();
  // The colour range edits: typed text fixes the range (Tag 2) and redraws; "Reset" returns
  // the range to the column's; "Clear" drops the colour column.
  void EditColMinValChange(QObject* sender);
  // The colour range follows the colour column's statistics again (the state of the two edits 0).
  void ResetColourRange();
  void Button24Click();
  void Button25Click();
  // A double click on "Colour By:" shows or hides the colour panel.
  void LabelXYColourLabelDblClick();
  void ConnectXYPlot();
  // While one lives, plots do nothing (ButtonGo's Tag is non-zero): for callers that change
  // several plot choices in a row.
  class PlotsSuspended {
   public:
    explicit PlotsSuspended(TCSVMainForm& form);
    ~PlotsSuspended();
    PlotsSuspended(const PlotsSuspended&) = delete;
    PlotsSuspended& operator=(const PlotsSuspended&) = delete;

   private:
    TCSVMainForm& form_;
    int previous_;
  };
  QWidget* TabSheetXYPlot = nullptr;
  QWidget* PanelXYPlotTop = nullptr;
  QComboBox* ComboBoxX = nullptr;
  QComboBox* ComboBoxY = nullptr;
  QComboBox* ComboBoxColourBy = nullptr;
  QLabel* LabelXYColourLabel = nullptr;  // "Colour By:"
  QComboBox* ComboBoxLine = nullptr;
  QComboBox* ComboBoxLinkCol = nullptr;
  QComboBox* ComboBoxFilter = nullptr;
  QPushButton* ButtonGo = nullptr;  // Tag non-zero: plots are suspended
  QPushButton* ButtonXYTrendLine = nullptr;  // hidden
  QWidget* PanelXYPlotOptions = nullptr;
  QCheckBox* CheckBoxFilter = nullptr;
  QCheckBox* CheckBoxUnSotrFilter = nullptr;
  QCheckBox* CheckBoxHighlight = nullptr;
  QSlider* TrackBarSkip = nullptr;  // every n-th row
  QCheckBox* CheckBoxShowLabels = nullptr;
  QSlider* TrackBarX = nullptr;  // symbol width
  QSlider* TrackBarY = nullptr;  // symbol height
  QCheckBox* CheckBoxLockXYSize = nullptr;
  QCheckBox* CheckBoxTrans = nullptr;
  QSlider* TrackBarTrans = nullptr;  // transparency in percent
  QComboBox* ComboBoxSymbolStyle = nullptr;
  QCheckBox* CheckBox3D = nullptr;  // hidden
  QCheckBox* CheckBoxTrendLine = nullptr;
  QLabel* LabelGraphRange = nullptr;
  tessaro::Chart* Chart1 = nullptr;
  PointSeries* Series1 = nullptr;  // the plotted points
  QWidget* PanelXYPlotRight = nullptr;
  QLabel* LabelColourBy = nullptr;
  QCheckBox* CheckBoxInvertColour = nullptr;
  QCheckBox* CheckBoxColByDistinct = nullptr;
  QLineEdit* EditColMinVal = nullptr;  // Tag: colour range state (0 column's, 1 being written, 2 typed)
  QLineEdit* EditColMaxVal = nullptr;
  QPushButton* Button24 = nullptr;  // "Reset"
  QPushButton* Button25 = nullptr;  // "Clear"
  QTabWidget* PageControlColour = nullptr;
  tessaro::Chart* ChartColourBar = nullptr;
  HorizBarSeries* HorizBarSeries2 = nullptr;
  tessaro::StringGrid* StringGridXYPlotLegend = nullptr;
  QPushButton* ButtonSaveColourBar = nullptr;
  BigVector<int> XYPlotRows;  // grid row of every plotted point
  std::optional<XYPointsSource> XYPlotSource;  // what the plotted points were read from
  // The distinct texts of the colour-by column (none until made) and that column.
  std::optional<std::vector<DistinctValue>> DistinctColourList;
  int DistinctColourColumn = -1;

  // ==== XY point inspector ====
  int InspectedPoint = -1;  // point shown in the inspector
  int EditedItemRow = 0;    // row being edited
  bool PointClicked = false;

  // ==== XY plot interaction and point inspector (main_form_xy_point_editor.cpp) ====
  // Builds the axis options, the inspector panel and the units memo onto the XY page.
  void BuildXYPlotInteraction(QWidget* page, QBoxLayout* options, QBoxLayout* body);
  void ConnectXYPlotInteraction();
  // The four axis boxes (invert X, invert Y and the two log boxes) applied to Chart1.
  void CheckBoxInvertYClick();
  void CheckBoxSquareMapClick();
  void CheckBoxXYPlotFixAxisClick();
  // A press on "X:" or "Y:": widen, Shift narrows, Ctrl alone makes the axis automatic.
  void LabelXMouseDown(Qt::KeyboardModifiers modifiers);
  void LabelYMouseDown(Qt::KeyboardModifiers modifiers);
  void AxisLabelMouseDown(AxisId axis, Qt::KeyboardModifiers modifiers);
  void ComboBoxSymbolStyleChange();
  // A point click on the XY plot, a multi-XY chart or the floating window; a chart click.
  void Series1ClickPointer(ChartSeries* series, int index);
  void Chart1Click();
  void ShowPointInspector(int index);
  void FocusEditedItem();
  void StringGridItemDblClick();
  // The inspector's values into the data grid row it was filled from, and back.
  void ButtonUpdateCSVDataPointClick();
  void Button10Click();
  void GotoIndex1Click();
  // "Axis Format" for the four axes of a chart.
  void Chart1DblClick(tessaro::Chart* chart);
  void ButtonClearChart1Click();
  void ButtonEditChart1Click();
  void MemoUnitsChange();
  void LabelSwapXYMouseDown();
  // Marks x, y on every multi-XY chart and in the floating window.
  void HighlightMultiXYPoint(double x, double y);
  // After a point click on chart ClickedChart: its colour bar marked at the point's value.
  void MultiXYChartClicked(double value);
  void ShowMultiXYInspector(int index);
  void FillXYInspector(int index, int row);
  // The data-grid row an update or undo may change, or -1.
  int EditableInspectedRow();
  // The data grid as "<table path>_EDITING_BACKUP.csv"; nothing for a table without a path.
  void SaveEditingBackup();
  QCheckBox* CheckBoxInvertY = nullptr;
  QCheckBox* CheckBoxInvertX = nullptr;
  QCheckBox* CheckBoxXLog = nullptr;
  QCheckBox* CheckBoxYLog = nullptr;
  QCheckBox* CheckBoxSquareMap = nullptr;       // "Force 1:1 aspect ratio"
  QCheckBox* CheckBoxXYPlotFixAxis = nullptr;   // "Fix Chart Axis"
  QLabel* LabelX = nullptr;                     // "X:"
  QLabel* LabelY = nullptr;                     // "Y:"
  QLabel* LabelSwapXY = nullptr;                // "-><-"
  QWidget* PanelXYPloLLeft = nullptr;           // "Data Point", hidden at start
  tessaro::StringGrid* StringGridItem = nullptr;  // Tag: the point shown (-2 cleared)
  QPushButton* ButtonUpdateCSVDataPoint = nullptr;
  QPushButton* Button10 = nullptr;              // "Undo Update"
  QMenu* PopupMenuItem = nullptr;
  QAction* GotoIndex1 = nullptr;
  QPushButton* ButtonClearChart1 = nullptr;     // "Toggle Titles etc."
  QPushButton* ButtonEditChart1 = nullptr;      // hidden
  QPlainTextEdit* MemoUnits = nullptr;
  bool Chart1Decorations = true;                // walls, title and axes shown
  std::string Chart1HiddenTitle;
  int InspectedRow = -1;                        // data-grid row the inspector was filled from
  bool InspectorSorted = false;                 // the point grid's rows were sorted by the user
  // Per data-grid row, its cells before the first update since the table was loaded.
  std::map<int, std::vector<std::string>> EditedRowsBefore;
  const TabGrid* EditedRowsTable = nullptr;

  // ==== Charts shared by the pages (main_form_xy_plot.cpp) ====
  // A press on a chart makes it the one the chart menu acts on.
  void Chart1MouseDown(tessaro::Chart* chart);
  // Attaches the press handler, the chart menu and the title and axis editors to a chart.
  void AttachChartMenu(tessaro::Chart* chart, bool editors);
  void MenuEditChartClick();
  void CopytoClipboard1Click();
  void AddTrendLine1Click();
  void RemoveTrendLine1Click();
  void ToggleLegend1Click();
  tessaro::Chart* CurrentChart = nullptr;  // the chart the chart tools act on
  QMenu* PopupMenu6 = nullptr;             // the charts' pop-up menu
  QAction* MenuEditChart = nullptr;
  QAction* CopytoClipboard1 = nullptr;
  QAction* AddTrendLine1 = nullptr;
  QAction* RemoveTrendLine1 = nullptr;
  QAction* ToggleLegend1 = nullptr;
  ImagePanZoom SketchPanZoom;
  VEC SketchVec1;
  VEC SketchVec2;
  std::vector<std::unique_ptr<POLYGON>> SketchPolygons;

  // ==== Page "LINE PLOT" (ui/page_line_plot.cpp) ====
  QWidget* TabSheetLinePlot = nullptr;
  QComboBox* ComboBoxX2 = nullptr;
  QListWidget* ListBoxY = nullptr;
  QListWidget* ListBoxYSecondAxis = nullptr;
  QComboBox* ComboBoxFilterLinePlot = nullptr;
  tessaro::Chart* Chart2 = nullptr;
  // The page's tools (main_form_line_plot.cpp).
  QLabel* LabelLineX = nullptr;
  QLabel* LabelLineY = nullptr;
  QButtonGroup* RadioGroupMultiLine = nullptr;  // "None", "Filter", "Individual"
  QListWidget* ListBoxIndividual = nullptr;     // the grouping column's values, rows in UserRole
  QPushButton* ButtonGoLine = nullptr;
  QButtonGroup* RadioGroupSumLines = nullptr;  // "None", "Add/Sub", "Add/Sub (inc Original)"
  QPushButton* ButtonSaveChartImage = nullptr;
  QPushButton* Button13 = nullptr;  // "Save Plots (rest of secondary axis items)"
  QPushButton* Button16 = nullptr;  // "Save Plots (rest of filtered items)"
  QPushButton* Button8 = nullptr;   // "Copy Plot to Clipboard"
  QCheckBox* CheckBoxInvertMultiXY_Y = nullptr;
  QButtonGroup* RadioGroupLinePlotLegend = nullptr;  // "Left", "Right", "Top", "Bottom", "None"
  QButtonGroup* RadioGroupImageFormat = nullptr;     // "BMP", "JPG", "PNG"
  QMenu* PopupMenu5 = nullptr;                       // the Y lists' column counts
  QAction* SaveLineCharttodefaultfile1 = nullptr;    // Tools > Charts, Ctrl+P on this page
  QShortcut* ShortcutCtrlP = nullptr;
  void ConnectLinePlot();
  void ButtonGoLineClick();
  void ListBoxYDblClick(QListWidget* list);
  void ComboBoxX2KeyDown(QComboBox* box);
  void RadioGroupMultiLineClick();
  void LabelLineXMouseDown(Qt::KeyboardModifiers modifiers);
  void LabelLineYMouseDown(Qt::KeyboardModifiers modifiers);
  void CheckBoxInvertMultiXY_YClick();
  // sender: the legend group clicked; Tag 1 is the histogram's (Chart4), else the line plot's.
  void RadioGroupLinePlotLegendClick(QObject* sender = nullptr);
  void N1Column1Click(int columns);
  void Button8Click();
  void Chart2MouseDown(Qt::MouseButton button, QPoint position);
  void Chart2MouseMove(Qt::KeyboardModifiers modifiers, QPoint position);
  void Chart2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
  void Chart2AfterDraw(QPainter& painter);
  // Saves Chart2 under the name made of its columns; false (with a message unless quiet) when
  // the image could not be written.
  bool ButtonSaveChartImageClick(bool quiet = false);
  void Button13Click();
  void Button16Click();
  void SharedKeyCtrlP();
  // XY page: a double click on "Label:" saves Chart1 as an image with a raster registration.
  void LabelXYPlotLabelDblClick();
  QLabel* LabelXYPlotLabel = nullptr;

  // ==== Page "MAP" (ui/page_map.cpp; handlers in main_form_map.cpp) ====
  // Makes the map image (hidden, at (0, 0) with the panel's size, draggable) and the cursor
  // mark again, replacing the old ones.
  void CreateMapImage();
  // Makes the map image again and draws the current layer on it, then shows it.
  void DrawMapImage();
  // "Redraw Map" (F5 on the page): draws the current table's layer, labelled when "Label Map"
  // is ticked. Nothing without a current table.
  void redrawMap1Click();
  // A double click on the map: the image goes back to the panel's corner, as large as the
  // panel allows with its picture's aspect. Nothing for an empty picture.
  void ImageMapDblClick();
  void ConnectMap();
  QWidget* TabSheetMap = nullptr;
  QWidget* PanelMap = nullptr;
  QLabel* MapImage = nullptr;        // made by CreateMapImage
  QLabel* MapCursorMark = nullptr;   // made by CreateMapImage; out of sight at (-100, -100)
  QImage MapPicture;                 // what the layer was last drawn on (the table points at it)
  QTimer* MapResizeTimer = nullptr;  // runs FormResize once a resize of the window has settled
  ImagePanZoom MapPanZoom;
  bool MapRedrawArmed = false;  // whether a resize redraws the map
  bool ShowBeforeLongLoad = false;  // while the command line's file opens as the window is made
  int MapInfoXColumn = 0;       // X and Y columns of a loaded MapInfo table
  int MapInfoYColumn = 0;

  // ==== Page "Text" (ui/page_text.cpp; handlers in main_form_text.cpp) ====
  // Shows CurrentFilePath's text in Memo unless it is there already (Memo's Tag 1); a large
  // file is read in blocks with progress. moveToEnd puts the caret at the end of the text.
  void ShowFileAsText(bool moveToEnd);
  // Makes the memo's text the current table (no automatic plot); the table then stands for no
  // file. An empty memo only forgets the file.
  void MemoDblClick();
  void ConnectText();
  QWidget* TabSheetText = nullptr;
  QPlainTextEdit* Memo = nullptr;  // Tag: 1 while it holds CurrentFilePath's text
  MemoEncoding MemoShownAs = MemoEncoding::Utf8;

  // ==== Mouse wheel and font steps (main_form_wheel.cpp) ====
  // The wheel over the window's pages: on "MAP" one notch forward zooms the map by 1.2 and
  // one back by 0.8 about the last mouse point; with Ctrl on "Text" the memo's font steps by
  // a point. True when the wheel was taken.
  bool FormMouseWheel(Qt::KeyboardModifiers shift, int wheelDelta);
  // Ctrl with the wheel over one of the wheel-sized grids: steps its font; true (the wheel is
  // taken) when the size changed or the delta completed no notch yet.
  bool StringGridMouseWheel(tessaro::StringGrid* grid, Qt::KeyboardModifiers shift, int wheelDelta);
  // One point up or down within 6 to 49, then the columns and the row height are sized to it;
  // false (nothing changes) for a null grid or a size outside the range.
  bool StepGridFontSize(tessaro::StringGrid* grid, bool up);
  // Routes the wheel of control to the handlers above.
  void WatchWheel(QWidget* control);
  void ConnectWheel();
  WheelNotches WheelSteps;  // the notches the wheel has made, shared by its handlers

  // ==== Page "Workspace" (ui/page_workspace.cpp; handlers in main_form_workspace.cpp) ====
  // The check of the current workspace's table paths: sender ButtonWOR ("Check file paths")
  // or Button2 ("Test Relative Paths", Tag 1, which also saves the fixed workspace and the
  // batch). Nothing unless sender is a button and the current file is a .wor.
  void ButtonWORClick(QObject* sender);
  // The current file's text with each entry's re-mapped path, into MemoFixedWor.
  void ButtonFixWorClick();
  // Saves MemoFixedWor to a chosen file.
  void ButtonSaveWorkSpaceClick();
  void ButtonLoadFromToListClick();
  void ButtonSaveFromToListClick();
  void ButtonAddRowClick();
  void ButtonLoadFrToRelListClick();
  void ButtonSaveFrToRelListClick();
  void Button5Click();
  // Remembers the position and sets the grid's hint to the cell's text.
  void StringGridWORMouseMove(QPoint position);
  // Opens the folder of the result grid's cell at WorkspacePos in the file manager.
  void FindDirectory1Click();
  // The list pop-up's items act on the list it was opened on (PopupListGrid).
  void PopupAddRowClick();
  void PopupLoadListClick();
  void PopupSaveListClick();
  void ConnectWorkspace();
  QWidget* TabSheetWorkspace = nullptr;
  QTabWidget* PageControl2 = nullptr;
  tessaro::StringGrid* StringGridWOR = nullptr;  // on the first sub-page
  QPushButton* ButtonWOR = nullptr;              // "Check file paths"
  QPushButton* Button2 = nullptr;                // "Test Relative Paths", Tag 1
  QPlainTextEdit* MemoFixedWor = nullptr;        // on the second sub-page
  QPushButton* ButtonFixWor = nullptr;
  QPushButton* ButtonSaveWorkSpace = nullptr;
  QPushButton* ButtonCreateBatchCopy = nullptr;  // no action: the check builds the batch
  QLineEdit* EditFolderName = nullptr;
  QPlainTextEdit* MemoCopyWORBatch = nullptr;
  tessaro::StringGrid* StringGridFromTo = nullptr;  // on the third sub-page
  QPushButton* ButtonLoadFromToList = nullptr;
  QPushButton* ButtonSaveFromToList = nullptr;
  QPushButton* ButtonAddRow = nullptr;
  tessaro::StringGrid* StringGridFrToRelativePaths = nullptr;  // on the fourth sub-page
  QPushButton* ButtonLoadFrToRelList = nullptr;
  QPushButton* ButtonSaveFrToRelList = nullptr;
  QPushButton* Button5 = nullptr;
  FileDialogRequest SaveDialogWOR;
  FileDialogRequest SaveDialogFromTo;  // shared with the compositing output
  FileDialogRequest OpenDialogFromTo;
  QPoint WorkspacePos;                           // last mouse position over the result grid
  tessaro::StringGrid* PopupListGrid = nullptr;  // the list the list pop-up was opened on
  WorkspaceCheck LastWorkspaceCheck;             // what the result grid shows
  std::vector<std::string> FixedWorkspaceLines;  // what "FIX WORKSPACE" made last

  // ==== Page "Compositing" (ui/page_compositing.cpp; handlers in main_form_compositing.cpp) ====
  // Runs the compositing of the data grid into StringGridDepthFromTo.
  void ButtonGoCompositingClick();
  // Saves StringGridDepthFromTo as comma-separated text.
  void SaveToFile1Click();
  void ConnectCompositing();
  QWidget* TabSheetComposoting = nullptr;
  QComboBox* ComboBoxHoleID = nullptr;
  QComboBox* ComboBoxDepth = nullptr;
  QComboBox* ComboBoxCompositing = nullptr;
  QCheckBox* CheckBoxCaseSensitive = nullptr;
  QCheckBox* CheckBoxComposotingFromTo = nullptr;  // the column after the depth is the end depth
  QPushButton* ButtonGoCompositing = nullptr;
  tessaro::StringGrid* StringGridDepthFromTo = nullptr;

  // ==== Page "Block Shredding" (ui/page_block_shredding.cpp) ====
  QWidget* TabSheetBlockShredding = nullptr;
  tessaro::StringGrid* StringGridBlockMap = nullptr;
  QPlainTextEdit* MemoDFN = nullptr;  // the DEFN lines of the last ASEG-GDF export
  QLineEdit* EditBlockStarter = nullptr;
  QLineEdit* EditBeginChar = nullptr;
  QLineEdit* EditDataBlockEnd = nullptr;
  QLineEdit* EditStripEndString = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "Execute"
  QPushButton* Button1 = nullptr;  // "Save Output"
  QPlainTextEdit* MemoBlock = nullptr;
  QPlainTextEdit* MemoCOMM = nullptr;
  std::vector<std::string> BlockShredLines;     // the bytes MemoBlock shows
  std::vector<std::string> BlockShredComments;  // the bytes MemoCOMM shows
  void ConnectBlockShredding();
  void BitBtn1Click();
  void Button1Click();

  // ==== Page "Stats" (ui/page_stats.cpp) ====
  QWidget* TabSheetStats = nullptr;
  tessaro::StringGrid* StringGridStats = nullptr;

  // ==== Page "Distinct Values" (ui/page_distinct_values.cpp) ====
  QWidget* TabSheetDistinctValues = nullptr;
  QPlainTextEdit* MemoDistinct = nullptr;
  tessaro::StringGrid* StringGridDistinct = nullptr;

  // ==== Page "TEM Profile" (ui/page_tem.cpp) ====
  QWidget* TabSheetTEM = nullptr;
  QComboBox* ComboBoxComp = nullptr;
  QListWidget* ListBoxTEM = nullptr;
  tessaro::Chart* ChartTEM = nullptr;
  MinMax TemRange;  // value range of the TEM profile plot
  TEM_PlotHelper TemPlot;  // the signed-log axis of the TEM charts
  QPushButton* ButtonGOTEM = nullptr;
  QComboBox* ComboBoxTEMPlotType = nullptr;
  LabeledEdit* LabeledEditLinearCutoff = nullptr;
  QCheckBox* CheckBoxTEMBW = nullptr;
  QCheckBox* CheckBoxTEMAutoRange = nullptr;
  QPushButton* ButtonTEMSetMin = nullptr;
  QPushButton* ButtonTEMSetMax = nullptr;
  QPushButton* ButtonTEM_Print = nullptr;
  QSpinBox* SpinEditTEMFilter = nullptr;
  tessaro::Chart* ChartDecay = nullptr;
  tessaro::LineSeries* SeriesDecay = nullptr;
  // Handlers of the page (ui/tem_page.cpp).
  void ConnectTEM();
  // Draws the chosen channels of the current TEM table along its stations.
  void ButtonGOTEMClick();
  void ButtonTEMSetMinClick();
  void ButtonTEMSetMaxClick();
  void ButtonTEM_PrintClick();
  // The decay of the station under the mouse, in ChartDecay.
  void ChartTEMMouseMove(QPoint position);
  // The channel lines' click handler: nothing to do.
  void SeriesTEMClick() {}

  // ==== Page "LAS Plots" (ui/page_las_plots.cpp) ====
  QWidget* TabSheetLASPlots = nullptr;
  QListWidget* ListBoxLASLogs = nullptr;
  QComboBox* ComboBoxLASY = nullptr;
  QComboBox* ComboBoxGammaCPS = nullptr;
  QWidget* PanelLASPlots = nullptr;
  QGroupBox* GroupBoxLASeU3O8 = nullptr;  // "eU3O8": ComboBoxGammaCPS and "Add eU3O8"
  QPushButton* Button6 = nullptr;         // "Add eU3O8"
  QGroupBox* GroupBoxReflectance = nullptr;
  QLineEdit* EditHalfWidth = nullptr;
  QButtonGroup* RadioGroupSlownessCol = nullptr;  // items "2" and "3" (ids 0 and 1)
  QCheckBox* CheckBoxSlownessinFeet = nullptr;
  QPushButton* Button3 = nullptr;  // "Calculate Reflectance"

  // ==== LAS plots and "Save LAS..." (ui/page_las_plots.cpp builds; ui/las_page.cpp) ====
  QWidget* Panel10 = nullptr;             // the plot settings
  QLineEdit* EditFilterWidth = nullptr;   // running-mean width in rows, "1"
  QSpinBox* UpDown1 = nullptr;            // steps EditFilterWidth (minimum 1)
  QCheckBox* CheckBoxOneLASChart = nullptr;
  QCheckBox* CheckBoxLAS_Log10 = nullptr;
  QPushButton* ButtonGO_LASPlots = nullptr;  // "Refresh"
  QPushButton* Button4 = nullptr;            // "Save LAS..."
  // The charts in PanelLASPlots, in list order; made by every drawing.
  std::vector<tessaro::Chart*> LASCharts;
  bool LASScrollSyncing = false;  // set while LASChartScroll moves the other charts
  // Draws the chosen curves against the depth column (separate charts or one chart).
  void ButtonGO_LASPlotsClick();
  // Gives every LAS chart the sender's depth range.
  void LASChartScroll(tessaro::Chart* sender);
  // "Save LAS...": the current table as a LAS log.
  void Button4Click();
  void ConnectLASPlots();

  // ==== Derived columns (main_form_derived_columns.cpp) ====
  // Appends texts (rows after the header row) as a column named name, copies the table into
  // the data grid, refills the field lists without a plot and sets ComboBoxLASY to its first item.
  void AppendTableColumn(const std::string& name, const std::vector<std::string>& texts);
  // "Add eU3O8": the grade of the ComboBoxGammaCPS column.
  void Button6Click();
  // "Slowness (µs/m) to Velocity (m/s)": once per loaded table (the item's Tag, cleared by
  // every load).
  void Formula_Slowness_to_VelocityClick();
  // "Calculate Reflectance" and "Reflectance ": velocity first, then the reflectance column.
  void Reflectance1Click();
  // "Wavelet Transform": a column spread over every second grid row; the table is not changed.
  void WaveletTransform1Click();
  void ConnectDerivedColumns();

  // ==== Page "Formula Settings" (ui/page_formula_settings.cpp; main_form_gamma.cpp) ====
  // Brings the page's factors, formula texts and Quick Calc up to date when stale.
  void UpdateGammaFormula();
  // A parameter edit changed: stale, then refreshed.
  void EditKFChange();
  // The grade of a gamma count rate by the page's parameters.
  float GammaGrade(float gamma);
  void ButtonQuickCalcClick();
  // Enter in EditGammaCPS, EditHoleSize or EditRodSize: Quick Calc, the CPS text selected.
  void EditGammaCPSKeyDown();
  void ButtonSaveWellCAD_FormulaClick();
  void ButtonSaveCalsClick();
  void ButtonLoadCalsClick();
  // The parameters as "Name=Value" lines (stored as "GammaCal" under "Tessaro").
  std::string GammaCalText();
  // Sets the parameters named in text; the page refreshes once at the end.
  void ApplyGammaCalText(const std::string& text);
  // The page's texts into GammaState, and back (signals blocked).
  void ReadGammaPage();
  void ShowGammaPage();
  void ConnectGamma();
  QWidget* TabSheeteU3O8 = nullptr;
  QGroupBox* GroupBoxeU3O8 = nullptr;  // its direct child edits are the named parameters
  std::array<QLineEdit*, kGammaParameterCount> GammaParameterEdits = {};  // EditKF ... EditDensityCorrF, child order
  QLineEdit* EditHoleSize = nullptr;
  QLineEdit* EditRodSize = nullptr;
  QLineEdit* EditGammaCPS = nullptr;
  QLineEdit* EditGammaGrade = nullptr;
  QPushButton* ButtonQuickCalc = nullptr;
  QLineEdit* EditWellCad_formula = nullptr;
  QPlainTextEdit* MemoWellCADFormula = nullptr;
  QPushButton* ButtonSaveWellCAD_Formula = nullptr;  // "Save ini As..."
  QPushButton* ButtonSaveCals = nullptr;             // "Save..."
  QPushButton* ButtonLoadCals = nullptr;             // "Load..."
  GammaPage GammaState;  // the texts and the stale/up-to-date flag
  FileDialogRequest SaveDialogGamma;
  FileDialogRequest OpenDialogGamma;

  // ==== Page "Output Tools" (ui/page_output_tools.cpp) ====
  QWidget* TabSheetOutputTools = nullptr;
  QTabWidget* PageControl3 = nullptr;
  QComboBox* ComboBoxPX1 = nullptr;
  QComboBox* ComboBoxPX2 = nullptr;
  QComboBox* ComboBoxPY1 = nullptr;
  QComboBox* ComboBoxPY2 = nullptr;
  QCheckBox* CheckBoxSaveAllFields = nullptr;  // "Save All data fields"
  QPushButton* Button7 = nullptr;              // "Save to Map Info Table"
  QPlainTextEdit* MemoMIOutput = nullptr;

  // ==== ASEG-GDF tools (main_form_gdf_tools.cpp; work in tools/gdf_tools) ====
  void ConnectGdfTools();
  void Savei3files1Click();
  void MenuDFNfiledShowClick();
  void Savenamfile1Click();
  void MenuTryDFNLoadClick();
  void MenuSaveGDFClick();
  FileDialogRequest SaveDialogI3;

  // ==== MapInfo exports of the table (main_form_mapinfo_exports.cpp; work in tools/) ====
  void ConnectMapInfoExports();
  void MenuSaveFlightPathClick();
  void SaveFlightPathFromTableGrid1Click();
  void MenuSaveMITabpointsClick();
  void SaveMITabALLPoints1Click();
  void Button7Click();
  // Propose the end point's columns: X2 the column of X1, Y2 the one after Y1.
  void ComboBoxPX1Change();
  void ComboBoxPY1Change();
  void ExtractHoleIDs1Click();
  void saveMIcopy1Click();

  // ==== Page "TESTING" (ui/page_testing.cpp; handlers in main_form_testing.cpp) ====
  QWidget* TabSheetTESTING = nullptr;
  QTabWidget* PageControl4 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;       // first sub-page
  QWidget* TabSheet13 = nullptr;         // second sub-page
  QPlainTextEdit* Memo1 = nullptr;       // the receiver header summary
  QWidget* TabSheetTestingIP = nullptr;  // third sub-page, shown first
  QPushButton* Button12 = nullptr;       // rewrites the loaded receiver header
  QPushButton* Button14 = nullptr;       // "IP DAT Fix Northings + 6700000"
  QPushButton* Button15 = nullptr;       // "Save Formatted"
  QPlainTextEdit* Memo3 = nullptr;
  void ConnectTesting();
  // Fills Memo1 with the summary's header line, then the current table's summary rows.
  void Memo1DblClick();
  // Rewrites a fully loaded receiver header's stations (after a backup); says why not otherwise.
  void Button12Click();
  // Adds 6,700,000 to the data grid's northing columns below the header row.
  void Button14Click();
  // Writes the table's file with the grid's rows from the header row as fixed-width text.
  void Button15Click();
  // Appends the bit-pattern lines to Memo3.
  void Memo3DblClick();

  // ==== Tools menu: file fixes (main_form_file_fixes.cpp) ====
  void ConnectFileFixes();
  void LastNonEmptyCell1Click();
  // sender's Tag 1 leaves the line field out of the split files.
  void SplitFileByField11Click(QObject* sender);
  void FixCorlewGravitycsvFile1Click();
  void AddCoordinatesMenuClick();

  // ==== Export jobs, Lat/Long, KML, MapInfo header, rows inside polygons ====
  // ==== (main_form_survey_exports.cpp) ====
  void ConnectSurveyExports();
  // "Save MapInfo Lines / Points" (Tag 0) and "Save MapInfo  Points ALL Columns" (Tag 1): the
  // export job filled from the roles and options, run, and its log shown. Nothing unless sender
  // is a menu item.
  void SaveMapInfoLinesPoints1Click(QObject* sender);
  // The export job's choices as the window holds them (roles, spin edits, symbol size, the colour
  // column's range); output and coordinate system are left empty.
  LinesPointsChoices LinesPointsChoicesFromForm(bool allColumns);
  // Appends "Long" and "Lat" for an MGA zone asked for; a table is made from the grid when none
  // is loaded. Cancel or a zone that is no integer changes nothing.
  void AddLatLong1Click();
  // The KML overlay of a loaded raster table for an MGA zone asked for; says why when none.
  void MIImageSaveKML1Click();
  // The MapInfo header of a .dat file described by a .dfn; says why when none.
  void MenuSaveMapInfoTabHeaderClick();
  // Rows of the current table (its cells and raw lines) inside the polygons of a chosen table.
  void MenuSaveInsidePolygonClick();
  // Lines of the current file, streamed, inside the polygons of a chosen table.
  void SaveInsidepolygonfromASCII1Click();
  // The shared start of both: the polygon table and the output chosen, nullopt when cancelled.
  std::optional<std::pair<std::string, std::string>> AskInsidePolygonFiles();
  FileDialogRequest OpenDialogPolygon;
  FileDialogRequest SaveDialogPolyTrim;

  // ==== Page "Update" (ui/page_update.cpp) ====
  QWidget* TabSheetUdate = nullptr;
  QComboBox* ComboBoxUPDField = nullptr;
  QComboBox* ComboBoxUPDWhere1 = nullptr;
  QComboBox* ComboBoxUPDWhere2 = nullptr;
  QComboBox* ComboBoxUPDOperator1 = nullptr;
  QComboBox* ComboBoxUPDOperator2 = nullptr;
  QButtonGroup* RadioGroupUpdateOption = nullptr;  // "Set to", "Add to", "Multiply by"
  QLineEdit* EditUPDValue = nullptr;
  QLineEdit* EditUPDVal1 = nullptr;
  QButtonGroup* RadioGroupUPDAndOr = nullptr;  // "AND", "OR"
  QLineEdit* EditUPDVal2 = nullptr;
  QPushButton* Button11 = nullptr;  // "Apply Update"
  void Button11Click();             // main_form_grid_tools.cpp

  // ==== Page "Multi XY Plot" and the floating XY plot window (ui/page_multi_xy.cpp) ====
  QWidget* TabSheetMultiXY = nullptr;
  QListWidget* ListBoxMultiXY = nullptr;
  QComboBox* ComboBoxFilterMultiXY = nullptr;
  std::vector<XYChart*> XYCharts;   // one chart per multi-XY column
  QWidget* FloatingPlot = nullptr;  // the floating XY plot window, owned; made on first need
  int FloatingChart = 0;            // Tag of the chart last shown in the floating window
  int ClickedChart = 0;             // chart whose point was clicked last
  std::string MultiXYIniPath;       // the table's "_XY_window.pos.ini"
  // One small chart per selected column, X and Y of the XY page, coloured by the column.
  void ButtonGoMultiXYClick();
  void LayoutMultiXYCharts();  // heights of the shown charts
  void ConnectMultiXY();
  void MultiXYChartDblClick(QObject* sender);
  void ShowFloatingXYPlot(tessaro::Chart* chart);
  // The floating window's item list names the columns of the multi-XY list, item i column i.
  void FillFloatingPlotItems();
  void TrackBarMultiXYSizeChange();
  void StringGridMultiXYItemDblClick();
  void ButtonShowFirstChartClick();
  void ComboBox1Change();
  // Selects the columns whose name holds text (any case) and plots once.
  void SelectMultiXYItems(const std::string& text);
  void CheckBoxFilterMultiXYClick();
  // The chart of column index, made on first need (null for an index outside the list).
  XYChart* MultiXYChartAt(int index);
  QComboBox* ComboBox1 = nullptr;  // "Auto Select Items"
  QPushButton* ButtonGoMultiXY = nullptr;
  QSlider* TrackBarMultiXYSize = nullptr;  // Tag 2: the highlight is that much larger
  QCheckBox* CheckBoxAbs = nullptr;        // "Absolute Value Colouring"
  QCheckBox* CheckBoxFilterMultiXY = nullptr;
  QPushButton* ButtonShowFirstChart = nullptr;  // hidden
  QCheckBox* CheckBoxMultiXYDefaultRanges = nullptr;
  QWidget* PanelMultiXY = nullptr;  // the charts, stacked
  QWidget* PanelMultiXYPlotLeft = nullptr;
  tessaro::StringGrid* StringGridMultiXYItem = nullptr;  // Tag: the point shown
  tessaro::Chart* Chart3 = nullptr;                      // colour bar of the clicked chart
  HorizBarSeries* HorizBarSeries1 = nullptr;

  // ==== Page "Options" (ui/page_options.cpp) ====
  QWidget* TabSheetOptions = nullptr;
  QWidget* PanelOptions = nullptr;  // its direct children with a tag are the stored options
  QCheckBox* CheckBoxAutoXYPlot = nullptr;
  LabeledEdit* LabeledEditGridSampleNoDecPlaces = nullptr;
  QCheckBox* CheckBoxAutoResizeCol = nullptr;
  QCheckBox* CheckBoxOptSecondaryAxisDashLine = nullptr;
  LabeledEdit* LabeledEditFixedWidth = nullptr;
  QCheckBox* CheckBoxCLUTRainBow = nullptr;
  QCheckBox* CheckBoxLinkOpenFile = nullptr;
  LabeledEdit* LabeledEditStatsStringWidth = nullptr;
  QCheckBox* CheckBoxAutoCorrect_MI_Tab = nullptr;
  LabeledEdit* LabeledEditExecProgram1 = nullptr;
  QCheckBox* CheckBoxAutoStats = nullptr;  // hidden
  QCheckBox* CheckBoxNoPromptsMIPoints = nullptr;
  QCheckBox* CheckBoxSplitByLines_append = nullptr;
  QGroupBox* GroupBoxSessionOptions = nullptr;  // "This session  only settings": not stored
  QCheckBox* CheckBoxSplitByLine_Max100Records = nullptr;
  QPushButton* ButtonSaveOptions = nullptr;
  QComboBox* ComboBoxX2Top = nullptr;  // hidden

  // ==== Options and file behaviours (main_form_options.cpp) ====
  // Restores the options page from the settings store (once, when the window is built): a
  // check box is checked unless its stored value is set and not "true" in any case; an edit
  // takes the stored text, empty when none. Then shows "Exec Program 1" as UpdateExecProgramItem.
  void LoadOptions();
  // Stores the options page ("True"/"False" for boxes, edit texts as they are).
  void SaveOptions();
  // "Save Settings".
  void ButtonSaveOptionsClick();
  // Keeps the number of "No of chars for string to number " (5 when not whole), as it was
  // before the key, in StatsStringWidth; nothing reads it.
  void LabeledEditStatsStringWidthKeyDown();
  // "Exec Program 1" is visible exactly while "Execute Program1" names an existing file.
  void UpdateExecProgramItem();
  // "Logging File - auto re-load": the reload timer runs while it is checked.
  void MenuLoggingFileAutoReloadClick();
  // The reload check: a changed date stamp of the current file reloads it and shows its last
  // rows (and, on the Text page, its text with the caret at the end). A tick that comes while
  // a reload is running does nothing.
  void Timer1Timer();
  // "Allow Editing": the data grid accepts typing while it is checked.
  void MenuAllowEditingClick();
  // "Save (overwrite current file)": the data grid over the opened file, only while both
  // "Allow Editing" and "Logging File - auto re-load" are checked.
  void Saveoverwritecurrentfile1Click();
  // "Next File in Directory (same ext)" (tag 0) and "Previous ..." (tag -1): opens the
  // neighbouring file of the same extension, wrapping round with a beep.
  void NextFileinDirectorysameext1Click(int tag);
  // "Exec Program 1": starts the program of "Execute Program1" with the selected cell's text as
  // its one argument.
  void ExecProgram11Click();
  // A click on the status bar lists the controls of the MAP page's panel.
  void StatusBarClick();
  // Ctrl+S reaches "Save (overwrite current file)" while it is enabled, else "Save to File...".
  void UpdateSaveShortcut();
  void ConnectOptions();
  QTimer* Timer1 = nullptr;
  bool ReloadTickRunning = false;
  int StatsStringWidth = 5;
  QAction* Saveoverwritecurrentfile1 = nullptr;
  QAction* NextFileinDirectorysameext1 = nullptr;
  QAction* PreviousFileinDirectorysameext1 = nullptr;
  QAction* ExecProgram11 = nullptr;  // in the data grid's pop-up menu

  // ==== Saving and splitting the table (main_form_table_saves.cpp) ====
  // "Save to File...": the data grid as comma text to a chosen file.
  void SavetoFile3Click();
  // "Save - OVERWRITE File...": the data grid over the current file after a question, then the
  // file is opened again; a failed save says so and opens nothing.
  void SaveOVERWRITEFile1Click();
  // True, after a message saying why, when the current table holds only part of its file (a
  // header-only load, a large file answered "No", a failed read): writing it over the file
  // would lose the rest.
  bool RefusePartialOverwrite();
  // "Save to File Fixed Width...": the raw lines above the header row, then the grid's rows
  // right-aligned in the option's field width.
  void SavetoFileFixedWidth1Click();
  // "Make Line Fields From Point Separation...": one file per survey line of the current file.
  void MakeLinefrompointsepdistance1Click();
  // "Add Sample": columns joined from another file by the link column, then the table saved.
  void AddSample1Click();
  // "Save only 100 records per line": the current file with the first 100 records of each line;
  // an existing output only after the "Output file Exists!" question.
  void Saveonly100recordsperline1Click();
  void ConnectTableSaves();
  FileDialogRequest SaveDialog1;  // the save dialog of the table saves
  QAction* SavetoFile3 = nullptr;
  QAction* SaveOVERWRITEFile1 = nullptr;
  QAction* SavetoFileFixedWidth1 = nullptr;
  QAction* MakeLinefrompointsepdistance1 = nullptr;
  QAction* AddSample1 = nullptr;
  QAction* Saveonly100recordsperline1 = nullptr;

  // ==== Page "Ranges" (ui/page_ranges.cpp; handlers in ui/ranges_page.cpp) ====
  QWidget* TabSheetRanges = nullptr;
  QComboBox* ComboBoxRangeField = nullptr;
  LabeledEdit* LERangeMin = nullptr;
  LabeledEdit* LERangeMax = nullptr;
  LabeledEdit* LERangeInc = nullptr;
  QPushButton* Button17 = nullptr;  // "Get Min Max"
  QPushButton* Button18 = nullptr;  // "Generate Range Fields Values"
  QPushButton* Button19 = nullptr;  // "Copy Results to Clipboard"
  QPushButton* Button20 = nullptr;  // "Open results in New Window"
  tessaro::StringGrid* StringGridRanges = nullptr;
  QPointer<TCSVMainForm> RangesWindow;  // the last window "Open results in New Window" made
  void ConnectRanges();
  // "Get Min Max": the range field's minimum and maximum in its own format (empty without
  // numbers); a table is made from the data grid when none is loaded.
  void Button17Click();
  // "Generate Range Fields Values": the data grid with the six range columns, into
  // StringGridRanges; a message names the first bad input.
  void Button18Click();
  // "Copy Results to Clipboard": trimmed cells joined by the copy separator, rows by CR LF.
  void Button19Click();
  // "Open results in New Window": the results sorted by RangeIDX as the table of a new window.
  void Button20Click();
  // "Con to Log Res": log10 of the resistivity of the data grid's first column into the
  // current table's path + ".mod"; an existing model only after the "Output file Exists!"
  // question.
  void ContoLogRes1Click();
  QAction* ContoLogRes1 = nullptr;

  // ==== Page "3D" (ui/page_3d.cpp) ====
  QWidget* TabSheet3D = nullptr;
  QTabWidget* PageControl5 = nullptr;
  LabeledEdit* LabeledEditMesh = nullptr;
  std::array<QLabel*, 3> MeshImages = {};  // plan and two sections, made by "Display Mesh"
  std::array<ImagePanZoom, 3> MeshPanZoom;
  LabeledEdit* LabeledEditTopo = nullptr;
  LabeledEdit* LabeledEditGrid = nullptr;  // the RL grid
  LabeledEdit* LabeledEditTopLayer = nullptr;
  LabeledEdit* LabeledEditBottomLayer = nullptr;
  LabeledEdit* LabeledEditDefaultTopo = nullptr;
  LabeledEdit* LabeledEditDefaultRL = nullptr;
  QPushButton* Button21 = nullptr;  // "Create Bounds File"
  QPushButton* Button22 = nullptr;  // "Export MapInfo Bounds"
  QPushButton* Button23 = nullptr;  // "Export 3D Lines of Cell Boundaries"
  QPushButton* Button26 = nullptr;  // "Export XY Rectangles"
  QPushButton* Button27 = nullptr;  // "Display Mesh -->"
  QTabWidget* PageControl6 = nullptr;
  QWidget* TabSheetMeshXY = nullptr;
  QWidget* TabSheetMeshXZ = nullptr;
  QWidget* TabSheetMeshYZ = nullptr;
  QGroupBox* GroupBoxFloorModel = nullptr;
  LabeledEdit* LabeledEditModelFloor = nullptr;
  LabeledEdit* LabeledEditModelReplace = nullptr;
  QPushButton* ButtonFloorModel = nullptr;

  // ==== Mesh tools and grid sampling (main_form_mesh.cpp) ====
  // "Create Bounds File": the bounds file of the mesh named in "Mesh".
  void Button21Click();
  // "Export MapInfo Bounds" and "Export XY Rectangles": the mesh's outline or plan cells as a
  // MapInfo table beside the current table, after the projection chooser.
  void Button22Click();
  void Button26Click();
  // "Export 3D Lines of Cell Boundaries": the current table's mesh as 3D lines.
  void Button23Click();
  // "Display Mesh -->": the plan cells with the outline over them, and the two sections.
  void Button27Click();
  // "Process": the floored copy of the current table's model file.
  void ButtonFloorModelClick();
  // "Sample grid values...": a new data grid column of the grid's values under the rows' points.
  void MenuSamplegridvaluesClick();
  // "Save Colour Bar": the XY plot's colour bar as a bitmap beside the table, with a MapInfo
  // registration placing it one metre per pixel.
  void ButtonSaveColourBarClick();
  void ConnectMesh();

  // ==== Page "Histogram" (ui/page_histogram.cpp; handlers in ui/histogram_page.cpp) ====
  QWidget* TabSheetHistogram = nullptr;
  QListWidget* ListBoxHistogram = nullptr;
  QPushButton* ButtonHistGo = nullptr;
  QSpinBox* SpinEditHistBins = nullptr;
  QCheckBox* CheckBoxHistAutoLimits = nullptr;
  LabeledEdit* LabeledEditHistMin = nullptr;
  LabeledEdit* LabeledEditHistMax = nullptr;
  QCheckBox* CheckBoxShowOutliers = nullptr;
  QLabel* Label2 = nullptr;  // "Histogram Bin-width Optimization"
  tessaro::Chart* Chart4 = nullptr;
  BarSeries* Series5 = nullptr;   // the bins and the outlier bars
  LineSeries* Series6 = nullptr;  // the cumulative count, right axis; also an opened ".hst" file
  tessaro::StringGrid* StringGridHistogramStats = nullptr;
  QButtonGroup* RadioGroupHistLegend = nullptr;  // hidden; Tag 1: the legend of Chart4
  void ConnectHistogram();
  // Draws the histogram of the first selected column; nothing unless the page is in front.
  void ButtonHistGoClick();
  // The limit edits are enabled exactly without "AutoLimits"; checking it draws.
  void CheckBoxHistAutoLimitsClick();
  // Enter in a limit edit draws, then selects the edit's text.
  void LabeledEditHistMinKeyDown(LabeledEdit* edit);
  // Opens the bin-width reference ("Histogram.BinWidthURL" under "Tessaro").
  void Label2DblClick();

  // ==== Page "Dates" (ui/page_dates.cpp; handlers in ui/dates_page.cpp) ====
  QWidget* TabSheet1 = nullptr;
  QCalendarWidget* MonthCalendar = nullptr;  // Tag 1 while it sets the pickers
  QDate MonthCalendarStart;                  // its range, start (its selection) and end
  QDate MonthCalendarEnd;
  QCheckBox* CheckBoxLinkDates = nullptr;    // "link"
  QDateEdit* DateTimePicker1 = nullptr;
  QDateEdit* DateTimePicker2 = nullptr;
  QLineEdit* EditJulian1 = nullptr;
  QLineEdit* EditJulian2 = nullptr;
  QLineEdit* EditDaysRange = nullptr;    // "Day Count"
  QLineEdit* EditJulianInYear = nullptr;  // "Julian Day in Year"
  void ConnectDates();
  // A click sets the range's start, Shift+click its end; with "link" the pickers follow.
  void MonthCalendarClick(QDate date, bool extend);
  // The calendar's range: start and end (at most 3,100 days), shown in its date formats.
  void SetMonthCalendarRange(QDate start, QDate end);
  void DateTimePicker1Change();
  void DateTimePicker2Change();
  void UpdateJulianFields();
  // The first picker at the Julian day number typed (1 when none); kept outside years 1-9999.
  void EditJulian1DblClick();

 protected:
  // Builds the form, connects it, runs InitialiseMainForm and FormCreate, then opens what the
  // command line names.
  void Construct(bool handleCommandLine, const std::string& text);
  void showEvent(QShowEvent* event) override;
  // Drags holding local files are accepted; a drop goes to WMDropFiles (main_form_open.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

// The program's first main window while it lives (closing it ends the program); null before.
TCSVMainForm* MainForm();

// "Tessaro: v" followed by the four-part version.
QString ApplicationTitle();

}  // namespace tessaro
