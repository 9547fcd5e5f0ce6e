// Handlers of the "Histogram" page: drawing the histogram of a column, the limit controls and
// the bin-width reference.

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/settings.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "foundation/ui/saved_controls.h"
#include "mainwindow/histogram.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/form_builders.h"
#include "platform/shell.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

constexpr const char* kSettingsSection = "Tessaro";
constexpr const char* kBinWidthUrlName = "Histogram.BinWidthURL";
constexpr const char* kBinWidthUrl = "https://en.wikipedia.org/wiki/Histogram#Number_of_bins_and_width";
constexpr std::uint32_t kBelowColour = 0xFBF399;  // light blue (153, 243, 251)
constexpr std::uint32_t kAboveColour = 0x9F9FFF;  // light red (255, 159, 159)

}  // namespace

namespace {

// Sizes the grid's columns to their cells and widens the grid to show them all: a statistic cut
// short reads as another number.
void ShowColumnsWhole(tessaro::StringGrid& grid) {
  FitAllColumnWidths(&grid, 10, 0);
  int width = 2 * grid.frameWidth() + grid.verticalScrollBar()->sizeHint().width();
  for (int column = 0; column < grid.ColCount(); ++column) width += grid.ColWidth(column);
  grid.setMinimumWidth(width);
  grid.setMaximumWidth(std::max(width, grid.maximumWidth()));
}

}  // namespace

void TCSVMainForm::ConnectHistogram() {
  connect(ListBoxHistogram, &QListWidget::itemClicked, this, &TCSVMainForm::ButtonHistGoClick);
  connect(ButtonHistGo, &QPushButton::clicked, this, &TCSVMainForm::ButtonHistGoClick);
  // Typed or stepped by the spin buttons, every new count redraws.
  connect(SpinEditHistBins, &QSpinBox::valueChanged, this, &TCSVMainForm::ButtonHistGoClick);
  connect(CheckBoxShowOutliers, &QCheckBox::clicked, this, &TCSVMainForm::ButtonHistGoClick);
  connect(CheckBoxHistAutoLimits, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxHistAutoLimitsClick);
  for (LabeledEdit* edit : {LabeledEditHistMin, LabeledEditHistMax})
    connect(edit->Edit(), &QLineEdit::returnPressed, this, [this, edit] { LabeledEditHistMinKeyDown(edit); });
  // Every release of the button is a click, those of a double click too: one handler serves both.
  OnClick(Label2, [this] { Label2DblClick(); });
  connect(RadioGroupHistLegend, &QButtonGroup::idClicked, this,
          [this] { RadioGroupLinePlotLegendClick(RadioGroupHistLegend); });
  AttachChartMenu(Chart4, false);
  StringGridHistogramStats->SetDrawCell(
      [this](QPainter& painter, const QRect& rect, int column, int row, bool selected, bool focused) {
        StringGridStatsDrawCell(StringGridHistogramStats, painter, rect, column, row, selected, focused);
      });
}

void TCSVMainForm::ButtonHistGoClick() {
  if (PageControl1->currentWidget() != TabSheetHistogram) return;
  int column = -1;
  for (int i = 0; i < ListBoxHistogram->count() && column < 0; ++i)
    if (ListBoxHistogram->item(i)->isSelected()) column = i;
  if (!CurrentTable || !CurrentTable->IsValidColumn(column)) return;
  const int bins = SpinEditHistBins->value();
  if (bins < 1) return;

  const HourglassCursor hourglass;
  RemoveTrendLine(Chart4);
  const std::string name = TextBytes(ListBoxHistogram->item(column)->text());
  Chart4->SetTitle(HistogramTitle(CurrentTable->baseName, CurrentTable->extension, name, bins));
  Chart4->Axis(AxisId::Bottom).SetTitle(name);
  Series5->Clear();
  Series6->Clear();

  // The statistics beside the chart; their format writes the limits.
  TabGrid& table = *StatsTable();
  StatsCalculator& stats = table.ColumnStats(column);
  ColumnStatsToGrid(table, *StringGridHistogramStats, column);
  ShowColumnsWhole(*StringGridHistogramStats);
  const bool autoLimits = CheckBoxHistAutoLimits->isChecked();

  HistogramChoice choice;
  choice.column = column;
  choice.firstRow = std::max(0, CSpinEditFirstData->value() - 1);
  choice.lastRow = StringGrid->RowCount() - 1;
  choice.bins = bins;
  choice.autoLimits = autoLimits;
  choice.showOutliers = CheckBoxShowOutliers->isChecked();
  choice.nulls = CurrentTable->ColumnNullValues(column);
  const tessaro::StringGrid& grid = *StringGrid;
  const GridCellView cell = [&grid](int c, int row) { return grid.CellView(c, row); };
  // The limits come from the grid's values as they are now (edits included), never from the
  // statistics of the table as it was loaded, so no counted value falls outside them.
  const std::optional<std::pair<double, double>> range = HistogramValueRange(choice, cell);
  if (range && (autoLimits || LabeledEditHistMin->text().isEmpty()))
    LabeledEditHistMin->setText(DisplayText(stats.ExtremeText(range->first)));
  if (range && (autoLimits || LabeledEditHistMax->text().isEmpty()))
    LabeledEditHistMax->setText(DisplayText(stats.ExtremeText(range->second)));
  if (autoLimits && range) {
    choice.lo = range->first;
    choice.hi = range->second;
  } else {
    choice.lo = ToDouble(TextBytes(LabeledEditHistMin->text()), DUMMY);
    choice.hi = ToDouble(TextBytes(LabeledEditHistMax->text()), DUMMY);
  }
  const HistogramCounts counts = CountHistogram(choice, cell);
  if (counts.bins.empty()) {
    Chart4->Refresh();
    return;
  }
  const HistogramBars bars = HistogramBarPositions(counts);
  for (std::size_t i = 0; i < bars.xs.size(); ++i) Series5->AddBar(bars.xs[i], bars.counts[i], {}, Series5->Colour());
  Series6->Assign(bars.xs, bars.cumulative);
  if (counts.outliers) {
    Series5->AddBar(bars.belowX, static_cast<double>(counts.below), {}, kBelowColour);
    Series5->AddBar(bars.aboveX, static_cast<double>(counts.above), {}, kAboveColour);
  }
  Chart4->Refresh();
}

void TCSVMainForm::CheckBoxHistAutoLimitsClick() {
  const bool typed = !CheckBoxHistAutoLimits->isChecked();
  LabeledEditHistMin->setEnabled(typed);
  LabeledEditHistMax->setEnabled(typed);
  if (!typed) ButtonHistGoClick();
}

void TCSVMainForm::LabeledEditHistMinKeyDown(LabeledEdit* edit) {
  ButtonHistGoClick();
  edit->Edit()->selectAll();
}

void TCSVMainForm::Label2DblClick() {
  std::string address = RegReadString(kBinWidthUrlName, kSettingsSection);
  if (address.empty()) address = kBinWidthUrl;
  Shell().OpenDocument(address);
}

}  // namespace tessaro
