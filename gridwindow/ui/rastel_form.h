#pragma once
// The raster grid window: the grids of one folder side by side as tiles, a file list to choose
// them, colour options, charts, overlays, grid tools, profiles and digitising. The class is
// split over several files: rastel_form.cpp (construction, start-up, settings, closing),
// rastel_form_tiles.cpp (opening grids, the tile pass, zoom) and rastel_form_files.cpp (the file
// list, recent grids, drops). Handlers of later features live in files of their own.
//
// The window never changes the process's current folder: every name it derives is resolved
// against the folder of its own file list (ResolveInFolder).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/grid/grid_profile.h"
#include "foundation/ui/control_helpers.h"
#include "gridwindow/grid_mouse.h"
#include "gridwindow/polygon_digitiser.h"

#include "gridwindow/histogram_range_pick.h"
#include "gridwindow/ui/grid_window.h"
#include "platform/prompts.h"

class QAction;
class QMimeData;

namespace tessaro {

class Chart;
class BarSeries;
class HorizBarSeries;
class GridDataDB;
class GridFileListModel;
class GridFileListView;
class GridTile;
class SunDisc;
class POLYGON;
class TabGrid;
struct OverlaySlot;
class TMultiProfileForm;
class VECTOR;
struct OverlayChoices;

// The settings section of the window.
inline constexpr const char* kRastelSection = "Rastel";

// Sets up a chart's drag record: the control and the two flags, no drag running. It installs
// nothing; the chart's own mouse handlers drive the record.
void InitChartPanZoom(ImagePanZoom& record, QWidget* control, bool ctrlRequired, bool keepInside);

class TRastelForm : public QMainWindow {
  Q_OBJECT
 public:
  // The window made by class (a stand-alone program's form): handles the command line.
  explicit TRastelForm(QWidget* owner = nullptr);
  // openedByAnotherWindow: made by another window, which then opens a grid in it.
  TRastelForm(QWidget* owner, bool openedByAnotherWindow);
  ~TRastelForm() override;

  // Where the window looks for its colour files ("lut/" beside the executable unless set).
  static void SetLutFolder(const std::string& folder);
  static std::string LutFolder();

  // --- Start-up, settings and closing (rastel_form.cpp) -----------------------------------
  void InitViewer(bool openedByAnotherWindow);
  void FormCreate();
  void FormShow();
  // False when the user kept the window open.
  bool FormClose();
  void ReleaseTiles();
  void Exit1Click();
  void Timer1Timer();
  void ButtonSaveOptionsClick(QPushButton* sender);
  void MenuAboutClick();
  bool AutoLoadIPChecked() const;
  bool AutoRunClipRequested() const;
  void ArdelDBFFile1Click();
  // The full path of the colour file chosen in ComboBoxLUT; "" when none is chosen.
  std::string SelectedLutName() const;
  void CheckBoxHistogramClick();
  void ComboBoxLUTChange();

  // --- Tiles (rastel_form_tiles.cpp) ------------------------------------------------------
  GridTile* PanelOfItem(int item) const;
  QLabel* ImageOfPanel(const GridTile* panel) const;
  GridDataDB* GridOfImage(const QWidget* image) const;
  void OpenGridFile(const std::string& path);
  void Open1Click();
  // The tile pass; repaint: paint the re-applied grids again.
  void ShowSelectedGrids(bool repaint);
  // Prepares the grid of a tile (a new one when grid is null); returns its image view.
  QLabel* CreateGridPanel(const std::string& fileName, GridDataDB* grid);
  void RefreshSelection();
  // The file list read again (new outputs appear), keeping the selected names and their tiles;
  // no pass runs.
  void ReadFileListAgain();
  void FileListBox1Click();
  void ZoomImages(float factor, bool move, int left, int top);
  void ZoomOut1Click();
  void ZoomIn1Click();
  void ZoomExtents1Click();
  void FitWidth1Click();
  void FitHeight1Click();
  void FormResize();
  void CheckBoxOneColumnClick(QCheckBox* sender);
  void GroupBox1DblClick();

