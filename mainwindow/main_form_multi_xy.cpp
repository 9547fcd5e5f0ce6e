// The "Multi XY Plot" page: one small chart per chosen column, every chart the XY page's X and Y
// with its points coloured by its own column; the point marks and the multi-XY inspector.

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "data/mapinfo/tab_grid.h"
#include "data/table/ui/file_grid_transfer.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/parallel_blocks.h"
#include "foundation/stats.h"
#include "foundation/ui/colour_bar.h"
#include "foundation/ui/control_helpers.h"
#include "mainwindow/main_form.h"
#include "mainwindow/ui/form_builders.h"
#include "mainwindow/ui/form_xy_plot.h"
#include "mainwindow/ui/xy_chart.h"
#include "mainwindow/xy_interaction.h"
#include "platform/progress.h"
#include "platform/text_codec.h"
#include "platform/ui/chart.h"
#include "platform/ui/string_grid.h"

namespace tessaro {

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr double kNoValue = -1e32;

// Paints the name of the clicked chart's column in bold with an arrow; other cells as usual.
class MultiXYItemDelegate final : public QStyledItemDelegate {
 public:
  MultiXYItemDelegate(QObject* parent, const int& clickedChart) : QStyledItemDelegate(parent), clicked_(clickedChart) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (index.column() != 0 || index.row() != clicked_) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    painter->save();
    painter->fillRect(option.rect, option.palette.base());
    QFont bold = option.font;
    bold.setBold(true);
    painter->setFont(bold);
    painter->setClipRect(option.rect);
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, index.data().toString() + "   ------>");
    painter->restore();
  }

 private:
  const int& clicked_;
};
}  // namespace

XYChart::XYChart(QObject* owner, QWidget* parent, bool rainbow) : QObject(owner), colours(rainbow ? 2 : 0, false) {
  chart = NewChart(parent, "");
  chart->SetPadToMarks(true);
  highlight = chart->AddPointSeries();
  data = chart->AddPointSeries();
  highlight->SetShowInLegend(false);
  data->SetShowInLegend(false);
}

void TCSVMainForm::ConnectMultiXY() {
  connect(ListBoxMultiXY, &QListWidget::itemClicked, this, [this] { ButtonGoMultiXYClick(); });
  for (QAbstractButton* button : {static_cast<QAbstractButton*>(ButtonGoMultiXY), static_cast<QAbstractButton*>(CheckBoxAbs),
                                  static_cast<QAbstractButton*>(CheckBoxMultiXYDefaultRanges)})
    connect(button, &QAbstractButton::clicked, this, [this] { ButtonGoMultiXYClick(); });
  connect(ComboBoxFilterMultiXY, &QComboBox::activated, this, [this] { ButtonGoMultiXYClick(); });
  connect(CheckBoxFilterMultiXY, &QCheckBox::clicked, this, &TCSVMainForm::CheckBoxFilterMultiXYClick);
  connect(TrackBarMultiXYSize, &QSlider::valueChanged, this, &TCSVMainForm::TrackBarMultiXYSizeChange);
  connect(ComboBox1, &QComboBox::activated, this, &TCSVMainForm::ComboBox1Change);
  connect(ButtonShowFirstChart, &QPushButton::clicked, this, &TCSVMainForm::ButtonShowFirstChartClick);
  OnDoubleClick(StringGridMultiXYItem, [this] { StringGridMultiXYItemDblClick(); });
  StringGridMultiXYItem->SetCellDelegate(new MultiXYItemDelegate(StringGridMultiXYItem, ClickedChart));
  OnResize(PanelMultiXY, [this] { LayoutMultiXYCharts(); });
}

void TCSVMainForm::LayoutMultiXYCharts() {
  int shown = 0;
  for (const XYChart* chart : XYCharts)
    if (chart && chart->selected) ++shown;
  if (shown == 0) return;
  // Each shown chart takes the panel's height divided by their number, from the top. Only the
  // greatest height is set: a least height too would pin the page at its present size, so that
  // the window could never be given less, and every pixel the window's frame asks for beyond it
  // would make the panel, and then the charts, taller again without end.
  const int height = PanelMultiXY->height() / shown;
  for (XYChart* chart : XYCharts)
    if (chart && chart->selected) chart->chart->setMaximumHeight(height);
  if (PanelMultiXY->layout()) PanelMultiXY->layout()->activate();  // at once, not on the next round
}

