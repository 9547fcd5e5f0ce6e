// The XY plot page: drawing the plot from the data grid's cells, its colouring and value legend,
// its small handlers, and the pop-up menu and tools shared by the window's charts.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <array>
#include <atomic>
#include <functional>
#include <charconv>
#include <chrono>
#include <span>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/colour_helpers.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/stats.h"
#include "foundation/ui/colour_bar.h"
#include "foundation/ui/control_helpers.h"
#include "foundation/ui/grid_helpers.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/chart_tools.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/xy_plot.h"
#include "platform/progress.h"
#include "platform/qt_colour.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {
namespace {

// Fills each data row of the value legend with the colour whose number stands in column 1.
class LegendDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.row() == 0) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    bool ok = false;
    const int number = index.sibling(index.row(), 1).data().toString().toInt(&ok);
    const Colour colour = ok ? static_cast<Colour>(number) : 0;
    painter->fillRect(option.rect, ToQColor(colour));
    painter->setPen(ToQColor(ContrastColour(colour)));
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
  }
};

std::string ItemText(const QComboBox* box, int index) { return TextBytes(box->itemText(index)); }

// The value legend's rows: a header row, then each plotted colour text with its colour as a
// decimal number, the largest value first (as the legend sorted by its first column shows them).
// step hears the share of the work done (0 to 1); answering false stops it, leaving the rows
// unusable.
CellRows XYLegendRows(XYColouring& colouring, const std::function<bool(double)>& step) {
  // Joining the texts takes most of the time, building and sorting the rows the rest.
  constexpr double kJoined = 0.8, kBuilt = 0.95;
  const auto entries = colouring.Legend([&](double share) { return step(share * kJoined); });
  if (!step(kJoined)) return {};
  CellRows rows;
  rows.reserve(entries.size() + 1);
  const std::string header = "Values: (" + std::to_string(entries.size()) + ")";
  const std::array<std::string_view, 2> top{header, "Colour"};
  rows.push_back(CellRow(std::span<const std::string_view>(top)));
  // The rows are made in large blocks, not one heap block each: a legend may hold millions.
  RowArena arena({}, entries.size() * 48);
  constexpr std::size_t kRowsPerStep = 1 << 16;
  for (const auto& [text, colour] : entries) {
    if (rows.size() % kRowsPerStep == 0 &&
        !step(kJoined + (kBuilt - kJoined) * static_cast<double>(rows.size()) / static_cast<double>(entries.size())))
      return {};
    char number[16];
    const auto end = std::to_chars(number, number + sizeof number, colour).ptr;
    const std::array<std::string_view, 2> cells{text, std::string_view(number, static_cast<std::size_t>(end - number))};
    rows.push_back(arena.Copy(cells));
  }
  if (entries.empty()) rows.push_back(CellRow());
  if (!step(kBuilt)) return {};
  const std::vector<int> order = SortedRowOrder(rows, 0, true, true);
  CellRows sorted;
  sorted.reserve(rows.size());
  for (int from : order) sorted.push_back(std::move(rows[static_cast<std::size_t>(from)]));
  return sorted;
}

}  // namespace

TCSVMainForm::PlotsSuspended::PlotsSuspended(TCSVMainForm& form) : form_(form), previous_(Tag(form.ButtonGo)) {
  SetTag(form.ButtonGo, previous_ + 1);
}
TCSVMainForm::PlotsSuspended::~PlotsSuspended() { SetTag(form_.ButtonGo, previous_); }

