#include "data/grid/grid_render.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/constants.h"
#include "foundation/parallel_blocks.h"
#include "platform/qt_colour.h"

namespace tessaro {

namespace {

constexpr int kBins = GridHistogram::kBins;
constexpr QRgb kWhite = 0xFFFFFFFFu;
// Cells per block: those of the grid statistics, so a block is summarised while it is in the
// cache and the summary equals theirs. The blocks depend on the grid alone; a block may start and
// end inside a row.
constexpr std::int64_t kCellsPerBlock = kSummaryBlockCells;

// Bin of a position counted in bin widths: trunc(x) inside 0..4095, -1 below (NaN included),
// kBins at or above the top. Positions in (-1, 0) truncate to bin 0.
inline int BinOf(double x) {
  if (x >= kBins) return kBins;
  if (x > -1.0) return static_cast<int>(x);
  return -1;
}

// The colour index of COLOURS::ColourOf: the position on 0..255 worked out in single precision,
// clamped; 0 below the range.
inline int LinearIndex(float value, float tableMin, double tableRange) {
  const float offset = value - tableMin;
  const double x = static_cast<double>(offset) / tableRange * 255.0;
  if (x > 255.0) return 255;
  if (x > 0.0) return static_cast<int>(static_cast<float>(x));
  return 0;
}

// Divisions cost more than the rest of a cell's work together, so positions are worked out by
// multiplying with the reciprocal. That differs from the quotient by a few units in the last
// place, which only matters next to a whole number: there the quotient itself decides.
struct PaintScales {
  double rangeMin = 0;
  double binWidth = 1;
  double perBin = 1;   // 1 / binWidth
  float tableMin = 0;  // the colour table's range
  double tableRange = 1;
  double perIndex = 0;  // 255 / tableRange
};

// x held inside low..high, NaN (an infinite range times a zero scale) taken as low: the product
// is truncated to an int next, which NaN must never reach.
inline double ClampNaNLow(double x, double low, double high) {
  x = x > low ? x : low;
  return x < high ? x : high;
}

// True when y lies within 1e-4 of a whole number, where the product and the quotient may fall
// on either side. y must not be negative.
inline bool NearWhole(double y, int whole) { return std::fabs(y - whole - 0.5) > 0.5 - 1e-4; }

// The bin of BinOf(quotient): -1 or less below the bins, kBins or more at or above the top.
// The product is clamped and shifted up by 2, so truncation rounds down and stays in range.
inline int FastBin(float value, const PaintScales& s) {
  const double offset = static_cast<double>(value) - s.rangeMin;
  const double y = ClampNaNLow(offset * s.perBin, -1.5, kBins + 1.5) + 2.0;
  const int whole = static_cast<int>(y);
  if (NearWhole(y, whole)) return BinOf(offset / s.binWidth);
  const int bin = whole - 2;
  return bin == -1 ? 0 : bin;  // (-1, 0) truncates to bin 0
}

// The index of LinearIndex, shifted up by 1 the same way.
inline int FastLinearIndex(float value, const PaintScales& s) {
  const double y = ClampNaNLow(static_cast<double>(value - s.tableMin) * s.perIndex, -0.5, 255.5) + 1.0;
  const int whole = static_cast<int>(y);
  if (NearWhole(y, whole)) return LinearIndex(value, s.tableMin, s.tableRange);
  return std::min(std::max(whole - 1, 0), 255);
}

struct BlockPartial {
  std::array<std::int32_t, kBins> counts{};
  CellSummary summary;
  float low = 1e32f;
  float high = -1e32f;
};

// The table's colours in Qt's layout: 256 entries for linear colouring (black while the range is
// not valid), every entry (at least one) for equalised colouring.
struct PaintColours {
  std::array<QRgb, 256> linear{};
  std::vector<QRgb> equalised;
};

PaintColours MakePaintColours(const COLOURS& table) {
  PaintColours colours;
  for (int i = 0; i < 256; ++i)
    colours.linear[static_cast<std::size_t>(i)] = ToQRgb(table.valid ? table.ColourAt(i) : 0);
  colours.equalised.reserve(std::max<std::size_t>(table.colours.size(), 1));
  for (Colour colour : table.colours) colours.equalised.push_back(ToQRgb(colour));
  if (colours.equalised.empty()) colours.equalised.push_back(ToQRgb(0));
  return colours;
}

// The bin of a value as the quotient gives it.
inline int ExactBin(float value, const PaintScales& s) {
  return BinOf((static_cast<double>(value) - s.rangeMin) / s.binWidth);
}

// Floats (NaN aside) in the order of unsigned keys, and back.
inline std::uint32_t FloatKey(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  return (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
}
inline float KeyFloat(std::uint32_t key) {
  return std::bit_cast<float>((key & 0x80000000u) != 0 ? key & 0x7FFFFFFFu : ~key);
}

// The smallest float whose bin is bin or higher (a binary search over every float).
float FirstOfBin(int bin, const PaintScales& s) {
  std::uint32_t low = FloatKey(-std::numeric_limits<float>::infinity());
  std::uint32_t high = FloatKey(std::numeric_limits<float>::infinity());
  while (low < high) {
    const std::uint32_t middle = low + (high - low) / 2;
    if (ExactBin(KeyFloat(middle), s) >= bin)
      high = middle;
    else
      low = middle + 1;
  }
  return KeyFloat(low);
}

// Linear colours are whole steps of 16 bins: most bins hold one colour index, found here once
// per paint, so most cells take their colour from their bin. The index is monotone in the value,
// so a bin whose first and last floats share an index holds no other.
void FillBinIndexes(const PaintScales& s, std::array<std::int16_t, kBins>& indexes) {
  float first = FirstOfBin(0, s);
  for (int bin = 0; bin < kBins; ++bin) {
    const float next = FirstOfBin(bin + 1, s);
    const float last = std::nextafter(next, -std::numeric_limits<float>::infinity());
    const int low = LinearIndex(first, s.tableMin, s.tableRange);
    const bool one = std::isfinite(first) && std::isfinite(next) && first <= last &&
                     low == LinearIndex(last, s.tableMin, s.tableRange);
    indexes[static_cast<std::size_t>(bin)] = static_cast<std::int16_t>(one ? low : -1);
    first = next;
  }
}

// What every row of one paint shares.
struct RowPaint {
  PaintScales scales;
  // The linear colour index shared by every float of a bin, -1 where it changes inside the bin.
  std::array<std::int16_t, kBins> binIndex{};
  float null = kGridNull;
  int columns = 0;
  int pixelsPerCell = 1;
  const PaintColours* colours = nullptr;
  // Equalised colours of the bins, then of the cells below and above them.
  std::array<QRgb, kBins + 2> binColour{};
};

// Columns first to last of one row: counts into two tables by column parity (a run of cells in
// one bin then does not wait on its own increments), colours into the row's image line.
template <bool kPaint, bool kEqualise, bool kWiden>
void PaintRow(const RowPaint& paint, const float* cells, std::uint32_t* line, int first, int last,
              std::array<std::array<std::int32_t, kBins>, 2>& counts, float& low, float& high) {
  const int p = paint.pixelsPerCell;
  for (int c = first; c < last; ++c) {
    const float value = cells[c];
    QRgb colour = kWhite;
    if (IsGridValue(value, paint.null)) {
      const int bin = FastBin(value, paint.scales);
      const bool inside = static_cast<unsigned>(bin) < static_cast<unsigned>(kBins);
      if (inside) ++counts[static_cast<std::size_t>(c & 1)][static_cast<std::size_t>(bin)];
      if constexpr (kPaint) {
        if constexpr (kEqualise) {
          colour = paint.binColour[static_cast<std::size_t>(inside ? bin : (bin < 0 ? kBins : kBins + 1))];
        } else {
          int index = inside ? paint.binIndex[static_cast<std::size_t>(bin)] : -1;
          if (index < 0) index = FastLinearIndex(value, paint.scales);
          colour = paint.colours->linear[static_cast<std::size_t>(index)];
        }
      }
      if constexpr (kWiden) {
        low = std::min(low, value);
        high = std::max(high, value);
      }
    }
    if constexpr (kPaint) {
      if (p == 1) {
        line[c] = colour;
      } else {
        std::uint32_t* pixel = line + std::int64_t{c} * p;
        for (int k = 0; k < p; ++k) pixel[k] = colour;
      }
    }
  }
}

using RowFunction = void (*)(const RowPaint&, const float*, std::uint32_t*, int, int,
                             std::array<std::array<std::int32_t, kBins>, 2>&, float&, float&);

RowFunction ChooseRow(bool paint, bool equalise, bool widen) {
  if (!paint) return &PaintRow<false, false, false>;
  if (equalise) return &PaintRow<true, true, false>;
  return widen ? &PaintRow<true, false, true> : &PaintRow<true, false, false>;
}

}  // namespace

double HistogramBinWidth(float minimum, float maximum) {
  const double width = (static_cast<double>(maximum) - static_cast<double>(minimum)) / kBins;
  return width > 0 ? width : 0.001;
}

GridPaintTarget PaintTargetOf(QImage& image) {
  if (image.isNull() || image.depth() != 32) return {};
  GridPaintTarget target;
  target.bits = reinterpret_cast<std::uint32_t*>(image.bits());
  target.pixelsPerLine = image.bytesPerLine() / 4;
  target.width = image.width();
  target.height = image.height();
  return target;
}

void PaintGrid(const GridPaintInput& input, const GridPaintTarget& target, GridPaintOutput& output,
               std::atomic<std::int64_t>* rowsDone) {
  output = GridPaintOutput();
  const int columns = input.columns;
  const int rows = input.rows;
  if (columns <= 0 || rows <= 0 ||
      input.cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
    return;
  const int p = std::max(1, input.pixelsPerCell);
  const bool paint = target.bits && input.colours &&
                     static_cast<std::int64_t>(target.width) >= std::int64_t{columns} * p &&
                     static_cast<std::int64_t>(target.height) >= std::int64_t{rows} * p;
  const bool equalise = input.equalise && input.equalisation;
  const bool widen = paint && input.widenRange && !input.equalise;
  const PaintColours colours = paint ? MakePaintColours(*input.colours) : PaintColours();

  RowPaint row;
  row.scales.rangeMin = input.rangeMin;
  row.scales.binWidth = HistogramBinWidth(input.rangeMin, input.rangeMax);
  row.scales.perBin = 1.0 / row.scales.binWidth;
  if (paint && input.colours->valid) {
    row.scales.tableMin = input.colours->min;
    row.scales.tableRange = input.colours->range;
    row.scales.perIndex = 255.0 / input.colours->range;
    if (!equalise) FillBinIndexes(row.scales, row.binIndex);
  }
  row.null = input.nullValue;
  row.columns = columns;
  row.pixelsPerCell = p;
  row.colours = &colours;
  if (paint && equalise) {
    // Level t takes colour t div 16 of the table, clamped to its first and last colour.
    const int lastColour = static_cast<int>(colours.equalised.size()) - 1;
    const auto colourOf = [&](std::int32_t level) {
      return colours.equalised[static_cast<std::size_t>(std::clamp(level / 16, 0, lastColour))];
    };
    for (int bin = 0; bin < kBins; ++bin)
      row.binColour[static_cast<std::size_t>(bin)] =
          colourOf((*input.equalisation)[static_cast<std::size_t>(bin)]);
    row.binColour[kBins] = colourOf(0);
    row.binColour[kBins + 1] = colourOf(kBins - 1);
  }
  const RowFunction paintRow = ChooseRow(paint, equalise, widen);

  const std::int64_t total = std::int64_t{columns} * rows;
  std::vector<BlockPartial> partials(static_cast<std::size_t>(BlockCount(total, kCellsPerBlock)));
  ParallelBlocks(total, kCellsPerBlock, [&](std::int64_t block, std::int64_t begin, std::int64_t end) {
    BlockPartial& part = partials[static_cast<std::size_t>(block)];
    std::array<std::array<std::int32_t, kBins>, 2> counts{};
    for (std::int64_t cell = begin; cell < end;) {
      const std::int64_t r = cell / columns;
      const auto first = static_cast<int>(cell - r * columns);
      const auto last = static_cast<int>(std::min<std::int64_t>(columns, first + (end - cell)));
      const std::int64_t imageRow = input.kx == 1 ? rows - 1 - r : r;
      std::uint32_t* line = paint ? target.bits + imageRow * p * target.pixelsPerLine : nullptr;
      paintRow(row, input.cells.data() + r * columns, line, first, last, counts, part.low, part.high);
      for (int k = 1; paint && k < p; ++k)
        std::copy_n(line + std::int64_t{first} * p, std::int64_t{last - first} * p,
                    line + k * target.pixelsPerLine + std::int64_t{first} * p);
      if (rowsDone && last == columns) rowsDone->fetch_add(1, std::memory_order_relaxed);
      cell += last - first;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBins); ++i)
      part.counts[i] = counts[0][i] + counts[1][i];
    if (input.summarise)
      part.summary = SummariseBlock(
          input.cells.subspan(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)),
          input.nullValue);
  });

