// The grid window's construction, components, start-up, settings, options page and closing.

#include "gridwindow/ui/rastel_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <filesystem>

#include "app/command_line.h"
#include "app/ui/about_box.h"
#include "app/version_check.h"
#include "data/grid/grid_model.h"
#include "foundation/ascii_text.h"
#include "foundation/conversions.h"
#include "foundation/file_paths.h"
#include "foundation/settings.h"
#include "foundation/ui/saved_controls.h"
#include "gridwindow/grid_overlay_files.h"
#include "gridwindow/grid_window_logic.h"
#include "gridwindow/ui/details_memo.h"
#include "gridwindow/ui/grid_file_list.h"
#include "gridwindow/ui/grid_tile.h"
#include "gridwindow/ui/histogram_charts.h"
#include "gridwindow/ui/sun_disc.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/modal_runner.h"

namespace tessaro {

namespace {

std::string& LutFolderOverride() {
  static std::string folder;
  return folder;
}

constexpr std::array<const char*, 7> kFilterMasks = {
    "*.grd", "*inv.grd;", "*inv.grd;*C.grd", "*inv.grd;*err.grd", "*inv.grd;*err.grd;*_CLIP.grd;*C.grd",
    "*inv.grd;*_CLIP.grd;*C.grd", "*_CLIP.grd;*C.grd"};

// How a status panel gives way when the window is narrower than all texts together: a read-out
// never does; the progress bar's panel keeps room for the bar; a name (a grid's path, a table's
// name) is shown elided in the middle, whole in its tool tip.
enum class PanelKind { ReadOut, Progress, Name };

struct PanelDesign {
  const char* text;
  PanelKind kind;
};
constexpr std::array<PanelDesign, 13> kStatusPanels = {{{"East:", PanelKind::ReadOut},
                                                         {"North:", PanelKind::ReadOut},
                                                         {"Value:", PanelKind::ReadOut},
                                                         {"File:", PanelKind::Progress},
                                                         {"Cell X:", PanelKind::ReadOut},
                                                         {"Cell Y:", PanelKind::ReadOut},
                                                         {"Img X:", PanelKind::ReadOut},
                                                         {"Img Y:", PanelKind::ReadOut},
                                                         {"Img Width:", PanelKind::ReadOut},
                                                         {"Img Height:", PanelKind::ReadOut},
                                                         {"X:", PanelKind::ReadOut},
                                                         {"Y:", PanelKind::Name},
                                                         {"TAB:", PanelKind::Name}}};

// Widths, in multiples of the panel font's average character width: the room kept for the
// progress bar and the least a name panel shrinks to.
constexpr int kProgressChars = 16;
constexpr int kNameChars = 8;

// How long a window that is shown but never exposed waits before reading its command line's grid.
constexpr int kUnexposedStartMs = 1000;

// A status-bar panel as wide as its text needs (see PanelKind for what gives way).
class StatusPanel final : public QLabel {
 public:
  StatusPanel(const char* text, PanelKind kind, QWidget* parent) : QLabel(QString::fromUtf8(text), parent), kind_(kind) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    if (kind_ == PanelKind::Name) setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }

  QSize minimumSizeHint() const override {
    QSize size = QLabel::minimumSizeHint();
    const int extra = size.width() - fontMetrics().horizontalAdvance(text());
    if (kind_ == PanelKind::Progress)
      size.setWidth(std::max(size.width(), kProgressChars * fontMetrics().averageCharWidth() + extra));
    if (kind_ == PanelKind::Name)
      size.setWidth(std::min(size.width(), kNameChars * fontMetrics().averageCharWidth() + extra));
    return size;
  }
  QSize sizeHint() const override {
    QSize size = QLabel::sizeHint();
    size.setWidth(std::max(size.width(), minimumSizeHint().width()));
    return size;
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    const QRect area = TextArea();
    if (kind_ != PanelKind::Name || fontMetrics().horizontalAdvance(text()) <= area.width()) {
      QLabel::paintEvent(event);
      return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
  }
  bool event(QEvent* event) override {
    // An elided name shows whole in its tool tip.
    if (event->type() == QEvent::ToolTip && kind_ == PanelKind::Name && toolTip().isEmpty()) {
      if (fontMetrics().horizontalAdvance(text()) > TextArea().width())
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
      else
        QToolTip::hideText();
      return true;
    }
    return QLabel::event(event);
  }

 private:
  QRect TextArea() const {
    const int inset = margin() + std::max(indent(), 0);
    return contentsRect().adjusted(inset, margin(), -margin(), -margin());
  }

  PanelKind kind_;
};

QCheckBox* NewCheck(QWidget* parent, const char* name, const char* text) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(name);
  return box;
}

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(name);
  return button;
}