void TCSVMainForm::ConnectXYPlot() {
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(ButtonGo), static_cast<QAbstractButton*>(CheckBoxInvertColour),
                                  static_cast<QAbstractButton*>(CheckBoxTrendLine),
                                  static_cast<QAbstractButton*>(CheckBoxColByDistinct), static_cast<QAbstractButton*>(CheckBox3D)})
    connect(button, &QAbstractButton::clicked, this, [this] { ButtonGoClick(); });
  connect(TrackBarSkip, &QSlider::valueChanged, this, [this] { ButtonGoClick(); });
  connect(ComboBoxFilter, &QComboBox::activated, this, [this] { ButtonGoClick(); });
  connect(ButtonXYTrendLine, &QPushButton::clicked, this, &TCSVMainForm::ButtonXYTrendLineClick);
  for (QComboBox* box : {ComboBoxX, ComboBoxY}) connect(box, &QComboBox::activated, this, &TCSVMainForm::ComboBoxXChange);
  connect(ComboBoxLine, &QComboBox::activated, this, &TCSVMainForm::ComboBoxLineChange);
  connect(ComboBoxColourBy, &QComboBox::activated, this, &TCSVMainForm::ComboBoxColourByChange);
  for (QCheckBox* box : {CheckBoxShowLabels, CheckBoxLockXYSize, CheckBoxTrans})
    connect(box, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxShowLabelsClick);
  for (QSlider* bar : {TrackBarX, TrackBarY, TrackBarTrans})
    connect(bar, &QSlider::valueChanged, this, &TCSVMainForm::CheckBoxShowLabelsClick);
  for (QCheckBox* box : {CheckBoxFilter, CheckBoxUnSotrFilter})
    connect(box, &QCheckBox::clicked, this, [this, box] { CheckBoxFilterClick(box); });
  for (QLineEdit* edit : {EditColMinVal, EditColMaxVal})
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { EditColMinValChange(edit); });
  connect(Button24, &QPushButton::clicked, this, &TCSVMainForm::Button24Click);
  connect(Button25, &QPushButton::clicked, this, &TCSVMainForm::Button25Click);
  OnDoubleClick(LabelXYColourLabel, [this] { LabelXYColourLabelDblClick(); });
  StringGridXYPlotLegend->SetCellDelegate(new LegendDelegate(StringGridXYPlotLegend));

  connect(MenuEditChart, &QAction::triggered, this, &TCSVMainForm::MenuEditChartClick);
  connect(CopytoClipboard1, &QAction::triggered, this, &TCSVMainForm::CopytoClipboard1Click);
  connect(AddTrendLine1, &QAction::triggered, this, &TCSVMainForm::AddTrendLine1Click);
  connect(RemoveTrendLine1, &QAction::triggered, this, &TCSVMainForm::RemoveTrendLine1Click);
  connect(ToggleLegend1, &QAction::triggered, this, &TCSVMainForm::ToggleLegend1Click);
  AttachChartMenu(Chart1, true);
  AttachChartMenu(ChartColourBar, true);
  AttachChartMenu(Chart2, true);
  AttachChartMenu(ChartTEM, false);
  AttachChartMenu(ChartDecay, false);
  ConnectXYPlotInteraction();
  ConnectMultiXY();
}

void TCSVMainForm::AttachChartMenu(tessaro::Chart* chart, bool editors) {
  if (!chart) return;
  connect(chart, &Chart::MousePressed, this, [this, chart] { Chart1MouseDown(chart); });
  connect(chart, &Chart::MenuRequested, this, [this](QPoint position) { PopupMenu6->popup(position); });
  if (!editors) return;
  connect(chart, &Chart::TitleClicked, this, [this, chart] { Chart1ClickTitle(chart); });
  connect(chart, &Chart::AxisClicked, this, [this, chart](AxisId axis) { Chart1ClickAxis(chart, axis); });
}

// ---------------------------------------------------------------------------------------------
// Drawing