  std::array<std::int64_t, kBins> sums{};
  for (const BlockPartial& part : partials) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(kBins); ++i) sums[i] += part.counts[i];
    output.widenedMin = std::min(output.widenedMin, part.low);
    output.widenedMax = std::max(output.widenedMax, part.high);
    output.summary.Append(part.summary);
  }
  for (std::size_t i = 0; i < static_cast<std::size_t>(kBins); ++i)
    output.counts[i] = static_cast<std::int32_t>(std::min<std::int64_t>(sums[i], INT32_MAX));
}

// ---------------------------------------------------------------------------------------------
// The grid's own members.

namespace {

// The table spread over low..high. A range of one value (a constant grid, a grid of one cell)
// leaves the table nothing to spread over, which would paint every cell black: it is spread over
// a small span around that value instead, so the cells take the table's middle colour.
void SetColourRange(COLOURS& table, float low, float high) {
  if (low == high && std::isfinite(low)) {
    const float half = std::max(std::fabs(low) * 1e-3f, 0.5f);
    table.SetRange(low - half, high + half);
    return;
  }
  table.SetRange(low, high);
}

}  // namespace

std::string GridDataDB::ColourTableSource() const {
  // "Grey Scale" is the user's latest word on the colours: it wins over a chosen colour file,
  // which comes back when grey is switched off.
  if (greyScale) return LutNames[kLuGrey];
  if (!colourTableName.empty() && !FindExistingFile(colourTableName).empty()) return colourTableName;
  return LutNames[kLuRainbow];
}