// Narrows a button to what its text needs with the style's margins and frame: the style's least
// width of a text button is far wider than "...", and the panel's narrow rows need that room.
void FitButtonToText(QPushButton* button) {
  const QStyle* style = button->style();
  const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
  const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + margin + 2 * frame + 4);
}

}  // namespace

void InitChartPanZoom(ImagePanZoom& record, QWidget* control, bool ctrlRequired, bool keepInside) {
  record.control = control;
  record.ctrlRequired = ctrlRequired;
  record.keepInside = keepInside;
  record.dragging = false;
}

void TRastelForm::SetLutFolder(const std::string& folder) { LutFolderOverride() = folder; }

std::string TRastelForm::LutFolder() {
  if (!LutFolderOverride().empty()) return FolderWithSlash(LutFolderOverride());
  return FolderWithSlash(QCoreApplication::applicationDirPath().toStdString()) + "lut/";
}

TRastelForm::TRastelForm(QWidget* owner) : TRastelForm(owner, false) {}

TRastelForm::TRastelForm(QWidget* owner, bool openedByAnotherWindow) : QMainWindow(owner) {
  setObjectName("RastelForm");
  setAttribute(Qt::WA_DeleteOnClose);
  setProperty("hint", "Rastel_MainForm");
  setWindowTitle("Rastel");
  resize(1170, 780);
  setAcceptDrops(true);
  BuildComponents();
  BuildMenus();
  ConnectHandlers();
  InitViewer(openedByAnotherWindow);
  InitChartPanZoom(HistogramChartDrag, Chart1, true, true);
  InitChartPanZoom(ColourBarChartDrag, Chart2, false, true);
  FormCreate();
}

TRastelForm::~TRastelForm() {
  Closing = true;
  orphans_.clear();
  if (FileList) FileList->ReleaseTiles();
  ReleaseProfilesAndOverlays();
}

