#pragma once
// The program's charts: a widget over QCustomPlot with axes that are automatic or fixed, a
// title, a legend and series of several kinds. Code that decides what to plot hands prepared
// arrays to a series; the series keeps them flat (one array per coordinate, colour and label)
// and paints straight from them, so a million points cost no object per point.
//
// Mouse: a left drag to the bottom right zooms to the dragged rectangle, a left drag to the top
// left returns to the automatic ranges (a fixed axis to the range the program set), a right drag
// pans (raising Scrolled at every step); each of them raises RangeChanged once. A chart may turn
// zooming off and limit panning. A right click without a drag raises MenuRequested. A click that
// moves no range raises
// PointClicked for the topmost series point under it, or ClickedBackground.

#include <QFont>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/big_buffer.h"
#include "platform/packed_texts.h"

class QCPAxis;
class QCPLayerable;
class QCPTextElement;
class QCustomPlot;
class QCPAbstractPlottable;
class QMimeData;
class QPainter;
class QPrinter;
class QRubberBand;

namespace tessaro {

struct StagedFile;

enum class AxisId { Left, Right, Bottom, Top };
// The vertical axis of a series; Both plots against the left axis and keeps the right axis'
// range equal to it.
enum class VerticalAxis { Left, Right, Both };

class ChartAxis {
 public:
  explicit ChartAxis(QCPAxis* axis);
  // An automatic axis takes the range of its series at every Refresh (on by default). Each end
  // may be automatic on its own; Automatic() is true when both are.
  bool Automatic() const { return automaticMinimum_ && automaticMaximum_; }
  void SetAutomatic(bool automatic) { automaticMinimum_ = automaticMaximum_ = automatic; }
  bool AutomaticMinimum() const { return automaticMinimum_; }
  bool AutomaticMaximum() const { return automaticMaximum_; }
  void SetAutomaticMinimum(bool automatic) { automaticMinimum_ = automatic; }
  void SetAutomaticMaximum(bool automatic) { automaticMaximum_ = automatic; }
  // The shown range; setting it leaves Automatic as it is. The range set here is the one a
  // fixed axis returns to when the user undoes a zoom or pan.
  double Minimum() const;
  double Maximum() const;
  void SetMinMax(double minimum, double maximum);
  void SetMinimum(double minimum);
  void SetMaximum(double maximum);
  // Shows a range as the user's zoom does: undoing the zoom still returns to the range last set
  // by SetMinMax (charts that follow each other's zoom show it this way). Raises no signal.
  void ShowRange(double minimum, double maximum);
  // Pixels left free below the minimum and above the maximum at Refresh.
  void SetOffsets(int minimumOffset, int maximumOffset);
  bool Visible() const;
  void SetVisible(bool visible);
  std::string Title() const { return title_; }
  void SetTitle(const std::string& title);
  void SetTitleBold(bool bold);
  bool Inverted() const;
  void SetInverted(bool inverted);
  // A logarithmic axis draws no value at or below 0.
  bool Logarithmic() const;
  void SetLogarithmic(bool logarithmic);
  // The step between labels; 0 lets the axis choose.
  double Increment() const { return increment_; }
  void SetIncrement(double increment);
  // Labels given by the caller replace the computed ones: text at value (" " a bare tick).
  void AddCustomLabel(double value, const std::string& text);
  void ClearCustomLabels();
  // Replaces every custom label at once (empty: the computed labels again).
  void SetCustomLabels(std::vector<std::pair<double, std::string>> labels);
  const std::vector<std::pair<double, std::string>>& CustomLabels() const { return customLabels_; }
  // Labels as dates of day numbers (days since 30 December 1899), by a Qt date format.
  bool DateLabels() const { return dateLabels_; }
  void SetDateLabels(bool dates, const std::string& format = "dd/MM/yyyy");
  // Labels written by a number picture ("#,##0.###"; "" for the axis' own labels).
  void SetValueFormat(const std::string& pattern);
  std::string ValueFormat() const { return valueFormat_; }
  bool GridVisible() const;
  void SetGridVisible(bool visible);
  // Chooses the most labels, up to the axis' usual number, whose texts for the current range
  // stand side by side without touching along an axis of length pixels (a narrow chart shows
  // fewer labels instead of overlapping ones). Returns the labels' count.
  int FitLabels(int length);
  // The pixel of a value along the axis and the value of a pixel.
  double CalcPosValue(double value) const;
  double CalcPosPoint(double pixel) const;
  QCPAxis* Native() const { return axis_; }

