// The ternary image: three grids of one geometry as the red, green and blue channels of a picture.
#include <algorithm>
#include <cmath>
#include <limits>

#include "data/grid_tools.h"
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
  ParallelBlocks(rows, kRowsPerBlock, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    std::vector<QRgb> line(static_cast<std::size_t>(width));
    for (std::int64_t r = begin; r < end; ++r) {
      const std::size_t at = static_cast<std::size_t>(r) * NE;
      for (std::size_t c = 0; c < NE; ++c) {
        const float R = red.cells[at + c], G = green.cells[at + c], B = blue.cells[at + c];
        QRgb colour = 0xFFFFFFFFu;  // a null cell is white, as on every tile
        if (IsGridValue(R, red.nullValue) && IsGridValue(G, green.nullValue) && IsGridValue(B, blue.nullValue))
          colour = qRgb(TernaryLevel(R, red.minimum, red.maximum), TernaryLevel(G, green.minimum, green.maximum),
                        TernaryLevel(B, blue.minimum, blue.maximum));
        std::fill_n(line.begin() + static_cast<std::ptrdiff_t>(c * static_cast<std::size_t>(ppc)), ppc, colour);
      }
      // Row 0 is the southern row, painted at the bottom.
      const std::int64_t top = (rows - 1 - r) * ppc;
      for (int y = 0; y < ppc; ++y)
        std::copy(line.begin(), line.end(), bits + static_cast<std::size_t>(top + y) * pixelsPerLine);
    }
  });
  return image;
}

bool GridDataDB::MakeTernaryImage(const GridDataDB& green, const GridDataDB& blue, QImage& image) const {
  if (!SameGridGeometry(header, green.header) || !SameGridGeometry(header, blue.header) ||
      !SameGridGeometry(green.header, blue.header) || cells.size() != green.cells.size() ||
      cells.size() != blue.cells.size()) {
    ShowMessage(kGridsNotEqualText);
    return false;
  }
  image = ComposeTernary(ChannelOf(*this), ChannelOf(green), ChannelOf(blue), header.NE, header.NV, pixelsPerCell);
  return !image.isNull();
}

}  // namespace tessaro
