// Page "XY PLOT": the role choices above the chart, the display options below it and the
// colour panel beside it; also the pop-up menu shared by the window's charts.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

QSlider* NewTrackBar(QWidget* parent, const char* name, int minimum, int maximum, int position) {
  auto* bar = new QSlider(Qt::Horizontal, parent);
  bar->setObjectName(name);
  bar->setRange(minimum, maximum);
  bar->setValue(position);
  bar->setMinimumWidth(60);
  bar->setMaximumWidth(120);
  return bar;
}

QAction* NewItem(QMenu* menu, const char* name, const char* caption) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  return item;
}

}  // namespace

void TCSVMainForm::BuildPageXYPlot(QWidget* page) {
  PanelXYPlotTop = NewPanel(page, "PanelXYPlotTop");
  ComboBoxX = NewComboBox(PanelXYPlotTop, "ComboBoxX");
  ComboBoxY = NewComboBox(PanelXYPlotTop, "ComboBoxY");
  ComboBoxColourBy = NewComboBox(PanelXYPlotTop, "ComboBoxColourBy");
  ComboBoxLine = NewComboBox(PanelXYPlotTop, "ComboBoxLine");
  ComboBoxLinkCol = NewComboBox(PanelXYPlotTop, "ComboBoxLinkCol");
  ComboBoxFilter = NewComboBox(PanelXYPlotTop, "ComboBoxFilter");
  ButtonGo = NewButton(PanelXYPlotTop, "ButtonGo", "Plot");
  SetTag(ButtonGo, 0);
  ButtonXYTrendLine = NewButton(PanelXYPlotTop, "ButtonXYTrendLine", "Y=mX+ C");
  ButtonXYTrendLine->setVisible(false);
  TrackBarX = NewTrackBar(PanelXYPlotTop, "TrackBarX", 1, 100, 4);
  auto* top = new QHBoxLayout(PanelXYPlotTop);
  top->setContentsMargins(4, 2, 4, 2);
  LabelX = NewLabel(PanelXYPlotTop, "X:", "LabelX");
  LabelY = NewLabel(PanelXYPlotTop, "Y:", "LabelY");
  LabelSwapXY = NewLabel(PanelXYPlotTop, "-><-", "LabelSwapXY");
  for (QWidget* control : {static_cast<QWidget*>(LabelX), static_cast<QWidget*>(ComboBoxX),
                           static_cast<QWidget*>(LabelSwapXY), static_cast<QWidget*>(LabelY),
                           static_cast<QWidget*>(ComboBoxY)})
    top->addWidget(control);
  AddLabelled(top, PanelXYPlotTop, "Line:", ComboBoxLine);
  AddLabelled(top, PanelXYPlotTop, "Link:", ComboBoxLinkCol);
  LabelXYColourLabel = NewLabel(PanelXYPlotTop, "Colour By:", "LabelXYColourLabel");
  top->addWidget(LabelXYColourLabel);
  top->addWidget(ComboBoxColourBy);
  AddLabelled(top, PanelXYPlotTop, "Filter:", ComboBoxFilter);
  top->addWidget(ButtonGo);
  top->addStretch(1);

  PanelXYPlotOptions = NewPanel(page, "PanelXYPlotOptions");
  CheckBoxFilter = NewCheckBox(PanelXYPlotOptions, "CheckBoxFilter", "Filter", false);
  CheckBoxUnSotrFilter = NewCheckBox(PanelXYPlotOptions, "CheckBoxUnSotrFilter", "Un Sorted", false);
  CheckBoxHighlight = NewCheckBox(PanelXYPlotOptions, "CheckBoxHighlight", "Highlight", false);
  TrackBarSkip = NewTrackBar(PanelXYPlotOptions, "TrackBarSkip", 1, 101, 1);
  CheckBoxShowLabels = NewCheckBox(PanelXYPlotOptions, "CheckBoxShowLabels", "Show Labels", false);
  TrackBarY = NewTrackBar(PanelXYPlotOptions, "TrackBarY", 1, 100, 4);
  CheckBoxLockXYSize = NewCheckBox(PanelXYPlotOptions, "CheckBoxLockXYSize", "Lock", false);
  CheckBoxTrans = NewCheckBox(PanelXYPlotOptions, "CheckBoxTrans", "Trans", false);
  TrackBarTrans = NewTrackBar(PanelXYPlotOptions, "TrackBarTrans", 0, 100, 0);
  TrackBarTrans->setEnabled(false);
  ComboBoxSymbolStyle = new QComboBox(PanelXYPlotOptions);
  ComboBoxSymbolStyle->setObjectName("ComboBoxSymbolStyle");
  for (const char* style : {"Square", "Cyrcle", "Triangle", "Down Triangle", "Cross", "Diagonal Ooss", "Star",
                            "Diamond", "Small Dot", "Nothing", "Left Triangle", "Right Triangle", "Hexagon"})
    ComboBoxSymbolStyle->addItem(style);
  ComboBoxSymbolStyle->setCurrentIndex(0);
  CheckBox3D = NewCheckBox(PanelXYPlotOptions, "CheckBox3D", "3D", false);
  CheckBox3D->setVisible(false);
  CheckBoxTrendLine = NewCheckBox(PanelXYPlotOptions, "CheckBoxTrendLine", "Y = mX +  C", false);
  LabelGraphRange = NewLabel(PanelXYPlotOptions, "Graph Range: ", "LabelGraphRange");
  // Two rows: what is plotted, then how the points look.
  auto* rows = new QVBoxLayout(PanelXYPlotOptions);
  rows->setContentsMargins(4, 0, 4, 0);
  rows->setSpacing(0);
  auto* options = new QHBoxLayout;
  for (QWidget* control : {static_cast<QWidget*>(CheckBoxFilter), static_cast<QWidget*>(CheckBoxUnSotrFilter),
                           static_cast<QWidget*>(CheckBoxHighlight)})
    options->addWidget(control);
  AddLabelled(options, PanelXYPlotOptions, "Skip:", TrackBarSkip);
  options->addWidget(CheckBoxTrendLine);
  options->addWidget(CheckBox3D);
  options->addWidget(LabelGraphRange);
  options->addStretch(1);
  auto* look = new QHBoxLayout;
  look->addWidget(CheckBoxShowLabels);
  AddLabelled(look, PanelXYPlotOptions, "Size:", TrackBarX);
  AddLabelled(look, PanelXYPlotOptions, "", TrackBarY);
  look->addWidget(CheckBoxLockXYSize);
  look->addWidget(CheckBoxTrans);
  look->addWidget(TrackBarTrans);
  look->addWidget(ComboBoxSymbolStyle);
  look->addStretch(1);
  rows->addLayout(options);
  rows->addLayout(look);

  Chart1 = NewChart(page, "Chart1");
  // Edge stations are drawn whole.
  Chart1->SetPadToMarks(true);
  Chart1->setCursor(Qt::CrossCursor);
  Chart1->Axis(AxisId::Left).SetTitleBold(true);
  Chart1->Axis(AxisId::Bottom).SetTitleBold(true);
  Series1 = Chart1->AddPointSeries();
  Series1->SetShowInLegend(false);

  PanelXYPlotRight = NewPanel(page, "PanelXYPlotRight");
  PanelXYPlotRight->setMaximumWidth(220);
  LabelColourBy = NewLabel(PanelXYPlotRight, "", "LabelColourBy");
  QFont bold = LabelColourBy->font();
  bold.setBold(true);
  LabelColourBy->setFont(bold);
  LabelColourBy->setAlignment(Qt::AlignCenter);
  CheckBoxInvertColour = NewCheckBox(PanelXYPlotRight, "CheckBoxInvertColour", "Invert", false);
  CheckBoxColByDistinct = NewCheckBox(PanelXYPlotRight, "CheckBoxColByDistinct", "Use Distinct", false);
  EditColMinVal = NewEdit(PanelXYPlotRight, "EditColMinVal", "");
  EditColMaxVal = NewEdit(PanelXYPlotRight, "EditColMaxVal", "");
  SetTag(EditColMinVal, 0);
  SetTag(EditColMaxVal, 0);
  Button24 = NewButton(PanelXYPlotRight, "Button24", "Reset");
  Button25 = NewButton(PanelXYPlotRight, "Button25", "Clear");
  PageControlColour = NewPageControl(PanelXYPlotRight, "PageControlColour");
  QWidget* barPage = AddPage(PageControlColour, "TabSheetColourBar", "Colour Bar");
  ChartColourBar = NewChart(barPage, "ChartColourBar");
  HorizBarSeries2 = ChartColourBar->AddHorizBarSeries(AxisId::Right);
  ChartColourBar->Axis(AxisId::Left).SetVisible(false);
  auto* barLayout = new QVBoxLayout(barPage);
  barLayout->setContentsMargins(0, 0, 0, 0);
  barLayout->addWidget(ChartColourBar);
  QWidget* valuesPage = AddPage(PageControlColour, "TabSheetXYValues", "Values");
  StringGridXYPlotLegend = NewStringGrid(valuesPage, "StringGridXYPlotLegend");
  StringGridXYPlotLegend->SetColCount(2);
  StringGridXYPlotLegend->SetRowCount(1);
  StringGridXYPlotLegend->SetColWidth(0, 101);
  auto* valuesLayout = new QVBoxLayout(valuesPage);
  valuesLayout->setContentsMargins(0, 0, 0, 0);
  valuesLayout->addWidget(StringGridXYPlotLegend);
  ButtonSaveColourBar = NewButton(PanelXYPlotRight, "ButtonSaveColourBar", "Save Colour Bar");
  auto* right = new QVBoxLayout(PanelXYPlotRight);
  right->addWidget(LabelColourBy);
  right->addWidget(CheckBoxInvertColour);
  right->addWidget(CheckBoxColByDistinct);
  AddLabelled(right, PanelXYPlotRight, "Min Colour Value:", EditColMinVal);
  AddLabelled(right, PanelXYPlotRight, "Max Colour Value:", EditColMaxVal);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button24);
  buttons->addWidget(Button25);
  right->addLayout(buttons);
  right->addWidget(PageControlColour, 1);
  right->addWidget(ButtonSaveColourBar);
  PanelXYPlotRight->setVisible(false);

  PopupMenu6 = new QMenu(this);
  PopupMenu6->setObjectName("PopupMenu6");
  MenuEditChart = NewItem(PopupMenu6, "MenuEditChart", "Edit Chart");
  CopytoClipboard1 = NewItem(PopupMenu6, "CopytoClipboard1", "Copy to Clipboard");
  AddTrendLine1 = NewItem(PopupMenu6, "AddTrendLine1", "Add Trend Line");
  RemoveTrendLine1 = NewItem(PopupMenu6, "RemoveTrendLine1", "Remove Trend Line");
  ToggleLegend1 = NewItem(PopupMenu6, "ToggleLegend1", "Toggle Legend");

  auto* body = new QHBoxLayout;
  body->addWidget(Chart1, 1);
  body->addWidget(PanelXYPlotRight);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PanelXYPlotTop);
  layout->addWidget(PanelXYPlotOptions);
  layout->addLayout(body, 1);
  BuildXYPlotInteraction(page, options, body);
}

}  // namespace tessaro