 private:
  friend class Chart;
  class Ticker;
  void ApplyOffsets();
  void Retick();

  // Keeps the axis's range as the one the program set, for RestoreSetRange.
  void NoteSetRange();
  // Gives the fixed ends back the range last set by the program.
  void RestoreSetRange();

  QCPAxis* axis_;
  std::string title_;
  double setMinimum_ = 0.0;
  double setMaximum_ = 0.0;
  bool rangeSet_ = false;  // SetMinMax (or both ends) was called
  bool automaticMinimum_ = true;
  bool automaticMaximum_ = true;
  int minimumOffset_ = 0;
  int maximumOffset_ = 0;
  double increment_ = 0.0;
  int tickCount_ = 0;  // 0: the axis' usual number
  bool dateLabels_ = false;
  std::string dateFormat_;
  std::string valueFormat_;
  std::vector<std::pair<double, std::string>> customLabels_;
};

class ChartSeries {
 public:
  enum class Kind { Point, Line, FastLine, HorizLine, Bar, HorizBar };
  // Takes the plottable from the plot.
  virtual ~ChartSeries();
  virtual Kind SeriesKind() const = 0;
  // Removes every point.
  virtual void Clear() = 0;
  virtual int Count() const = 0;
  QCPAbstractPlottable* Native() const { return native_; }
  // The extremes of the values; 0 for an empty series.
  virtual double MinX() const = 0;
  virtual double MaxX() const = 0;
  virtual double MinY() const = 0;
  virtual double MaxY() const = 0;
  // Index of the point drawn under the chart pixel, or -1.
  virtual int PointIndexAt(QPointF) const { return -1; }
  // A free integer, as the old series' Tag.
  int Tag = 0;
  std::string Title() const { return title_; }
  void SetTitle(const std::string& title);
  std::uint32_t Colour() const { return colour_; }
  virtual void SetColour(std::uint32_t colour);
  bool Visible() const;
  void SetVisible(bool visible);
  bool ShowInLegend() const { return showInLegend_; }
  void SetShowInLegend(bool show);
  VerticalAxis Vertical() const { return vertical_; }

 protected:
  friend class Chart;
  QCPAbstractPlottable* native_ = nullptr;  // owned by the plot
  std::string title_;
  std::uint32_t colour_ = 0xFF;  // red
  bool showInLegend_ = true;
  VerticalAxis vertical_ = VerticalAxis::Left;
};

// Symbol styles of a point series, in the order the XY plot's style list offers them.
enum class PointerStyle {
  Rectangle, Circle, Triangle, DownTriangle, Cross, DiagCross, Star, Diamond, SmallDot, Nothing,
  LeftTriangle, RightTriangle, Hexagon
};
inline constexpr int kPointerStyleCount = 13;

// Points in the order added, each with its own colour and label (marks show the labels).
class PointSeries final : public ChartSeries {
 public:
  class Plottable;
  PointSeries(QCPAxis* keyAxis, QCPAxis* valueAxis);
  Kind SeriesKind() const override { return Kind::Point; }
  void Clear() override;
  int Count() const override;
  double MinX() const override;
  double MaxX() const override;
  double MinY() const override;
  double MaxY() const override;
  int PointIndexAt(QPointF pixel) const override;
  void Reserve(std::size_t count);
  void AddXY(double x, double y, const std::string& label, std::uint32_t colour);
  // Replaces the points (labels may be empty: no labels; colours empty: the series' colour).
  void Assign(BigVector<double> xs, BigVector<double> ys, BigVector<std::uint32_t> colours,
              PackedTexts labels = {});
  // Replaces the points' colours, one per point, keeping the points.
  void SetColours(BigVector<std::uint32_t> colours);
  // Copies other's points, colours and labels as whole arrays; with format also its symbol,
  // size, transparency, marks, colour, title and Tag.
  void AssignFrom(const PointSeries& other, bool format);
  double X(int i) const;
  double Y(int i) const;
  std::uint32_t ColourAt(int i) const;
  std::string Label(int i) const;
  std::span<const double> Xs() const;
  std::span<const double> Ys() const;
  PointerStyle Style() const;
  void SetStyle(PointerStyle style);
  int HorizSize() const;
  int VertSize() const;
  void SetSize(int width, int height);
  // 0 (opaque) to 100 percent.
  int Transparency() const;
  void SetTransparency(int percent);
  bool MarksVisible() const;
  void SetMarksVisible(bool visible);