XYChart* TCSVMainForm::MultiXYChartAt(int index) {
  if (index < 0 || index >= ListBoxMultiXY->count()) return nullptr;
  // The charts follow the column list: a wider table adds charts as its columns are chosen.
  if (static_cast<int>(XYCharts.size()) < ListBoxMultiXY->count()) XYCharts.resize(static_cast<std::size_t>(ListBoxMultiXY->count()), nullptr);
  XYChart*& made = XYCharts[static_cast<std::size_t>(index)];
  if (made) return made;
  made = new XYChart(this, PanelMultiXY, CheckBoxCLUTRainBow->isChecked());
  Chart& chart = *made->chart;
  chart.setObjectName(QString("MultiXYChart%1").arg(index));
  chart.setVisible(false);
  chart.SetLegendVisible(false);
  made->highlight->Tag = 0;
  made->data->Tag = index;
  if (auto* layout = qobject_cast<QVBoxLayout*>(PanelMultiXY->layout())) layout->insertWidget(layout->count() - 1, &chart, 1);
  AttachChartMenu(&chart, false);
  connect(&chart, &Chart::MouseDoubleClicked, this, [this, made] { MultiXYChartDblClick(made->chart); });
  connect(&chart, &Chart::PointClicked, this, [this, made](ChartSeries* series, int point, Qt::MouseButton button) {
    if (button == Qt::LeftButton && series == made->data) Series1ClickPointer(series, point);
  });
  return made;
}

