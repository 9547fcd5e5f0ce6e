// The ternary image: three grids of one geometry as the red, green and blue channels of a picture.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "data/grid/grid_tools.h"
#include "foundation/parallel_blocks.h"
#include "platform/prompts.h"

namespace tessaro {

namespace {

// Rows per block of the composition.
constexpr std::int64_t kRowsPerBlock = 64;

// The channel's range: the grid's calculated range, scanned when the grid has none yet.
TernaryChannel ChannelOf(const GridDataDB& grid) {
  TernaryChannel channel{grid.cells, grid.nullValue, grid.calcMin, grid.calcMax};
  if (!grid.minMaxComputed) {
    const CellSummary summary = SummariseCells(grid.cells, grid.nullValue);
    channel.minimum = summary.rangeMin;
    channel.maximum = summary.rangeMax;
  }
  return channel;
}

// A channel's level worked out in single precision by multiplying with the reciprocal of its
// range, which vectorises and costs far less than the division in doubles. The product lies within
// 1e-4 of the quotient (times 255), which only matters next to a whole level: such cells are
// marked, and the quotient decides there.
struct LevelScale {
  float minimum = 0;
  float maximum = 0;
  float perLevel = 0;  // 255 / range, 0 for an empty range
  float nullValue = kGridNull;
};

LevelScale ScaleOf(const TernaryChannel& channel) {
  const double range = static_cast<double>(channel.maximum) - static_cast<double>(channel.minimum);
  const bool usable = range != 0.0 && std::isfinite(range);
  return {channel.minimum, channel.maximum, usable ? static_cast<float>(255.0 / range) : 0.0f, channel.nullValue};
}

constexpr float kUnsureMargin = 1e-3f;

// The levels of count cells of one channel; unsure is set (never cleared) for a cell that is null
// or lies next to a whole level. No branches, so the loop vectorises.
void ChannelLevels(const float* cells, std::size_t count, const LevelScale& s, std::int32_t* levels,
                   std::int32_t* unsure) {
  for (std::size_t c = 0; c < count; ++c) {
    const float value = cells[c];
    const float x = (value - s.minimum) * s.perLevel;
    // Shifted up by 1 and clamped, so truncation rounds down and NaN lands below the range.
    float y = x > -0.5f ? x : -0.5f;
    y = (y < 255.5f ? y : 255.5f) + 1.0f;
    const int whole = static_cast<int>(y);
    const float fraction = y - static_cast<float>(whole);
    const int level = whole - 1;
    levels[c] = level < 0 ? 0 : level;
    // Marks summed as floats: mixing the comparisons as booleans keeps the loop from vectorising.
    const float below = value > kGridNull ? 0.0f : 1.0f;  // NaN too
    const float infinite = value < kGridAboveValues ? 0.0f : 1.0f;
    const float null = value != s.nullValue ? 0.0f : 1.0f;
    const float nearBelow = fraction < kUnsureMargin ? 1.0f : 0.0f;
    const float nearAbove = fraction > 1.0f - kUnsureMargin ? 1.0f : 0.0f;
    unsure[c] |= static_cast<std::int32_t>(below + infinite + null + nearBelow + nearAbove);
  }
}

}  // namespace

int TernaryLevel(float value, float minimum, float maximum) {
  // As a colour table's index over the range, kept inside the table: a value beyond the range
  // takes the end colour instead of wrapping round.
  const double range = static_cast<double>(maximum) - static_cast<double>(minimum);
  if (range == 0.0 || !std::isfinite(range)) return 0;
  const double x = static_cast<double>(value - minimum) / range * 255.0;
  if (!(x > 0.0)) return 0;
  if (x >= 255.0) return 255;
  return static_cast<int>(x);
}

QImage ComposeTernary(const TernaryChannel& red, const TernaryChannel& green, const TernaryChannel& blue,
                      int columns, int rows, int pixelsPerCell) {
  const int ppc = std::max(pixelsPerCell, 1);
  const std::int64_t width = std::int64_t{columns} * ppc;
  const std::int64_t height = std::int64_t{rows} * ppc;
  if (columns <= 0 || rows <= 0 || width > std::numeric_limits<int>::max() ||
      height > std::numeric_limits<int>::max())
    return {};
  QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
  if (image.isNull()) return image;
  const auto NE = static_cast<std::size_t>(columns);
  const auto pixelsPerLine = static_cast<std::size_t>(image.bytesPerLine() / 4);
  auto* bits = reinterpret_cast<QRgb*>(image.bits());
  const LevelScale r = ScaleOf(red), g = ScaleOf(green), b = ScaleOf(blue);
  ParallelBlocks(rows, kRowsPerBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    std::vector<std::int32_t> levels(3 * NE), unsure(NE);
    std::int32_t* const levelR = levels.data();
    std::int32_t* const levelG = levelR + NE;
    std::int32_t* const levelB = levelG + NE;
    for (std::int64_t row = begin; row < end; ++row) {
      const std::size_t at = static_cast<std::size_t>(row) * NE;
      std::fill(unsure.begin(), unsure.end(), 0);
      ChannelLevels(red.cells.data() + at, NE, r, levelR, unsure.data());
      ChannelLevels(green.cells.data() + at, NE, g, levelG, unsure.data());
      ChannelLevels(blue.cells.data() + at, NE, b, levelB, unsure.data());
      // Row 0 is the southern row, painted at the bottom.
      QRgb* line = bits + static_cast<std::size_t>((rows - 1 - row) * ppc) * pixelsPerLine;
      if (ppc == 1) {
        for (std::size_t c = 0; c < NE; ++c)
          line[c] = 0xFF000000u | static_cast<std::uint32_t>(levelR[c]) << 16 |
                    static_cast<std::uint32_t>(levelG[c]) << 8 | static_cast<std::uint32_t>(levelB[c]);
      } else {
        for (std::size_t c = 0; c < NE; ++c)
          std::fill_n(line + c * static_cast<std::size_t>(ppc), ppc, qRgb(levelR[c], levelG[c], levelB[c]));
      }
      for (std::size_t c = 0; c < NE; ++c) {
        if (!unsure[c]) continue;
        const float R = red.cells[at + c], G = green.cells[at + c], B = blue.cells[at + c];
        QRgb colour = 0xFFFFFFFFu;  // a null cell is white, as on every tile
        if (IsGridValue(R, red.nullValue) && IsGridValue(G, green.nullValue) && IsGridValue(B, blue.nullValue))
          colour = qRgb(TernaryLevel(R, r.minimum, r.maximum), TernaryLevel(G, g.minimum, g.maximum),
                        TernaryLevel(B, b.minimum, b.maximum));
        std::fill_n(line + c * static_cast<std::size_t>(ppc), ppc, colour);
      }
      for (int y = 1; y < ppc; ++y)
        std::copy(line, line + width, line + static_cast<std::size_t>(y) * pixelsPerLine);
    }
  });
  return image;
}

bool GridDataDB::MakeTernaryImage(const GridDataDB& green, const GridDataDB& blue, QImage& image) const {
  for (const GridDataDB* grid : {this, &green, &blue})
    if (!grid->loaded || static_cast<std::int64_t>(grid->cells.size()) != grid->CellCount()) return false;
  if (!MayCombineCells(*this, {&green, &blue})) return false;
  image = ComposeTernary(ChannelOf(*this), ChannelOf(green), ChannelOf(blue), header.NE, header.NV, pixelsPerCell);
  return !image.isNull();
}

}  // namespace tessaro
