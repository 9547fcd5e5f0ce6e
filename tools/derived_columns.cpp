#include "tools/derived_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "foundation/constants.h"
#include "foundation/conversions.h"
#include "foundation/stats.h"

namespace tessaro {
namespace {

// Rows after the header row, the rows every derived column writes.
int FirstOutputRow(const FileGrid& table) { return table.headerRow + 1; }

std::size_t OutputRowCount(const FileGrid& table) {
  const int count = table.rowCount - FirstOutputRow(table);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

// The table's null value or DUMMY, compared in single precision.
bool IsTableNull(const FileGrid& table, double v) {
  return static_cast<float>(v) == table.nullValue || IsNullValue(v);
}

// One log's values in a moving window: the values kept in arrival order by a calculator without
// outlier rejection, and their running sum in extended precision, so that a window of any
// length moves and gives its mean in constant time.
class MovingWindow {
 public:
  void Add(double v) {
    values_.AddValue(v, false);
    sum_ += v;
  }
  // Drops the oldest value (when there is one) and appends v.
  void Slide(double v) {
    const std::span<const double> kept = values_.Values();
    if (!kept.empty()) sum_ -= kept.front();
    values_.SlideWindow(v);
    sum_ += v;
  }
  // The mean of the kept values; 0 when none.
  double Mean() const {
    const int count = values_.GetCount();
    return count == 0 ? 0 : static_cast<double>(sum_ / count);
  }

 private:
  StatsCalculator values_{-1.0};
  long double sum_ = 0;
};

// A reflectance window: velocity and density over the same rows.
struct Window {
  MovingWindow velocity;
  MovingWindow density;

  void Add(double v, double d) {
    velocity.Add(v);
    density.Add(d);
  }
  // The row's values when valid, else each window's own mean again.
  void Slide(bool valid, double v, double d) {
    velocity.Slide(valid ? v : velocity.Mean());
    density.Slide(valid ? d : density.Mean());
  }
  float Impedance() const { return static_cast<float>(velocity.Mean() * density.Mean()); }
};

// Whether the depths (column 0) of the data rows run from larger to smaller: the last depth
// that is a number lies above the first.
bool DepthDecreases(const FileGrid& table) {
  const auto depthAt = [&](int row) { return table.CellFloat(0, row); };
  int top = table.firstDataRow;
  while (top < table.rowCount && IsTableNull(table, depthAt(top))) ++top;
  int bottom = table.rowCount - 1;
  while (bottom > top && IsTableNull(table, depthAt(bottom))) --bottom;
  return bottom > top && depthAt(bottom) < depthAt(top);
}

}  // namespace

std::string TableNullText(const FileGrid& table) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", static_cast<double>(table.nullValue));
  return text;
}

void AppendDerivedColumn(FileGrid& table, std::string_view name, std::span<const std::string> texts) {
  const int column = table.columnCount;
  int row = FirstOutputRow(table);
  for (const std::string& text : texts) table.SetCell(column, row++, text);
  table.SetCell(column, table.headerRow, name);
  table.columnCount = column + 1;
  table.statsMade = false;
}

std::vector<std::string> GradeColumnTexts(const FileGrid& table, int gammaColumn,
                                          const GammaFactors& factors) {
  std::vector<std::string> texts;
  texts.reserve(OutputRowCount(table));
  const std::string nullText = GradeText(table.nullValue);
  for (int row = FirstOutputRow(table); row < table.rowCount; ++row) {
    const double gamma = table.CellFloat(gammaColumn, row);
    texts.push_back(IsTableNull(table, gamma) ? nullText
                                              : GradeText(GammaGrade(factors, static_cast<float>(gamma))));
  }
  return texts;
}

std::vector<std::string> VelocityTexts(const FileGrid& table, int slownessColumn, bool feet) {
  constexpr double kMicroseconds = 1'000'000.0;
  constexpr double kFeet = 0.3048;
  std::vector<std::string> texts;
  texts.reserve(OutputRowCount(table));
  const std::string nullText = TableNullText(table);
  for (int row = FirstOutputRow(table); row < table.rowCount; ++row) {
    const double slowness = table.CellFloat(slownessColumn, row);
    if (IsTableNull(table, slowness) || slowness == 0) {
      texts.push_back(nullText);
      continue;
    }
    double velocity = 1.0 / slowness * kMicroseconds;
    if (feet) velocity *= kFeet;
    texts.push_back(FloatText(velocity, 0, 2));
  }
  return texts;
}

double HalfWidthValue(std::string_view text) { return ToFloat(text, kDefaultHalfWidth); }

std::string ReflectanceColumnName(double halfWidth) { return "Refl_" + FloatText(halfWidth, 0, 1) + ".na"; }

int HalfWindowSamples(const FileGrid& table, double halfWidth) {
  // The steps summed in order, as a calculator's sum adds them, without reworking the whole
  // sum after every step.
  double sum = 0;
  int samples = 0;
  for (int row = table.firstDataRow + 1; row < table.rowCount; ++row) {
    const double below = table.CellFloat(0, row);
    const double above = table.CellFloat(0, row - 1);
    if (IsTableNull(table, below) || IsTableNull(table, above)) continue;
    // A log that runs upwards has negative steps: their size is what fills a window.
    sum += std::fabs(below - above);
    ++samples;
    if (sum >= halfWidth) break;
  }
  return samples;
}

std::vector<std::string> ReflectanceTexts(const FileGrid& table, int x, int y, double halfWidth) {
  const std::string nullText = TableNullText(table);
  std::vector<std::string> texts(OutputRowCount(table), nullText);
  const int n = HalfWindowSamples(table, halfWidth);
  // Empty windows would slide in their own mean of 0 forever: every row stays null.
  if (n == 0) return texts;

  // Each cell is read once; rows beyond the table read as DUMMY.
  std::vector<double> xs(static_cast<std::size_t>(table.rowCount), DUMMY);
  std::vector<double> ys(xs.size(), DUMMY);
  for (int row = 0; row < table.rowCount; ++row) {
    xs[static_cast<std::size_t>(row)] = table.CellFloat(x, row);
    ys[static_cast<std::size_t>(row)] = table.CellFloat(y, row);
  }
  // The windows are "above" and "below" in depth: a log whose depth decreases is worked on in
  // reverse and its coefficients put back in its own row order.
  const int first = FirstOutputRow(table);
  const int last = table.rowCount - 1;
  // Only the data rows turn round: a units row above them stays where it is, as in the same log
  // recorded downwards.
  const bool upwards = DepthDecreases(table);
  const int dataFrom = std::clamp(table.firstDataRow, first, table.rowCount);
  if (upwards) {
    std::reverse(xs.begin() + dataFrom, xs.end());
    std::reverse(ys.begin() + dataFrom, ys.end());
  }
  const auto xAt = [&](int row) {
    return row >= 0 && row < table.rowCount ? xs[static_cast<std::size_t>(row)] : DUMMY;
  };
  const auto yAt = [&](int row) {
    return row >= 0 && row < table.rowCount ? ys[static_cast<std::size_t>(row)] : DUMMY;
  };
  const auto valid = [&](int row) { return !IsTableNull(table, xAt(row)) && !IsTableNull(table, yAt(row)); };
  // The block of valid rows around the middle row; each end is the first invalid row met, if any.
  const int middle = table.rowCount / 2;
  int top = middle;
  for (int row = middle;; --row) {
    top = row;
    if (!valid(row) || row <= first) break;
  }
  int bottom = middle;
  for (int row = middle;; ++row) {
    bottom = row;
    if (!valid(row) || row >= last) break;
  }

  Window upper;
  Window lower;
  for (int row = top; row < top + n; ++row)
    if (valid(row)) upper.Add(xAt(row), yAt(row));
  for (int row = top + n; row < top + 2 * n; ++row)
    if (valid(row)) lower.Add(xAt(row), yAt(row));

  for (int row = first; row <= last; ++row) {
    if (row < top + n || row > bottom - n) continue;
    const float z1 = upper.Impedance();
    const float z2 = lower.Impedance();
    const float sum = z1 + z2;
    const float r = sum == 0 ? table.nullValue : static_cast<float>((z2 - z1) / sum);
    if (!IsTableNull(table, r)) texts[static_cast<std::size_t>(row - first)] = FloatText(r, 7, 5);
    const bool rowValid = valid(row);
    upper.Slide(rowValid, xAt(row), yAt(row));
    const int ahead = row + n;
    const bool aheadValid = valid(ahead);
    lower.Slide(aheadValid, xAt(ahead), yAt(ahead));
  }
  if (upwards) std::reverse(texts.begin() + (dataFrom - first), texts.end());
  return texts;
}

std::vector<std::string> SpreadColumn(std::span<const std::string> column, int firstRow, int labelRow) {
  constexpr double kNoNumber = -1e32;
  const int rows = static_cast<int>(column.size());
  std::vector<std::string> cells(column.size());
  if (labelRow >= 0 && labelRow < rows)
    cells[static_cast<std::size_t>(labelRow)] = "T(x)" + column[static_cast<std::size_t>(labelRow)];
  if (firstRow < 0) firstRow = 0;
  int target = firstRow;
  for (int row = firstRow; row < rows && target < rows; ++row, target += 2)
    cells[static_cast<std::size_t>(target)] =
        CanonicalNumberText(ToFloat(column[static_cast<std::size_t>(row)], kNoNumber));
  return cells;
}

}  // namespace tessaro