std::pair<float, float> GridDataDB::PrepareColours(bool invert, bool histogramRange) {
  std::string source = ColourTableSource();
  // A colour file found under another case is read by the name it has.
  if (source == colourTableName) source = FindExistingFile(source);
  colours.LoadTable(source, invert);
  const bool useHistogram = histogram.equalise || histogramRange;
  const float low = useHistogram ? histogram.min : displayMin;
  const float high = useHistogram ? histogram.max : displayMax;
  SetColourRange(colours, low, high);
  if (setLimits) SetColourRange(colours, displayMin, displayMax);
  return {low, high};
}

GridPaintInput GridDataDB::PaintInput(float low, float high) const {
  GridPaintInput input;
  input.cells = cells;
  input.columns = header.NE;
  input.rows = header.NV;
  input.kx = header.KX;
  input.nullValue = nullValue;
  input.rangeMin = low;
  input.rangeMax = high;
  return input;
}

void GridDataDB::RenderImage(bool invert) {
  const auto [low, high] = PrepareColours(invert, false);
  histogram.ClearRenderCounts();
  statistics.Clear();
  if (!loaded) return;

  const int p = std::max(1, pixelsPerCell);
  const int width = header.NE * p;
  const int height = header.NV * p;
  QImage* image = display ? display->PaintImage() : nullptr;
  QImage* clean = display ? display->CleanPaintImage() : nullptr;
  // The clean copy shares the last picture; let it go first so painting does not copy it.
  if (clean) *clean = QImage();
  if (image && (image->size() != QSize(width, height) || image->format() != QImage::Format_RGB32))
    *image = QImage(width, height, QImage::Format_RGB32);

  GridPaintInput input = PaintInput(low, high);
  input.pixelsPerCell = p;
  input.equalise = histogram.equalise;
  input.equalisation = &histogram.table;
  input.colours = &colours;
  input.widenRange = !minMaxComputed;
  // The statistics take the summary held since the last scan, else one made while painting.
  const CellSummary* held = HeldSummary();
  input.summarise = held == nullptr;
  const GridPaintTarget target = image ? PaintTargetOf(*image) : GridPaintTarget();

  GridPaintOutput output;
  std::atomic<std::int64_t> rowsDone{0};
  const auto work = [&] { PaintGrid(input, target, output, &rowsDone); };
  if (display)
    display->RunRender(header.NV, rowsDone, work);
  else
    work();

  statistics.Clear();
  statistics.Take(held ? *held : output.summary, nullValue);
  histogram.counts = output.counts;
  histogram.countsMin = low;
  histogram.countsMax = high;
  if (input.widenRange && !histogram.equalise) {
    calcMin = std::min(calcMin, output.widenedMin);
    calcMax = std::max(calcMax, output.widenedMax);
  }
  plan = MAPPLAN();
  plan.screenExtents[4].min = 0;
  plan.screenExtents[4].max = width;
  plan.screenExtents[5].min = 0;
  plan.screenExtents[5].max = height;
  plan.worldExtents[0].min = imageRanges.minEast;
  plan.worldExtents[0].max = imageRanges.maxEast;
  plan.worldExtents[1].min = imageRanges.minNorth;
  plan.worldExtents[1].max = imageRanges.maxNorth;
  plan.Fit();
  if (image && clean) *clean = *image;  // shared until either is drawn on
  if (display) display->Painted();
}

