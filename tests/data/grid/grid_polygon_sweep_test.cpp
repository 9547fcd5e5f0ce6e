// The lattice sweep answers exactly as POLYGON::Contains answers point by point.

#include "data/grid/grid_polygon_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "foundation/parallel_blocks.h"

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

std::unique_ptr<POLYGON> Ring(const std::vector<FPoint>& vertices, std::unique_ptr<POLYGON> polygon = nullptr) {
  if (!polygon) polygon = std::make_unique<POLYGON>();
  polygon->BeginPart();
  for (const FPoint& p : vertices) polygon->AddPoint(p.x, p.y);
  return polygon;
}

// Inside flags of every lattice point, row-major, by the sweep (one polygon).
std::vector<std::uint8_t> Swept(const PolygonSweep& sweep, int polygon) {
  const PointLattice& l = sweep.Lattice();
  std::vector<std::uint8_t> inside(static_cast<std::size_t>(l.columns) * l.rows, 0);
  sweep.ForEachBlock([&](int rowBegin, int rowEnd, PolygonSweep::Scratch& scratch) {
    const SweepWindow w = sweep.Block(polygon, rowBegin, rowEnd, scratch);
    for (int r = w.row0; r < w.row1; ++r)
      for (int c = w.column0; c < w.column1; ++c)
        inside[static_cast<std::size_t>(r) * l.columns + c] =
            scratch.mask[static_cast<std::size_t>(r - rowBegin) * l.columns + c];
  });
  return inside;
}

// The same by POLYGON::Contains at every point.
std::vector<std::uint8_t> PerPoint(const POLYGON& polygon, const PointLattice& l) {
  std::vector<std::uint8_t> inside(static_cast<std::size_t>(l.columns) * l.rows, 0);
  for (int r = 0; r < l.rows; ++r)
    for (int c = 0; c < l.columns; ++c)
      inside[static_cast<std::size_t>(r) * l.columns + c] = polygon.Contains(l.X(c), l.Y(r));
  return inside;
}

// Every polygon of the layer swept over the lattice equals Contains; returns the points inside any.
// With a budget of 0 every block works out its own crossings; a small one leaves some
// polygons to do so.
std::int64_t ExpectSameAsContains(const POLYGONS& polygons, const PointLattice& lattice,
                                  std::int64_t budget = PolygonSweep::kMaxThresholds) {
  const PolygonSweep sweep(polygons, lattice, budget);
  std::int64_t inside = 0;
  for (std::size_t p = 0; p < polygons.size(); ++p) {
    const auto swept = Swept(sweep, static_cast<int>(p));
    const auto expected = polygons[p] ? PerPoint(*polygons[p], lattice) : std::vector<std::uint8_t>(swept.size(), 0);
    for (std::size_t i = 0; i < swept.size(); ++i) {
      if (swept[i] != expected[i]) {
        ADD_FAILURE() << "polygon " << p << " column " << i % lattice.columns << " row " << i / lattice.columns;
        return -1;
      }
      inside += swept[i];
    }
  }
  return inside;
}

TEST(PolygonSweep, PointsOnEdgesAndVerticesFollowTheCrossingRule) {
  POLYGONS layer;
  layer.push_back(Ring({{1, 1}, {3, 1}, {3, 3}, {1, 3}}));
  const PointLattice lattice{5, 5, 0, 1, 0, 1};
  const PolygonSweep sweep(layer, lattice);
  // The ray goes up: the bottom edge counts, the top edge and the left side do not.
  const std::vector<std::uint8_t> expected = {
      0, 0, 0, 0, 0,  // row 0
      0, 0, 1, 1, 0,  // row 1: (1,1) out, (2,1) and the vertex (3,1) in
      0, 0, 1, 1, 0,  // row 2
      0, 0, 0, 0, 0,  // row 3: the top edge is out
      0, 0, 0, 0, 0};
  EXPECT_EQ(Swept(sweep, 0), expected);
  EXPECT_EQ(PerPoint(*layer[0], lattice), expected);
}