void TRastelForm::BuildComponents() {
  auto* central = new QWidget(this);
  auto* layout = new QHBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  Splitter1 = new QSplitter(Qt::Horizontal, central);
  Splitter1->setObjectName("Splitter1");
  Splitter1->setHandleWidth(5);
  layout->addWidget(Splitter1);
  Panel1 = new QWidget(Splitter1);
  Panel1->setObjectName("Panel1");
  PanelRight = new QWidget(Splitter1);
  PanelRight->setObjectName("PanelRight");
  PanelRight->setMinimumWidth(185);
  Splitter1->addWidget(Panel1);
  Splitter1->addWidget(PanelRight);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setCollapsible(0, false);
  Splitter1->setCollapsible(1, false);
  Splitter1->setSizes({1170 - 190, 185});
  setCentralWidget(central);

  auto* right = new QVBoxLayout(PanelRight);
  right->setContentsMargins(2, 2, 2, 2);
  PanelRightTop = new QWidget(PanelRight);
  PanelRightTop->setObjectName("PanelRightTop");
  PanelRightTop->setMinimumHeight(248);
  right->addWidget(PanelRightTop);
  auto* top = new QVBoxLayout(PanelRightTop);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(1);
  CheckBoxHistogram = NewCheck(PanelRightTop, "CheckBoxHistogram", "Histogram Equalised");
  CheckBoxInverseColour = NewCheck(PanelRightTop, "CheckBoxInverseColour", "Invert Colour");
  CheckBoxGreyScale = NewCheck(PanelRightTop, "CheckBoxGreyScale", "Grey Scale");
  CheckBoxUseSetLimits = NewCheck(PanelRightTop, "CheckBoxUseSetLimits", "Set Limits");
  CheckBoxSunAngle = NewCheck(PanelRightTop, "CheckBoxSunAngle", "Sun Angle");
  CheckBoxSunAngle->hide();
  auto* arrangement = new QHBoxLayout();
  CheckBoxOneColumn = NewCheck(PanelRightTop, "CheckBoxOneColumn", "1 C");
  CheckBoxOneColumn->setProperty("tag", 0);
  CheckBoxOneRow = NewCheck(PanelRightTop, "CheckBoxOneRow", "1 R");
  CheckBoxOneRow->setProperty("tag", 1);
  arrangement->addWidget(CheckBoxOneColumn);
  arrangement->addWidget(CheckBoxOneRow);
  ButtonCWD_toClipboard = NewButton(PanelRightTop, "ButtonCWD_toClipboard", "CWD to Clipboard");
  ButtonOverlayConToggle = NewButton(PanelRightTop, "ButtonOverlayConToggle", "Toggle overlay '.con'");
  ButtonOvelayIpdToggle = NewButton(PanelRightTop, "ButtonOvelayIpdToggle", "Toggle overlay '.ipd'");
  GroupBox1 = new QGroupBox("Filter", PanelRightTop);
  GroupBox1->setObjectName("GroupBox1");
  GroupBox1->installEventFilter(this);
  auto* filter = new QVBoxLayout(GroupBox1);
  filter->setContentsMargins(2, 2, 2, 2);
  ComboBoxFilter = new QComboBox(GroupBox1);
  ComboBoxFilter->setObjectName("ComboBoxFilter");
  for (const char* mask : kFilterMasks) ComboBoxFilter->addItem(mask);
  ComboBoxFilter->setCurrentIndex(0);
  ComboBoxFilter->setInsertPolicy(QComboBox::NoInsert);
  Button1 = NewButton(GroupBox1, "Button1", "Button1");
  Button1->hide();
  filter->addWidget(ComboBoxFilter);
  ComboBoxLUT = new QComboBox(PanelRightTop);
  ComboBoxLUT->setObjectName("ComboBoxLUT");
  ComboBoxLUT->setPlaceholderText("Colour Look-up Table");
  EditHistogramName = new QLineEdit(PanelRightTop);
  EditHistogramName->setObjectName("EditHistogramName");
  EditHistogramName->setText("Histogram file: Select ->");
  EditHistogramName->installEventFilter(this);
  ButtonLoadHistogramFile = NewButton(PanelRightTop, "ButtonLoadHistogramFile", "...");
  // The box takes the row, so "Histogram file: Select ->" shows whole in the panel's width.
  FitButtonToText(ButtonLoadHistogramFile);
  auto* histogramRow = new QHBoxLayout();
  histogramRow->setSpacing(2);
  histogramRow->addWidget(EditHistogramName);
  histogramRow->addWidget(ButtonLoadHistogramFile);
  for (QWidget* widget : std::initializer_list<QWidget*>{CheckBoxHistogram, CheckBoxInverseColour, CheckBoxGreyScale,
                                                         CheckBoxUseSetLimits, CheckBoxSunAngle})
    top->addWidget(widget);
  top->addLayout(arrangement);
  for (QWidget* widget : std::initializer_list<QWidget*>{ButtonCWD_toClipboard, ButtonOverlayConToggle,
                                                         ButtonOvelayIpdToggle, GroupBox1, ComboBoxLUT})
    top->addWidget(widget);
  top->addLayout(histogramRow);

  PageControl1 = new QTabWidget(PanelRight);
  PageControl1->setObjectName("PageControl1");
  TabSheet1 = new QWidget();
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget();
  TabSheet2->setObjectName("TabSheet2");
  PageControl1->addTab(TabSheet1, "Files");
  PageControl1->addTab(TabSheet2, "Options");
  right->addWidget(PageControl1, 1);
  auto* files = new QVBoxLayout(TabSheet1);
  files->setContentsMargins(0, 0, 0, 0);
  FileListBox1 = new GridFileListView(TabSheet1);
  FileListBox1->setObjectName("FileListBox1");
  FileList = new GridFileListModel(FileListBox1);
  FileListBox1->setModel(FileList);
  files->addWidget(FileListBox1);
  FileList->setObjectName("FileList");
  BuildOptionsPage();

  auto* sun = new SunPanel(PanelRight);
  SunAngleDisc = sun->Disc();
  PanelSun = sun;
  PanelSun->hide();
  right->addWidget(PanelSun);

  // The charts float over the client area, below the menu bar, so the item that hides them
  // stays reachable; their drags keep them inside it.
  Chart1 = MakeHistogramChart(central, Series1);
  Chart2 = MakeColourBarChart(central, Series2);
  DetailsMemo = new tessaro::DetailsMemo(this);
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(1000);
  Timer1->setSingleShot(true);
  BuildStatusBar();

  OpenDialog.title = "Open Grid Files";
  OpenDialog.filter =
      "Geosoft (*.grd);;ER Mapper (*.ers);;All Supported Grids (*.grd *.ers);;MapInfo TAB (*.tab);;"
      "All Supported Files (*.grd *.ers *.tab)";
  SaveDialogGrid.title = "Save Grid File";
  SaveDialogGrid.defaultSuffix = "grd";
  SaveDialogGrid.filter = "Grid Files (*.grd);;All Files (*)";
  SaveDialogTab.defaultSuffix = "tab";
  SaveDialogTab.filter = "MapInfo Table (*.tab);;All Files (*)";
  OpenDialogHistogram.title = "Open Histogram..";
  OpenDialogHistogram.filter = "Histogram (*.hst)";
  OpenDialogCon.filter = "(*.con)";
}

