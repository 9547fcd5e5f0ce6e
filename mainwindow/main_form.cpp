// The main window's construction and life: the constructors' shared tail, FormCreate, FormShow,
// FormClose, FormResize, Exit and About.

#include "mainwindow/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>

#include "app/command_line.h"
#include "app/ui/about_box.h"
#include "app/version_check.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "mainwindow/form_tables.h"
#include "platform/prompts.h"
#include "platform/qt_colour.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/modal_runner.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

QPointer<TCSVMainForm>& FirstMainForm() {
  static QPointer<TCSVMainForm> first;
  return first;
}

// A caption this short has not been set by a load.
constexpr int kDefaultCaptionLimit = 12;

void Tint(QWidget* control, Colour colour) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, ToQColor(colour));
  palette.setColor(QPalette::Button, ToQColor(colour));
  control->setPalette(palette);
}

// Row 0 gets the header; rows 1, 2 ... get the entries (one row at least); one fixed row.
void FillDefaultGrid(tessaro::StringGrid& grid, const std::vector<std::string>& header,
                     const std::vector<std::vector<std::string>>& rows) {
  grid.SetRowCount(std::max<int>(2, static_cast<int>(rows.size()) + 1));
  grid.SetFixedRows(1);
  grid.SetRow(0, CellRow(std::span<const std::string>(header)));
  for (std::size_t i = 0; i < rows.size(); ++i)
    grid.SetRow(static_cast<int>(i) + 1, CellRow(std::span<const std::string>(rows[i])));
}

}  // namespace

QString ApplicationTitle() { return DisplayText(std::string(ProductName()) + ": " + VersionString("v", 4)); }

TCSVMainForm* MainForm() { return FirstMainForm().data(); }

TCSVMainForm::TCSVMainForm(QWidget* owner) : TCSVMainForm(owner, std::string()) {}

TCSVMainForm::TCSVMainForm(QWidget* owner, bool handleCommandLine) : QMainWindow(owner) {
  Construct(handleCommandLine, {});
}

TCSVMainForm::TCSVMainForm(QWidget* owner, const std::string& commandLine) : QMainWindow(owner) {
  Construct(true, commandLine);
}

void TCSVMainForm::Construct(bool handleCommandLine, const std::string& text) {
  if (!FirstMainForm()) FirstMainForm() = this;
  setObjectName("CSVMainForm");
  setWindowState(Qt::WindowMaximized);
  BuildForm();
  ConnectHandlers();
  InitialiseMainForm(handleCommandLine);
  FormCreate();
  if (!handleCommandLine) return;
  // The window is complete before the command line's file opens: a long load shows it first.
  ShowBeforeLongLoad = true;
  OpenFromCommandLine(text.empty() ? CommandLineText(ProcessArguments()) : text);
  ShowBeforeLongLoad = false;
  FloatingChart = -1;
}

TCSVMainForm::~TCSVMainForm() {
  // The child widgets are destroyed after this body, by the base classes: a signal one of them
  // sends on its way out (an open cell editor committing its text) must not reach a handler of
  // this form, which by then is no longer one.
  for (QObject* child : findChildren<QObject*>()) QObject::disconnect(child, nullptr, this, nullptr);
}

void TCSVMainForm::ConnectHandlers() {
  connect(Exit1, &QAction::triggered, this, &TCSVMainForm::Exit1Click);
  connect(MenuAbout, &QAction::triggered, this, &TCSVMainForm::MenuAboutClick);
  ConnectPages();
  ConnectOpen();
  ConnectFields();
  ConnectFileFixes();
  ConnectTesting();
  ConnectWorkspace();
  ConnectCompositing();
  ConnectXYPlot();
  ConnectLinePlot();
  ConnectGamma();
  ConnectDerivedColumns();
  ConnectMapInfoExports();
  ConnectOptions();
  ConnectTableSaves();
  ConnectLASPlots();
  ConnectMesh();
  ConnectSurveyExports();
  ConnectGdfTools();
  ConnectBlockShredding();
  ConnectText();
  ConnectMap();
  ConnectWheel();
  ConnectTableView();
  ConnectTableTools();
  ConnectGridTools();
  ConnectClipboard();
  ConnectTextLoads();
  ConnectTEM();
  ConnectHistogram();
  ConnectRanges();
  ConnectDates();
}

