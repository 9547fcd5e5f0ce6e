#include "platform/ui/chart.h"

#include "platform/atomic_file.h"

#include <qcustomplot.h>

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QImageWriter>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QRubberBand>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <system_error>
#include <thread>

#include "platform/number_pattern.h"
#include "platform/qt_colour.h"
#include "platform/text_codec.h"
#include "platform/ui/modal_runner.h"

namespace tessaro {
namespace {

template <class T, class Values>
T At(const Values& values, int i, T fallback) {
  return i >= 0 && static_cast<std::size_t>(i) < values.size() ? values[static_cast<std::size_t>(i)]
                                                               : fallback;
}

double MinOf(std::span<const double> v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double MaxOf(std::span<const double> v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

// The range of values, only the positive ones for a log axis.
QCPRange RangeOf(std::span<const double> v, bool& found, QCP::SignDomain domain) {
  double lo = 0.0, hi = 0.0;
  found = false;
  for (double x : v) {
    if (!std::isfinite(x)) continue;
    if (domain == QCP::sdPositive && x <= 0.0) continue;
    if (domain == QCP::sdNegative && x >= 0.0) continue;
    if (!found) {
      lo = hi = x;
      found = true;
    } else {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
  }
  return {lo, hi};
}

// Pixels of an axis: a linear map where the axis is linear, coordToPixel otherwise.
struct AxisMap {
  explicit AxisMap(const QCPAxis* axis) : axis_(axis), log_(axis->scaleType() == QCPAxis::stLogarithmic) {
    const QCPRange r = axis->range();
    if (!log_) {
      a_ = axis->coordToPixel(r.lower);
      const double p1 = axis->coordToPixel(r.upper);
      b_ = r.upper != r.lower ? (p1 - a_) / (r.upper - r.lower) : 0.0;
      lower_ = r.lower;
    }
  }
  // NaN for a value a log axis cannot show.
  double operator()(double v) const {
    if (!log_) return a_ + b_ * (v - lower_);
    return v > 0.0 ? axis_->coordToPixel(v) : std::numeric_limits<double>::quiet_NaN();
  }
  const QCPAxis* axis_;
  bool log_;
  double a_ = 0.0, b_ = 0.0, lower_ = 0.0;
};

QPainterPath SymbolPath(PointerStyle style, double w, double h) {
  QPainterPath path;
  const double l = -w / 2, r = w / 2, t = -h / 2, b = h / 2;
  switch (style) {
    case PointerStyle::Rectangle:
    case PointerStyle::SmallDot:
      path.addRect(QRectF(l, t, w, h));
      break;
    case PointerStyle::Circle:
      path.addEllipse(QRectF(l, t, w, h));
      break;
    case PointerStyle::Triangle:
      path.addPolygon(QPolygonF({QPointF(0, t), QPointF(r, b), QPointF(l, b), QPointF(0, t)}));
      break;
    case PointerStyle::DownTriangle:
      path.addPolygon(QPolygonF({QPointF(l, t), QPointF(r, t), QPointF(0, b), QPointF(l, t)}));
      break;
    case PointerStyle::LeftTriangle:
      path.addPolygon(QPolygonF({QPointF(l, 0), QPointF(r, t), QPointF(r, b), QPointF(l, 0)}));
      break;
    case PointerStyle::RightTriangle:
      path.addPolygon(QPolygonF({QPointF(r, 0), QPointF(l, b), QPointF(l, t), QPointF(r, 0)}));
      break;
    case PointerStyle::Diamond:
      path.addPolygon(QPolygonF({QPointF(0, t), QPointF(r, 0), QPointF(0, b), QPointF(l, 0), QPointF(0, t)}));
      break;
    case PointerStyle::Hexagon:
      path.addPolygon(QPolygonF({QPointF(l / 2, t), QPointF(r / 2, t), QPointF(r, 0), QPointF(r / 2, b),
                                 QPointF(l / 2, b), QPointF(l, 0), QPointF(l / 2, t)}));
      break;
    case PointerStyle::Cross:
    case PointerStyle::DiagCross:
    case PointerStyle::Star:
    case PointerStyle::Nothing:
      break;
  }
  return path;
}

// The strokes of the line symbols (cross, diagonal cross, star).
QPainterPath SymbolStrokes(PointerStyle style, double w, double h) {
  QPainterPath path;
  const double l = -w / 2, r = w / 2, t = -h / 2, b = h / 2;
  if (style == PointerStyle::Cross || style == PointerStyle::Star) {
    path.moveTo(l, 0);
    path.lineTo(r, 0);
    path.moveTo(0, t);
    path.lineTo(0, b);
  }
  if (style == PointerStyle::DiagCross || style == PointerStyle::Star) {
    path.moveTo(l, t);
    path.lineTo(r, b);
    path.moveTo(l, b);
    path.lineTo(r, t);
  }
  return path;
}

// The symbol's coverage as a w by h mask of 0..255.
struct SymbolMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;
  bool full = true;
};

SymbolMask MakeMask(PointerStyle style, int w, int h) {
  SymbolMask mask;
  if (style == PointerStyle::SmallDot) w = h = 2;
  mask.width = std::max(w, 1);
  mask.height = std::max(h, 1);
  mask.alpha.assign(static_cast<std::size_t>(mask.width) * mask.height, 255);
  if (style == PointerStyle::Rectangle || style == PointerStyle::SmallDot) return mask;
  QImage image(mask.width, mask.height, QImage::Format_ARGB32_Premultiplied);
  image.fill(0);
  {
    QPainter painter(&image);
    painter.translate(mask.width / 2.0, mask.height / 2.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(SymbolPath(style, mask.width, mask.height));
    QPen pen(Qt::black);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(SymbolStrokes(style, mask.width - 1, mask.height - 1));
  }
  for (int y = 0; y < mask.height; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < mask.width; ++x) {
      const auto alpha = static_cast<std::uint8_t>(qAlpha(line[x]));
      mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = alpha;
      if (alpha != 255) mask.full = false;
    }
  }
  return mask;
}

bool RasterPainter(QPainter* painter) {
  return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Raster &&
         painter->transform().type() <= QTransform::TxTranslate;
}

QFont BoldFont(QFont font, bool bold) {
  font.setBold(bold);
  return font;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Axes

class ChartAxis::Ticker final : public QCPAxisTicker {
 public:
  double increment = 0.0;
  bool log = false;
  bool dates = false;
  QString dateFormat;
  std::string pattern;
  std::vector<std::pair<double, std::string>> custom;

 protected:
  double getTickStep(const QCPRange& range) override {
    if (increment > 0.0 && range.size() / increment < 1000.0) return increment;
    return QCPAxisTicker::getTickStep(range);
  }

  QVector<double> createTickVector(double tickStep, const QCPRange& range) override {
    QVector<double> ticks;
    if (!custom.empty()) {
      for (const auto& [value, text] : custom)
        if (value >= range.lower && value <= range.upper) ticks.push_back(value);
      return ticks;
    }
    if (log && increment <= 0.0) {
      const double lower = std::max(range.lower, 1e-300);
      if (range.upper <= lower) return ticks;
      for (double decade = std::pow(10.0, std::floor(std::log10(lower))); decade <= range.upper * 1.000001;
           decade *= 10.0)
        if (decade >= lower * 0.999999) ticks.push_back(decade);
      return ticks;
    }
    return QCPAxisTicker::createTickVector(tickStep, range);
  }

  QVector<double> createSubTickVector(int subTickCount, const QVector<double>& ticks) override {
    if (!custom.empty()) return {};
    if (log && increment <= 0.0) {
      QVector<double> result;
      for (double decade : ticks)
        for (int k = 2; k <= 9; ++k) result.push_back(decade * k);
      return result;
    }
    return QCPAxisTicker::createSubTickVector(subTickCount, ticks);
  }

  QString getTickLabel(double tick, const QLocale& locale, QChar formatChar, int precision) override {
    if (!custom.empty()) {
      for (const auto& [value, text] : custom)
        if (value == tick) return DisplayText(text);
      return {};
    }
    if (dates) {
      const double day = std::floor(tick);
      const QDateTime when(QDate(1899, 12, 30).addDays(static_cast<qint64>(day)),
                           QTime(0, 0).addMSecs(static_cast<int>(std::llround((tick - day) * 86400000.0))));
      return when.toString(dateFormat);
    }
    if (!pattern.empty()) return DisplayText(FormatNumberPattern(tick, pattern));
    if (log) return DisplayText(FormatNumberPattern(tick, ""));
    return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
  }
};

ChartAxis::ChartAxis(QCPAxis* axis) : axis_(axis) {}

double ChartAxis::Minimum() const { return axis_->range().lower; }
double ChartAxis::Maximum() const { return axis_->range().upper; }
void ChartAxis::SetMinMax(double minimum, double maximum) {
  axis_->setRange(minimum, maximum);
  NoteSetRange();
}
void ChartAxis::SetMinimum(double minimum) {
  axis_->setRangeLower(minimum);
  NoteSetRange();
}
void ChartAxis::SetMaximum(double maximum) {
  axis_->setRangeUpper(maximum);
  NoteSetRange();
}
void ChartAxis::NoteSetRange() {
  setMinimum_ = axis_->range().lower;
  setMaximum_ = axis_->range().upper;
  rangeSet_ = true;
}
void ChartAxis::ShowRange(double minimum, double maximum) { axis_->setRange(minimum, maximum); }
void ChartAxis::RestoreSetRange() {
  if (!rangeSet_ || Automatic()) return;
  QCPRange range = axis_->range();
  if (!automaticMinimum_) range.lower = setMinimum_;
  if (!automaticMaximum_) range.upper = setMaximum_;
  axis_->setRange(range);
}
void ChartAxis::SetOffsets(int minimumOffset, int maximumOffset) {
  minimumOffset_ = minimumOffset;
  maximumOffset_ = maximumOffset;
}
bool ChartAxis::Visible() const { return axis_->visible(); }
void ChartAxis::SetVisible(bool visible) { axis_->setVisible(visible); }
void ChartAxis::SetTitle(const std::string& title) {
  title_ = title;
  axis_->setLabel(DisplayText(title));
}
void ChartAxis::SetTitleBold(bool bold) { axis_->setLabelFont(BoldFont(axis_->labelFont(), bold)); }
bool ChartAxis::Inverted() const { return axis_->rangeReversed(); }
void ChartAxis::SetInverted(bool inverted) { axis_->setRangeReversed(inverted); }
bool ChartAxis::Logarithmic() const { return axis_->scaleType() == QCPAxis::stLogarithmic; }
void ChartAxis::SetLogarithmic(bool logarithmic) {
  axis_->setScaleType(logarithmic ? QCPAxis::stLogarithmic : QCPAxis::stLinear);
  Retick();
}
void ChartAxis::SetIncrement(double increment) {
  increment_ = increment > 0.0 && std::isfinite(increment) ? increment : 0.0;
  Retick();
}
void ChartAxis::AddCustomLabel(double value, const std::string& text) {
  customLabels_.emplace_back(value, text);
  Retick();
}
void ChartAxis::ClearCustomLabels() {
  customLabels_.clear();
  Retick();
}
void ChartAxis::SetCustomLabels(std::vector<std::pair<double, std::string>> labels) {
  customLabels_ = std::move(labels);
  Retick();
}
void ChartAxis::SetDateLabels(bool dates, const std::string& format) {
  dateLabels_ = dates;
  dateFormat_ = format;
  Retick();
}
void ChartAxis::SetValueFormat(const std::string& pattern) {
  valueFormat_ = pattern;
  Retick();
}
bool ChartAxis::GridVisible() const { return axis_->grid()->visible(); }
void ChartAxis::SetGridVisible(bool visible) { axis_->grid()->setVisible(visible); }
double ChartAxis::CalcPosValue(double value) const { return axis_->coordToPixel(value); }
double ChartAxis::CalcPosPoint(double pixel) const { return axis_->pixelToCoord(pixel); }

int ChartAxis::FitLabels(int length) {
  constexpr int kUsualTicks = 5;
  constexpr int kGap = 8;  // pixels kept free between two labels
  const QFontMetrics metrics(axis_->tickLabelFont());
  const QCPRange range = axis_->range();
  const bool horizontal = axis_->orientation() == Qt::Horizontal;
  // The first count, from the usual one down, whose labels fit and show at least one; where none
  // does, the fewest (no label rather than labels run together). An axis without a range or a
  // length keeps the usual count.
  int chosen = 0;
  int chosenShown = 0;
  bool measured = false;
  for (int count = kUsualTicks; count >= 1 && chosen == 0; --count) {
    tickCount_ = count;
    Retick();
    QVector<double> ticks;
    QVector<QString> labels;
    axis_->ticker()->generate(range, axis_->parentPlot()->locale(), axis_->numberFormat().at(0),
                              axis_->numberPrecision(), ticks, nullptr, &labels);
    if (range.size() <= 0 || length <= 0) break;
    measured = true;
    // Each label's extent along the axis, centred on its tick; ticks beyond the ends show none.
    bool fits = true;
    bool first = true;
    double previousEnd = 0;
    int shown = 0;
    for (int i = 0; i < ticks.size() && fits; ++i) {
      if (!range.contains(ticks[i])) continue;
      const double at = (ticks[i] - range.lower) / range.size() * length;
      const double size = horizontal ? metrics.horizontalAdvance(labels[i]) : metrics.height();
      fits = first || at - size / 2 >= previousEnd + kGap;
      first = false;
      previousEnd = at + size / 2;
      ++shown;
    }
    if (fits && shown > 0) {
      chosen = count;
      chosenShown = shown;
    }
  }
  tickCount_ = chosen > 0 ? chosen : measured ? 1 : 0;
  Retick();
  return chosenShown;
}

void ChartAxis::Retick() {
  auto ticker = QSharedPointer<Ticker>::create();
  if (tickCount_ > 0) ticker->setTickCount(tickCount_);
  ticker->increment = increment_;
  ticker->log = Logarithmic();
  ticker->dates = dateLabels_;
  ticker->dateFormat = QString::fromStdString(dateFormat_);
  ticker->pattern = valueFormat_;
  ticker->custom = customLabels_;
  axis_->setTicker(ticker);
}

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
// Series common to all kinds

ChartSeries::~ChartSeries() {
  if (QCustomPlot* plot = native_ ? native_->parentPlot() : nullptr) plot->removePlottable(native_);
}

void ChartSeries::SetTitle(const std::string& title) {
  title_ = title;
  Native()->setName(DisplayText(title));
}
void ChartSeries::SetColour(std::uint32_t colour) {
  colour_ = colour;
  Native()->setPen(QPen(ToQColor(colour)));
  Native()->setBrush(QBrush(ToQColor(colour)));
}
bool ChartSeries::Visible() const { return Native()->visible(); }
void ChartSeries::SetVisible(bool visible) { Native()->setVisible(visible); }
void ChartSeries::SetShowInLegend(bool show) {
  showInLegend_ = show;
  if (show) {
    Native()->addToLegend();
  } else {
    Native()->removeFromLegend();
  }
}

namespace {

// Flat arrays of points shared by the point, line and bar plottables. Point series hold the
// arrays the XY plot gathers on several threads (BigVector, PackedTexts); the others plain ones.
template <template <class> class Array, class Texts>
class FlatPlottableOf : public QCPAbstractPlottable {
 public:
  FlatPlottableOf(QCPAxis* keyAxis, QCPAxis* valueAxis) : QCPAbstractPlottable(keyAxis, valueAxis) {
    setSelectable(QCP::stNone);
  }
  Array<double> xs, ys;
  Array<std::uint32_t> colours;  // empty: the series' colour
  Texts labels;                  // empty: no labels

  std::uint32_t ColourOf(std::size_t i) const { return i < colours.size() ? colours[i] : FromQColor(brush().color()); }
  void Clear() {
    xs.clear();
    ys.clear();
    colours.clear();
    labels.clear();
  }
  // Replaces the points by the pairs of newXs and newYs (the longer cut to the shorter).
  void Replace(Array<double> newXs, Array<double> newYs) {
    const std::size_t n = std::min(newXs.size(), newYs.size());
    newXs.resize(n);
    newYs.resize(n);
    Clear();
    xs = std::move(newXs);
    ys = std::move(newYs);
  }
  void Add(double x, double y, const std::string& label, std::uint32_t colour, bool keepColour) {
    xs.push_back(x);
    ys.push_back(y);
    if (keepColour) colours.push_back(colour);
    if (!label.empty() || !labels.empty()) {
      labels.resize(xs.size() - 1);
      labels.push_back(label);
    }
  }
  double selectTest(const QPointF&, bool, QVariant*) const override { return -1.0; }
  QCPRange getKeyRange(bool& found, QCP::SignDomain domain) const override { return RangeOf(xs, found, domain); }
  QCPRange getValueRange(bool& found, QCP::SignDomain domain, const QCPRange&) const override {
    return RangeOf(ys, found, domain);
  }
  void drawLegendIcon(QCPPainter* painter, const QRectF& rect) const override {
    painter->fillRect(rect.adjusted(rect.width() / 4, rect.height() / 4, -rect.width() / 4, -rect.height() / 4),
                      brush().color());
  }
};

// Set by SetPointDrawingThreads; 0 for the hardware's.
std::atomic<int> pointDrawingThreads{0};

template <class T>
using PlainVector = std::vector<T>;
using FlatPlottable = FlatPlottableOf<PlainVector, std::vector<std::string>>;
using PointPlottable = FlatPlottableOf<BigVector, PackedTexts>;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Points

class PointSeries::Plottable final : public PointPlottable {
 public:
  using PointPlottable::PointPlottable;
  PointerStyle style = PointerStyle::Rectangle;
  int width = 4, height = 4;
  int transparency = 0;
  bool marks = false;

  // The symbol's pixel box around a point.
  QRectF Box(double px, double py) const {
    const double w = style == PointerStyle::SmallDot ? 2 : width;
    const double h = style == PointerStyle::SmallDot ? 2 : height;
    return {px - std::floor(w / 2), py - std::floor(h / 2), w, h};
  }

 protected:
  void draw(QCPPainter* painter) override {
    if (xs.empty() || style == PointerStyle::Nothing) {
      DrawMarks(painter);
      return;
    }
    if (RasterPainter(painter)) {
      DrawRaster(painter);
    } else {
      DrawVector(painter);
    }
    DrawMarks(painter);
  }

 private:
  // Stamps every symbol into one image of the plotting area, straight from the arrays. A million
  // points are stamped by several threads, each in its own band of image rows: every thread
  // visits the points in order, so each pixel is written in the same order as by one pass.
  void DrawRaster(QCPPainter* painter) const {
    const QRect area = clipRect();
    if (area.isEmpty()) return;
    QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    const SymbolMask mask = MakeMask(style, width, height);
    const AxisMap mx(mKeyAxis.data()), my(mValueAxis.data());
    const std::uint32_t opacity = static_cast<std::uint32_t>(std::lround((100 - transparency) * 255 / 100.0));
    const int imageWidth = image.width(), imageHeight = image.height();
    const int left = area.left(), top = area.top();
    const int halfW = mask.width / 2, halfH = mask.height / 2;
    const bool opaque = opacity == 255 && mask.full;
    const std::uint32_t fallback = FromQColor(brush().color());
    const std::size_t count = xs.size();
    const bool ownColours = colours.size() >= count;
    auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
    const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine() / 4);
    const auto stamp = [&](int bandTop, int bandBottom) {
      for (std::size_t i = 0; i < count; ++i) {
        const double fx = mx(xs[i]), fy = my(ys[i]);
        if (!(fx > -1e9 && fx < 1e9 && fy > -1e9 && fy < 1e9)) continue;
        const int x0 = static_cast<int>(std::floor(fx)) - left - halfW;
        const int y0 = static_cast<int>(std::floor(fy)) - top - halfH;
        if (x0 >= imageWidth || y0 >= bandBottom || x0 + mask.width <= 0 || y0 + mask.height <= bandTop)
          continue;
        const std::uint32_t c = ownColours ? colours[i] : fallback;
        const std::uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
        const int xa = std::max(x0, 0), xb = std::min(x0 + mask.width, imageWidth);
        const int ya = std::max(y0, bandTop), yb = std::min(y0 + mask.height, bandBottom);
        if (opaque) {
          const std::uint32_t argb = 0xFF000000u | (r << 16) | (g << 8) | b;
          for (int y = ya; y < yb; ++y) std::fill(bits + y * stride + xa, bits + y * stride + xb, argb);
          continue;
        }
        for (int y = ya; y < yb; ++y) {
          const std::uint8_t* m = mask.alpha.data() + static_cast<std::size_t>(y - y0) * mask.width - x0;
          std::uint32_t* line = bits + y * stride;
          for (int x = xa; x < xb; ++x) {
            const std::uint32_t a = (m[x] * opacity + 127) / 255;
            if (a == 0) continue;
            const std::uint32_t d = line[x];
            const std::uint32_t inv = 255 - a;
            const std::uint32_t da = ((d >> 24) * inv + 127) / 255 + a;
            const std::uint32_t dr = (((d >> 16) & 0xFF) * inv + r * a + 127) / 255;
            const std::uint32_t dg = (((d >> 8) & 0xFF) * inv + g * a + 127) / 255;
            const std::uint32_t db = ((d & 0xFF) * inv + b * a + 127) / 255;
            line[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
          }
        }
      }
    };
    // Below this a thread costs more than it saves.
    constexpr std::size_t kPointsPerThread = 50000;
    const std::size_t available = pointDrawingThreads > 0 ? static_cast<std::size_t>(pointDrawingThreads)
                                                          : std::thread::hardware_concurrency();
    const int threads =
        static_cast<int>(std::clamp<std::size_t>(std::min(count / kPointsPerThread, available), 1,
                                                 static_cast<std::size_t>(std::max(imageHeight, 1))));
    const int bandRows = (imageHeight + threads - 1) / threads;
    {
      std::vector<std::jthread> helpers;
      for (int band = 1; band < threads; ++band) {
        const int bandTop = band * bandRows, bandBottom = std::min(bandTop + bandRows, imageHeight);
        try {
          helpers.emplace_back(stamp, bandTop, bandBottom);
        } catch (const std::system_error&) {
          stamp(bandTop, bandBottom);  // no thread to be had: this one does the band
        }
      }
      stamp(0, std::min(bandRows, imageHeight));
    }
    painter->drawImage(area.topLeft(), image);
  }

  // Paths for printers and vector files.
  void DrawVector(QCPPainter* painter) const {
    const QPainterPath shape = SymbolPath(style, style == PointerStyle::SmallDot ? 2 : width,
                                          style == PointerStyle::SmallDot ? 2 : height);
    const QPainterPath strokes = SymbolStrokes(style, width, height);
    const double opacity = (100 - transparency) / 100.0;
    const AxisMap mx(mKeyAxis.data()), my(mValueAxis.data());
    painter->save();
    painter->setOpacity(opacity);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const double px = mx(xs[i]), py = my(ys[i]);
      if (!std::isfinite(px) || !std::isfinite(py)) continue;
      const QColor colour = ToQColor(ColourOf(i));
      painter->translate(px, py);
      painter->fillPath(shape, colour);
      if (!strokes.isEmpty()) painter->strokePath(strokes, QPen(colour));
      painter->translate(-px, -py);
    }
    painter->restore();
  }

  void DrawMarks(QCPPainter* painter) const {
    if (!marks || labels.empty()) return;
    const AxisMap mx(mKeyAxis.data()), my(mValueAxis.data());
    const QRect area = clipRect();
    painter->setPen(Qt::black);
    for (std::size_t i = 0; i < labels.size() && i < xs.size(); ++i) {
      if (labels[i].empty()) continue;
      const double px = mx(xs[i]), py = my(ys[i]);
      if (!area.contains(QPoint(static_cast<int>(px), static_cast<int>(py)))) continue;
      painter->drawText(QPointF(px + width / 2.0 + 2, py - height / 2.0 - 2), DisplayText(labels[i]));
    }
  }
};

PointSeries::PointSeries(QCPAxis* keyAxis, QCPAxis* valueAxis) : plottable_(new Plottable(keyAxis, valueAxis)) {
  native_ = plottable_;
}
void PointSeries::Clear() { plottable_->Clear(); }
int PointSeries::Count() const { return static_cast<int>(plottable_->xs.size()); }
double PointSeries::MinX() const { return MinOf(plottable_->xs); }
double PointSeries::MaxX() const { return MaxOf(plottable_->xs); }
double PointSeries::MinY() const { return MinOf(plottable_->ys); }
double PointSeries::MaxY() const { return MaxOf(plottable_->ys); }
void PointSeries::Reserve(std::size_t count) {
  plottable_->xs.reserve(count);
  plottable_->ys.reserve(count);
  plottable_->colours.reserve(count);
}
void PointSeries::AddXY(double x, double y, const std::string& label, std::uint32_t colour) {
  plottable_->Add(x, y, label, colour, true);
}
void PointSeries::Assign(BigVector<double> xs, BigVector<double> ys, BigVector<std::uint32_t> colours,
                         PackedTexts labels) {
  const std::size_t n = std::min(xs.size(), ys.size());
  xs.resize(n);
  ys.resize(n);
  if (!colours.empty()) colours.resize(n, colour_);
  if (!labels.empty()) labels.resize(n);
  plottable_->xs = std::move(xs);
  plottable_->ys = std::move(ys);
  plottable_->colours = std::move(colours);
  plottable_->labels = std::move(labels);
}
void PointSeries::SetColours(BigVector<std::uint32_t> colours) {
  colours.resize(plottable_->xs.size(), colour_);
  plottable_->colours = std::move(colours);
}
void PointSeries::AssignFrom(const PointSeries& other, bool format) {
  if (&other == this) return;
  plottable_->xs = other.plottable_->xs;
  plottable_->ys = other.plottable_->ys;
  plottable_->colours = other.plottable_->colours;
  plottable_->labels = other.plottable_->labels;
  if (!format) return;
  plottable_->style = other.plottable_->style;
  plottable_->width = other.plottable_->width;
  plottable_->height = other.plottable_->height;
  plottable_->transparency = other.plottable_->transparency;
  plottable_->marks = other.plottable_->marks;
  SetColour(other.Colour());
  SetTitle(other.Title());
  Tag = other.Tag;
}
double PointSeries::X(int i) const { return At(plottable_->xs, i, 0.0); }
double PointSeries::Y(int i) const { return At(plottable_->ys, i, 0.0); }
std::uint32_t PointSeries::ColourAt(int i) const {
  return i >= 0 && i < Count() ? plottable_->ColourOf(static_cast<std::size_t>(i)) : 0u;
}
std::string PointSeries::Label(int i) const {
  const PackedTexts& labels = plottable_->labels;
  return i >= 0 && static_cast<std::size_t>(i) < labels.size()
             ? std::string(labels[static_cast<std::size_t>(i)])
             : std::string();
}
std::span<const double> PointSeries::Xs() const { return plottable_->xs; }
std::span<const double> PointSeries::Ys() const { return plottable_->ys; }
PointerStyle PointSeries::Style() const { return plottable_->style; }
void PointSeries::SetStyle(PointerStyle style) { plottable_->style = style; }
int PointSeries::HorizSize() const { return plottable_->width; }
int PointSeries::VertSize() const { return plottable_->height; }
void PointSeries::SetSize(int width, int height) {
  plottable_->width = std::max(width, 1);
  plottable_->height = std::max(height, 1);
}
int PointSeries::Transparency() const { return plottable_->transparency; }
void PointSeries::SetTransparency(int percent) { plottable_->transparency = std::clamp(percent, 0, 100); }
bool PointSeries::MarksVisible() const { return plottable_->marks; }
void PointSeries::SetMarksVisible(bool visible) { plottable_->marks = visible; }

int PointSeries::PointIndexAt(QPointF pixel) const {
  const AxisMap mx(plottable_->keyAxis()), my(plottable_->valueAxis());
  for (int i = Count() - 1; i >= 0; --i) {
    const QRectF box = plottable_->Box(std::floor(mx(plottable_->xs[static_cast<std::size_t>(i)])),
                                       std::floor(my(plottable_->ys[static_cast<std::size_t>(i)])));
    if (box.adjusted(-1, -1, 1, 1).contains(pixel)) return i;
  }
  return -1;
}

void SetPointDrawingThreads(int threads) { pointDrawingThreads = std::max(threads, 0); }

// ---------------------------------------------------------------------------------------------
// Lines

class LineSeries::Plottable final : public FlatPlottable {
 public:
  using FlatPlottable::FlatPlottable;
  bool byDepth = false;
  bool thin = false;

 protected:
  void draw(QCPPainter* painter) override {
    if (xs.size() < 1) return;
    const AxisMap mx(mKeyAxis.data()), my(mValueAxis.data());
    std::vector<std::size_t> order;
    const std::size_t n = xs.size();
    // Logs run up or down: either order joins the points alike.
    const bool reversed = byDepth && !std::is_sorted(ys.begin(), ys.end()) &&
                          std::is_sorted(ys.begin(), ys.end(), std::greater<>());
    if (byDepth && !reversed && !std::is_sorted(ys.begin(), ys.end())) {
      order.resize(n);
      std::iota(order.begin(), order.end(), 0);
      std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ys[a] < ys[b]; });
    }
    QPolygonF line;
    line.reserve(static_cast<qsizetype>(std::min<std::size_t>(n, 200000)));
    // A line of many more points than pixels is drawn as one stroke per pixel line across its
    // run: pixel columns for a fast line, pixel rows for a line joined by depth.
    const int pixels = std::max(byDepth ? clipRect().height() : clipRect().width(), 1);
    const bool thinOut = (thin || byDepth) && n > 4 * static_cast<std::size_t>(pixels);
    const auto stroke = [&](int at, double low, double high) {
      if (byDepth)
        line << QPointF(low, at) << QPointF(high, at);
      else
        line << QPointF(at, low) << QPointF(at, high);
    };
    int lastColumn = std::numeric_limits<int>::min();
    double low = 0, high = 0;
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t i = !order.empty() ? order[k] : reversed ? n - 1 - k : k;
      const double px = mx(xs[i]), py = my(ys[i]);
      if (!std::isfinite(px) || !std::isfinite(py)) continue;
      if (thinOut) {
        // Its lowest and highest value across each pixel line.
        const double along = byDepth ? py : px;
        const double across = byDepth ? px : py;
        const int column = static_cast<int>(std::floor(along));
        if (column == lastColumn) {
          low = std::min(low, across);
          high = std::max(high, across);
          continue;
        }
        if (lastColumn != std::numeric_limits<int>::min()) stroke(lastColumn, low, high);
        lastColumn = column;
        low = high = across;
        continue;
      }
      line << QPointF(px, py);
    }
    if (thinOut && lastColumn != std::numeric_limits<int>::min()) stroke(lastColumn, low, high);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    // Strokes one pixel column apart gain nothing from smoothing.
    if (thinOut) painter->setAntialiasing(false);
    if (line.size() == 1) {
      painter->drawPoint(line.front());
      return;
    }
    // A wide pen strokes a polyline as one path whose cost grows far faster than its length:
    // long lines are drawn in runs that share their end points.
    constexpr qsizetype kRun = 32;
    for (qsizetype from = 0; from + 1 < line.size(); from += kRun)
      painter->drawPolyline(line.constData() + from, static_cast<int>(std::min(kRun + 1, line.size() - from)));
  }
};

LineSeries::LineSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, Kind kind)
    : plottable_(new Plottable(keyAxis, valueAxis)), kind_(kind) {
  native_ = plottable_;
  plottable_->byDepth = kind == Kind::HorizLine;
  plottable_->thin = kind == Kind::FastLine;
}
void LineSeries::Clear() { plottable_->Clear(); }
int LineSeries::Count() const { return static_cast<int>(plottable_->xs.size()); }
double LineSeries::MinX() const { return MinOf(plottable_->xs); }
double LineSeries::MaxX() const { return MaxOf(plottable_->xs); }
double LineSeries::MinY() const { return MinOf(plottable_->ys); }
double LineSeries::MaxY() const { return MaxOf(plottable_->ys); }
void LineSeries::SetColour(std::uint32_t colour) {
  colour_ = colour;
  QPen pen = plottable_->pen();
  pen.setColor(ToQColor(colour));
  plottable_->setPen(pen);
  plottable_->setBrush(QBrush(ToQColor(colour)));
}
void LineSeries::AddXY(double x, double y, const std::string& label, std::uint32_t) {
  plottable_->Add(x, y, label, 0, false);
}
void LineSeries::Assign(std::vector<double> xs, std::vector<double> ys) {
  plottable_->Replace(std::move(xs), std::move(ys));
}
double LineSeries::X(int i) const { return At(plottable_->xs, i, 0.0); }
double LineSeries::Y(int i) const { return At(plottable_->ys, i, 0.0); }
std::span<const double> LineSeries::Xs() const { return plottable_->xs; }
std::span<const double> LineSeries::Ys() const { return plottable_->ys; }
int LineSeries::PenWidth() const { return plottable_->pen().width(); }
void LineSeries::SetPenWidth(int width) {
  QPen pen = plottable_->pen();
  pen.setWidth(width);
  plottable_->setPen(pen);
}
void LineSeries::SetDash(int qtPenStyle) {
  QPen pen = plottable_->pen();
  pen.setStyle(static_cast<Qt::PenStyle>(qtPenStyle));
  plottable_->setPen(pen);
}
int LineSeries::PointIndexAt(QPointF pixel) const {
  const AxisMap mx(plottable_->keyAxis()), my(plottable_->valueAxis());
  for (int i = Count() - 1; i >= 0; --i) {
    const double dx = mx(plottable_->xs[static_cast<std::size_t>(i)]) - pixel.x();
    const double dy = my(plottable_->ys[static_cast<std::size_t>(i)]) - pixel.y();
    if (std::abs(dx) <= 3 && std::abs(dy) <= 3) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------------------------
// Vertical bars

class BarSeries::Plottable final : public FlatPlottable {
 public:
  using FlatPlottable::FlatPlottable;
  int penWidth = 0;    // black outline; 0 draws none
  int pixelWidth = 0;  // bars this many pixels wide; 0: from the spacing of the X values

  void Changed() { half_ = -1.0; }

  // Bars are 80 % of the closest spacing of their X values wide, at least one pixel.
  double HalfWidth() const {
    if (half_ >= 0.0) return half_;
    std::vector<double> sorted = xs;
    std::sort(sorted.begin(), sorted.end());
    double gap = 0.0;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const double d = sorted[i] - sorted[i - 1];
      if (d > 0.0 && (gap == 0.0 || d < gap)) gap = d;
    }
    half_ = gap * 0.4;
    return half_;
  }
  // The pixel span of bar i along the key axis, at least one pixel.
  std::pair<double, double> KeySpan(std::size_t i, double half) const {
    double a, b;
    if (pixelWidth > 0) {
      a = std::round(mKeyAxis->coordToPixel(xs[i]) - pixelWidth / 2.0);
      b = a + pixelWidth;
    } else {
      a = mKeyAxis->coordToPixel(xs[i] - half);
      b = mKeyAxis->coordToPixel(xs[i] + half);
    }
    if (std::abs(b - a) < 1) b = a + 1;
    return {std::min(a, b), std::max(a, b)};
  }
  QRectF Bar(std::size_t i, double half) const {
    const auto [a, b] = KeySpan(i, half);
    const double v0 = mValueAxis->coordToPixel(0.0), v1 = mValueAxis->coordToPixel(ys[i]);
    return QRectF(QPointF(a, v0), QPointF(b, v1)).normalized();
  }
  QCPRange getValueRange(bool& found, QCP::SignDomain domain, const QCPRange& keys) const override {
    QCPRange r = FlatPlottable::getValueRange(found, domain, keys);
    if (found && domain == QCP::sdBoth) r.expand(0.0);
    return r;
  }

 protected:
  void draw(QCPPainter* painter) override {
    // Bars sit on whole pixels.
    painter->setAntialiasing(false);
    const double half = HalfWidth();
    if (penWidth == 0 && xs.size() > 64 && mKeyAxis->orientation() == Qt::Horizontal && !mValueAxis->rangeReversed() &&
        mValueAxis->scaleType() == QCPAxis::stLinear) {
      DrawStrip(painter, half);
      return;
    }
    QPen outline(Qt::black);
    outline.setWidth(penWidth);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const QRectF bar = Bar(i, half);
      painter->fillRect(bar, ToQColor(ColourOf(i)));
      if (penWidth > 0) {
        painter->setPen(outline);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(bar);
      }
    }
  }

 private:
  // Thousands of bars: each pixel column of the plot takes the last bar drawn over it, and the
  // columns are painted into one image drawn at once.
  void DrawStrip(QCPPainter* painter, double half) const {
    const QRect area = mKeyAxis->axisRect()->rect();
    const int columns = area.width(), rows = area.height();
    if (columns <= 0 || rows <= 0) return;
    std::vector<int> winner(static_cast<std::size_t>(columns), -1);
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const auto [p0, p1] = KeySpan(i, half);
      if (!std::isfinite(p0) || !std::isfinite(p1)) continue;
      const double first = std::clamp(std::floor(p0) - area.left(), 0.0, static_cast<double>(columns));
      const double end = std::clamp(std::ceil(p1) - area.left(), 0.0, static_cast<double>(columns));
      for (int c = static_cast<int>(first); c < static_cast<int>(end); ++c)
        winner[static_cast<std::size_t>(c)] = static_cast<int>(i);
    }
    QImage strip(columns, rows, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    const double base = mValueAxis->coordToPixel(0.0) - area.top();
    for (int c = 0; c < columns; ++c) {
      const int i = winner[static_cast<std::size_t>(c)];
      if (i < 0) continue;
      const double top = mValueAxis->coordToPixel(ys[static_cast<std::size_t>(i)]) - area.top();
      if (!std::isfinite(top)) continue;
      const int r0 = static_cast<int>(std::clamp(std::round(std::min(top, base)), 0.0, static_cast<double>(rows)));
      const int r1 = static_cast<int>(std::clamp(std::round(std::max(top, base)), 0.0, static_cast<double>(rows)));
      const QRgb colour = ToQRgb(ColourOf(static_cast<std::size_t>(i)));
      for (int r = r0; r < std::max(r1, r0 + 1) && r < rows; ++r) reinterpret_cast<QRgb*>(strip.scanLine(r))[c] = colour;
    }
    painter->drawImage(area.topLeft(), strip);
  }

  mutable double half_ = -1.0;
};

BarSeries::BarSeries(QCPAxis* keyAxis, QCPAxis* valueAxis) : plottable_(new Plottable(keyAxis, valueAxis)) {
  native_ = plottable_;
}
void BarSeries::Clear() {
  plottable_->Clear();
  plottable_->Changed();
}
int BarSeries::Count() const { return static_cast<int>(plottable_->xs.size()); }
double BarSeries::MinX() const { return MinOf(plottable_->xs); }
double BarSeries::MaxX() const { return MaxOf(plottable_->xs); }
double BarSeries::MinY() const { return MinOf(plottable_->ys); }
double BarSeries::MaxY() const { return MaxOf(plottable_->ys); }
void BarSeries::AddBar(double x, double y, const std::string& label, std::uint32_t colour) {
  plottable_->Add(x, y, label, colour, true);
  plottable_->Changed();
}
void BarSeries::Assign(std::vector<double> xs, std::vector<double> ys, std::vector<std::uint32_t> colours) {
  plottable_->Replace(std::move(xs), std::move(ys));
  if (!colours.empty()) {
    colours.resize(plottable_->xs.size(), colour_);
    plottable_->colours = std::move(colours);
  }
  plottable_->Changed();
}
double BarSeries::X(int i) const { return At(plottable_->xs, i, 0.0); }
double BarSeries::Y(int i) const { return At(plottable_->ys, i, 0.0); }
std::uint32_t BarSeries::ColourAt(int i) const {
  return i >= 0 && i < Count() ? plottable_->ColourOf(static_cast<std::size_t>(i)) : 0u;
}
int BarSeries::PenWidth() const { return plottable_->penWidth; }
void BarSeries::SetPenWidth(int width) { plottable_->penWidth = std::max(width, 0); }
int BarSeries::BarPixelWidth() const { return plottable_->pixelWidth; }
double BarSeries::HalfWidth() const { return plottable_->pixelWidth > 0 ? 0.0 : plottable_->HalfWidth(); }
void BarSeries::SetBarPixelWidth(int pixels) { plottable_->pixelWidth = std::max(pixels, 0); }
int BarSeries::PointIndexAt(QPointF pixel) const {
  const double half = plottable_->HalfWidth();
  for (int i = Count() - 1; i >= 0; --i)
    if (plottable_->Bar(static_cast<std::size_t>(i), half).adjusted(-1, -1, 1, 1).contains(pixel)) return i;
  return -1;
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
    : plottable_(new Plottable(verticalAxis, horizontalAxis)) {
  native_ = plottable_;
}


void HorizBarSeries::Clear() {
  plottable_->lengths.clear();
  plottable_->ys.clear();
  plottable_->colours.clear();
  plottable_->labels.clear();
  plottable_->Changed();
}

int HorizBarSeries::Count() const { return static_cast<int>(plottable_->ys.size()); }
double HorizBarSeries::MinX() const { return std::min(0.0, MinOf(plottable_->lengths)); }
double HorizBarSeries::MaxX() const { return std::max(0.0, MaxOf(plottable_->lengths)); }
double HorizBarSeries::MinY() const { return MinOf(plottable_->ys); }
double HorizBarSeries::MaxY() const { return MaxOf(plottable_->ys); }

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

double HorizBarSeries::Length(int i) const { return At(plottable_->lengths, i, 0.0); }
double HorizBarSeries::Y(int i) const { return At(plottable_->ys, i, 0.0); }
std::uint32_t HorizBarSeries::ColourAt(int i) const { return At(plottable_->colours, i, 0u); }
std::string HorizBarSeries::Label(int i) const { return At(plottable_->labels, i, std::string()); }

// ---------------------------------------------------------------------------------------------
// The chart

namespace {

// Paints the chart's after-draw hook above everything else.
class AfterDrawLayerable final : public QCPLayerable {
 public:
  AfterDrawLayerable(QCustomPlot* plot, Chart* chart) : QCPLayerable(plot, "afterdraw"), chart_(chart) {}

 protected:
  void applyDefaultAntialiasingHint(QCPPainter*) const override {}
  void draw(QCPPainter* painter) override {
    if (chart_->AfterDraw) chart_->AfterDraw(*painter);
  }

 private:
  Chart* chart_;
};

constexpr int kDragPixels = 4;

}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent), plot_(new QCustomPlot(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(plot_);
  plot_->setLocale(QLocale::c());
  plot_->setBackground(Qt::white);
  plot_->legend->setVisible(false);
  // Order follows AxisId.
  axes_ = {ChartAxis(plot_->yAxis), ChartAxis(plot_->yAxis2), ChartAxis(plot_->xAxis),
           ChartAxis(plot_->xAxis2)};
  // Plain numbers: survey coordinates read as written, not in powers of ten.
  for (QCPAxis* axis : {plot_->xAxis, plot_->yAxis, plot_->xAxis2, plot_->yAxis2}) {
    axis->setNumberFormat("g");
    axis->setNumberPrecision(12);
  }
  plot_->addLayer("afterdraw", plot_->layer("legend"), QCustomPlot::limAbove);
  afterDrawLayer_ = new AfterDrawLayerable(plot_, this);
  band_ = new QRubberBand(QRubberBand::Rectangle, plot_);
  connect(plot_, &QCustomPlot::afterReplot, this, [this] { drawPending_ = false; });
  connect(plot_, &QCustomPlot::afterLayout, this, [this] { layoutPending_ = false; });
  plot_->installEventFilter(this);
  connect(plot_, &QCustomPlot::mousePress, this, &Chart::Press);
  connect(plot_, &QCustomPlot::mouseMove, this, &Chart::Move);
  connect(plot_, &QCustomPlot::mouseRelease, this, &Chart::Release);
  connect(plot_, &QCustomPlot::mouseDoubleClick, this,
          [this](QMouseEvent* event) { emit MouseDoubleClicked(event->pos()); });
  connect(plot_, &QCustomPlot::axisClick, this, [this](QCPAxis* axis, QCPAxis::SelectablePart, QMouseEvent*) {
    for (std::size_t i = 0; i < axes_.size(); ++i)
      if (axes_[i].Native() == axis) emit AxisClicked(static_cast<AxisId>(i));
  });
}

Chart::~Chart() { RemoveAllSeries(); }

ChartAxis& Chart::Axis(AxisId id) { return axes_[static_cast<std::size_t>(id)]; }
const ChartAxis& Chart::Axis(AxisId id) const { return axes_[static_cast<std::size_t>(id)]; }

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
    if (titleFont_) titleElement_->setFont(*titleFont_);
    plot_->plotLayout()->addElement(0, 0, titleElement_);
  }
  titleElement_->setText(DisplayText(title));
}