void TCSVMainForm::ButtonGoClick() {
  if (Tag(ButtonGo) != 0) return;
  const auto start = std::chrono::steady_clock::now();
  Memo1->appendPlainText("Starting,Plot XY");
  const int colourBy = ComboBoxColourBy->currentIndex();
  const auto emptyLegend = [this] {
    StringGridXYPlotLegend->SetRowCount(1);
    for (int column = 0; column < StringGridXYPlotLegend->ColCount(); ++column)
      StringGridXYPlotLegend->SetCell(column, 0, "");
  };
  Chart1->View3D = CheckBox3D->isChecked();
  const int line = ComboBoxLine->currentIndex();
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  const int columns = StringGrid->ColCount();
  if (PageControl1->currentWidget() != TabSheetXYPlot || x < 0 || x >= columns || y < 0 || y >= columns) {
    // The trend line and the legend go as they would with a plot; the points stay.
    RemoveTrendLine(Chart1);
    emptyLegend();
    return;
  }

  const std::string xName = ItemText(ComboBoxX, x), yName = ItemText(ComboBoxY, y);
  const HourglassCursor hourglass;

  XYRowChoice choice;
  choice.firstDataRow = CSpinEditFirstData->value() - 1;
  choice.lastRow = StringGrid->RowCount() - 1;
  choice.step = TrackBarSkip->value();
  choice.filter = CheckBoxFilter->isChecked();
  const int filterItem = ComboBoxFilter->currentIndex();
  choice.filterChosen = filterItem >= 0;
  if (choice.filterChosen) {
    choice.filterRows.Add(ComboBoxFilter->itemData(filterItem, Qt::UserRole).toDouble());
    choice.filterRows.Add(ComboBoxFilter->itemData(filterItem, Qt::UserRole + 1).toDouble());
    choice.filterText = ItemText(ComboBoxFilter, filterItem);
  }
  choice.unsorted = CheckBoxUnSotrFilter->isChecked();
  choice.highlight = CheckBoxHighlight->isChecked() && choice.filter;
  choice.lineColumn = line;

  XYGather gather;
  gather.plan = PlanXYRows(choice);
  gather.x = x;
  gather.y = y;
  gather.line = line;
  gather.nullValue = CurrentTable ? CurrentTable->nullValue : DUMMY;
  if (CurrentTable) {
    gather.xDeclaredNull = CurrentTable->ColumnNullValues(x).declared;
    gather.yDeclaredNull = CurrentTable->ColumnNullValues(y).declared;
  }
  gather.dates = XAxisDateFormat->isChecked();
  gather.locale = QLocale();
  const bool coloured = !gather.dates && colourBy >= 0 && colourBy < columns;

  // The points drawn now come from the same rows and cells when only the colouring changed:
  // then the plot recolours them in one pass over the colour column.
  XYPointsSource source;
  source.gridEdits = StringGrid->Edits();
  source.plan = gather.plan;
  source.x = x;
  source.y = y;
  source.line = line;
  source.nullValue = gather.nullValue;
  source.dates = gather.dates;
  source.blackRowsKept = gather.plan.highlight && !coloured;
  const bool recolour = coloured && XYPlotSource == source &&
                        static_cast<std::size_t>(Series1->Count()) == XYPlotRows.size();

  // The colouring's inputs from the window; the statistics and the distinct list are made with
  // the points, away from the window's thread.
  XYColourSetup setup;
  FileGrid* statsTable = coloured && CurrentTable ? StatsTable() : nullptr;
  const bool distinct = coloured && CheckBoxColByDistinct->isChecked() && CurrentTable;
  if (coloured) {
    setup.rainbow = CheckBoxCLUTRainBow->isChecked();
    setup.invert = CheckBoxInvertColour->isChecked();
    setup.rangeState = Tag(EditColMinVal);
    setup.minimumText = TextBytes(EditColMinVal->text());
    setup.maximumText = TextBytes(EditColMaxVal->text());
    setup.nullValue = gather.nullValue;
    if (CurrentTable) setup.declaredNull = CurrentTable->ColumnNullValues(colourBy).declared;
  }
  if (distinct && (!DistinctColourList || DistinctColourColumn != colourBy)) {
    DistinctColourList.reset();
    DistinctColourColumn = -1;
  }

  const tessaro::StringGrid& grid = *StringGrid;
  const GridCellView cell = [&grid](int column, int row) { return grid.CellView(column, row); };
  std::optional<std::vector<DistinctValue>> distinctList;
  std::optional<XYColouring> colouring;
  StatsCalculator ownStats(3.0);
  StatsCalculator* stats = &ownStats;
  XYPoints points;
  BigVector<std::uint32_t> colours;
  CellRows legendRows;
  PassProgress passed;
  bool finished = false;
  try {
    // Held off while the work runs: nothing else redraws the plot from a timer or a queued signal.
    const PlotsSuspended suspended(*this);
    const std::int64_t total = recolour ? static_cast<std::int64_t>(XYPlotRows.size()) : XYVisits(gather);
    RunBusyJob(
        "Plotting " + xName + " . " + yName, total, true,
        [&](BusyJob& job) {
          if (coloured) {
            // The colour column's statistics: the table's own, or of the plotted rows without a table.
            if (statsTable) {
              stats = &statsTable->ColumnStats(colourBy);
            } else {
              for (int row = gather.plan.start; row <= gather.plan.end; ++row) ownStats.AddText(cell(colourBy, row));
            }
            setup.statMinimum = stats->GetColourMin();
            setup.statMaximum = stats->GetColourMax();
            if (distinct) {
              if (DistinctColourList) {
                setup.distinct = &*DistinctColourList;
              } else {
                distinctList = CurrentTable->DistinctValues(colourBy, choice.firstDataRow);
                setup.distinct = &*distinctList;
              }
            }
            colouring.emplace(setup);
            gather.colouring = &*colouring;
            gather.colourColumn = colourBy;
          }
          if (job.Cancelled()) return;
          // The threads count the rows they passed, which the progress shows.
          passed.job = &job;
          job.Follow(&passed.done, total);
          if (recolour) {
            colours = ColourXYRows(*colouring, colourBy, XYPlotRows, cell, &passed);
          } else {
            gather.progress = &passed;
            points = GatherXYPoints(gather, cell);
          }
          job.Unfollow();
          if (job.Cancelled()) return;
          if (colouring) {
            // A column of a value per row makes a legend of millions of rows: a phase of its own,
            // shown from an empty bar again.
            std::atomic<std::int64_t> legendDone{0};
            job.Follow(&legendDone, total);
            Progress().Caption("Plotting " + xName + " . " + yName + ": the value legend");
            legendRows = XYLegendRows(*colouring, [&](double share) {
              legendDone.store(static_cast<std::int64_t>(share * static_cast<double>(total)), std::memory_order_relaxed);
              return !job.Cancelled();
            });
            job.Unfollow();
          }
          finished = !job.Cancelled();
        });
  } catch (const std::exception& error) {
    ShowError(std::string("The plot could not be drawn: ") + error.what());
    finished = false;
  }
  if (!finished) {
    // Cancelled: the plot, its legend and its colour bar stay as they were.
    Memo1->appendPlainText("Ended,Plot XY cancelled");
    return;
  }

  // The new plot replaces the shown one at once.
  std::string range;
  RemoveTrendLine(Chart1);
  if (distinctList) {
    DistinctColourList = std::move(distinctList);
    DistinctColourColumn = colourBy;
  }
  Chart1->SetTitle(xName + " . " + yName);
  Series1->SetStyle(static_cast<PointerStyle>(std::clamp(ComboBoxSymbolStyle->currentIndex(), 0, kPointerStyleCount - 1)));
  Chart1->Axis(AxisId::Bottom).SetTitle(xName);
  Chart1->Axis(AxisId::Left).SetTitle(yName);
  Chart1->Axis(AxisId::Bottom).SetDateLabels(gather.dates, gather.locale.dateFormat(QLocale::ShortFormat).toStdString());
  Series1->SetMarksVisible(CheckBoxShowLabels->isChecked());
  Series1->SetSize(TrackBarX->value(), TrackBarY->value());
  if (recolour) {
    Series1->SetColours(std::move(colours));
  } else {
    range = GraphRangeText(points);
    XYPlotRows = std::move(points.rows);
    Series1->Assign(std::move(points.xs), std::move(points.ys), std::move(points.colours), std::move(points.labels));
    XYPlotSource = source;
  }
  if (!coloured) {
    emptyLegend();
  } else {
    if (setup.rangeState == 0) {
      SetTag(EditColMinVal, 1);
      EditColMinVal->setText(DisplayText(stats->StatText(kStatMin)));
      EditColMaxVal->setText(DisplayText(stats->StatText(kStatMax)));
      SetTag(EditColMinVal, 0);
    }
    // The value legend: each plotted colour text with its colour, largest value first.
    StringGridXYPlotLegend->Assign(std::move(legendRows), StringGridXYPlotLegend->ColCount());
    StringGridXYPlotLegend->SetFixedRows(1);
    LabelColourBy->setText(ComboBoxColourBy->itemText(colourBy));
    DrawColourBar(colouring->Table(), *ChartColourBar, *HorizBarSeries2, DUMMY);
  }
  Chart1->Refresh();
  if (CheckBoxTrendLine->isChecked()) ButtonXYTrendLineClick();
  if (!range.empty()) LabelGraphRange->setText(DisplayText(range));

  const float seconds = std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
  Memo1->appendPlainText(DisplayText(PlotTimingLine(seconds, colourBy != -1)));
  Memo1->appendPlainText("Ended,FormShow,,,,*****");
}