TEST(PolygonSweep, RandomPolygonsEqualContainsOnEveryLattice) {
  std::mt19937 random(42);
  std::uniform_real_distribution<double> unit(0, 1);
  // A random 200-vertex polygon (self-crossing, vertices on lattice points now and then) and a
  // star with a hole, over lattices of every orientation and block-straddling sizes.
  POLYGONS layer;
  auto zigzag = std::make_unique<POLYGON>();
  for (int i = 0; i < 200; ++i) {
    double x = 500000 + unit(random) * 3000, y = 7000000 + unit(random) * 2000;
    if (i % 10 == 0) x = 500000 + 10 * std::floor((x - 500000) / 10), y = 7000000 + 10 * std::floor((y - 7000000) / 10);
    zigzag->AddPoint(x, y);
  }
  layer.push_back(std::move(zigzag));
  std::vector<FPoint> star, hole;
  for (int i = 0; i < 60; ++i) {
    const double a = i * 2 * M_PI / 60, radius = (i % 2 ? 700 : 1000) + unit(random) * 100;
    star.push_back({501500 + radius * std::cos(a), 7001000 + radius * std::sin(a)});
    hole.push_back({501500 + 200 * std::cos(-a), 7001000 + 200 * std::sin(-a)});
  }
  layer.push_back(Ring(hole, Ring(star)));
  // Horizontal and vertical edges through lattice points, a repeated vertex, a spike.
  layer.push_back(Ring({{500100, 7000100}, {500400, 7000100}, {500400, 7000100}, {500400, 7000300},
                        {500250, 7000300}, {500250, 7001500}, {500240, 7000300}, {500100, 7000300}}));

  const std::vector<PointLattice> lattices = {
      {300, 200, 500000, 10, 7000000, 10},     // the grid case: 300 x 200 cells of 10 m
      {301, 67, 499995, 10.1, 6999990, 31.7},  // odd sizes, rows spanning several blocks
      {120, 90, 503000, -25, 7002000, -22.5},  // columns running west, rows south
      {1, 150, 500250, 0, 7000000, 13},        // one station line along a vertical edge
      {150, 1, 500000, 21, 7000300, 0},        // one line along horizontal edges
  };
  for (const PointLattice& lattice : lattices) {
    for (const std::int64_t budget : {PolygonSweep::kMaxThresholds, std::int64_t{0}, std::int64_t{700}}) {
      SCOPED_TRACE(std::to_string(lattice.columns) + " budget " + std::to_string(budget));
      EXPECT_GT(ExpectSameAsContains(layer, lattice, budget), 0);
    }
  }
  // The answer does not depend on the number of threads.
  SetWorkerThreads(1);
  EXPECT_GT(ExpectSameAsContains(layer, lattices[0]), 0);
  SetWorkerThreads(0);
}

TEST(PolygonSweep, DegenerateAndExtremePolygons) {
  POLYGONS layer;
  layer.push_back(Ring({{0, 0}, {5, 5}}));                          // two vertices: nothing
  layer.push_back(nullptr);                                         // no feature
  layer.push_back(Ring({{1, 1}, {1, 4}, {1, 2}}));                  // no width
  layer.push_back(Ring({{0.5, 0.5}, {1e300, 0.5}, {0.5, 1e300}}));  // products beyond the sweep
  layer.push_back(Ring({{0.5, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 3}, {3.5, 3.5}, {0.5, 3.5}}));
  auto cleared = Ring({{0, 0}, {9, 0}, {9, 9}});
  cleared->ClearPoints();  // extents kept, vertices gone
  layer.push_back(std::move(cleared));
  const PointLattice lattice{8, 8, 0, 1, 0, 1};
  EXPECT_GT(ExpectSameAsContains(layer, lattice), 0);
  EXPECT_GT(ExpectSameAsContains(layer, lattice, 0), 0);
  const PolygonSweep sweep(layer, lattice);
  PolygonSweep::Scratch scratch;
  EXPECT_TRUE(sweep.Block(0, 0, 8, scratch).Empty());
  EXPECT_TRUE(sweep.Block(1, 0, 8, scratch).Empty());
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