  // --- File list, recent grids and drops (rastel_form_files.cpp) ---------------------------
  // The folder of the file list ("/" at the end).
  std::string ListFolder() const;
  // A name the window derives, resolved against its list folder (a full path stays).
  std::string ResolveInFolder(const std::string& name) const;
  // Points the file list at folder (the mask kept); nothing when it already shows it.
  void SetListFolder(const std::string& folder);
  void DropFiles(const std::vector<std::string>& paths);
  // The local files of a drop, handed to DropFiles.
  void DropMime(const QMimeData& mime);
  void FileListBox1Change();
  void MenuPriorClick();
  void MenuNextClick();
  void IncludeERS1Click();
  void Button1Click();
  void FileListBox1MouseMove(int item);
  void FileListBox1DblClick();
  void MenuViewDirectoryClick();
  void ButtonCWD_toClipboardClick();
  void LoadRecent1Click();
  std::string UpdateRecentList();
  void UpdateRecentFilesMenu();
  void RecentFileClick(QAction* item);
  void RemoveRecentFileItems();
  // Selects items (and makes the first current) without starting a pass.
  void SelectItems(const std::vector<int>& items);
  std::vector<int> SelectedItems() const;
  int CurrentItem() const;

  // --- Charts, range pick and File-menu saves (rastel_form_charts.cpp) --------------------
  void ConnectCharts();
  // The grids of the selected file items that have a tile, in item order.
  std::vector<GridDataDB*> SelectedTileGrids() const;
  void Save1Click();
  void SaveMapInfoTAB1Click();
  void SaveHistogram1Click();
  void SaveHistogramImage1Click();
  void ViewHistogram1Click();
  void ViewColourBar1Click();
  void CheckBoxUseSetLimitsClick();
  void ButtonLoadHistogramFileClick();
  void Chart1AfterDraw();
  void Chart1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
  void Chart1MouseMove(Qt::KeyboardModifiers modifiers, QPoint position);
  void Chart1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
  void Chart1Scroll();
  void Chart1ClickTitle();
  // Sets the histogram chart's bottom axis and the picked range the tile pass colours over
  // while "Set Limits" is checked (kept as given: a minimum above the maximum stays so).
  void SetPickedRange(double minimum, double maximum);
  double PickedMin = 0;
  double PickedMax = 0;
  // Set once "View Histogram" has been used.
  bool HistogramViewed = false;
  // Whether the histogram chart shows the range of a grid that holds values: until then (and for
  // a grid of nulls only) the status bar's "Min: " and "Max: " panels show no figures.
  bool HistogramRangeKnown = false;
  HistogramRangePick RangePick;
  // The last press on the histogram chart was on its title.
  bool TitlePressed = false;

  // --- Steps owned by later features: empty until they are built --------------------------
  // Loads an overlay table (also reached by a dropped ".tab").
  virtual void LoadOverlayFile(const std::string& path);
  // Fills the histogram and colour-bar charts from the last prepared grid of a pass.
  virtual void FillChartsStep(GridDataDB& grid);
  // The overlay choices of the window's menus and members, for the overlay steps.
  OverlayChoices CurrentOverlayChoices() const;
  // The overlays drawn over a freshly prepared or re-applied grid: tenement, overlay table,
  // digitised polygon, ".con" and ".ipd" files.
  virtual void FullOverlayStep(GridDataDB& grid);
  // A shown grid in a pass without render: the profile drawn again while the profile window
  // shows; while digitising, the grid restored from its clean image with the ".con" and ".ipd"
  // files and the digitised polygon drawn again.
  virtual void LightOverlayStep(GridDataDB& grid, bool profileShowing, bool digitising);
  // True while a polygon is being digitised.
  virtual bool DigitisingActive() const;
  // The overlay clip run as the menu's "Clip" runs it.
  virtual void UnattendedClipStep();

  // --- Profiles and overlays (rastel_form_overlays.cpp) -----------------------------------
  // "Draw Profile": once checked, shows the profile window (made on first need).
  void MenuDrawProfileClick();
  // Samples the profile line on the grid of every shown tile and plots the profiles while the
  // profile window shows; then a tile pass, which draws the line on the tiles.
  void UpdateProfiles();
  // "Save Profiles": one CSV file per shown grid with a profile, while the profile window shows.
  void MenuSaveProfilesClick();
  // True while the profile window exists and shows.
  bool ProfileWindowShowing() const;
  // The overlay table of OverlayFileName, loaded when it is not cached yet; may be null.
  TabGrid* GetOverlayTable();
  void MenuTenementShowHideClick();
  void SelectFileTenementClick();
  void MenuOverlayLoadClick();
  void MenuOverlayClearClick();
  void MenuOverlayconifexistsClick();
  void MenuOverlayoutifexistsClick();
  void ButtonOverlayConToggleClick();
  void ButtonOvelayIpdToggleClick();

