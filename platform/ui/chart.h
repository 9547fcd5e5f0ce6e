#pragma once
// The program's charts: a widget over QCustomPlot with axes that are automatic or fixed, a
// title and series of several kinds. Code that decides what to plot hands prepared arrays to
// a series; the series draws them. New series kinds derive from ChartSeries.

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QCPAxis;
class QCPTextElement;
class QCustomPlot;
class QCPAbstractPlottable;

namespace tessaro {

enum class AxisId { Left, Right, Bottom, Top };

class ChartAxis {
 public:
  explicit ChartAxis(QCPAxis* axis) : axis_(axis) {}
  // An automatic axis takes the range of its series at every Refresh (on by default).
  bool Automatic() const { return automatic_; }
  void SetAutomatic(bool automatic) { automatic_ = automatic; }
  // The shown range; setting it leaves Automatic as it is.
  double Minimum() const;
  double Maximum() const;
  void SetMinMax(double minimum, double maximum);
  // Pixels left free below the minimum and above the maximum at Refresh.
  void SetOffsets(int minimumOffset, int maximumOffset);
  bool Visible() const;
  void SetVisible(bool visible);
  void SetTitle(const std::string& title);
  // The pixel of a value along the axis and the value of a pixel.
  double CalcPosValue(double value) const;
  double CalcPosPoint(double pixel) const;
  QCPAxis* Native() const { return axis_; }

 private:
  friend class Chart;
  void ApplyOffsets();

  QCPAxis* axis_;
  bool automatic_ = true;
  int minimumOffset_ = 0;
  int maximumOffset_ = 0;
};

class ChartSeries {
 public:
  enum class Kind { HorizBar };
  virtual ~ChartSeries() = default;
  virtual Kind SeriesKind() const = 0;
  // Removes every point.
  virtual void Clear() = 0;
  virtual int Count() const = 0;
  virtual QCPAbstractPlottable* Native() const = 0;
  // A free integer, as the old series' Tag.
  int Tag = 0;
};

// Horizontal bars: bar i reaches from 0 to Length(i) along the horizontal axis at height Y(i)
// on its vertical axis, in its own colour (0x00BBGGRR). Many bars of one length draw as one
// image strip, so a colour scale of thousands of bars costs one image per paint.
class HorizBarSeries final : public ChartSeries {
 public:
  class Plottable;
  HorizBarSeries(QCPAxis* verticalAxis, QCPAxis* horizontalAxis);
  ~HorizBarSeries() override;
  Kind SeriesKind() const override { return Kind::HorizBar; }
  void Clear() override;
  int Count() const override;
  QCPAbstractPlottable* Native() const override;
  // Appends one bar.
  void AddBar(double length, double y, const std::string& label, std::uint32_t colour);
  // Replaces the bars by ys.size() bars of one length (colours.size() must equal ys.size()).
  void Assign(double length, std::span<const double> ys, std::span<const std::uint32_t> colours);
  double Length(int i) const;
  double Y(int i) const;
  std::uint32_t ColourAt(int i) const;
  std::string Label(int i) const;

 private:
  Plottable* plottable_;  // owned by the plot
};

class Chart : public QWidget {
  Q_OBJECT
 public:
  explicit Chart(QWidget* parent = nullptr);
  ~Chart() override;

  ChartAxis& Axis(AxisId id);
  std::string Title() const { return title_; }
  // Sets the title shown above the plot ("" hides it).
  void SetTitle(const std::string& title);

  // Adds a series plotted against the vertical axis given (made visible) and the bottom axis.
  HorizBarSeries* AddHorizBarSeries(AxisId verticalAxis = AxisId::Left);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // nullptr outside 0..SeriesCount()-1.
  ChartSeries* Series(int index) const;
  // Deletes every series.
  void RemoveAllSeries();

  // Ranges automatic axes to their series, applies offsets and repaints.
  void Refresh();
  // The chart drawn at width by height pixels (0 for the widget's own size).
  QImage Render(int width = 0, int height = 0);
  // The plotting area of the last drawing, in chart pixels.
  QRect PlotArea() const;
  QCustomPlot* Plot() const { return plot_; }

 private:
  QCustomPlot* plot_;
  QCPTextElement* titleElement_ = nullptr;
  std::string title_;
  std::vector<ChartAxis> axes_;
  std::vector<std::unique_ptr<ChartSeries>> series_;
};

}  // namespace tessaro
