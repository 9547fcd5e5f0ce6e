#pragma once
// The window-free part of the XY plot: which grid rows it visits and tests, how a row becomes a
// point (plain, dated or coloured by a colour column), the colour legend, the graph range and
// the timing line. The form reads its controls into these records and draws what they give.

#include <QLocale>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/table/file_grid.h"
#include "foundation/colours.h"
#include "foundation/geometry.h"
#include "platform/big_buffer.h"
#include "platform/packed_texts.h"
#include "platform/progress.h"

namespace tessaro {

// The page's row choices.
struct XYRowChoice {
  int firstDataRow = 1;
  int lastRow = 0;  // the grid's last row
  int step = 1;     // the skip step, 1 or more
  bool filter = false;
  bool filterChosen = false;  // a filter value is chosen
  MinMax filterRows;          // the chosen value's first and last grid row
  std::string filterText;     // the chosen value ("" when none)
  bool unsorted = false;
  bool highlight = false;
  int lineColumn = -1;
};

// Rows start, start + step, ... up to end (inclusive); with textTest a row's line-column text
// must equal text ignoring case (highlight: a row that fails is still plotted in black when the
// plot is not coloured).
struct XYRowPlan {
  int start = 1;
  int end = 0;
  int step = 1;
  int lastRow = 0;  // the grid's last row (the date mode reads to it)
  bool textTest = false;
  bool highlight = false;
  int column = -1;
  std::string text;
  bool operator==(const XYRowPlan&) const = default;
};
XYRowPlan PlanXYRows(const XYRowChoice& choice);

// The day number (days since 30 December 1899, the time of day as the fraction) of an ISO date
// or a date in the locale's short format, either optionally followed by h:mm or h:mm:ss.
std::optional<double> ReadDayNumber(std::string_view text, const QLocale& locale);

// What the colouring reads before the row loop.
struct XYColourSetup {
  double statMinimum = 0;
  double statMaximum = 0;
  std::string statMinimumText;  // the column's minimum and maximum in its own format
  std::string statMaximumText;
  bool rainbow = false;
  bool invert = false;
  // The colour column's distinct texts when "Use Distinct" is on and they could be made; null
  // colours by value.
  const std::vector<DistinctValue>* distinct = nullptr;
  int rangeState = 0;  // 0 from the statistics, 2 typed into the edits
  std::string minimumText;
  std::string maximumText;
  double nullValue = -99999.0;
  double declaredNull = std::numeric_limits<double>::quiet_NaN();  // the colour column's own
};

// Texts with a colour each, in order of first appearance; a text added again takes the new
// colour. The texts are kept as views: they must outlive the table.
class TextColourTable {
 public:
  void Set(std::string_view text, std::uint32_t colour);
  const std::vector<std::pair<std::string_view, std::uint32_t>>& Entries() const { return entries_; }

 private:
  // Open addressing: slot i holds entry index + 1 (0 empty) and the text's hash.
  std::vector<std::pair<std::string_view, std::uint32_t>> entries_;
  std::vector<std::uint32_t> slots_;
  std::vector<std::size_t> slotHashes_;
};

// The colours of a coloured XY plot and its legend of the colour texts plotted.
class XYColouring {
 public:
  explicit XYColouring(const XYColourSetup& setup);
  // The colour of a row's colour-column text.
  std::uint32_t ColourOf(std::string_view text) const;
  // True when a colour-column value (not a distinct list's place) is drawn black as no value.
  bool IsNoValue(float value) const;
  // The legend keeps the texts of the points each block of a pass coloured, with their colours
  // (a text met again takes its last colour). The texts are kept as views: they must outlive the colouring (the
  // grid's cells do).
  void Keep(std::vector<TextColourTable> blocks);
  // One point's text and colour, after those kept so far.
  void Remember(std::string_view text, std::uint32_t colour);
  // The legend's texts in ascending byte order with their colours. Joining the blocks' texts is
  // the long part with a value per row; step hears the share of it done (0 to 1) and stops it
  // early, leaving the legend incomplete, by answering false.
  std::vector<std::pair<std::string_view, std::uint32_t>> Legend(const std::function<bool(double)>& step = {});
  const COLOURS& Table() const { return table_; }

 private:
  COLOURS table_;
  const std::vector<DistinctValue>* distinct_;
  std::unordered_map<std::string, int> distinctIndex_;  // ASCII-lowered text to first entry
  NullValues nulls_;
  std::vector<TextColourTable> blocks_;
};

// The points of one plot, in the order gathered, with the grid row of each.
struct XYPoints {
  BigVector<double> xs, ys;
  BigVector<std::uint32_t> colours;
  PackedTexts labels;  // empty without a line column
  BigVector<int> rows;
};

using GridCellView = std::function<std::string_view(int column, int row)>;

// How far a long pass has come, and the user's wish to stop it, shared with the threads doing it.
struct PassProgress {
  std::atomic<std::int64_t> done{0};  // rows passed so far
  const BusyJob* job = nullptr;       // its cancel stops the pass early, leaving its result unusable
  bool Stopped() const { return job && job->Cancelled(); }
};

struct XYGather {
  XYRowPlan plan;
  int x = -1, y = -1, line = -1;
  double nullValue = -99999.0;
  // The nulls the X and Y columns' definitions declare (NaN: none), left out as nullValue is.
  double xDeclaredNull = std::numeric_limits<double>::quiet_NaN();
  double yDeclaredNull = std::numeric_limits<double>::quiet_NaN();
  bool dates = false;
  QLocale locale;
  XYColouring* colouring = nullptr;  // null: plain red points
  int colourColumn = -1;
  PassProgress* progress = nullptr;  // optional
};
// The number of rows the gathering visits.
std::int64_t XYVisits(const XYGather& gather);
// The points of the plan's rows, gathered in blocks on the machine's cores (cell must be safe to
// call from several threads at once); the result is the same as one pass in row order. After a
// stop the points are incomplete.
XYPoints GatherXYPoints(const XYGather& gather, const GridCellView& cell);

// What the points of a drawn plot come from. A plot asked for from the same source has the same
// points, so a new colouring of it only recolours them: a pass over the colour column alone.
struct XYPointsSource {
  std::uint64_t gridEdits = 0;  // the data grid's edit count when the points were read
  XYRowPlan plan;
  int x = -1, y = -1, line = -1;
  double nullValue = -99999.0;
  bool dates = false;          // X read as dates
  bool blackRowsKept = false;  // highlight rows that fail the test plotted black (plain mode only)
  bool operator==(const XYPointsSource&) const = default;
};

// The colours of the points drawn from the grid rows rows, read from the colour column, in
// blocks on the machine's cores; the colour texts enter the colouring's legend. After a stop
// the colours are incomplete.
BigVector<std::uint32_t> ColourXYRows(XYColouring& colouring, int colourColumn, const BigVector<int>& rows,
                                      const GridCellView& cell, PassProgress* progress = nullptr);

// "Graph Range: " and the length of the diagonal of the points' extent in a 10-character field
// with 4 decimals; empty without points.
std::string GraphRangeText(const XYPoints& points);
// "EXEC_TIME(sec), %9.3f, COLOURING: Single" (or "MULTI" when coloured).
std::string PlotTimingLine(float seconds, bool coloured);

}  // namespace tessaro