void TCSVMainForm::ButtonGoMultiXYClick() {
  if (Tag(ListBoxMultiXY) != 0 || !CurrentTable) return;
  const TabGrid& table = *CurrentTable;
  const int x = ComboBoxX->currentIndex();
  const int y = ComboBoxY->currentIndex();
  const int columns = StringGrid->ColCount();
  if (x < 0 || x >= columns || y < 0 || y >= columns) return;
  int start = CSpinEditFirstData->value() - 1;
  int end = table.rowCount;

  for (XYChart* chart : XYCharts) {
    if (!chart) continue;
    chart->chart->setVisible(false);
    chart->selected = false;
    chart->data->Clear();
    chart->rows.clear();
  }
  std::vector<int> chosen;
  for (int item = 0; item < ListBoxMultiXY->count(); ++item)
    if (ListBoxMultiXY->item(item)->isSelected()) chosen.push_back(item);
  MultiXYIniPath = MultiXYIniPathOf(table.folder, table.baseName, "");

  const bool absolute = CheckBoxAbs->isChecked();
  const bool defaults = CheckBoxMultiXYDefaultRanges->isChecked();
  const auto style = static_cast<PointerStyle>(std::clamp(ComboBoxSymbolStyle->currentIndex(), 0, kPointerStyleCount - 1));
  const int size = TrackBarMultiXYSize->value();
  std::vector<XYChart*> charts;
  // The table the statistics are taken from, brought up to the grid's edits once for all charts.
  TabGrid* statsTable = chosen.empty() ? nullptr : StatsTable();
  for (int item : chosen) {
    XYChart* made = MultiXYChartAt(item);
    if (!made) continue;
    made->selected = true;
    Chart& chart = *made->chart;
    const std::string name = TextBytes(ListBoxMultiXY->item(item)->text());
    chart.SetTitle(name);
    chart.Axis(AxisId::Bottom).SetTitle(TextBytes(ComboBoxX->itemText(x)));
    chart.Axis(AxisId::Left).SetTitle(TextBytes(ComboBoxY->itemText(y)));
    chart.Axis(AxisId::Left).SetInverted(CheckBoxInvertY ? CheckBoxInvertY->isChecked() : false);
    chart.View3D = false;
    made->highlight->SetStyle(style);
    made->highlight->SetSize(size + Tag(TrackBarMultiXYSize), size + Tag(TrackBarMultiXYSize));
    made->data->SetStyle(style);
    made->data->SetSize(size, size);
    double minimum = 0, maximum = 0;
    if (item < columns && statsTable) {
      StatsCalculator& stats = statsTable->ColumnStats(item);
      minimum = stats.GetColourMin();
      maximum = stats.GetColourMax();
    }
    const MultiXYRange range = ChooseMultiXYRange(name, defaults, absolute, minimum, maximum);
    made->colours.MakeTable(CheckBoxCLUTRainBow->isChecked() ? 2 : 0, false);
    if (range.invertedPseudo) made->colours.BuildPseudoInverse();
    made->colours.SetRange(static_cast<float>(range.minimum), static_cast<float>(range.maximum));
    made->colours.name = name;
    chart.setVisible(true);
    charts.push_back(made);
  }
  LayoutMultiXYCharts();

  const int group = ComboBoxFilterMultiXY->currentIndex();
  if (CheckBoxFilterMultiXY->isChecked() && group >= 0) {
    start = ComboBoxFilterMultiXY->itemData(group, Qt::UserRole).toInt();
    end = ComboBoxFilterMultiXY->itemData(group, Qt::UserRole + 1).toInt() + 1;
    MultiXYIniPath = MultiXYIniPathOf(table.folder, table.baseName, TextBytes(ComboBoxFilterMultiXY->itemText(group)));
  }
  // A table without a file (the clipboard's) has no place for a position file.
  if (table.path.empty()) MultiXYIniPath.clear();
  start = std::max(start, 0);
  end = std::min(end, table.rowCount);

  // Each chart's points as arrays, handed over whole: no per-point work in the chart. The rows
  // with coordinates are found once; then each chart's colours and labels are made on its own
  // core.
  struct Points {
    BigVector<double> xs, ys;
    BigVector<std::uint32_t> colours;
    PackedTexts labels;
  };
  std::vector<Points> points(charts.size());
  const NullValues xNulls = table.ColumnNullValues(x);
  const NullValues yNulls = table.ColumnNullValues(y);
  std::vector<int> rows;
  std::vector<double> xs, ys;
  {
    ProgressTask task("Plotting Multi XY...", std::max(end - start, 0));
    for (int row = start; row < end; ++row) {
      task.Update(row - start);
      const double px = table.CellFloat(x, row);
      const double py = table.CellFloat(y, row);
      if (!MultiXYCoordinateDrawn(px, xNulls) || !MultiXYCoordinateDrawn(py, yNulls)) continue;
      rows.push_back(row);
      xs.push_back(px);
      ys.push_back(py);
    }
    task.Show();
    // The arrays are made here, not on the cores: memory taken by many threads at once comes
    // from per-thread heaps grown a little at a time, which costs more than the filling.
    for (Points& p : points) {
      p.xs.assign(xs.begin(), xs.end());
      p.ys.assign(ys.begin(), ys.end());
      p.colours.assign(rows.size(), kWhite);
      p.labels.reserve(rows.size(), rows.size() * 8);
    }
    ParallelBlocks(static_cast<std::int64_t>(charts.size()), 1, [&](std::int64_t n, std::int64_t, std::int64_t) {
      const XYChart& chart = *charts[static_cast<std::size_t>(n)];
      const int column = chart.data->Tag;
      const NullValues nulls = table.ColumnNullValues(column);
      Points& p = points[static_cast<std::size_t>(n)];
      for (std::size_t k = 0; k < rows.size(); ++k) {
        double value = ToFloatOrCode(table.CellView(column, rows[k]), kNoValue, true);
        if (MultiXYValueHasColour(value, nulls)) {
          if (absolute) value = std::fabs(value);
          p.colours[k] = chart.colours.ColourOf(static_cast<float>(value));
        }
        p.labels.push_back(FloatText(value, 0, 2));
      }
    });
  }
  for (XYChart* chart : charts) chart->rows = rows;
  for (std::size_t n = 0; n < charts.size(); ++n) {
    Points& p = points[n];
    charts[n]->data->Assign(std::move(p.xs), std::move(p.ys), std::move(p.colours), std::move(p.labels));
    charts[n]->chart->Refresh();
  }
  if (FloatingPlot && FloatingPlot->isVisible()) {
    for (XYChart* chart : XYCharts)
      if (chart && chart->selected && chart->data->Tag == FloatingChart) ShowFloatingXYPlot(chart->chart);
  }
}