QFont Chart::TitleFont() const {
  if (titleFont_) return *titleFont_;
  return titleElement_ ? titleElement_->font() : plot_->font();
}

void Chart::SetTitleFont(const QFont& font) {
  titleFont_ = font;
  if (titleElement_) titleElement_->setFont(font);
}

void Chart::SetTitleBold(bool bold) { SetTitleFont(BoldFont(TitleFont(), bold)); }

void Chart::AssignSettings(const Chart& other) {
  if (&other == this) return;
  SetTitle(other.Title());
  SetFoot(other.Foot());
  SetLegendVisible(other.LegendVisible());
  View3D = other.View3D;
  for (AxisId id : {AxisId::Left, AxisId::Right, AxisId::Bottom, AxisId::Top}) {
    const ChartAxis& from = other.Axis(id);
    ChartAxis& to = Axis(id);
    to.SetTitle(from.Title());
    to.SetInverted(from.Inverted());
    to.SetLogarithmic(from.Logarithmic());
    to.SetValueFormat(from.ValueFormat());
    to.SetVisible(from.Visible());
    to.SetAutomaticMinimum(from.AutomaticMinimum());
    to.SetAutomaticMaximum(from.AutomaticMaximum());
    to.SetMinMax(from.Minimum(), from.Maximum());
  }
}