void TRastelForm::BuildOptionsPage() {
  auto* page = new QVBoxLayout(TabSheet2);
  page->setContentsMargins(0, 0, 0, 0);
  PanelOptions = new QWidget(TabSheet2);
  PanelOptions->setObjectName("PanelOptions");
  page->addWidget(PanelOptions);
  auto* layout = new QVBoxLayout(PanelOptions);
  // The page is as narrow as the panel: the style's wide margins would cut the longer captions.
  layout->setContentsMargins(2, 2, 2, 2);
  Button3 = NewButton(PanelOptions, "Button3", "Save Options");
  Button3->setProperty("tag", 0);
  ButtonSaveOptions = NewButton(PanelOptions, "ButtonSaveOptions", "Save Options and Close");
  ButtonSaveOptions->setProperty("tag", -1);
  Button2 = NewButton(PanelOptions, "Button2", "Save Options and Restart");
  Button2->setProperty("tag", 1);
  CheckBox1Column = NewCheck(PanelOptions, "CheckBox1Column", "Startup One Column");
  SetControlTag(CheckBox1Column, 1, "StartUp.OneColumn");
  CheckBoxStartUpShowAllGrids = NewCheck(PanelOptions, "CheckBoxStartUpShowAllGrids", "Startup Show All Grids");
  SetControlTag(CheckBoxStartUpShowAllGrids, 1, "StartUp.ShowAllGrids");
  CheckBoxSaveReloadPosition = NewCheck(PanelOptions, "CheckBoxSaveReloadPosition", "Save / Reload Position");
  SetControlTag(CheckBoxSaveReloadPosition, 1, "SaveReloadPosition");
  CheckBoxAutoLoadIP = NewCheck(PanelOptions, "CheckBoxAutoLoadIP", "IP Auto Load");
  SetControlTag(CheckBoxAutoLoadIP, 1, "AutoLoad.IP");
  Label1 = new QLabel("Left/Right # Cells for Trimming", PanelOptions);
  Label1->setObjectName("Label1");
  Label1->setWordWrap(true);
  EditTrimMargin = new QLineEdit("20", PanelOptions);
  EditTrimMargin->setObjectName("EditTrimMargin");
  EditTrimMargin->installEventFilter(this);
  SetControlTag(EditTrimMargin, 2, "Trim.Margin");
  for (QWidget* widget : std::initializer_list<QWidget*>{Button3, ButtonSaveOptions, Button2, CheckBox1Column,
                                                         CheckBoxStartUpShowAllGrids, CheckBoxSaveReloadPosition,
                                                         CheckBoxAutoLoadIP, Label1, EditTrimMargin})
    layout->addWidget(widget);
  layout->addStretch(1);
}

void TRastelForm::BuildStatusBar() {
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  setStatusBar(StatusBar1);
  for (std::size_t i = 0; i < kStatusPanels.size(); ++i) {
    const PanelKind kind = kStatusPanels[i].kind;
    auto* panel = new StatusPanel(kStatusPanels[i].text, kind, StatusBar1);
    panel->setObjectName(QString("StatusPanel%1").arg(i));
    StatusBar1->addWidget(panel, kind == PanelKind::Name ? 1 : 0);
    StatusPanels[i] = panel;
  }
  // The progress bar lives inside panel 3, 15 pixels short of its width.
  ProgressBar = new QProgressBar(StatusPanels[3]);
  ProgressBar->setObjectName("ProgressBar");
  ProgressBar->setTextVisible(false);
  ProgressBar->setGeometry(0, 0, std::max(StatusPanels[3]->sizeHint().width() - 15, 0), 18);
  ProgressBar->setValue(0);
  StatusPanels[3]->installEventFilter(this);
}