void TCSVMainForm::HighlightMultiXYPoint(double x, double y) {
  const int size = TrackBarMultiXYSize->value() + Tag(TrackBarMultiXYSize);
  for (XYChart* chart : XYCharts) {
    if (!chart) continue;
    chart->highlight->Clear();
    chart->highlight->AddXY(x, y, "", 0);
    chart->highlight->SetSize(size, size);
    chart->chart->Refresh();
  }
  if (auto* window = static_cast<TFormXYPlot*>(FloatingPlot)) {
    window->Series3->Clear();
    window->Series3->AddXY(x, y, "", 0);
    window->Series3->SetSize(size, size);
    window->Chart1->Refresh();
  }
}

void TCSVMainForm::MultiXYChartClicked(double value) {
  if (ClickedChart < 0 || ClickedChart >= static_cast<int>(XYCharts.size()) || !XYCharts[static_cast<std::size_t>(ClickedChart)])
    return;
  if (CheckBoxAbs->isChecked()) value = std::fabs(value);
  DrawColourBar(XYCharts[static_cast<std::size_t>(ClickedChart)]->colours, *Chart3, *HorizBarSeries1, static_cast<float>(value));
  Chart3->setVisible(true);
}

void TCSVMainForm::ShowMultiXYInspector(int index) {
  if (index < 0 || ClickedChart < 0 || ClickedChart >= static_cast<int>(XYCharts.size())) return;
  const XYChart* chart = XYCharts[static_cast<std::size_t>(ClickedChart)];
  // The chart skips rows without coordinates: its own row list gives the point's row.
  if (!chart || index >= static_cast<int>(chart->rows.size())) return;
  const int row = chart->rows[static_cast<std::size_t>(index)];
  if (row >= StringGrid->RowCount()) return;
  PanelMultiXYPlotLeft->setVisible(true);
  const int columns = StringGrid->ColCount();
  const int header = CSpinEditLabels->value() - 1;
  StringGridMultiXYItem->SetRowCount(columns);
  for (int column = 0; column < columns; ++column) {
    StringGridMultiXYItem->SetCell(0, column, StringGrid->CellView(column, header));
    const std::string_view cell = StringGrid->CellView(column, row);
    const double value = ToFloat(cell, DUMMY);
    StringGridMultiXYItem->SetCell(1, column, value != DUMMY ? FloatText(value, 0, 2) : std::string(cell));
  }
  StringGridMultiXYItem->SetTag(index);
  StringGridMultiXYItem->viewport()->update();
  PointClicked = true;
}

void TCSVMainForm::MultiXYChartDblClick(QObject* sender) {
  if (auto* chart = qobject_cast<tessaro::Chart*>(sender)) ShowFloatingXYPlot(chart);
}

void TCSVMainForm::TrackBarMultiXYSizeChange() {
  const int size = TrackBarMultiXYSize->value();
  for (XYChart* chart : XYCharts) {
    if (!chart) continue;
    chart->highlight->SetSize(size + Tag(TrackBarMultiXYSize), size + Tag(TrackBarMultiXYSize));
    chart->data->SetSize(size, size);
    chart->chart->Refresh();
  }
  if (auto* window = static_cast<TFormXYPlot*>(FloatingPlot)) {
    window->Series1->SetSize(size, size);
    window->Series3->SetSize(size + Tag(TrackBarMultiXYSize), size + Tag(TrackBarMultiXYSize));
    window->Chart1->Refresh();
  }
}

void TCSVMainForm::StringGridMultiXYItemDblClick() { PanelMultiXYPlotLeft->setVisible(false); }

void TCSVMainForm::ButtonShowFirstChartClick() {
  if (!FloatingPlot || !FloatingPlot->isVisible()) return;
  // The first chart of the current selection.
  for (XYChart* chart : XYCharts)
    if (chart && chart->selected) {
      ShowFloatingXYPlot(chart->chart);
      return;
    }
}

