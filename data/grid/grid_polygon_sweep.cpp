#include "data/grid/grid_polygon_sweep.h"

#include <algorithm>
#include <cmath>

#include "data/grid/grid_model.h"
#include "data/mapinfo/tab_grid.h"
#include "foundation/file_paths.h"
#include "foundation/parallel_blocks.h"

namespace tessaro {

namespace {

// Coordinates beyond this (or not finite) are left to POLYGON::Contains point by point: the
// sweep's products could overflow there, and then its thresholds would no longer be monotone.
constexpr double kTame = 1e100;

bool Tame(double v) { return std::fabs(v) < kTame; }

// First index in [0, n) where holds(i) is true, for a predicate false then true; n when none.
template <typename Holds>
int FirstTrue(int n, Holds holds) {
  int low = 0, high = n;
  while (low < high) {
    const int mid = low + (high - low) / 2;
    if (holds(mid)) {
      high = mid;
    } else {
      low = mid + 1;
    }
  }
  return low;
}

// The indexes [first, last) of a monotone coordinate (step per index) lying within range, ends
// included. coordinate(i) is non-decreasing for a positive step, non-increasing for a negative.
template <typename Coordinate>
std::pair<int, int> WithinRange(int n, double step, Coordinate coordinate, const MinMax& range) {
  if (n <= 0) return {0, 0};
  int first = 0, last = 0;
  if (step > 0) {
    first = FirstTrue(n, [&](int i) { return coordinate(i) >= range.min; });
    last = FirstTrue(n, [&](int i) { return coordinate(i) > range.max; });
  } else if (step < 0) {
    first = FirstTrue(n, [&](int i) { return coordinate(i) <= range.max; });
    last = FirstTrue(n, [&](int i) { return coordinate(i) < range.min; });
  } else {
    return range.Contains(coordinate(0)) ? std::pair{0, n} : std::pair{0, 0};
  }
  return {first, std::max(first, last)};
}

}  // namespace

std::optional<POLYGONS> LoadVectorPolygons(const std::string& path) {
  const std::string existing = FindExistingFile(path);
  if (existing.empty()) return std::nullopt;
  TabGrid table(existing, /*oneRowPerVertex=*/true, /*headerOnly=*/false, /*tabDelimited=*/false,
                /*loadAsText=*/false, /*autoFixImage=*/false, /*doNotLoad=*/false);
  if (!table.loaded || !table.vector) return std::nullopt;
  return std::move(table.features);
}

PointLattice CellLattice(const GrdHeader& header) {
  PointLattice lattice;
  lattice.columns = std::max(header.NE, 0);
  lattice.rows = std::max(header.NV, 0);
  lattice.x0 = header.X0;
  lattice.dx = header.DE;
  lattice.y0 = header.Y0;
  lattice.dy = header.DV;
  return lattice;
}

PolygonSweep::PolygonSweep(const POLYGONS& polygons, const PointLattice& lattice, std::int64_t maxThresholds)
    : lattice_(lattice) {
  const bool tameLattice = Tame(lattice.x0) && Tame(lattice.y0) && Tame(lattice.X(lattice.columns)) &&
                           Tame(lattice.Y(lattice.rows));
  prepared_.resize(polygons.size());
  // What the polygons may keep between them; those that come after it is spent work per block.
  std::int64_t budget = maxThresholds;
  for (std::size_t i = 0; i < polygons.size(); ++i) {
    Prepared& p = prepared_[i];
    const POLYGON* polygon = polygons[i].get();
    p.polygon = polygon;
    if (!polygon || polygon->points.size() < 3) continue;
    const auto xs = polygon->extents.find(0);
    const auto ys = polygon->extents.find(1);
    if (xs == polygon->extents.end() || ys == polygon->extents.end()) continue;
    std::tie(p.column0, p.column1) =
        WithinRange(lattice.columns, lattice.dx, [&](int c) { return lattice.X(c); }, xs->second);
    std::tie(p.row0, p.row1) = WithinRange(lattice.rows, lattice.dy, [&](int r) { return lattice.Y(r); }, ys->second);
    if (p.column0 >= p.column1 || p.row0 >= p.row1) continue;
    p.direct = !tameLattice;
    for (const FPoint& point : polygon->points)
      if (!Tame(point.x) || !Tame(point.y)) p.direct = true;
    if (p.direct) continue;
    // Every ring closes on itself, as POLYGON::Contains reads it. An edge of equal x ends is
    // never active (its x-span is empty), so it is left out.
    for (int part = 0; part < polygon->PartCount(); ++part) {
      const auto [first, count] = polygon->PartRange(part);
      if (count <= 0) continue;
      const FPoint* ring = polygon->points.data() + first;
      FPoint previous = ring[count - 1];
      for (int k = 0; k < count; ++k) {
        const FPoint& next = ring[k];
        if (next.x > previous.x) {
          p.edges.push_back({previous.x, previous.y, next.x, next.y});
        } else if (next.x < previous.x) {
          p.edges.push_back({next.x, next.y, previous.x, previous.y});
        }
        previous = next;
      }
    }
    std::sort(p.edges.begin(), p.edges.end(), [](const Edge& a, const Edge& b) { return a.x1 < b.x1; });
    PrepareThresholds(p, budget);
  }
}

PolygonSweep::~PolygonSweep() = default;

SweepWindow PolygonSweep::Window(int index, int rowBegin, int rowEnd) const {
  const Prepared& p = prepared_[static_cast<std::size_t>(index)];
  return {p.column0, p.column1, std::max(rowBegin, p.row0), std::min(rowEnd, p.row1)};
}

SweepWindow PolygonSweep::Block(int index, int rowBegin, int rowEnd, Scratch& scratch) const {
  const Prepared& p = prepared_[static_cast<std::size_t>(index)];
  const SweepWindow window = Window(index, rowBegin, rowEnd);
  if (window.Empty()) return window;
  const std::size_t width = static_cast<std::size_t>(lattice_.columns);
  const std::size_t need = static_cast<std::size_t>(rowEnd - rowBegin) * width;
  if (scratch.mask.size() < need) scratch.mask.resize(need);
  if (p.direct) {
    for (int r = window.row0; r < window.row1; ++r) {
      std::uint8_t* line = scratch.mask.data() + static_cast<std::size_t>(r - rowBegin) * width;
      const double y = lattice_.Y(r);
      for (int c = window.column0; c < window.column1; ++c) line[c] = p.polygon->Contains(lattice_.X(c), y);
    }
    return window;
  }
  SweepColumns(p, window, rowBegin, scratch);
  return window;
}

template <typename Crossing>
void PolygonSweep::ForEachActiveEdge(const Prepared& p, std::vector<std::int32_t>& active, Crossing crossing) const {
  const std::vector<Edge>& edges = p.edges;
  active.clear();
  std::size_t next = 0;
  // Columns by ascending x, so an edge joins the active ones once and leaves once.
  const bool descending = lattice_.dx < 0;
  const int count = p.column1 - p.column0;
  for (int i = 0; i < count; ++i) {
    const double x = lattice_.X(descending ? p.column1 - 1 - i : p.column0 + i);
    // Active: x1 < x <= x2, the x-span test of the crossing rule.
    while (next < edges.size() && edges[next].x1 < x) active.push_back(static_cast<std::int32_t>(next++));
    std::size_t kept = 0;
    for (const std::int32_t e : active)
      if (x <= edges[static_cast<std::size_t>(e)].x2) active[kept++] = e;
    active.resize(kept);
    for (const std::int32_t e : active) crossing(i, edges[static_cast<std::size_t>(e)], x);
  }
}

int PolygonSweep::Threshold(const Edge& edge, double x, int row0, int row1, std::uint8_t& base) const {
  // The crossing test (y2 - y1)(x - x1) > (y - y1)(x2 - x1), its left side fixed for the
  // column; its right side grows with y, so it holds on one side of a threshold row.
  const double left = (edge.y2 - edge.y1) * (x - edge.x1);
  const double span = edge.x2 - edge.x1;
  const double dy = lattice_.dy;
  const auto crosses = [&](int r) { return left > (lattice_.Y(r) - edge.y1) * span; };
  if (dy == 0) {
    if (crosses(row0)) base ^= 1;
    return row0;
  }
  // Rows climbing (dy > 0) cross below the threshold; rows falling cross from it on, which is
  // every row changing sides and then those below it changing back.
  const bool rising = dy > 0;
  if (!rising) base ^= 1;
  // The threshold: the first row where passed(r) holds, passed being false then true.
  const auto passed = [&](int r) { return crosses(r) != rising; };
  // Try the row where the edge meets the column first; else search.
  const double meet = (edge.y1 + left / span - lattice_.y0) / dy;
  int guess = row0;
  if (meet >= row1) {
    guess = row1;
  } else if (meet > row0) {
    guess = static_cast<int>(std::ceil(meet));
  }
  const bool before = guess > row0 && passed(guess - 1);
  const bool at = guess >= row1 || passed(guess);
  if (!before && at) return guess;
  const int low = before ? row0 : guess + 1, high = before ? guess - 1 : row1;
  return low + FirstTrue(high - low, [&](int i) { return passed(low + i); });
}

void PolygonSweep::PrepareThresholds(Prepared& p, std::int64_t& budget) const {
  // One entry per active edge and column: the sum of the columns each edge spans.
  std::int64_t entries = 0;
  const int n = lattice_.columns;
  for (const Edge& e : p.edges) {
    std::int64_t first = 0, last = 0;
    if (lattice_.dx > 0) {
      first = FirstTrue(n, [&](int c) { return lattice_.X(c) > e.x1; });
      last = FirstTrue(n, [&](int c) { return lattice_.X(c) > e.x2; });
    } else if (lattice_.dx < 0) {
      first = FirstTrue(n, [&](int c) { return lattice_.X(c) <= e.x2; });
      last = FirstTrue(n, [&](int c) { return lattice_.X(c) <= e.x1; });
    } else {
      last = n;
    }
    entries += std::max<std::int64_t>(0, std::min<std::int64_t>(last, p.column1) - std::max<std::int64_t>(first, p.column0));
    if (entries > budget) return;
  }
  const int count = p.column1 - p.column0;
  p.columnStart.assign(static_cast<std::size_t>(count) + 1, 0);
  p.base.assign(static_cast<std::size_t>(count), 0);
  p.thresholds.reserve(static_cast<std::size_t>(entries));
  budget -= entries;
  std::vector<std::int32_t> active;
  int current = 0;
  ForEachActiveEdge(p, active, [&](int i, const Edge& edge, double x) {
    while (current < i) p.columnStart[static_cast<std::size_t>(++current)] = static_cast<std::int64_t>(p.thresholds.size());
    const int k = Threshold(edge, x, p.row0, p.row1, p.base[static_cast<std::size_t>(i)]);
    if (k > p.row0) p.thresholds.push_back(k);
  });
  while (current < count) p.columnStart[static_cast<std::size_t>(++current)] = static_cast<std::int64_t>(p.thresholds.size());
  p.thresholdsReady = true;
}

void PolygonSweep::WriteColumn(std::uint8_t inside, int height, std::uint8_t* flips, std::uint8_t* mask) const {
  // Row j is inside when the base and the flips above j are odd in total.
  const std::size_t width = static_cast<std::size_t>(lattice_.columns);
  inside ^= flips[height];
  flips[height] = 0;
  for (int j = height - 1; j >= 0; --j) {
    mask[static_cast<std::size_t>(j) * width] = inside;
    inside ^= flips[j];
    flips[j] = 0;
  }
}

void PolygonSweep::SweepColumns(const Prepared& p, const SweepWindow& window, int rowBegin, Scratch& scratch) const {
  const int row0 = window.row0;
  const int row1 = window.row1;
  const int height = row1 - row0;
  const std::size_t width = static_cast<std::size_t>(lattice_.columns);
  // flips[i]: the rows below row0 + i change sides.
  scratch.flips.assign(static_cast<std::size_t>(height) + 1, 0);
  std::uint8_t* flips = scratch.flips.data();
  std::uint8_t* mask = scratch.mask.data() + static_cast<std::size_t>(row0 - rowBegin) * width;
  const bool descending = lattice_.dx < 0;
  const auto column = [&](int i) { return static_cast<std::size_t>(descending ? p.column1 - 1 - i : p.column0 + i); };
  const int count = p.column1 - p.column0;
  if (p.thresholdsReady) {
    for (int i = 0; i < count; ++i) {
      std::uint8_t inside = p.base[static_cast<std::size_t>(i)];
      const std::int64_t end = p.columnStart[static_cast<std::size_t>(i) + 1];
      for (std::int64_t e = p.columnStart[static_cast<std::size_t>(i)]; e < end; ++e) {
        const int k = p.thresholds[static_cast<std::size_t>(e)];
        if (k >= row1) {
          inside ^= 1;
        } else if (k > row0) {
          flips[k - row0] ^= 1;
        }
      }
      WriteColumn(inside, height, flips, mask + column(i));
    }
    return;
  }
  // Too many crossings to keep: this block works out its own.
  int current = -1;
  std::uint8_t inside = 0;
  ForEachActiveEdge(p, scratch.active, [&](int i, const Edge& edge, double x) {
    if (i != current) {
      if (current >= 0) WriteColumn(inside, height, flips, mask + column(current));
      for (int skipped = current + 1; skipped < i; ++skipped) WriteColumn(0, height, flips, mask + column(skipped));
      current = i;
      inside = 0;
    }
    const int k = Threshold(edge, x, row0, row1, inside);
    flips[k - row0] ^= 1;
  });
  if (current >= 0) WriteColumn(inside, height, flips, mask + column(current));
  for (int skipped = current + 1; skipped < count; ++skipped) WriteColumn(0, height, flips, mask + column(skipped));
}

void PolygonSweep::ForEachBlock(const std::function<void(int rowBegin, int rowEnd, Scratch& scratch)>& work,
                                std::atomic<std::int64_t>* rowsDone) const {
  ParallelBlocks(lattice_.rows, kBlockRows, [&](std::int64_t, std::int64_t begin, std::int64_t end) {
    // Kept per thread: a block's buffers are large enough that allocating them anew would cost
    // more than filling them.
    thread_local Scratch scratch;
    work(static_cast<int>(begin), static_cast<int>(end), scratch);
    if (rowsDone) rowsDone->fetch_add(end - begin, std::memory_order_relaxed);
  });
}

}  // namespace tessaro