 private:
  Plottable* plottable_;  // owned by the plot
};

// Threads that stamp a point series of many points on screen and into images (0 or less: the
// hardware's). The image is the same for any count; meant for tests that show it.
void SetPointDrawingThreads(int threads);

// A line through the points in the order given (ascending X), each point with a colour; a fast
// line is the same line without per-point colours and thins itself to the screen's pixels.
class LineSeries final : public ChartSeries {
 public:
  class Plottable;
  // horizontal: the value runs along the bottom axis and the points join in order of depth
  // (the vertical value).
  LineSeries(QCPAxis* keyAxis, QCPAxis* valueAxis, Kind kind);
  Kind SeriesKind() const override { return kind_; }
  void Clear() override;
  int Count() const override;
  double MinX() const override;
  double MaxX() const override;
  double MinY() const override;
  double MaxY() const override;
  int PointIndexAt(QPointF pixel) const override;
  void SetColour(std::uint32_t colour) override;
  void AddXY(double x, double y, const std::string& label = {}, std::uint32_t colour = 0);
  void Assign(std::vector<double> xs, std::vector<double> ys);
  double X(int i) const;
  double Y(int i) const;
  std::span<const double> Xs() const;
  std::span<const double> Ys() const;
  int PenWidth() const;
  void SetPenWidth(int width);
  // Qt's pen styles (Qt::SolidLine, Qt::DashLine, ...).
  void SetDash(int qtPenStyle);

 private:
  Plottable* plottable_;
  Kind kind_;
};

// Vertical bars from 0 to Y at X, each in its own colour.
class BarSeries final : public ChartSeries {
 public:
  class Plottable;
  BarSeries(QCPAxis* keyAxis, QCPAxis* valueAxis);
  Kind SeriesKind() const override { return Kind::Bar; }
  void Clear() override;
  int Count() const override;
  double MinX() const override;
  double MaxX() const override;
  double MinY() const override;
  double MaxY() const override;
  int PointIndexAt(QPointF pixel) const override;
  void AddBar(double x, double y, const std::string& label, std::uint32_t colour);
  // Replaces the bars (colours empty: the series' colour; else one per bar).
  void Assign(std::vector<double> xs, std::vector<double> ys, std::vector<std::uint32_t> colours);
  double X(int i) const;
  double Y(int i) const;
  // The bar's own colour (0x00BBGGRR); 0 outside the bars.
  std::uint32_t ColourAt(int i) const;
  // A black outline of this many pixels round each bar; 0 (the default) draws none. Many bars
  // without an outline paint as one image.
  int PenWidth() const;
  void SetPenWidth(int width);
  // Bars of a fixed width in pixels; 0 (the default) makes them 80 % of the closest spacing.
  int BarPixelWidth() const;
  void SetBarPixelWidth(int pixels);
  // Half a bar's width along the key axis in data units (0 with a fixed pixel width).
  double HalfWidth() const;

