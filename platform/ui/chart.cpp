#include "platform/ui/chart.h"

#include <qcustomplot.h>

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/qt_colour.h"
#include "platform/text_codec.h"

namespace tessaro {

// ---------------------------------------------------------------------------------------------
// Axes

double ChartAxis::Minimum() const { return axis_->range().lower; }
double ChartAxis::Maximum() const { return axis_->range().upper; }
void ChartAxis::SetMinMax(double minimum, double maximum) { axis_->setRange(minimum, maximum); }
void ChartAxis::SetOffsets(int minimumOffset, int maximumOffset) {
  minimumOffset_ = minimumOffset;
  maximumOffset_ = maximumOffset;
}
bool ChartAxis::Visible() const { return axis_->visible(); }
void ChartAxis::SetVisible(bool visible) { axis_->setVisible(visible); }
void ChartAxis::SetTitle(const std::string& title) { axis_->setLabel(DisplayText(title)); }
double ChartAxis::CalcPosValue(double value) const { return axis_->coordToPixel(value); }
double ChartAxis::CalcPosPoint(double pixel) const { return axis_->pixelToCoord(pixel); }

void ChartAxis::ApplyOffsets() {
  if (minimumOffset_ == 0 && maximumOffset_ == 0) return;
  const QRect area = axis_->axisRect()->rect();
  const int length = axis_->orientation() == Qt::Vertical ? area.height() : area.width();
  const int inner = length - minimumOffset_ - maximumOffset_;
  if (inner <= 0) return;
  const QCPRange range = axis_->range();
  const double perPixel = range.size() / inner;
  axis_->setRange(range.lower - minimumOffset_ * perPixel, range.upper + maximumOffset_ * perPixel);
}

// ---------------------------------------------------------------------------------------------
// Horizontal bars

class HorizBarSeries::Plottable final : public QCPAbstractPlottable {
 public:
  Plottable(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
  }

  std::vector<double> lengths, ys;
  std::vector<std::uint32_t> colours;
  std::vector<std::string> labels;

  void Changed() { thickness_ = -1.0; }

  double selectTest(const QPointF&, bool, QVariant*) const override { return -1.0; }

  QCPRange getKeyRange(bool& found, QCP::SignDomain) const override {
    found = !ys.empty();
    if (!found) return {};
    const auto [lo, hi] = std::minmax_element(ys.begin(), ys.end());
    const double half = Thickness() / 2;
    return {*lo - half, *hi + half};
  }

  QCPRange getValueRange(bool& found, QCP::SignDomain, const QCPRange&) const override {
    found = !lengths.empty();
    if (!found) return {};
    const auto [lo, hi] = std::minmax_element(lengths.begin(), lengths.end());
    return {std::min(0.0, *lo), std::max(0.0, *hi)};
  }

 protected:
  void draw(QCPPainter* painter) override {
    if (ys.empty() || !mKeyAxis || !mValueAxis) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    const bool oneLength =
        std::all_of(lengths.begin(), lengths.end(), [&](double l) { return l == lengths[0]; });
    if (oneLength && ys.size() > 64 && mKeyAxis->orientation() == Qt::Vertical) {
      DrawStrip(painter);
    } else {
      DrawEach(painter);
    }
  }

  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override {
    painter->fillRect(rect, colours.empty() ? QColor(Qt::gray) : ToQColor(colours.front()));
  }

 private:
  // Bars are as thick as the closest spacing of their heights; a lone bar is a thin line.
  static constexpr double kLoneBarPixels = 3.0;

  double Thickness() const {
    if (thickness_ >= 0.0) return thickness_;
    std::vector<double> sorted = ys;
    std::sort(sorted.begin(), sorted.end());
    double gap = 0.0;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const double d = sorted[i] - sorted[i - 1];
      if (d > 0.0 && (gap == 0.0 || d < gap)) gap = d;
    }
    thickness_ = gap;
    return gap;
  }

  // The pixel span of bar i along the key axis, at least one pixel.
  std::pair<double, double> KeySpan(std::size_t i) const {
    const double half = Thickness() / 2;
    double a = mKeyAxis->coordToPixel(ys[i] - half);
    double b = mKeyAxis->coordToPixel(ys[i] + half);
    if (half == 0.0) {
      a -= kLoneBarPixels / 2;
      b += kLoneBarPixels / 2;
    }
    return {std::min(a, b), std::max(a, b)};
  }

  void DrawEach(QCPPainter* painter) const {
    const bool vertical = mKeyAxis->orientation() == Qt::Vertical;
    for (std::size_t i = 0; i < ys.size(); ++i) {
      const auto [k0, k1] = KeySpan(i);
      const double v0 = mValueAxis->coordToPixel(0.0);
      const double v1 = mValueAxis->coordToPixel(lengths[i]);
      const QRectF bar =
          vertical ? QRectF(QPointF(v0, k0), QPointF(v1, k1)) : QRectF(QPointF(k0, v0), QPointF(k1, v1));
      painter->fillRect(bar.normalized(), ToQColor(colours[i]));
    }
  }