void Chart::SetFoot(const std::string& foot) {
  foot_ = foot;
  if (foot.empty()) {
    if (footElement_) {
      plot_->plotLayout()->remove(footElement_);
      plot_->plotLayout()->simplify();
      footElement_ = nullptr;
    }
    return;
  }
  if (!footElement_) {
    const int row = plot_->plotLayout()->rowCount();
    plot_->plotLayout()->insertRow(row);
    footElement_ = new QCPTextElement(plot_, QString());
    plot_->plotLayout()->addElement(row, 0, footElement_);
  }
  footElement_->setText(DisplayText(foot));
}

bool Chart::LegendVisible() const { return plot_->legend->visible(); }
void Chart::SetLegendVisible(bool visible) { plot_->legend->setVisible(visible); }
void Chart::SetLegendPlace(LegendPlace place) {
  legendPlace_ = place;
  PlaceLegend();
}
void Chart::PlaceLegend() {
  Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter;
  switch (legendPlace_) {
    case LegendPlace::Left:
      alignment = Qt::AlignLeft | Qt::AlignVCenter;
      break;
    case LegendPlace::Right:
      break;
    case LegendPlace::Top:
      alignment = Qt::AlignTop | Qt::AlignHCenter;
      break;
    case LegendPlace::Bottom:
      alignment = Qt::AlignBottom | Qt::AlignHCenter;
      break;
  }
  plot_->axisRect()->insetLayout()->setInsetAlignment(0, alignment);
}