 private:
  Plottable* plottable_;
};

// Horizontal bars: bar i reaches from 0 to Length(i) along the horizontal axis at height Y(i)
// on its vertical axis, in its own colour (0x00BBGGRR). Many bars of one length draw as one
// image strip, so a colour scale of thousands of bars costs one image per paint.
class HorizBarSeries final : public ChartSeries {
 public:
  class Plottable;
  HorizBarSeries(QCPAxis* verticalAxis, QCPAxis* horizontalAxis);
  Kind SeriesKind() const override { return Kind::HorizBar; }
  void Clear() override;
  int Count() const override;
  double MinX() const override;
  double MaxX() const override;
  double MinY() const override;
  double MaxY() const override;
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

enum class LegendPlace { Left, Right, Top, Bottom };
// Which axes a right drag pans.
enum class ChartPanning { None, Horizontal, Both };

class Chart : public QWidget {
  Q_OBJECT
 public:
  explicit Chart(QWidget* parent = nullptr);
  ~Chart() override;

  ChartAxis& Axis(AxisId id);
  const ChartAxis& Axis(AxisId id) const;
  std::string Title() const { return title_; }
  // Sets the title shown above the plot ("" hides it); "\n" separates lines.
  void SetTitle(const std::string& title);
  void SetTitleBold(bool bold);
  // The title's font (bold, underline, size); kept for a title set later.
  QFont TitleFont() const;
  void SetTitleFont(const QFont& font);
  std::string Foot() const { return foot_; }
  void SetFoot(const std::string& foot);
  bool LegendVisible() const;
  void SetLegendVisible(bool visible);
  void SetLegendPlace(LegendPlace place);
  // A flag kept for the callers that set it; the drawing is the same.
  bool View3D = false;
  // A free text kept with the chart (the trend line remembers the plot's title in it).
  std::string Keyword;
  // A free integer, as the old chart's Tag.
  int Tag = 0;
  // Left drags zoom and unzoom (on by default); when off they change no range.
  bool ZoomEnabled() const { return zoomEnabled_; }
  void SetZoomEnabled(bool enabled) { zoomEnabled_ = enabled; }
  // The axes a right drag pans (both by default).
  ChartPanning Panning() const { return panning_; }
  void SetPanning(ChartPanning panning) { panning_ = panning; }

  // Series are plotted against the bottom axis and the vertical axis given (made visible).
  PointSeries* AddPointSeries(VerticalAxis vertical = VerticalAxis::Left);
  LineSeries* AddLineSeries(VerticalAxis vertical = VerticalAxis::Left);
  LineSeries* AddFastLineSeries(VerticalAxis vertical = VerticalAxis::Left);
  LineSeries* AddHorizLineSeries(VerticalAxis vertical = VerticalAxis::Left);
  BarSeries* AddBarSeries(VerticalAxis vertical = VerticalAxis::Left);
  HorizBarSeries* AddHorizBarSeries(AxisId verticalAxis = AxisId::Left);
  int SeriesCount() const { return static_cast<int>(series_.size()); }
  // nullptr outside 0..SeriesCount()-1.
  ChartSeries* Series(int index) const;
  int IndexOf(const ChartSeries* series) const;
  // Deletes one series (nothing for one not of this chart).
  void RemoveSeries(ChartSeries* series);
  // Deletes every series.
  void RemoveAllSeries();

  // Takes over other's title, foot, legend, 3D flag and each axis' title, range, automatic,
  // inverted, logarithmic, value format and visibility (not its series).
  void AssignSettings(const Chart& other);
  // Ranges automatic axes to their series, applies offsets and repaints. A chart that is not on
  // screen is drawn when it is next painted: a million points drawn before the window is shown
  // would be drawn again at the size the window gives it.
  void Refresh();
  // With marks padded, an automatic axis reaches past its series' extremes far enough that every
  // point symbol and bar is drawn whole (a single value gets a span around it); off by default,
  // where axes end at the extremes.
  void SetPadToMarks(bool pad) { padToMarks_ = pad; }
  bool PadToMarks() const { return padToMarks_; }
  // The chart drawn at width by height pixels (0 for the widget's own size).
  QImage Render(int width = 0, int height = 0);
  // The plotting area, in chart pixels, as the chart's current ranges and labels lay it out.
  QRect PlotArea() const;
  // True when position (chart pixels) lies on the chart's title.
  bool TitleContains(QPoint position) const;
  QCustomPlot* Plot() const { return plot_; }