void TCSVMainForm::InitialiseMainForm(bool handleCommandLine) {
  LoadOptions();
  DistinctColourColumn = -1;
  DistinctColourList.reset();
  CurrentChart = nullptr;
  CommandColumn = -1;
  Chart1->Axis(AxisId::Left).SetAutomatic(true);
  Chart1->Axis(AxisId::Bottom).SetAutomatic(true);
  for (QComboBox* box : {ComboBoxUPDOperator1, ComboBoxUPDOperator2}) {
    const QSignalBlocker blocker(box);
    box->clear();
    for (const char* op : UpdateOperators) box->addItem(op);
    box->setCurrentIndex(0);
  }
  setAcceptDrops(true);
  CopySeparator = TabSeparator1->isChecked() ? CopySeparators[0] : CopySeparators[1];
  CreateMapImage();
  MapRedrawArmed = false;
  XYPlotRows.clear();
  ShowPage(TabSheetCSVData);
  {
    const QSignalBlocker blocker(PageControl2);
    PageControl2->setCurrentIndex(0);
  }
  InspectedPoint = -1;
  if (!handleCommandLine) MapRedrawArmed = true;
}

void TCSVMainForm::FormCreate() {
  const auto& colours = RoleColours();
  Tint(ComboBoxLine, colours[kRoleLine]);
  Tint(ComboBoxX, colours[kRoleX]);
  Tint(ComboBoxY, colours[kRoleY]);
  Tint(ComboBoxColourBy, colours[kRoleColourBy]);
  Tint(ComboBoxLinkCol, colours[kRoleLink]);
  Tint(ComboBoxX2, colours[kRoleX]);
  Tint(ComboBoxX2Top, colours[kRoleX]);
  Tint(ComboBoxFilterLinePlot, colours[kRoleLine]);
  Tint(ComboBoxFilterMultiXY, colours[kRoleLine]);

  std::vector<std::vector<std::string>> pairs;
  for (const auto& [from, to] : FolderPairs) {
    if (from.empty()) break;
    pairs.push_back({from, to});
  }
  FillDefaultGrid(*StringGridFromTo, {"From String", "To String"}, pairs);

  std::vector<std::vector<std::string>> blocks;
  for (const char* entry : TemHeaderKeys) {
    if (entry[0] == '\0') break;
    blocks.push_back(SplitFields(entry));
  }
  FillDefaultGrid(*StringGridBlockMap,
                  {"Block String", "To Col String 1", "To Col String 2", "To Col String 3"}, blocks);

  if (windowTitle().size() < kDefaultCaptionLimit) setWindowTitle(ApplicationTitle());
  ApplyGammaCalText(RegReadString("GammaCal", "Tessaro"));
}

void TCSVMainForm::FormShow() {
  const OrvVersion check;
  MenuAbout->setText(check.IsUpToDate() ? "About" : "About --> New Version Available");
  MapRedrawArmed = true;
  FormResize();
}

void TCSVMainForm::FormClose() {
  MapRedrawArmed = false;
  RegWriteString("GammaCal", GammaCalText(), "Tessaro");
  CurrentTable.reset();
  delete FloatingPlot;
  FloatingPlot = nullptr;
}

void TCSVMainForm::FormResize() {
  const bool redrawMap = MapRedrawArmed && CurrentTable && CurrentTable->loaded && isVisible();
  if (!redrawMap) {
    MapRedrawArmed = true;  // the next resize redraws
  } else {
    const HourglassCursor hourglass;
    if (PageControl1->currentWidget() == TabSheetMap) DrawMapImage();
  }
  if (CurrentTable) ButtonGO_LASPlotsClick();
}

void TCSVMainForm::Exit1Click() { close(); }

void TCSVMainForm::MarkGridSaved() { SavedGridEdits = StringGrid->Edits(); }

bool TCSVMainForm::GridHasUnsavedEdits() const { return StringGrid->Edits() != SavedGridEdits; }

bool TCSVMainForm::MayDiscardEdits() {
  if (!GridHasUnsavedEdits()) return true;
  return Prompts().Question("The table has changes that were not saved.\nClose and lose them?",
                            "Unsaved Changes", PromptButtons::YesNo,
                            PromptIcon::Warning) == PromptAnswer::Yes;
}

void TCSVMainForm::MenuAboutClick() {
  TFormAbout about(this);
  RunModal(about);
}

void TCSVMainForm::ShowPage(QWidget* page) {
  const QSignalBlocker blocker(PageControl1);
  PageControl1->setCurrentWidget(page);
}

void TCSVMainForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TCSVMainForm::closeEvent(QCloseEvent* event) {
  // Esc closes the window: a key pressed by mistake must not throw away the user's work.
  if (!MayDiscardEdits()) {
    event->ignore();
    return;
  }
  FormClose();
  QMainWindow::closeEvent(event);
  if (event->isAccepted() && this == MainForm()) QCoreApplication::quit();
}

void TCSVMainForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Dragging the window's edge sends size after size: the map is drawn again for the last.
  if (MapResizeTimer) MapResizeTimer->start();
}

}  // namespace tessaro