void TRastelForm::BuildMenus() {
  QMenuBar* bar = menuBar();
  const auto add = [](QMenu* menu, const char* name, const char* text, const QKeySequence& key = {}) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setObjectName(name);
    if (!key.isEmpty()) {
      action->setShortcut(key);
      action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
  };
  const auto check = [](QAction* action, bool on) {
    action->setCheckable(true);
    action->setChecked(on);
    return action;
  };
  MenuFile = bar->addMenu("File");
  MenuFile->setObjectName("File1");
  Open1 = add(MenuFile, "Open1", "&Open", QKeySequence("Ctrl+O"));
  Exit1 = add(MenuFile, "Exit1", "E&xit", QKeySequence(Qt::Key_Escape));
  Refresh1 = add(MenuFile, "Refresh1", "Refresh");
  MenuFile->addSeparator();
  SaveHistogramsAsText1 = add(MenuFile, "SaveHistogramsastext1", "Save Histogram(s) as text");
  SaveHistogramImages1 = add(MenuFile, "SaveHistogramImages1", "Save Histogram Image(s)");
  SaveImages1 = add(MenuFile, "SaveImages1", "&Save Image(s)");
  SaveGrid1 = add(MenuFile, "SaveGrid1", "Save Grid...");
  SaveGrid1->setEnabled(false);
  SaveMapInfoTAB1 = add(MenuFile, "SaveMapInfoTAB1", "Save MapInfo TAB");
  SaveGridsAsXYZ1 = add(MenuFile, "SaveGridsasXYZ1", "Save Grids as XYZ");
  MenuFile->addSeparator();
  MenuViewDirectory = add(MenuFile, "MenuViewDirectory", "View Directory", QKeySequence("Ctrl+E"));
  ArdelDBFFile1 = check(add(MenuFile, "ArdelDBFFile1", "Ardel DBF File"), false);
  ArdelDBFFile1->setVisible(false);
  ArdelDBFFile1->setEnabled(false);

  ViewDetails1 = bar->addAction("&View Details");
  ViewDetails1->setObjectName("ViewDetails1");
  ViewDetails1->setShortcut(QKeySequence("Ctrl+V"));
  QMenu* zoom = bar->addMenu("&Zoom");
  ZoomOut1 = add(zoom, "ZoomOut1", "Zoom &Out", QKeySequence("Ctrl+PgUp"));
  ZoomIn1 = add(zoom, "ZoomIn1", "Zoom &In", QKeySequence("Ctrl+PgDown"));
  ZoomExtents1 = add(zoom, "ZoomExtents1", "Zoom &Extents", QKeySequence(Qt::Key_F5));
  FitWidth1 = add(zoom, "FitWidth1", "Fit &Width", QKeySequence("Ctrl+Left"));
  FitHeight1 = add(zoom, "FitHeight1", "Fit &Height", QKeySequence("Ctrl+Up"));
  ViewHistogram1 = check(bar->addAction("V&iew Histogram"), false);
  ViewHistogram1->setObjectName("ViewHistogram1");
  ViewColourBar1 = check(bar->addAction("View Colour &Bar"), false);
  ViewColourBar1->setObjectName("ViewColourBar1");
  MenuPrior = bar->addAction("&<");
  MenuPrior->setObjectName("MenuPrior");
  MenuPrior->setShortcut(QKeySequence(Qt::Key_Insert));
  MenuNext = bar->addAction("&>");
  MenuNext->setObjectName("MenuNext");
  MenuNext->setShortcut(QKeySequence(Qt::Key_Delete));
  Difference1 = bar->addAction("Difference");
  Difference1->setObjectName("Difference1");
  Difference1->setEnabled(false);
  Ternary1 = bar->addAction("Ternary");
  Ternary1->setObjectName("Ternary1");
  QMenu* tenement = bar->addMenu("Tenement");
  ShowTenement1 = check(add(tenement, "ShowTenement1", "ShowTenement"), true);
  auto* zones = new QActionGroup(this);
  Zone521 = check(add(tenement, "Zone521", "Zone 52"), false);
  Zone531 = check(add(tenement, "Zone531", "Zone 53"), true);
  Zone541 = check(add(tenement, "Zone541", "Zone 54"), false);
  AnyWhere1 = check(add(tenement, "AnyWhere1", "Any Where"), false);
  for (QAction* zone : {Zone521, Zone531, Zone541, AnyWhere1}) zones->addAction(zone);
  SelectFile1 = add(tenement, "SelectFile1", "Select File...");
  IncludeERS1 = check(bar->addAction("Include ERS Files"), false);
  IncludeERS1->setObjectName("IncludeERS1");
  QMenu* tools = bar->addMenu("Tools");
  SeparateGridByGridValues1 = add(tools, "SeparateGridByGridValues1", "Separate Grid By Grid Values...");
  ShiftGridOrigin1 = add(tools, "ShiftGridOrigin1", "Shift Grid Origin");
  TrimLeftRightCells1 = add(tools, "TrimLeftRightCells1", "Trim Left / Right Cells");
  DisableDisplay1 = check(add(tools, "DisableDisplay1", "Disable Display"), false);
  QMenu* profile = bar->addMenu("Grid Profile");
  DrawProfile1 = check(add(profile, "DrawProfile1", "Draw Profile"), false);
  SaveProfiles1 = add(profile, "SaveProfiles1", "Save Profiles");
  QMenu* overlay = bar->addMenu("Overlay");
  OverlayLoad1 = add(overlay, "Load1", "Load");
  LoadRecent1 = add(overlay, "LoadRecent1", "Load Recent", QKeySequence(Qt::Key_F2));
  LoadinTessaro1 = add(overlay, "LoadinTessaroMenu", "Load in Tessaro");
  LoadinTessaro1->setEnabled(false);
  OverlayClear1 = add(overlay, "Clear1", "Clear");
  Clip1 = add(overlay, "Clip1", "Clip", QKeySequence(Qt::Key_F3));
  ClipInside1 = add(overlay, "ClipInside1", "Clip Inside");
  MakeGridFromPoly1 = add(overlay, "GridByPolyattribute1", "Make Grid from Poly  numeric attribute index...");
  UseAutoClipNames1 = check(add(overlay, "MenuUseAutoClipNames", "Use Auto Clip Names"), true);
  overlay->addSeparator();
  MakeStationFiles1 = add(overlay, "MakeStationFiles1", "Make Station Files...");
  SplitGridbyPolyAtrhibuteindex1 =
      add(overlay, "SplitGridbyPolyAtrhibuteindex1", "Split Grid by Poly Atrhibute index...");
  overlay->addSeparator();
  MenuOverlayconifexists = check(add(overlay, "MenuOverlayconifexists", "Overlay .con if exists"), false);
  MenuOverlayoutifexists = check(add(overlay, "MenuOverlayoutifexists", "Overlay .ipd if exists"), true);
  QMenu* digitise = bar->addMenu("Digitize Polygon");
  DigitizeStart1 = add(digitise, "Start1", "Start", QKeySequence("Ctrl+P"));
  DigitizeEnd1 = add(digitise, "EndSaveandLoadasOverlay1", "End save and load as overlay...", QKeySequence("Ctrl+S"));
  DigitizeEnd1->setEnabled(false);
  DigitizeClear1 = add(digitise, "Clear2", "Clear");
  DigitizeClear1->setEnabled(false);
  DigitizeUndo1 = add(digitise, "UndoLastPoint1", "Undo Last Point", QKeySequence("Ctrl+Z"));
  MenuAbout = bar->addAction("About");
  MenuAbout->setObjectName("MenuAbout");
  // Menu-bar items with keys reach them while the bar is hidden or the menu closed.
  for (QAction* action : {ViewDetails1, MenuPrior, MenuNext}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
}

void TRastelForm::ConnectHandlers() {
  connect(Open1, &QAction::triggered, this, &TRastelForm::Open1Click);
  connect(Exit1, &QAction::triggered, this, &TRastelForm::Exit1Click);
  connect(Refresh1, &QAction::triggered, this, &TRastelForm::RefreshSelection);
  connect(MenuViewDirectory, &QAction::triggered, this, &TRastelForm::MenuViewDirectoryClick);
  connect(ArdelDBFFile1, &QAction::triggered, this, &TRastelForm::ArdelDBFFile1Click);
  connect(ZoomOut1, &QAction::triggered, this, &TRastelForm::ZoomOut1Click);
  connect(ZoomIn1, &QAction::triggered, this, &TRastelForm::ZoomIn1Click);
  connect(ZoomExtents1, &QAction::triggered, this, &TRastelForm::ZoomExtents1Click);
  connect(FitWidth1, &QAction::triggered, this, &TRastelForm::FitWidth1Click);
  connect(FitHeight1, &QAction::triggered, this, &TRastelForm::FitHeight1Click);
  connect(MenuPrior, &QAction::triggered, this, &TRastelForm::MenuPriorClick);
  connect(MenuNext, &QAction::triggered, this, &TRastelForm::MenuNextClick);
  connect(IncludeERS1, &QAction::triggered, this, &TRastelForm::IncludeERS1Click);
  connect(DisableDisplay1, &QAction::triggered, this, [this] { ShowSelectedGrids(false); });
  connect(LoadRecent1, &QAction::triggered, this, &TRastelForm::LoadRecent1Click);
  connect(MenuAbout, &QAction::triggered, this, &TRastelForm::MenuAboutClick);
  for (QCheckBox* box : {CheckBoxHistogram, CheckBoxInverseColour, CheckBoxGreyScale, CheckBoxSunAngle})
    connect(box, &QCheckBox::clicked, this, &TRastelForm::CheckBoxHistogramClick);
  connect(ComboBoxLUT, &QComboBox::activated, this, &TRastelForm::ComboBoxLUTChange);
  for (QCheckBox* box : {CheckBoxOneColumn, CheckBoxOneRow})
    connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxOneColumnClick(box); });
  connect(ButtonCWD_toClipboard, &QPushButton::clicked, this, &TRastelForm::ButtonCWD_toClipboardClick);
  connect(Button1, &QPushButton::clicked, this, &TRastelForm::Button1Click);
  connect(ComboBoxFilter, &QComboBox::activated, this, &TRastelForm::Button1Click);
  connect(ComboBoxFilter, &QComboBox::editTextChanged, this, [this] {
    if (ComboBoxFilter->isEditable()) Button1Click();
  });
  for (QPushButton* button : {Button3, ButtonSaveOptions, Button2})
    connect(button, &QPushButton::clicked, this, [this, button] { ButtonSaveOptionsClick(button); });
  connect(FileListBox1, &GridFileListView::Clicked, this, &TRastelForm::FileListBox1Click);
  connect(FileListBox1, &GridFileListView::DoubleClicked, this, &TRastelForm::FileListBox1DblClick);
  connect(FileListBox1, &GridFileListView::RightClicked, this, &TRastelForm::RefreshSelection);
  connect(FileListBox1, &GridFileListView::MouseOverItem, this, &TRastelForm::FileListBox1MouseMove);
  connect(FileListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TRastelForm::FileListBox1Change);
  connect(Splitter1, &QSplitter::splitterMoved, this, &TRastelForm::FormResize);
  connect(Timer1, &QTimer::timeout, this, &TRastelForm::Timer1Timer);
  ConnectProfilesAndOverlays();
  ConnectGridTools();
  ConnectPolygonOperations();
  ConnectMouse();
  ConnectCharts();
}

