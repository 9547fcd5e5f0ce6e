// Vector features: vertices, extents, segment statistics, closing, bearing and point in polygon.

#include "data/mapinfo/polygon.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

POLYGON Make(std::initializer_list<FPoint> vertices) {
  POLYGON polygon;
  for (const FPoint& p : vertices) polygon.AddPoint(p.x, p.y);
  return polygon;
}

TEST(Polygon, AddPointKeepsExtentsAndSegmentLengths) {
  POLYGON polygon = Make({{0, 0}, {3, 4}});
  EXPECT_EQ(polygon.Count(), 2);
  EXPECT_EQ(polygon.extents[0].min, 0);
  EXPECT_EQ(polygon.extents[0].max, 3);
  EXPECT_EQ(polygon.extents[1].max, 4);
  EXPECT_EQ(polygon.extents[kSegmentLengths].count, 1);
  EXPECT_DOUBLE_EQ(polygon.MinSegmentLength(), 5);
  EXPECT_DOUBLE_EQ(polygon.Length(), 5);
  EXPECT_NEAR(polygon.Direction(), 36.8699, 1e-4);
  // Coordinates keep double precision.
  polygon.AddPoint(500000.123456789, 7000000.987654321);
  EXPECT_EQ(polygon.points.back().x, 500000.123456789);
  EXPECT_EQ(polygon.YArray(), (std::vector<double>{0, 4, 7000000.987654321}));
  EXPECT_EQ(polygon.XArray(2), (std::vector<double>{0, 3}));

  // Clearing vertices keeps the extents and attributes.
  polygon.attributes = {"a"};
  polygon.ClearPoints();
  EXPECT_EQ(polygon.Count(), 0);
  EXPECT_EQ(polygon.extents[0].max, 500000.123456789);
  EXPECT_EQ(polygon.attributes.size(), 1u);
}

TEST(Polygon, ZeroLengthSegmentsAndEmptyPolygons) {
  POLYGON empty;
  EXPECT_EQ(empty.MinSegmentLength(), 1e32);
  EXPECT_EQ(empty.MaxSegmentLength(), -1e32);
  EXPECT_NEAR(empty.Direction(), 90, 1e-9);  // defined without vertices
  EXPECT_FALSE(empty.IsClosed());
  EXPECT_EQ(empty.Length(), 0);
  EXPECT_FALSE(empty.Segment(0).valid);
  EXPECT_TRUE(empty.XArray().empty());

  POLYGON loop = Make({{1, 1}, {1, 1}});
  EXPECT_NEAR(loop.Direction(), 90, 1e-9);
  EXPECT_NEAR(loop.MaxSegmentLength(), 0.0001, 1e-9);
  EXPECT_TRUE(loop.Segment(0).valid);
  EXPECT_FALSE(loop.Segment(1).valid);
}

TEST(Polygon, CloseAddsTheFirstVertexOnlyToAnOpenOutline) {
  POLYGON single = Make({{2, 2}});
  EXPECT_TRUE(single.IsClosed());
  single.Close();
  EXPECT_EQ(single.Count(), 1);

  POLYGON triangle = Make({{0, 0}, {4, 0}, {0, 3}});
  EXPECT_FALSE(triangle.IsClosed());
  triangle.Close();
  EXPECT_EQ(triangle.Count(), 4);
  EXPECT_TRUE(triangle.IsClosed());
  EXPECT_EQ(triangle.extents[kSegmentLengths].count, 3);
  EXPECT_DOUBLE_EQ(triangle.MaxSegmentLength(), 5);
  triangle.Close();
  EXPECT_EQ(triangle.Count(), 4);
}

TEST(Polygon, ContainsByTheCrossingRule) {
  const POLYGON square = Make({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c :
       {Case{0.5, 0.5, true}, Case{1.5, 0.5, false}, Case{0.5, -0.1, false}, Case{0.99, 0.01, true}}) {
    EXPECT_EQ(square.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  // A concave outline: the notch is outside although inside the extents.
  const POLYGON notch = Make({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
  EXPECT_TRUE(notch.Contains(1, 0.5));
  EXPECT_FALSE(notch.Contains(2, 3));
  EXPECT_FALSE(Make({{0, 0}, {1, 1}}).Contains(0.5, 0.5));
}

// A region of three closed rings: the outline (0, 0)-(100, 100) and two holes. The ring starts
// (0, 0), (10, 80) and (90, 30) span a triangle that a rule run over all vertices as one ring
// would flip.
POLYGON RegionWithTwoHoles() {
  POLYGON region;
  const std::vector<std::vector<FPoint>> rings = {
      {{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}},
      {{10, 80}, {30, 80}, {30, 60}, {10, 60}, {10, 80}},
      {{90, 30}, {90, 10}, {70, 10}, {70, 30}, {90, 30}}};
  for (const auto& ring : rings) {
    region.BeginPart();
    for (const FPoint& p : ring) region.AddPoint(p.x, p.y);
  }
  return region;
}

TEST(Polygon, ContainsRingByRing) {
  const POLYGON region = RegionWithTwoHoles();
  struct Case {
    double x, y;
    bool inside;
  };
  for (const Case& c : {Case{20, 70, false}, Case{80, 20, false},  // in each hole
                        Case{40, 40, true}, Case{50, 30, true},    // inside the ring starts' triangle
                        Case{5, 95, true}, Case{95, 95, true}, Case{50, 5, true}, Case{101, 50, false}}) {
    EXPECT_EQ(region.Contains(c.x, c.y), c.inside) << c.x << "," << c.y;
  }
  // An island inside a hole is inside again.
  POLYGON withIsland = RegionWithTwoHoles();
  withIsland.BeginPart();
  for (const FPoint& p : {FPoint{15, 65}, FPoint{25, 65}, FPoint{25, 75}, FPoint{15, 75}}) withIsland.AddPoint(p.x, p.y);
  EXPECT_TRUE(withIsland.Contains(20, 70));
  EXPECT_FALSE(withIsland.Contains(12, 62));
}

TEST(Polygon, PartsAreRecordedByTheirFirstVertex) {
  POLYGON polygon = Make({{0, 0}, {1, 0}});
  EXPECT_EQ(polygon.PartCount(), 1);  // a feature built without parts is one part
  EXPECT_EQ(polygon.PartRange(0), (std::pair<int, int>{0, 2}));

  POLYGON twoParts;
  twoParts.BeginPart();
  twoParts.AddPoint(0, 0);
  twoParts.AddPoint(1, 0);
  twoParts.BeginPart();
  for (int i = 0; i < 3; ++i) twoParts.AddPoint(i, 5);
  EXPECT_EQ(twoParts.PartCount(), 2);
  EXPECT_EQ(twoParts.PartRange(1), (std::pair<int, int>{2, 3}));
  EXPECT_EQ(twoParts.PartRange(2), (std::pair<int, int>{0, 0}));
  twoParts.ClearPoints();
  EXPECT_EQ(twoParts.PartCount(), 0);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