  // All bars share one length: paint their colours into a one-pixel-wide strip, one row per
  // screen row (the last bar on a row wins), and stretch it to the bars' length.
  void DrawStrip(QCPPainter* painter) const {
    const QRect area = mKeyAxis->axisRect()->rect();
    const int rows = area.height();
    if (rows <= 0) return;
    QImage strip(1, rows, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    for (std::size_t i = 0; i < ys.size(); ++i) {
      const auto [p0, p1] = KeySpan(i);
      int first = static_cast<int>(std::floor(p0)) - area.top();
      int end = static_cast<int>(std::ceil(p1)) - area.top();
      if (end <= first) end = first + 1;
      first = std::max(first, 0);
      end = std::min(end, rows);
      for (int r = first; r < end; ++r) reinterpret_cast<QRgb*>(strip.scanLine(r))[0] = ToQRgb(colours[i]);
    }
    const double x0 = mValueAxis->coordToPixel(0.0);
    const double x1 = mValueAxis->coordToPixel(lengths[0]);
    painter->drawImage(QRectF(std::min(x0, x1), area.top(), std::abs(x1 - x0), rows), strip);
  }

  mutable double thickness_ = -1.0;
};

HorizBarSeries::HorizBarSeries(QCPAxis* verticalAxis, QCPAxis* horizontalAxis)
    : plottable_(new Plottable(verticalAxis, horizontalAxis)) {}

HorizBarSeries::~HorizBarSeries() {
  if (QCustomPlot* plot = plottable_->parentPlot()) plot->removePlottable(plottable_);
}

void HorizBarSeries::Clear() {
  plottable_->lengths.clear();
  plottable_->ys.clear();
  plottable_->colours.clear();
  plottable_->labels.clear();
  plottable_->Changed();
}

int HorizBarSeries::Count() const { return static_cast<int>(plottable_->ys.size()); }
QCPAbstractPlottable* HorizBarSeries::Native() const { return plottable_; }

void HorizBarSeries::AddBar(double length, double y, const std::string& label, std::uint32_t colour) {
  plottable_->lengths.push_back(length);
  plottable_->ys.push_back(y);
  plottable_->colours.push_back(colour);
  plottable_->labels.push_back(label);
  plottable_->Changed();
}

void HorizBarSeries::Assign(double length, std::span<const double> ys,
                            std::span<const std::uint32_t> colours) {
  const std::size_t count = std::min(ys.size(), colours.size());
  plottable_->lengths.assign(count, length);
  plottable_->ys.assign(ys.begin(), ys.begin() + static_cast<std::ptrdiff_t>(count));
  plottable_->colours.assign(colours.begin(), colours.begin() + static_cast<std::ptrdiff_t>(count));
  plottable_->labels.assign(count, std::string());
  plottable_->Changed();
}

namespace {
template <typename T>
T At(const std::vector<T>& values, int i, T fallback) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                               : fallback;
}
}  // namespace

double HorizBarSeries::Length(int i) const { return At(plottable_->lengths, i, 0.0); }
double HorizBarSeries::Y(int i) const { return At(plottable_->ys, i, 0.0); }
std::uint32_t HorizBarSeries::ColourAt(int i) const { return At(plottable_->colours, i, 0u); }
std::string HorizBarSeries::Label(int i) const { return At(plottable_->labels, i, std::string()); }

// ---------------------------------------------------------------------------------------------
// The chart

Chart::Chart(QWidget* parent) : QWidget(parent), plot_(new QCustomPlot(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(plot_);
  // Order follows AxisId.
  axes_ = {ChartAxis(plot_->yAxis), ChartAxis(plot_->yAxis2), ChartAxis(plot_->xAxis),
           ChartAxis(plot_->xAxis2)};
}

Chart::~Chart() { RemoveAllSeries(); }

ChartAxis& Chart::Axis(AxisId id) { return axes_[static_cast<std::size_t>(id)]; }

void Chart::SetTitle(const std::string& title) {
  title_ = title;
  if (title.empty()) {
    if (titleElement_) {
      plot_->plotLayout()->remove(titleElement_);
      plot_->plotLayout()->simplify();
      titleElement_ = nullptr;
    }
    return;
  }
  if (!titleElement_) {
    plot_->plotLayout()->insertRow(0);
    titleElement_ = new QCPTextElement(plot_, QString());
    plot_->plotLayout()->addElement(0, 0, titleElement_);
  }
  titleElement_->setText(DisplayText(title));
}

HorizBarSeries* Chart::AddHorizBarSeries(AxisId verticalAxis) {
  const AxisId vertical = verticalAxis == AxisId::Right ? AxisId::Right : AxisId::Left;
  Axis(vertical).SetVisible(true);
  auto series = std::make_unique<HorizBarSeries>(Axis(vertical).Native(), Axis(AxisId::Bottom).Native());
  HorizBarSeries* raw = series.get();
  series_.push_back(std::move(series));
  return raw;
}

ChartSeries* Chart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) return nullptr;
  return series_[static_cast<std::size_t>(index)].get();
}

void Chart::RemoveAllSeries() { series_.clear(); }

void Chart::Refresh() {
  for (ChartAxis& axis : axes_) {
    if (!axis.Automatic()) continue;
    axis.Native()->rescale(true);
    axis.ApplyOffsets();
  }
  plot_->replot();
}

QImage Chart::Render(int width, int height) { return plot_->toPixmap(width, height).toImage(); }

QRect Chart::PlotArea() const { return plot_->axisRect()->rect(); }

}  // namespace tessaro