  // Saves the chart at its on-screen size by the extension: .png, .jpg/.jpeg, .bmp, or .svg
  // (also for .wmf and .emf, whose name then ends in .svg). The path written, or "" on failure
  // with its reason in *error when given.
  std::string SaveImage(const std::string& path, std::string* error = nullptr);
  // The same image written to a temporary beside the file it is to replace, for a caller that
  // puts it in place together with other files (ReplaceFileSet). The path the set will hold, or
  // "" on failure with its reason in *error (nothing is left behind).
  std::string StageImage(const std::string& path, StagedFile& staged, std::string* error = nullptr);
  // The chart as an image and as "image/svg+xml".
  QMimeData* MimeData();
  void CopyToClipboard();
  // Draws the chart onto printer's page.
  void Print(QPrinter& printer);
  // Painted after the chart on screen and into every image made of it.
  std::function<void(QPainter&)> AfterDraw;

 signals:
  void MousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
  void MouseMoved(Qt::KeyboardModifiers modifiers, QPoint position);
  // Every button release, with the keys held at release.
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint position);
  void MouseDoubleClicked(QPoint position);
  void PointClicked(ChartSeries* series, int index, Qt::MouseButton button, QPoint position);
  void ClickedBackground(Qt::MouseButton button, QPoint position);
  void TitleClicked();
  void AxisClicked(AxisId axis);
  void RangeChanged();
  // Every step of a right-drag pan, after the ranges moved.
  void Scrolled();
  void MenuRequested(QPoint globalPosition);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  template <class S, class... A>
  S* Attach(VerticalAxis vertical, A&&... args);
  void Press(QMouseEvent* event);
  void Move(QMouseEvent* event);
  void Release(QMouseEvent* event);
  void PlaceLegend();
  // Lays the plot out for its current size and ranges, as a drawing would, when a size or
  // refresh came after the last layout.
  void LayOutPending() const;

  QCustomPlot* plot_;
  QCPTextElement* titleElement_ = nullptr;
  QCPTextElement* footElement_ = nullptr;
  QCPLayerable* afterDrawLayer_ = nullptr;
  QRubberBand* band_ = nullptr;
  std::string title_;
  std::string foot_;
  LegendPlace legendPlace_ = LegendPlace::Right;
  std::vector<ChartAxis> axes_;
  std::vector<std::unique_ptr<ChartSeries>> series_;
  Qt::MouseButton dragButton_ = Qt::NoButton;
  QPoint dragStart_;
  bool dragged_ = false;
  // A size or a refresh came that no drawing has followed (the chart is drawn when painted), and
  // that no layout has followed (an image made of the chart lays it out too).
  bool drawPending_ = false;
  bool layoutPending_ = false;
  std::optional<QFont> titleFont_;
  bool zoomEnabled_ = true;
  bool padToMarks_ = false;
  ChartPanning panning_ = ChartPanning::Both;
  // The range of an automatic axis holding its series' marks whole; nullopt without series on it.
  std::optional<std::pair<double, double>> MarksRange(const ChartAxis& axis) const;
};

// The chart editor ("Edit Chart"): titles, axis ranges and kinds, grids, series colours and
// visibility. Shown through RunModal, so tests answer it; applies the edits when accepted.
// False when cancelled.
bool EditChart(Chart& chart, QWidget* parent = nullptr);

// The printer dialog; tests replace it. Returns whether to print.
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent)>;
PrintDialogRunner SetPrintDialogRunner(PrintDialogRunner runner);
// Asks for a printer and prints the chart on it. False when cancelled.
bool PrintChart(Chart& chart, QWidget* parent = nullptr);
// Prints the chart on the default printer without a dialog. Tests set the printer up (a PDF
// file, say) through the setup given here; returns the previous one.
using DefaultPrinterSetup = std::function<void(QPrinter& printer)>;
DefaultPrinterSetup SetDefaultPrinterSetup(DefaultPrinterSetup setup);
void PrintChartOnDefaultPrinter(Chart& chart);

}  // namespace tessaro
