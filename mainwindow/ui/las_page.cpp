// The "LAS Plots" page at work: the chosen curves drawn against depth in charts made for each
// drawing, the depth range that every separate chart shares, and "Save LAS...".

#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <qcustomplot.h>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/colours.h"
#include "foundation/output_name.h"
#include "mainwindow/las_plot.h"
#include "mainwindow/las_writer.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/keyboard_selection.h"
#include "platform/progress.h"
#include "platform/prompts.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

namespace {

constexpr int kLasPenWidth = 2;
// The narrowest a chart of one curve becomes before the charts scroll: room for the depth
// labels and a curve that can still be read.
constexpr int kLasChartLeastWidth = 120;

}  // namespace

void TCSVMainForm::ConnectLASPlots() {
  const auto redraw = [this] { ButtonGO_LASPlotsClick(); };
  connect(ButtonGO_LASPlots, &QPushButton::clicked, this, redraw);
  connect(ListBoxLASLogs, &QListWidget::itemClicked, this, redraw);
  OnKeyboardSelection(ListBoxLASLogs, redraw);
  connect(CheckBoxOneLASChart, &QCheckBox::clicked, this, redraw);
  connect(CheckBoxLAS_Log10, &QCheckBox::clicked, this, redraw);
  connect(ComboBoxLASY, &QComboBox::activated, this, redraw);
  connect(EditFilterWidth, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int width = LasFilterWidth(TextBytes(text));
    if (width >= UpDown1->minimum()) {
      const QSignalBlocker blocker(UpDown1);
      UpDown1->setValue(width);
    }
    ButtonGO_LASPlotsClick();
  });
  // The arrows step the width shown in the edit.
  connect(UpDown1, &QSpinBox::valueChanged, this, [this](int width) {
    EditFilterWidth->setText(QString::number(width));
    ButtonGO_LASPlotsClick();
  });
  connect(Button4, &QPushButton::clicked, this, &TCSVMainForm::Button4Click);
}