void GridDataDB::CountHistogram(bool invert, bool useHistogramRange) {
  const auto [low, high] = PrepareColours(invert, useHistogramRange);
  histogram.ClearRenderCounts();
  if (!loaded) return;
  GridPaintOutput output;
  PaintGrid(PaintInput(low, high), GridPaintTarget(), output);
  histogram.counts = output.counts;
  histogram.countsMin = low;
  histogram.countsMax = high;
}

QImage* GridDataDB::LoadAndRender() {
  if (fileName.empty()) return nullptr;
  QImage* image = display ? display->PaintImage() : nullptr;
  if (FindExistingFile(fileName).empty()) return image;
  // Reading the cells sets the display range to theirs; a range set beforehand ("Set Limits")
  // is the one to colour over.
  const float keptMin = displayMin;
  const float keptMax = displayMax;
  if (!LoadGridFile(fileName)) return image;
  if (setLimits) {
    displayMin = keptMin;
    displayMax = keptMax;
  }
  if (!LoadHistogramFile(histogram.fileName) || rebuildEqualisation) BuildHistogram(0.95);
  if (!histogram.equalise && !setLimits) {
    if (rangeFromCells || histogram.readFromFile)
      ComputeMinMax();
    else
      UseStoredMinMax();
  }
  RenderImage(invertColour);
  return image;
}