  // --- Grid tools, sun-angle grids and ternary images (rastel_form_tools.cpp) -------------
  void ConnectGridTools();
  void MenuDifferenceClick();
  void MenuSaveGridClick();
  void SaveGridsasXYZ1Click();
  void SeparateGridByGridValues1Click();
  void ShiftGridOrigin1Click();
  void MenuTrimLeftRightCells1Click();
  void SunAngleMenu1Click();
  // Places the sun at a point of the disc, which makes the selected tiles' sun-angle grids.
  void SetSunFromDisc(int x, int y);
  // The sun-angle grids for the disc's reading; the disc is told when they are done.
  void MakeSunAngleGrids(int azimuth, int inclination);
  void MenuTernaryClick();
  QAction* SunAngleMenu1 = nullptr;  // hidden
  SunDisc* SunAngleDisc = nullptr;   // in PanelSun

  // --- Polygon operations of the Overlay menu (rastel_form_polygons.cpp) -------------------
  // "Clip" and "Clip Inside" (sender's "tag" 1): saves a clipped copy of every selected grid
  // under its clip name; the tiles keep their grids as read.
  void Clip1Click(QAction* sender);
  void GridByPolyattribute1Click();
  void SplitGridbyPolyAtrhibuteindex1Click();
  void MakeStationFiles1Click();
  // Opens the overlay table in a new main window owned by this one.
  void LoadinTessaroMenuClick();
  // How a new main window is made with a command text (gridwindow/ui/grid_window.h).
  static void SetMainWindowMaker(MainWindowMaker maker);
  // The main program the stand-alone window starts: the one set ("" forgets it), else "tessaro"
  // beside this program, else the one of the build tree ("../mainwindow/tessaro"), else
  // "tessaro" as the system finds it on its search path.
  static void SetMainProgram(const std::string& path);
  static std::string MainProgram();
  // The grids of the selected items whose tiles hold a loaded grid, in list order.
  std::vector<GridDataDB*> SelectedGrids() const;
  void ConnectPolygonOperations();