// ---------------------------------------------------------------------------------------------
// Small handlers of the page

void TCSVMainForm::ComboBoxXChange() {
  if (MenuAutoUpdateXYPlot->isChecked()) ButtonGoClick();
  if (ComboBoxColourBy->currentIndex() >= 0) PanelXYPlotRight->setVisible(true);
}

void TCSVMainForm::ComboBoxLineChange() {
  if (!MenuAutoUpdateXYPlot->isChecked()) return;
  CheckBoxFilterClick(CheckBoxFilter);
  ButtonGoClick();
}

void TCSVMainForm::ComboBoxColourByChange() {
  // "Reset" and a role change would each draw the same plot: it is drawn once.
  ResetColourRange();
  if (!MenuAutoUpdateXYPlot->isChecked()) ButtonGoClick();
  ComboBoxXChange();
}

void TCSVMainForm::CheckBoxShowLabelsClick() {
  TrackBarTrans->setEnabled(CheckBoxTrans->isChecked());
  if (!CheckBoxTrans->isChecked()) {
    const QSignalBlocker blocker(TrackBarTrans);
    TrackBarTrans->setValue(0);
  }
  TrackBarY->setEnabled(!CheckBoxLockXYSize->isChecked());
  if (CheckBoxLockXYSize->isChecked()) {
    const QSignalBlocker blocker(TrackBarY);
    TrackBarY->setValue(TrackBarX->value());
  }
  Series1->SetMarksVisible(CheckBoxShowLabels->isChecked());
  Series1->SetSize(TrackBarX->value(), TrackBarY->value());
  Series1->SetTransparency(TrackBarTrans->value());
  Chart1->Refresh();
}