void TRastelForm::InitViewer(bool openedByAnotherWindow) {
  RestoreControls(kRastelSection, PanelOptions);
  PageControl1->setCurrentWidget(TabSheet1);
  CheckBoxOneColumn->setChecked(CheckBox1Column->isChecked());
  if (CheckBoxSaveReloadPosition->isChecked()) RestoreFormPosition(kRastelSection, this);
  // The design size (or a size saved on a larger screen) is cut down to the screen the window
  // opens on, so a laptop shows the whole window, status bar included. A maximised start is cut
  // first too: that is the size it returns to, and the size shown where nothing maximises it.
  const QScreen* shown = screen() ? screen() : QGuiApplication::primaryScreen();
  if (shown) {
    const QRect area = shown->availableGeometry();
    const QSize least = minimumSizeHint().expandedTo(minimumSize());
    resize(std::max(std::min(width(), area.width()), least.width()),
           std::max(std::min(height(), area.height()), least.height()));
    if (!area.contains(geometry()))
      move(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - width())),
           std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  if (!CheckBoxSaveReloadPosition->isChecked()) setWindowState(windowState() | Qt::WindowMaximized);
  TenementFileNames = ReadTenementFileNames();
  LinkedCursorMarkers = true;
  ReapplyRequest = true;
  StatusBar1->show();
  ProgressBar->show();
  CurrentFileName.clear();
  // The list starts in the process's folder, as a program started in a survey folder expects.
  FillFileList(CurrentFolderWithSlash(), "*.grd;*.ers");
  startPending_ = !openedByAnotherWindow;
  HistogramRebuildRequest = false;
  UpdateRecentFilesMenu();
}