  // --- Mouse on the tiles, digitising and the details memo (rastel_form_mouse.cpp) ----------
  // The tile images' handlers: x and y are pixels inside the image that sent the event.
  void ImageMouseDown(QWidget* image, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void ImageMouseMove(QWidget* image, Qt::KeyboardModifiers modifiers, int x, int y);
  void ImageMouseUp(QWidget* image, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  void FormMouseWheel(Qt::KeyboardModifiers modifiers, int wheelDelta);
  void MenuStartDigitizeClick();
  void MenuStopDigitizeClick();
  void MenuSaveDigitizeClick();
  void MenuClearDigitizeClick();
  void MenuUndoLastPointClick();
  void ViewDetails1Click();
  void ToggleDetails();
  void DetailsMemoDblClick();
  // The grids of the visible tiles, in list order.
  std::vector<GridDataDB*> ShownGrids() const;
  // Watches a tile image's mouse (each image once, whenever a pass shows it).
  void WatchTileImage(QWidget* image);
  // A profile line was drawn: the profiles follow it.
  void ProfileLineDrawn();
  QAction* DigitizeSave1 = nullptr;  // "Save...", hidden: reached through "End save and load as overlay..."
  PolygonDigitiser Digitiser;
  PanState Pan;
  QObject* TileMouseWatcher = nullptr;

  // --- Components ------------------------------------------------------------------------
  QSplitter* Splitter1 = nullptr;
  QWidget* Panel1 = nullptr;
  QWidget* PanelRight = nullptr;
  QWidget* PanelRightTop = nullptr;
  QCheckBox* CheckBoxHistogram = nullptr;
  QCheckBox* CheckBoxInverseColour = nullptr;
  QCheckBox* CheckBoxGreyScale = nullptr;
  QCheckBox* CheckBoxUseSetLimits = nullptr;
  QCheckBox* CheckBoxSunAngle = nullptr;
  QCheckBox* CheckBoxOneColumn = nullptr;
  QCheckBox* CheckBoxOneRow = nullptr;
  QPushButton* ButtonCWD_toClipboard = nullptr;
  QPushButton* ButtonOverlayConToggle = nullptr;
  QPushButton* ButtonOvelayIpdToggle = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QComboBox* ComboBoxFilter = nullptr;
  bool FilterHintsShown = false;
  QPushButton* Button1 = nullptr;
  QComboBox* ComboBoxLUT = nullptr;
  QLineEdit* EditHistogramName = nullptr;
  QPushButton* ButtonLoadHistogramFile = nullptr;
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;
  QWidget* TabSheet2 = nullptr;
  GridFileListView* FileListBox1 = nullptr;
  GridFileListModel* FileList = nullptr;
  QWidget* PanelOptions = nullptr;
  QPushButton* Button3 = nullptr;
  QPushButton* ButtonSaveOptions = nullptr;
  QPushButton* Button2 = nullptr;
  QCheckBox* CheckBox1Column = nullptr;
  QCheckBox* CheckBoxStartUpShowAllGrids = nullptr;
  QCheckBox* CheckBoxSaveReloadPosition = nullptr;
  QCheckBox* CheckBoxAutoLoadIP = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* EditTrimMargin = nullptr;
  QWidget* PanelSun = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, 13> StatusPanels{};
  QProgressBar* ProgressBar = nullptr;
  Chart* Chart1 = nullptr;
  BarSeries* Series1 = nullptr;
  Chart* Chart2 = nullptr;
  HorizBarSeries* Series2 = nullptr;
  QPlainTextEdit* DetailsMemo = nullptr;
  QTimer* Timer1 = nullptr;
  FileDialogRequest OpenDialog;
  FileDialogRequest SavePictureDialog1;
  FileDialogRequest SaveDialogGrid;
  FileDialogRequest SaveDialogTab;
  FileDialogRequest OpenDialogHistogram;
  FileDialogRequest OpenDialogCon;

  // Menus and their items.
  QMenu* MenuFile = nullptr;
  QAction *Open1 = nullptr, *Exit1 = nullptr, *Refresh1 = nullptr, *SaveHistogramsAsText1 = nullptr,
          *SaveHistogramImages1 = nullptr, *SaveImages1 = nullptr, *SaveGrid1 = nullptr,
          *SaveMapInfoTAB1 = nullptr, *SaveGridsAsXYZ1 = nullptr, *MenuViewDirectory = nullptr;
  QAction* ViewDetails1 = nullptr;
  QAction *ZoomOut1 = nullptr, *ZoomIn1 = nullptr, *ZoomExtents1 = nullptr, *FitWidth1 = nullptr,
          *FitHeight1 = nullptr;
  QAction *ViewHistogram1 = nullptr, *ViewColourBar1 = nullptr;
  QAction *MenuPrior = nullptr, *MenuNext = nullptr;
  QAction *Difference1 = nullptr, *Ternary1 = nullptr;
  QAction *ShowTenement1 = nullptr, *Zone521 = nullptr, *Zone531 = nullptr, *Zone541 = nullptr,
          *AnyWhere1 = nullptr, *SelectFile1 = nullptr;
  QAction* IncludeERS1 = nullptr;
  QAction *SeparateGridByGridValues1 = nullptr, *ShiftGridOrigin1 = nullptr,
          *TrimLeftRightCells1 = nullptr, *DisableDisplay1 = nullptr;
  QAction *DrawProfile1 = nullptr, *SaveProfiles1 = nullptr;
  QAction *OverlayLoad1 = nullptr, *LoadRecent1 = nullptr, *LoadinTessaro1 = nullptr,
          *OverlayClear1 = nullptr, *Clip1 = nullptr, *ClipInside1 = nullptr,
          *MakeGridFromPoly1 = nullptr, *UseAutoClipNames1 = nullptr, *MakeStationFiles1 = nullptr,
          *SplitGridbyPolyAtrhibuteindex1 = nullptr, *MenuOverlayconifexists = nullptr,
          *MenuOverlayoutifexists = nullptr;
  QAction *DigitizeStart1 = nullptr, *DigitizeEnd1 = nullptr, *DigitizeClear1 = nullptr,
          *DigitizeUndo1 = nullptr;
  QAction* MenuAbout = nullptr;
  QAction* ArdelDBFFile1 = nullptr;

  // --- Own members ------------------------------------------------------------------------
  float LimitMin = 0;
  float LimitMax = 0;
  std::string CurrentFileName;
  QPoint MouseDownPos;
  QPoint PanStart;
  QPoint ZoomBoxStart;
  bool PanActive = false;
  bool Closing = false;
  bool ZoomBoxActive = false;
  std::string OverlayFileName;
  TabGrid* OverlayTable = nullptr;  // the table OverlayTableCache holds, kept by GetOverlayTable
  // The overlay table as read, with the size and time stamp of its file.
  std::unique_ptr<OverlaySlot> OverlayTableCache;
  bool ReapplyRequest = false;
  std::array<std::string, 4> TenementFileNames;
  bool LinkedCursorMarkers = false;
  bool HistogramRebuildRequest = false;
  TMultiProfileForm* ProfileWindow = nullptr;  // owned by the profile feature
  VECTOR* ProfileLine = nullptr;               // made by the first profile press, freed with the window
  POLYGON* DigitisedPolygon = nullptr;         // owned by the digitising feature
  double RangeFrom = 0;
  double RangeTo = 0;
  bool ChartScrolled = false;
  ImagePanZoom HistogramChartDrag;
  ImagePanZoom ColourBarChartDrag;
  QAction* FirstRecentItem = nullptr;
  // The full paths of the colour files of ComboBoxLUT's entries, in entry order.
  std::vector<std::string> LutFiles;
  // Set once the unattended clip has run in this window.
  bool UnattendedClipDone = false;

  // The number of grid files read since the window was made (a tile pass reads each new tile).
  int GridsRead() const { return gridsRead_; }
  // True from construction until the command line's request has run: it runs once the window
  // is shown, so the window and its progress come before a large grid is read.
  bool StartPending() const { return startPending_; }
  // Tiles of items the file list no longer holds, freed by the next tile pass.
  int OrphanedTiles() const { return static_cast<int>(orphans_.size()); }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildComponents();
  void BuildMenus();
  void BuildOptionsPage();
  void BuildStatusBar();
  void ConnectHandlers();
  void ConnectProfilesAndOverlays();
  // The grids of the shown tiles in child order of Panel1; *tileCount: the shown tiles.
  std::vector<GridDataDB*> ShownTileGrids(int* tileCount = nullptr) const;
  // Frees the profile line and the overlay table with the window.
  void ReleaseProfilesAndOverlays();

  void ConnectMouse();
  void ApplyDigitiseMenu();
  void AfterDigitiseSave(const DigitiseSaveResult& result);
  void RunCommandLine();
  // Runs the command line's request from the event loop (once).
  void QueueStart();
  // Selects every item ("IP Auto Load" and "Show All Grids" starts).
  void StartWithMask(int filterEntry, bool oneColumn);
  // Copies the window's options into a grid; beforePaint: the options set before its first
  // paint, else those a re-apply sets.
  void CopyOptionsInto(GridDataDB& grid, bool beforePaint);
  // Points the grid's histogram at the file the histogram box names, when that file exists, to
  // be read again by the next paint; false when the box names no existing file.
  bool UseNamedHistogramFile(GridDataDB& grid) const;
  // Drops a histogram file the box named before, so the grid's own ".hst" beside it, or a
  // histogram built from its cells, colours the next paint; the grid's own file stays.
  static void ForgetNamedHistogramFile(GridDataDB& grid);
  // Loads and paints grids on the busy-job runner.
  void LoadAndRenderGrids(const std::vector<GridDataDB*>& grids);
  void AfterPrepare(GridDataDB& grid);
  void FreeOrphans();
  void FillFileList(const std::string& folder, const std::string& mask);
  // The menu items that follow the selection.
  void FileListChange();
  // Moves the current item one step (-1 back, 1 on), wrapping at the ends.
  void StepItem(int direction);
  void SetCaption(const std::string& text);

  std::vector<std::unique_ptr<GridTile>> orphans_;
  std::vector<QAction*> recentItems_;
  bool inTilePass_ = false;
  int listGeneration_ = 0;  // counts the fillings of the file list
  int reapplyRevision_ = 0;  // counts the tile passes that re-applied the options
  bool tilePassPending_ = false;
  bool shownOnce_ = false;
  bool startPending_ = false;
  bool startQueued_ = false;
  int gridsRead_ = 0;
};

}  // namespace tessaro