void TCSVMainForm::CheckBoxFilterClick(QObject* sender) {
  if (!qobject_cast<QCheckBox*>(sender)) return;
  if (!CheckBoxFilter->isChecked()) {
    ButtonGoClick();
    return;
  }
  const int line = ComboBoxLine->currentIndex();
  if (line < 0 || line >= StringGrid->ColCount()) return;
  std::vector<DistinctValue> values = DistinctGridValues(*StringGrid, line, CSpinEditFirstData->value() - 1);
  // A sorted list: by text ignoring case, equal texts in the order they first occur.
  std::stable_sort(values.begin(), values.end(), [](const DistinctValue& a, const DistinctValue& b) {
    return DisplayText(a.text).compare(DisplayText(b.text), Qt::CaseInsensitive) < 0;
  });
  const QSignalBlocker blocker(ComboBoxFilter);
  ComboBoxFilter->clear();
  for (const DistinctValue& value : values) {
    ComboBoxFilter->addItem(DisplayText(value.text));
    const int item = ComboBoxFilter->count() - 1;
    ComboBoxFilter->setItemData(item, value.rows.min, Qt::UserRole);
    ComboBoxFilter->setItemData(item, value.rows.max, Qt::UserRole + 1);
  }
  ComboBoxFilter->setCurrentIndex(-1);
}