template <class S, class... A>
S* Chart::Attach(VerticalAxis vertical, A&&... args) {
  QCPAxis* valueAxis = vertical == VerticalAxis::Right ? plot_->yAxis2 : plot_->yAxis;
  if (vertical != VerticalAxis::Left) plot_->yAxis2->setVisible(true);
  if (vertical == VerticalAxis::Both) {
    connect(plot_->yAxis, qOverload<const QCPRange&>(&QCPAxis::rangeChanged), plot_->yAxis2,
            qOverload<const QCPRange&>(&QCPAxis::setRange), Qt::UniqueConnection);
    plot_->yAxis2->setRange(plot_->yAxis->range());
  }
  auto series = std::make_unique<S>(plot_->xAxis, valueAxis, std::forward<A>(args)...);
  series->vertical_ = vertical;
  series->SetColour(series->Colour());
  S* raw = series.get();
  series_.push_back(std::move(series));
  return raw;
}

PointSeries* Chart::AddPointSeries(VerticalAxis vertical) { return Attach<PointSeries>(vertical); }
LineSeries* Chart::AddLineSeries(VerticalAxis vertical) {
  return Attach<LineSeries>(vertical, ChartSeries::Kind::Line);
}
LineSeries* Chart::AddFastLineSeries(VerticalAxis vertical) {
  return Attach<LineSeries>(vertical, ChartSeries::Kind::FastLine);
}
LineSeries* Chart::AddHorizLineSeries(VerticalAxis vertical) {
  return Attach<LineSeries>(vertical, ChartSeries::Kind::HorizLine);
}
BarSeries* Chart::AddBarSeries(VerticalAxis vertical) { return Attach<BarSeries>(vertical); }