void TRastelForm::StartWithMask(int filterEntry, bool oneColumn) {
  if (oneColumn) CheckBoxOneColumn->setChecked(true);
  LoadRecent1Click();
  ComboBoxFilter->setCurrentIndex(filterEntry);
  Button1Click();
  std::vector<int> all;
  for (int i = 0; i < FileList->Count(); ++i) all.push_back(i);
  SelectItems(all);
}

void TRastelForm::RunCommandLine() {
  StartOptions options;
  options.ipAutoLoad = CheckBoxAutoLoadIP->isChecked();
  options.showAllGrids = CheckBoxStartUpShowAllGrids->isChecked();
  options.isFile = [](const std::string& path) { return std::filesystem::is_regular_file(path); };
  options.isFolder = [](const std::string& path) { return std::filesystem::is_directory(path); };
  const StartDecision start = DecideStart(ProcessArguments(), options);
  switch (start.request) {
    case StartRequest::AutoLoadFolder:
      // A file argument keeps the list in the process's folder; a folder argument lists it.
      if (!start.folder.empty()) {
        SetListFolder(start.folder);
        if (FileList->Count() == 0) break;
        SelectItems({0});
      }
      StartWithMask(1, true);
      break;
    case StartRequest::ShowAllGrids: StartWithMask(0, false); break;
    case StartRequest::OpenFile: OpenGridFile(start.path); break;
    case StartRequest::ShowFolder:
      SetListFolder(start.folder);
      if (FileList->Count() > 0) SelectItems({0});
      break;
    case StartRequest::Last:
      UpdateRecentFilesMenu();
      if (FirstRecentItem) RecentFileClick(FirstRecentItem);
      break;
    case StartRequest::Nothing: break;
  }
}

void TRastelForm::FormCreate() {
  // Panel 3 holds the progress bar, kept inside it.
  ComboBoxLUT->clear();
  LutFiles.clear();
  const std::string folder = LutFolder();
  if (const auto names = ListFiles(folder, "*.lut", false, -1)) {
    for (const std::string& name : *names) {
      std::string unused, file, base, ext;
      SplitPath(name, unused, file, base, ext);
      LutFiles.push_back(folder + name);
      ComboBoxLUT->addItem(DisplayText(base.empty() ? file : base));
    }
  }
  ComboBoxLUT->setCurrentIndex(-1);
}