// ---------------------------------------------------------------------------------------------
// The equalisation histogram.

namespace {

// Cumulative counts scaled to at most 32,000, then the table 1 to 4,096 from them.
void BuildEqualisationTable(GridHistogram& histogram, std::int64_t total) {
  if (total == 0) return;
  const double scale = total > 32000 ? 32000.0 / static_cast<double>(total) : 1.0;
  auto& table = histogram.table;
  auto& cumulative = histogram.cumulative;
  cumulative[1] = static_cast<std::int32_t>(table[1] * scale);
  for (int i = 2; i < kBins; ++i)
    cumulative[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(
        table[static_cast<std::size_t>(i)] * scale + cumulative[static_cast<std::size_t>(i - 1)]);
  const std::int64_t last = cumulative[kBins - 1];
  if (last <= 0) return;
  for (int i = 1; i < kBins; ++i) {
    const auto level = static_cast<std::int32_t>(
        std::int64_t{cumulative[static_cast<std::size_t>(i)]} * (kBins - 1) / last + 1);
    cumulative[static_cast<std::size_t>(i)] = level;
    table[static_cast<std::size_t>(i)] = level;
  }
}

}  // namespace

void GridDataDB::BuildHistogram(double tailPercent) {
  const int columns = header.NE;
  const int rows = header.NV;
  if (columns <= 1 || rows <= 1 || !loaded ||
      cells.size() < static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows))
    return;
  GridHistogram& h = histogram;