void TCSVMainForm::ButtonGO_LASPlotsClick() {
  if (!CurrentTable) {
    // A grid filled without a file (the clipboard) becomes a table of its own.
    auto table = std::make_unique<TabGrid>();
    FromStringGrid(*table, *StringGrid);
    CurrentTable = std::move(table);
  }
  if (PageControl1->currentWidget() != TabSheetLASPlots) return;
  const int depthColumn = ComboBoxLASY->currentIndex();
  if (depthColumn < 0) return;
  const HourglassCursor hourglass;

  for (Chart* chart : PanelLASPlots->findChildren<Chart*>(Qt::FindDirectChildrenOnly)) {
    if (CurrentChart == chart) CurrentChart = nullptr;
    ClearChartSeries(chart);
    delete chart;
  }
  LASCharts.clear();

  LasPlotRequest request;
  request.depthColumn = depthColumn;
  std::vector<std::string> titles;
  for (int k = 1; k < ListBoxLASLogs->count(); ++k) {
    if (!ListBoxLASLogs->item(k)->isSelected()) continue;
    request.curveColumns.push_back(k);
    titles.push_back(TextBytes(ListBoxLASLogs->item(k)->text()));
  }
  const int n = static_cast<int>(request.curveColumns.size());
  if (n == 0) return;

  COLOURS colours(CheckBoxCLUTRainBow && CheckBoxCLUTRainBow->isChecked() ? 2 : 0, false);
  colours.SetRange(1.0f, static_cast<float>(n));
  request.filterWidth = LasFilterWidth(TextBytes(EditFilterWidth->text()));
  request.logValues = CheckBoxLAS_Log10->isChecked();
  // The depth column's statistics give the table view its value bars (a log has them from its
  // load; a redraw does not read the column again for them).
  if (!CurrentTable->HasColumnStats(depthColumn)) CurrentTable->ColumnStats(depthColumn);
  LasPlotData data;
  {
    ProgressTask progress("Drawing LAS plots", n);
    data = MakeLasPlotData(*CurrentTable, request, [&progress](int done) { progress.Update(done); });
  }

  // The charts first, sized by the panel's layout before anything is drawn in them.
  const bool oneChart = CheckBoxOneLASChart->isChecked();
  for (int s = 1; s <= (oneChart ? 1 : n); ++s) {
    auto* chart = new Chart(PanelLASPlots);
    chart->setObjectName(QString("LASChart%1").arg(s));
    chart->SetLegendVisible(oneChart);
    chart->Axis(AxisId::Left).SetInverted(true);  // depth grows downward
    chart->Axis(AxisId::Bottom).SetLogarithmic(request.logValues);
    chart->SetTitle(titles[static_cast<std::size_t>(s - 1)]);
    if (!oneChart) chart->setMinimumWidth(kLasChartLeastWidth);
    AttachChartMenu(chart, false);
    if (!oneChart) connect(chart, &Chart::RangeChanged, this, [this, chart] { LASChartScroll(chart); });
    PanelLASPlots->layout()->addWidget(chart);
    chart->show();
    LASCharts.push_back(chart);
  }
  PanelLASPlots->layout()->activate();

  for (int s = 1; s <= n; ++s) {
    const std::string& title = titles[static_cast<std::size_t>(s - 1)];
    LineSeries* series = LASCharts[oneChart ? 0 : static_cast<std::size_t>(s - 1)]->AddHorizLineSeries();
    series->SetColour(colours.ColourOf(static_cast<float>(s)));
    series->SetPenWidth(kLasPenWidth);
    series->SetTitle(title);
    LasCurvePoints& points = data.curves[static_cast<std::size_t>(s - 1)];
    series->Assign(std::move(points.values), std::move(points.depths));
  }
  // Every chart shows the same depths; without a single sample the axis stays automatic.
  for (Chart* chart : LASCharts) {
    if (data.depthRange.count > 0) {
      ChartAxis& depth = chart->Axis(AxisId::Left);
      depth.SetAutomatic(false);
      depth.SetMinMax(data.depthRange.min, data.depthRange.max);
    }
    chart->Refresh();
    // A narrow chart shows fewer value labels rather than labels run together.
    chart->Axis(AxisId::Bottom).FitLabels(chart->PlotArea().width());
    if (chart->isVisible()) chart->Plot()->replot(QCustomPlot::rpQueuedReplot);
  }
}

void TCSVMainForm::LASChartScroll(Chart* sender) {
  // The ranges set here raise no signal; the guard keeps it so should a chart ever report them.
  if (!sender || LASScrollSyncing) return;
  LASScrollSyncing = true;
  const ChartAxis& depth = sender->Axis(AxisId::Left);
  const double minimum = depth.Minimum();
  const double maximum = depth.Maximum();
  for (Chart* chart : LASCharts) {
    if (chart == sender) continue;  // already showing it
    chart->Axis(AxisId::Left).ShowRange(minimum, maximum);
    chart->Plot()->replot();
  }
  LASScrollSyncing = false;
}

void TCSVMainForm::Button4Click() {
  if (!CurrentTable) return;
  FileDialogRequest request;
  request.title = "Save LAS";
  request.folder = CurrentTable->folder;
  request.filter = "LAS files (*.las *.LAS);;All Files (*)";
  request.defaultSuffix = "las";
  const std::optional<std::string> path = Prompts().SaveFile(ProposeOutput(request, CurrentTable->path, "_saved.las"));
  if (!path) return;
  std::string error;
  {
    const HourglassCursor hourglass;
    const int first = std::max(CurrentTable->firstDataRow, 0);
    ProgressTask progress("Saving LAS file", std::max(CurrentTable->rowCount - first, 0));
    error = SaveLasFile(*CurrentTable, *path, [&progress](std::int64_t rows) { progress.Update(rows); });
  }
  if (!error.empty()) {
    ShowMessage("Error Saving File: " + *path + "\n" + error);
    return;
  }
  ShowMessage("Output complete");
}

}  // namespace tessaro