std::string TRastelForm::SelectedLutName() const {
  const int index = ComboBoxLUT->currentIndex();
  if (index < 0 || index >= static_cast<int>(LutFiles.size())) return {};
  return LutFiles[static_cast<std::size_t>(index)];
}

void TRastelForm::CheckBoxHistogramClick() { RefreshSelection(); }

void TRastelForm::ComboBoxLUTChange() { RefreshSelection(); }

void TRastelForm::FormShow() {
  const OrvVersion check;
  MenuAbout->setText(check.IsUpToDate() ? "About" : "About --> New Version Available");
}

bool TRastelForm::FormClose() {
  if (DigitisingActive() || DigitizeEnd1->isEnabled()) {
    if (Prompts().Question("Still digitizing! - Do you really want to quit?", "Confirm Close", PromptButtons::YesNo,
                           PromptIcon::Question) != PromptAnswer::Yes)
      return false;
  }
  ReleaseTiles();
  return true;
}

void TRastelForm::ReleaseTiles() {
  if (CheckBoxSaveReloadPosition->isChecked()) SaveFormPosition(this, kRastelSection);
  Closing = true;
  orphans_.clear();
  FileList->ReleaseTiles();
}

void TRastelForm::Exit1Click() { close(); }

void TRastelForm::Timer1Timer() {
  Timer1->stop();
  close();
}

void TRastelForm::ButtonSaveOptionsClick(QPushButton* sender) {
  SaveControls(PanelOptions, kRastelSection);
  const int tag = sender ? sender->property("tag").toInt() : 0;
  if (tag < 0) {
    close();
  } else if (tag > 0) {
    const std::string program = QCoreApplication::applicationFilePath().toStdString();
    if (!program.empty() && std::filesystem::exists(program)) Shell().StartDetached(program, {}, "");
    close();
  }
}

void TRastelForm::MenuAboutClick() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  {
    TFormAbout about(this);
    RunModal(about);
  }
  if (!error) std::filesystem::current_path(folder, error);
}

bool TRastelForm::AutoLoadIPChecked() const { return CheckBoxAutoLoadIP->isChecked(); }

bool TRastelForm::AutoRunClipRequested() const {
  return AsciiLowered(RegReadString("AutoRunIPCLip.IP", kRastelSection)) == "true";
}

void TRastelForm::ArdelDBFFile1Click() {
  // The item toggles its own check; its state is read when a grid is set up.
}

void TRastelForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (event->spontaneous() || shownOnce_) return;
  shownOnce_ = true;
  FormShow();
  FormResize();
  if (!startPending_) return;
  // The command line's grid is read once the window is on the screen and painted, so a large
  // grid is read under the window's progress; a window that is never exposed (started
  // minimised) reads it after a while all the same.
  if (windowHandle() && windowHandle()->isExposed()) {
    QueueStart();
    return;
  }
  if (windowHandle()) windowHandle()->installEventFilter(this);
  QTimer::singleShot(kUnexposedStartMs, this, &TRastelForm::QueueStart);
}

void TRastelForm::QueueStart() {
  if (startQueued_) return;
  startQueued_ = true;
  if (windowHandle()) windowHandle()->removeEventFilter(this);
  QTimer::singleShot(0, this, [this] {
    if (Closing) return;
    RunCommandLine();
    startPending_ = false;
    UpdateRecentFilesMenu();
    FormResize();  // lays out the grids read and runs the unattended clip over them
  });
}

void TRastelForm::closeEvent(QCloseEvent* event) {
  if (inTilePass_) {  // grids are being read: the window stays until they are shown
    event->ignore();
    return;
  }
  if (Closing) {
    event->accept();
    return;
  }
  if (!FormClose()) {
    event->ignore();
    return;
  }
  event->accept();
  QMainWindow::closeEvent(event);
}

void TRastelForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

bool TRastelForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
    QueueStart();
    return false;
  }
  if (watched == StatusPanels[3] && event->type() == QEvent::Resize) {
    const QSize size = StatusPanels[3]->size();
    ProgressBar->setGeometry(0, 0, std::max(size.width() - 15, 0), size.height());
  }
  if (watched == GroupBox1 && event->type() == QEvent::MouseButtonDblClick) {
    GroupBox1DblClick();
    return true;
  }
  // A text field keeps its editing keys from the window's shortcuts.
  if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Paste) || key->matches(QKeySequence::Undo) || key->key() == Qt::Key_Insert ||
        key->key() == Qt::Key_Delete) {
      event->accept();
      return false;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace tessaro