HorizBarSeries* Chart::AddHorizBarSeries(AxisId verticalAxis) {
  const AxisId vertical = verticalAxis == AxisId::Right ? AxisId::Right : AxisId::Left;
  Axis(vertical).SetVisible(true);
  auto series = std::make_unique<HorizBarSeries>(Axis(vertical).Native(), Axis(AxisId::Bottom).Native());
  series->vertical_ = vertical == AxisId::Right ? VerticalAxis::Right : VerticalAxis::Left;
  HorizBarSeries* raw = series.get();
  series_.push_back(std::move(series));
  return raw;
}

ChartSeries* Chart::Series(int index) const {
  if (index < 0 || index >= SeriesCount()) return nullptr;
  return series_[static_cast<std::size_t>(index)].get();
}

int Chart::IndexOf(const ChartSeries* series) const {
  for (int i = 0; i < SeriesCount(); ++i)
    if (series_[static_cast<std::size_t>(i)].get() == series) return i;
  return -1;
}

void Chart::RemoveSeries(ChartSeries* series) {
  const int index = IndexOf(series);
  if (index >= 0) series_.erase(series_.begin() + index);
}

void Chart::RemoveAllSeries() { series_.clear(); }

void Chart::Refresh() {
  // Offsets are given in pixels of the current layout.
  LayOutPending();
  for (ChartAxis& axis : axes_) {
    if (!axis.AutomaticMinimum() && !axis.AutomaticMaximum()) continue;
    const QCPRange before = axis.Native()->range();
    axis.Native()->rescale(true);
    QCPRange after = axis.Native()->range();
    if (padToMarks_) {
      if (const auto marks = MarksRange(axis)) after = QCPRange(marks->first, marks->second);
    }
    if (!axis.AutomaticMinimum()) after.lower = before.lower;
    if (!axis.AutomaticMaximum()) after.upper = before.upper;
    axis.Native()->setRange(after);
    axis.ApplyOffsets();
  }
  if (plot_->isVisible()) {
    plot_->replot();
    return;
  }
  drawPending_ = layoutPending_ = true;
}