void TCSVMainForm::Chart1ClickTitle(tessaro::Chart* chart) {
  if (!chart) return;
  const std::string title = chart->Title();
  chart->SetTitle(Prompts().InputText("Chart Title", "New Chart title:", title).value_or(title));
  chart->Refresh();
}

void TCSVMainForm::Chart1ClickAxis(tessaro::Chart* chart, AxisId axis) {
  if (!chart) return;
  ChartAxis& clicked = chart->Axis(axis);
  const std::string current = FloatText(clicked.Increment(), 1, 4);
  const std::string answer = Prompts().InputText("Label Increment", "New Label Increment (0 auto):", current).value_or(current);
  clicked.SetIncrement(ToFloat(answer, 0));
  chart->Refresh();
}

void TCSVMainForm::ButtonXYTrendLineClick() { AddTrendLine(Chart1); }

void TCSVMainForm::EditColMinValChange(QObject* sender) {
  auto* edit = qobject_cast<QLineEdit*>(sender);
  if (!edit) return;
  QPalette palette = edit->palette();
  if (Tag(EditColMinVal) == 1) {
    palette.setColor(QPalette::Base, Qt::white);
    edit->setPalette(palette);
    return;
  }
  SetTag(EditColMinVal, 2);
  SetTag(EditColMaxVal, 2);
  palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
  edit->setPalette(palette);
  ButtonGoClick();
}

void TCSVMainForm::ResetColourRange() {
  SetTag(EditColMinVal, 0);
  SetTag(EditColMaxVal, 0);
  // The edits lose the shade that marks a typed range.
  for (QLineEdit* edit : {EditColMinVal, EditColMaxVal}) edit->setPalette(QPalette());
}

void TCSVMainForm::Button24Click() {
  ResetColourRange();
  ButtonGoClick();
}

void TCSVMainForm::Button25Click() {
  {
    const QSignalBlocker blocker(ComboBoxColourBy);
    ComboBoxColourBy->setCurrentIndex(-1);
  }
  ButtonGoClick();
}

void TCSVMainForm::LabelXYColourLabelDblClick() {
  PanelXYPlotRight->setVisible(!PanelXYPlotRight->isVisibleTo(this));
  CheckBoxSquareMapClick();
}

// ---------------------------------------------------------------------------------------------
// The charts' pop-up menu

void TCSVMainForm::Chart1MouseDown(tessaro::Chart* chart) {
  if (chart) CurrentChart = chart;
}

void TCSVMainForm::MenuEditChartClick() {
  if (CurrentChart) EditChart(*CurrentChart, this);
}

void TCSVMainForm::CopytoClipboard1Click() {
  if (CurrentChart) CurrentChart->CopyToClipboard();
}

void TCSVMainForm::AddTrendLine1Click() { AddTrendLine(CurrentChart); }

void TCSVMainForm::RemoveTrendLine1Click() {
  if (!CurrentChart) return;
  RemoveTrendLine(CurrentChart);
  CurrentChart->Refresh();
}

void TCSVMainForm::ToggleLegend1Click() {
  if (!CurrentChart) return;
  CurrentChart->SetLegendVisible(!CurrentChart->LegendVisible());
  CurrentChart->Refresh();
}

}  // namespace tessaro