void TCSVMainForm::ComboBox1Change() {
  const std::string text = TextBytes(ComboBox1->currentText());
  if (!text.empty()) SelectMultiXYItems(text);
}

void TCSVMainForm::SelectMultiXYItems(const std::string& text) {
  const QString wanted = DisplayText(text).toLower();
  SetTag(ListBoxMultiXY, 1);
  for (int item = 0; item < ListBoxMultiXY->count(); ++item) {
    QListWidgetItem* entry = ListBoxMultiXY->item(item);
    entry->setSelected(entry->text().toLower().contains(wanted));
  }
  SetTag(ListBoxMultiXY, 0);
  ButtonGoMultiXYClick();
}

void TCSVMainForm::CheckBoxFilterMultiXYClick() {
  if (!CheckBoxFilterMultiXY->isChecked()) {
    ButtonGoMultiXYClick();
    return;
  }
  const int line = ComboBoxLine->currentIndex();
  if (line < 0 || line >= StringGrid->ColCount()) return;
  const QSignalBlocker blocker(ComboBoxFilterMultiXY);
  ComboBoxFilterMultiXY->clear();
  for (const DistinctValue& value : DistinctGridValues(*StringGrid, line, CSpinEditFirstData->value() - 1)) {
    ComboBoxFilterMultiXY->addItem(DisplayText(value.text));
    const int item = ComboBoxFilterMultiXY->count() - 1;
    ComboBoxFilterMultiXY->setItemData(item, static_cast<int>(value.rows.min), Qt::UserRole);
    ComboBoxFilterMultiXY->setItemData(item, static_cast<int>(value.rows.max), Qt::UserRole + 1);
  }
  ComboBoxFilterMultiXY->setCurrentIndex(-1);
}

void TCSVMainForm::FillFloatingPlotItems() {
  auto* window = static_cast<TFormXYPlot*>(FloatingPlot);
  if (!window) return;
  const QSignalBlocker blocker(window->ComboBoxItems);
  window->ComboBoxItems->clear();
  for (int item = 0; item < ListBoxMultiXY->count(); ++item)
    window->ComboBoxItems->addItem(ListBoxMultiXY->item(item)->text());
}

void TCSVMainForm::ShowFloatingXYPlot(tessaro::Chart* chart) {
  if (!chart) return;
  XYChart* source = nullptr;
  for (XYChart* made : XYCharts)
    if (made && made->chart == chart) source = made;
  if (!source) return;
  FloatingChart = source->data->Tag;
  if (!FloatingPlot) {
    auto* made = new TFormXYPlot(this, this);
    FloatingPlot = made;
    FillFloatingPlotItems();
    connect(made->Chart1, &Chart::MenuRequested, this, [this](QPoint position) { PopupMenu6->popup(position); });
  }
  auto* window = static_cast<TFormXYPlot*>(FloatingPlot);
  Chart& shown = *window->Chart1;
  shown.AssignSettings(*chart);
  for (AxisId id : {AxisId::Left, AxisId::Bottom}) {
    const ChartAxis& from = chart->Axis(id);
    ChartAxis& to = shown.Axis(id);
    to.SetAutomatic(false);
    to.SetMinMax(from.Minimum() - 20, from.Maximum() + 20);
    to.SetVisible(false);
  }
  // Whole arrays: a chart of a million points is copied, never walked point by point.
  window->Series1->AssignFrom(*source->data, true);
  window->Series2->AssignFrom(*source->data, false);
  window->Series3->SetStyle(static_cast<PointerStyle>(std::clamp(ComboBoxSymbolStyle->currentIndex(), 0, kPointerStyleCount - 1)));
  window->CheckBox1Click();
  window->ButtonRestorePositionClick();
  window->show();
  shown.Refresh();
  if (FloatingChart < static_cast<int>(XYCharts.size())) {
    DrawColourBar(source->colours, *Chart3, *HorizBarSeries1, DUMMY);
    Chart3->setVisible(true);
  }
}

}  // namespace tessaro