std::optional<std::pair<double, double>> Chart::MarksRange(const ChartAxis& axis) const {
  const QCPAxis* native = axis.Native();
  if (native->scaleType() != QCPAxis::stLinear) return std::nullopt;
  const bool horizontal = native->orientation() == Qt::Horizontal;
  double low = 0.0, high = 0.0;
  bool found = false;
  int pixels = 0;  // free pixels wanted beyond each end
  const auto take = [&](double a, double b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return;
    low = found ? std::min(low, a) : a;
    high = found ? std::max(high, b) : b;
    found = true;
  };
  for (const auto& series : series_) {
    if (!series->Visible() || series->Count() == 0) continue;
    const QCPAbstractPlottable* plottable = series->Native();
    const bool key = plottable->keyAxis() == native;
    if (!key && plottable->valueAxis() != native) continue;
    switch (series->SeriesKind()) {
      case ChartSeries::Kind::Point: {
        const auto& points = static_cast<const PointSeries&>(*series);
        take(key ? points.MinX() : points.MinY(), key ? points.MaxX() : points.MaxY());
        const int size =
            points.Style() == PointerStyle::SmallDot ? 2 : (horizontal ? points.HorizSize() : points.VertSize());
        pixels = std::max(pixels, size / 2 + 2);
        break;
      }
      case ChartSeries::Kind::Bar: {
        const auto& bars = static_cast<const BarSeries&>(*series);
        if (key) {
          const double half = bars.HalfWidth();
          take(bars.MinX() - half, bars.MaxX() + half);
          pixels = std::max(pixels, bars.BarPixelWidth() / 2 + 1);
        } else {
          // Bars stand on 0.
          take(std::min(bars.MinY(), 0.0), std::max(bars.MaxY(), 0.0));
          pixels = std::max(pixels, 1);
        }
        break;
      }
      case ChartSeries::Kind::Line:
      case ChartSeries::Kind::FastLine:
      case ChartSeries::Kind::HorizLine:
        take(key ? series->MinX() : series->MinY(), key ? series->MaxX() : series->MaxY());
        break;
      case ChartSeries::Kind::HorizBar: return std::nullopt;
    }
  }
  if (!found) return std::nullopt;
  if (!(high > low)) {
    // One value: a span around it, as wide as a hundredth of the value (1 about 0).
    const double half = low != 0.0 ? std::abs(low) * 0.01 : 1.0;
    low -= half;
    high += half;
  }
  const QRect area = native->axisRect()->rect();
  const int length = horizontal ? area.width() : area.height();
  const int inner = length - 2 * pixels;
  if (pixels > 0 && inner > 0) {
    const double perPixel = (high - low) / inner;
    low -= pixels * perPixel;
    high += pixels * perPixel;
  }
  return std::make_pair(low, high);
}

