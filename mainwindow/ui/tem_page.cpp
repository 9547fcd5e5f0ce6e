// The TEM profile page: drawing the chosen channels along the stations on the signed-log axis,
// the range and print buttons, the decay view that follows the mouse, and the chart side of the
// signed-log axis.

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <qcustomplot.h>
#include <cmath>
#include <cstdio>

#include "data/mapinfo/tab_grid.h"
#include "data/table/tem_file.h"
#include "foundation/conversions.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/main_form.h"
#include "mainwindow/tem_plot.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/keyboard_selection.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"

namespace tessaro {

// ---------------------------------------------------------------------------------------------
// The signed-log axis on a chart

void TEM_PlotHelper::SetAxis(ChartAxis* axis, bool automatic, float min, float max) {
  if (!axis) return;
  axis->SetAutomatic(automatic);
  if (!automatic) axis->SetMinMax(Transform(min), Transform(max));
  if (Linear) {
    SetAutoLabels(axis);
  } else {
    // The labels follow the range the axis shows, so an automatic axis takes its range first.
    if (automatic)
      if (auto* chart = qobject_cast<Chart*>(axis->Native()->parentPlot()->parentWidget())) chart->Refresh();
    SetLogLabels(axis);
  }
}

void TEM_PlotHelper::SetLogLabels(ChartAxis* axis) {
  if (!axis) return;
  std::vector<std::pair<double, std::string>> labels;
  for (AxisLabel& label : LogLabels(axis->Minimum(), axis->Maximum()))
    labels.emplace_back(label.position, std::move(label.text));
  axis->SetCustomLabels(std::move(labels));
}

void TEM_PlotHelper::SetAutoLabels(ChartAxis* axis) {
  if (axis) axis->ClearCustomLabels();
}

// ---------------------------------------------------------------------------------------------
// The page

void TCSVMainForm::ConnectTEM() {
  const auto redraw = [this] { ButtonGOTEMClick(); };
  connect(ButtonGOTEM, &QPushButton::clicked, this, redraw);
  connect(ComboBoxComp, &QComboBox::activated, this, redraw);
  connect(ComboBoxTEMPlotType, &QComboBox::activated, this, redraw);
  connect(LabeledEditLinearCutoff->Edit(), &QLineEdit::textEdited, this, redraw);
  connect(SpinEditTEMFilter, &QSpinBox::valueChanged, this, redraw);
  connect(ListBoxTEM, &QListWidget::itemClicked, this, redraw);
  OnKeyboardSelection(ListBoxTEM, redraw);
  connect(CheckBoxTEMBW, &QCheckBox::clicked, this, redraw);
  connect(CheckBoxTEMAutoRange, &QCheckBox::clicked, this, redraw);
  connect(ButtonTEMSetMin, &QPushButton::clicked, this, &TCSVMainForm::ButtonTEMSetMinClick);
  connect(ButtonTEMSetMax, &QPushButton::clicked, this, &TCSVMainForm::ButtonTEMSetMaxClick);
  connect(ButtonTEM_Print, &QPushButton::clicked, this, &TCSVMainForm::ButtonTEM_PrintClick);
  connect(ChartTEM, &Chart::MouseMoved, this,
          [this](Qt::KeyboardModifiers, QPoint position) { ChartTEMMouseMove(position); });
  connect(ChartTEM, &Chart::PointClicked, this, [this](ChartSeries* series, int, Qt::MouseButton, QPoint) {
    if (series && ChartTEM->IndexOf(series) >= 0) SeriesTEMClick();
  });
}

void TCSVMainForm::ButtonGOTEMClick() {
  if (PageControl1->currentWidget() != TabSheetTEM || !CurrentTable) return;
  const TabGrid& table = *CurrentTable;
  const TEMHeader* header = table.temHeader.get();
  TemProfileRequest request;
  request.stationColumn = header && header->stationColumn >= 0 ? header->stationColumn : ComboBoxX->currentIndex();
  if (request.stationColumn < 0) return;
  request.filterWidth = SpinEditTEMFilter->value();

  RemoveTrendLine(ChartTEM);
  ClearChartSeries(ChartTEM);
  for (int j = 0; j < ListBoxTEM->count(); ++j) {
    if (!ListBoxTEM->item(j)->isSelected()) continue;
    request.channels.push_back(j);
    request.titles.push_back(TextBytes(ListBoxTEM->item(j)->text()));
  }
  if (request.channels.empty()) {
    ChartTEM->Refresh();
    return;
  }
  request.blackAndWhite = CheckBoxTEMBW->isChecked();
  request.rainbow = CheckBoxCLUTRainBow && CheckBoxCLUTRainBow->isChecked();
  const int component = ComboBoxComp->currentIndex();
  request.hasComponents = ComboBoxComp->count() > 0;
  if (request.hasComponents) {
    request.component = header && component >= 0 && component < static_cast<int>(header->components.size())
                            ? header->components[static_cast<std::size_t>(component)].text
                            : TextBytes(ComboBoxComp->currentText());
    ChartTEM->SetTitle(table.path + ";  Component: " + request.component);
  } else {
    ChartTEM->SetTitle(table.path);
  }
  ChartTEM->Axis(AxisId::Bottom).SetTitle("Station");

  TemPlot.SetThreshold(ComboBoxTEMPlotType->currentText() == "Linear",
                       TextBytes(LabeledEditLinearCutoff->text()));
  const HourglassCursor hourglass;
  TemProfile profile = PlanTemProfile(table, request, TemPlot);
  for (TemProfileLine& line : profile.lines) {
    // A fast line: one colour per channel, thinned to the pixels, so long lines paint at once.
    LineSeries* series = ChartTEM->AddFastLineSeries();
    series->Tag = line.tag;
    series->SetPenWidth(line.penWidth);
    series->SetTitle(line.title);
    series->SetColour(line.colour);
    series->Assign(std::move(line.xs), std::move(line.ys));
  }
  // The range of this drawing only: a fixed axis spans the file drawn now.
  TemRange = profile.range;
  TemPlot.SetAxis(&ChartTEM->Axis(AxisId::Left), CheckBoxTEMAutoRange->isChecked(),
                  static_cast<float>(TemRange.min), static_cast<float>(TemRange.max));
  ChartTEM->Refresh();
}

namespace {

// "Set Y Min" and "Set Y  Max": an input box for one end of the profile's vertical axis. A
// negative answer makes that end automatic again; Cancel or the offered value change nothing.
void AskAxisEnd(Chart& chart, bool maximum) {
  ChartAxis& axis = chart.Axis(AxisId::Left);
  const double current = maximum ? axis.Maximum() : axis.Minimum();
  const std::optional<std::string> text =
      Prompts().InputText(maximum ? "Enter Y Axis Maximum" : "Enter Y Axis Minimum",
                          maximum ? "Maximum: (-1 to reset)" : "Minimum: (-1 to reset)", CanonicalNumberText(current));
  if (!text) return;
  const double answer = ToFloat0(*text);
  if (answer == current) return;
  if (answer < 0) {
    maximum ? axis.SetAutomaticMaximum(true) : axis.SetAutomaticMinimum(true);
  } else if (maximum) {
    axis.SetAutomaticMaximum(false);
    axis.SetMinMax(axis.Minimum(), answer);
  } else {
    axis.SetAutomaticMinimum(false);
    axis.SetMinMax(answer, axis.Maximum());
  }
  chart.Refresh();
}

}  // namespace

void TCSVMainForm::ButtonTEMSetMinClick() { AskAxisEnd(*ChartTEM, false); }

void TCSVMainForm::ButtonTEMSetMaxClick() { AskAxisEnd(*ChartTEM, true); }

void TCSVMainForm::ButtonTEM_PrintClick() {
  if (Prompts().Question("Are you sure you want to print to the default printer?", "Confirm Print Job",
                         PromptButtons::OkCancel, PromptIcon::Question) != PromptAnswer::Ok)
    return;
  PrintChartOnDefaultPrinter(*ChartTEM);
}

void TCSVMainForm::ChartTEMMouseMove(QPoint position) {
  const QRect area = ChartTEM->PlotArea();
  if (position.x() < area.left() || position.x() > area.right()) return;
  if (!CurrentTable || !CurrentTable->temHeader || ChartTEM->SeriesCount() == 0) return;
  auto* first = dynamic_cast<LineSeries*>(ChartTEM->Series(0));
  if (!first) return;
  const ChartAxis& bottom = ChartTEM->Axis(AxisId::Bottom);
  const double x = bottom.CalcPosPoint(position.x());
  const double tolerance = std::fabs(bottom.CalcPosPoint(position.x() + 5) - x);
  double station = 0.0;
  if (!FindTemStation(first->Xs(), x, tolerance, station)) return;

  std::vector<TemLineView> lines;
  for (int i = 0; i < ChartTEM->SeriesCount(); ++i)
    if (auto* series = dynamic_cast<LineSeries*>(ChartTEM->Series(i)))
      lines.push_back({series->Tag, series->Xs(), series->Ys()});
  const auto points = TemDecayPoints(*CurrentTable->temHeader, lines, station);

  ClearChartSeries(ChartDecay);
  SeriesDecay = ChartDecay->AddLineSeries();
  SeriesDecay->SetColour(0xFF0000);  // blue
  SeriesDecay->SetPenWidth(2);
  char title[64];
  std::snprintf(title, sizeof title, "Station: %.2f", static_cast<double>(static_cast<float>(station)));
  ChartDecay->SetTitle(title);
  for (const auto& [time, value] : points) SeriesDecay->AddXY(time, value);

  ChartAxis& decayAxis = ChartDecay->Axis(AxisId::Left);
  TemPlot.SetAxis(&decayAxis, CheckBoxTEMAutoRange->isChecked(), static_cast<float>(TemRange.min),
                  static_cast<float>(TemRange.max));
  // One vertical scale for both charts.
  const ChartAxis& profileAxis = ChartTEM->Axis(AxisId::Left);
  decayAxis.SetAutomatic(false);
  decayAxis.SetMinMax(profileAxis.Minimum(), profileAxis.Maximum());
  if (!TemPlot.Linear) TemPlot.SetLogLabels(&decayAxis);
  ChartDecay->Refresh();
}

}  // namespace tessaro