  // Range: the display range with tail clipping for a histogram without one, else its own.
  bool automatic = false;
  if (h.min > h.max) {
    h.min = displayMin;
    h.max = displayMax;
    automatic = true;
  }
  if (h.min > h.max && header.IZMIN < header.IZMAX) {
    h.min = header.IZMIN;
    h.max = header.IZMAX;
  }
  if (h.min > h.max) {  // nothing to count into: the build ends with empty tables
    h.Clear();
    return;
  }
  if (!(h.min < h.max)) return;  // a single value (or none): the histogram keeps what it held

  // The sampled cells that hold values: every column step-th cell of every row step-th row, at
  // most 513 of each.
  const int columnStep = (columns - 1) / 513 + 1;
  const int rowStep = (rows - 1) / 513 + 1;
  std::vector<float> samples;
  samples.reserve(static_cast<std::size_t>((columns - 1) / columnStep + 1) *
                  static_cast<std::size_t>((rows - 1) / rowStep + 1));
  for (int r = 0; r < rows; r += rowStep)
    for (int c = 0; c < columns; c += columnStep)
      if (const float value = CellAt(c, r); HoldsValue(value)) samples.push_back(value);

  int low = 0;
  int high = 0;
  bool clipped = false;
  for (int pass = 1; pass <= 3; ++pass) {
    double width = (static_cast<double>(h.max) - h.min) / kBins;
    h.Clear();
    if (h.min == h.max) {  // a narrowed range that collapsed: the samples' own range
      float least = 1e32f;
      float most = -1e32f;
      for (float value : samples) {
        least = std::min(least, value);
        most = std::max(most, value);
      }
      h.min = header.IZMIN = least;
      h.max = header.IZMAX = most;
      width = (static_cast<double>(most) - least) / kBins;
    }
    // A range with an infinite end (from a histogram file) bins every value as NaN.
    if (!(width > 0) || !std::isfinite(width)) return;

    auto& counts = h.table;
    std::int64_t total = 0;
    for (float value : samples) {
      if (!(value >= h.min && value <= h.max)) continue;
      const double x = (static_cast<double>(value) - h.min) / width;
      const int bin = x >= kBins - 2 ? kBins - 1 : static_cast<int>(x) + 1;
      ++counts[static_cast<std::size_t>(bin)];
      ++total;
    }

    if (automatic && pass <= 2) {
      const auto clip = static_cast<std::int64_t>(static_cast<double>(total / 100) * tailPercent);
      if (clip > 0) {
        low = 2;
        std::int64_t sum = std::int64_t{counts[1]} + counts[2];
        while (sum < clip && low < kBins - 1) sum += counts[static_cast<std::size_t>(++low)];
        high = kBins - 2;
        sum = std::int64_t{counts[kBins - 2]} + counts[kBins - 1];
        while (sum < clip && high > 1) sum += counts[static_cast<std::size_t>(--high)];
        while (high - low < 1024) {
          low = std::max(low - 1, 3);
          high = std::min(high + 1, kBins - 1);
        }
        clipped = true;
      }
    }

    // A narrow clipped span is counted again over itself; the third count is final.
    if (clipped && pass < 3 && high - low < 2000) {
      const double base = h.min;
      h.min = static_cast<float>((low - 1) * width + base);
      h.max = static_cast<float>((high - 1) * width + base);
      continue;
    }
    BuildEqualisationTable(h, total);
    return;
  }
}

}  // namespace tessaro