bool Chart::eventFilter(QObject* watched, QEvent* event) {
  if (watched != plot_) return QWidget::eventFilter(watched, event);
  // A resize only notes the new size: the chart is drawn when it is painted, once however many
  // sizes a window's layout passed through on the way (a million points take a while to draw).
  if (event->type() == QEvent::Resize) {
    plot_->setViewport(plot_->rect());
    drawPending_ = layoutPending_ = true;
    plot_->update();
    return true;
  }
  // Drawn before its layers are painted; the widget is updated again once drawn, which paints
  // the new layers.
  if (event->type() == QEvent::Paint && drawPending_) plot_->replot(QCustomPlot::rpQueuedRefresh);
  return QWidget::eventFilter(watched, event);
}

QImage Chart::Render(int width, int height) { return plot_->toPixmap(width, height).toImage(); }

QRect Chart::PlotArea() const {
  LayOutPending();
  return plot_->axisRect()->rect();
}

bool Chart::TitleContains(QPoint position) const {
  LayOutPending();
  return titleElement_ && titleElement_->outerRect().contains(position);
}

void Chart::LayOutPending() const {
  if (!layoutPending_) return;
  for (const auto phase :
       {QCPLayoutElement::upPreparation, QCPLayoutElement::upMargins, QCPLayoutElement::upLayout})
    plot_->plotLayout()->update(phase);
}

// ---------------------------------------------------------------------------------------------
// Mouse

void Chart::Press(QMouseEvent* event) {
  emit MousePressed(event->button(), event->modifiers(), event->pos());
  dragButton_ = event->button();
  dragStart_ = event->pos();
  dragged_ = false;
}

void Chart::Move(QMouseEvent* event) {
  emit MouseMoved(event->modifiers(), event->pos());
  if (dragButton_ == Qt::NoButton) return;
  const QPoint delta = event->pos() - dragStart_;
  if (!dragged_ && delta.manhattanLength() < kDragPixels) return;
  dragged_ = true;
  if (dragButton_ == Qt::LeftButton) {
    if (!zoomEnabled_) return;
    band_->setGeometry(QRect(dragStart_, event->pos()).normalized());
    band_->show();
  } else if (dragButton_ == Qt::RightButton) {
    if (panning_ == ChartPanning::None) return;
    // Pan by the pixels moved since the last move.
    for (ChartAxis& axis : axes_) {
      QCPAxis* native = axis.Native();
      const bool horizontal = native->orientation() == Qt::Horizontal;
      if (!horizontal && panning_ == ChartPanning::Horizontal) continue;
      const double d = horizontal ? delta.x() : delta.y();
      const double lower = native->pixelToCoord(native->coordToPixel(native->range().lower) - d);
      const double upper = native->pixelToCoord(native->coordToPixel(native->range().upper) - d);
      native->setRange(lower, upper);
    }
    dragStart_ = event->pos();
    plot_->replot();
    emit Scrolled();
  }
}

void Chart::Release(QMouseEvent* event) {
  emit MouseReleased(event->button(), event->modifiers(), event->pos());
  const Qt::MouseButton button = dragButton_;
  dragButton_ = Qt::NoButton;
  band_->hide();
  if (button == Qt::NoButton) return;
  if (dragged_) {
    dragged_ = false;
    // A drag that moved no range is over.
    if (button == Qt::LeftButton && !zoomEnabled_) return;
    if (button == Qt::RightButton && panning_ == ChartPanning::None) return;
    if (button == Qt::LeftButton) {
      const QPoint end = event->pos();
      if (end.x() > dragStart_.x() && end.y() > dragStart_.y()) {
        for (ChartAxis& axis : axes_) {
          QCPAxis* native = axis.Native();
          const bool horizontal = native->orientation() == Qt::Horizontal;
          const double a = native->pixelToCoord(horizontal ? dragStart_.x() : dragStart_.y());
          const double b = native->pixelToCoord(horizontal ? end.x() : end.y());
          native->setRange(std::min(a, b), std::max(a, b));
        }
        plot_->replot();
      } else {
        for (ChartAxis& axis : axes_) axis.RestoreSetRange();
        Refresh();
      }
    }
    emit RangeChanged();
    return;
  }
  if (button == Qt::RightButton) {
    emit MenuRequested(plot_->mapToGlobal(event->pos()));
    return;
  }
  if (titleElement_ && titleElement_->outerRect().contains(event->pos())) {
    emit TitleClicked();
    return;
  }
  for (int i = SeriesCount() - 1; i >= 0; --i) {
    ChartSeries* series = Series(i);
    if (!series->Visible()) continue;
    const int index = series->PointIndexAt(event->pos());
    if (index >= 0) {
      emit PointClicked(series, index, button, event->pos());
      return;
    }
  }
  emit ClickedBackground(button, event->pos());
}

// ---------------------------------------------------------------------------------------------
// Output

namespace {

QByteArray SvgOf(QCustomPlot* plot, int width, int height) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&buffer);
  generator.setSize(QSize(width, height));
  generator.setViewBox(QRect(0, 0, width, height));
  {
    QCPPainter painter(&generator);
    plot->toPainter(&painter, width, height);
  }
  return buffer.data();
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

std::string Chart::SaveImage(const std::string& path, std::string* error) {
  StagedFile staged;
  const std::string target = StageImage(path, staged, error);
  if (target.empty()) return target;
  std::string reason;
  if (ReplaceFileSet({staged}, {}, reason)) return target;
  if (error) *error = reason;
  return std::string();
}

std::string Chart::StageImage(const std::string& path, StagedFile& staged, std::string* error) {
  const std::size_t dot = path.find_last_of('.');
  const std::string extension = dot == std::string::npos ? std::string() : Lower(path.substr(dot));
  const int width = std::max(plot_->width(), 1), height = std::max(plot_->height(), 1);
  std::string target = path;
  if (extension == ".wmf" || extension == ".emf") target = path.substr(0, dot) + ".svg";
  // Written beside the file it replaces (the file a link leads to), put in place when complete.
  std::string reason;
  if (!StageNew(target, staged, reason)) {
    if (error) *error = reason;
    return std::string();
  }
  const std::string& temporary = staged.temporary;
  auto fail = [&](const QString& why) {
    QFile::remove(QString::fromStdString(temporary));
    if (error) *error = why.toStdString();
    return std::string();
  };
  if (extension == ".svg" || extension == ".wmf" || extension == ".emf") {
    QFile file(QString::fromStdString(temporary));
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (file.write(SvgOf(plot_, width, height)) < 0 || !file.flush()) return fail(file.errorString());
  } else {
    const char* format = extension == ".jpg" || extension == ".jpeg" ? "JPG" : extension == ".bmp" ? "BMP" : "PNG";
    QImageWriter writer(QString::fromStdString(temporary), format);
    if (!writer.write(Render(width, height))) return fail(writer.errorString());
  }
  return target;
}

QMimeData* Chart::MimeData() {
  const int width = std::max(plot_->width(), 1), height = std::max(plot_->height(), 1);
  auto* mime = new QMimeData;
  mime->setImageData(Render(width, height));
  mime->setData("image/svg+xml", SvgOf(plot_, width, height));
  return mime;
}

void Chart::CopyToClipboard() { QGuiApplication::clipboard()->setMimeData(MimeData()); }

void Chart::Print(QPrinter& printer) {
  QCPPainter painter(&printer);
  if (!painter.isActive()) return;
  const QRect page = painter.viewport();
  const int width = std::max(plot_->width(), 1), height = std::max(plot_->height(), 1);
  const double scale = std::min(page.width() / static_cast<double>(width), page.height() / static_cast<double>(height));
  painter.scale(scale, scale);
  plot_->toPainter(&painter, width, height);
}

namespace {
PrintDialogRunner& PrintRunner() {
  static PrintDialogRunner runner;
  return runner;
}
}  // namespace

PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner) {
  PrintDialogRunner previous = std::move(PrintRunner());
  PrintRunner() = std::move(runner);
  return previous;
}

bool PrintChart(Chart& chart, QWidget* parent) {
  QPrinter printer;
  printer.setPageOrientation(QPageLayout::Landscape);
  bool accepted = false;
  if (PrintRunner()) {
    accepted = PrintRunner()(printer, parent);
  } else {
    QPrintDialog dialog(&printer, parent);
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) chart.Print(printer);
  return accepted;
}

namespace {
DefaultPrinterSetup& DefaultSetup() {
  static DefaultPrinterSetup setup;
  return setup;
}
}  // namespace

DefaultPrinterSetup SetDefaultPrinterSetup(DefaultPrinterSetup setup) {
  DefaultPrinterSetup previous = std::move(DefaultSetup());
  DefaultSetup() = std::move(setup);
  return previous;
}

void PrintChartOnDefaultPrinter(Chart& chart) {
  QPrinter printer;  // the system's default printer
  printer.setPageOrientation(QPageLayout::Landscape);
  if (DefaultSetup()) DefaultSetup()(printer);
  chart.Print(printer);
}

// ---------------------------------------------------------------------------------------------
// The chart editor

bool EditChart(Chart& chart, QWidget* parent) {
  QDialog dialog(parent);
  dialog.setObjectName("ChartEditor");
  dialog.setWindowTitle("Edit Chart");
  auto* form = new QFormLayout(&dialog);
  auto* title = new QLineEdit(DisplayText(chart.Title()), &dialog);
  title->setObjectName("Title");
  form->addRow("Title:", title);
  auto* foot = new QLineEdit(DisplayText(chart.Foot()), &dialog);
  foot->setObjectName("Foot");
  form->addRow("Foot:", foot);
  struct AxisEdits {
    AxisId id;
    QLineEdit *title, *minimum, *maximum;
    QCheckBox *automatic, *log, *grid;
  };
  std::vector<AxisEdits> axes;
  for (auto [id, name] : {std::pair{AxisId::Bottom, "Bottom"}, std::pair{AxisId::Left, "Left"},
                          std::pair{AxisId::Right, "Right"}}) {
    ChartAxis& axis = chart.Axis(id);
    AxisEdits e{id,
                new QLineEdit(DisplayText(axis.Title()), &dialog),
                new QLineEdit(QString::number(axis.Minimum(), 'g', 15), &dialog),
                new QLineEdit(QString::number(axis.Maximum(), 'g', 15), &dialog),
                new QCheckBox("Automatic", &dialog),
                new QCheckBox("Logarithmic", &dialog),
                new QCheckBox("Grid", &dialog)};
    e.automatic->setChecked(axis.Automatic());
    e.log->setChecked(axis.Logarithmic());
    e.grid->setChecked(axis.GridVisible());
    const QString prefix = name;
    e.title->setObjectName(prefix + "Title");
    e.minimum->setObjectName(prefix + "Minimum");
    e.maximum->setObjectName(prefix + "Maximum");
    e.automatic->setObjectName(prefix + "Automatic");
    e.log->setObjectName(prefix + "Logarithmic");
    e.grid->setObjectName(prefix + "Grid");
    auto* row = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{e.minimum, e.maximum, e.automatic, e.log, e.grid}) row->addWidget(w);
    form->addRow(prefix + " axis title:", e.title);
    form->addRow(prefix + " axis:", row);
    axes.push_back(e);
  }
  std::vector<std::pair<QCheckBox*, QLineEdit*>> series;
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    ChartSeries* s = chart.Series(i);
    auto* visible = new QCheckBox(DisplayText(s->Title().empty() ? "Series " + std::to_string(i) : s->Title()), &dialog);
    visible->setChecked(s->Visible());
    visible->setObjectName(QString("SeriesVisible%1").arg(i));
    auto* colour = new QLineEdit(ToQColor(s->Colour()).name(), &dialog);
    colour->setObjectName(QString("SeriesColour%1").arg(i));
    auto* row = new QHBoxLayout;
    row->addWidget(visible);
    row->addWidget(colour);
    form->addRow(QString("Series %1:").arg(i), row);
    series.emplace_back(visible, colour);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  form->addRow(buttons);
  if (RunModal(dialog) != QDialog::Accepted) return false;

  chart.SetTitle(title->text().toStdString());
  chart.SetFoot(foot->text().toStdString());
  for (const AxisEdits& e : axes) {
    ChartAxis& axis = chart.Axis(e.id);
    axis.SetTitle(e.title->text().toStdString());
    axis.SetLogarithmic(e.log->isChecked());
    axis.SetGridVisible(e.grid->isChecked());
    axis.SetAutomatic(e.automatic->isChecked());
    bool okMin = false, okMax = false;
    const double minimum = e.minimum->text().toDouble(&okMin), maximum = e.maximum->text().toDouble(&okMax);
    if (!e.automatic->isChecked() && okMin && okMax) axis.SetMinMax(minimum, maximum);
  }
  for (std::size_t i = 0; i < series.size(); ++i) {
    ChartSeries* s = chart.Series(static_cast<int>(i));
    s->SetVisible(series[i].first->isChecked());
    const QColor colour(series[i].second->text());
    if (colour.isValid()) s->SetColour(FromQColor(colour));
  }
  chart.Refresh();
  return true;
}

}  // namespace tessaro
