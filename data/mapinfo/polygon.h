#pragma once
// Vector features of a map layer: a polyline, a closed outline or a single point, with its
// vertices, the texts of its attribute fields and its MapInfo style. The layer (TabGrid) owns a
// list of them, filled by its readers and the mesh outlines and written out by the TAB writers;
// tools may build their own.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/geometry.h"

namespace tessaro {

// One vertex in world units (eastings and northings, or whatever the layer holds).
struct FPoint {
  double x = 0;
  double y = 0;
  FPoint() = default;
  FPoint(double xValue, double yValue) : x(xValue), y(yValue) {}
  bool operator==(const FPoint&) const = default;
};
using FPOINTS = std::vector<FPoint>;

// A MapInfo style record. Every construction gives the values below and nothing changes them.
struct FeatureStyle {
  std::int32_t kind = 5;  // MapInfo feature type code: polyline
  std::int32_t width = 0;
  std::int32_t unused1 = 0;
  std::int32_t height = 0;
  std::int32_t unused2 = 1;
  std::int32_t unused3 = 1;
  std::int32_t unused4 = 0xFFFFFF;
  std::int32_t colour = 0;
};

// Extents codes a POLYGON keeps: 0 x of every vertex added, 1 y, 6 length of every segment added.
inline constexpr std::int32_t kSegmentLengths = 6;

class POLYGON {
 public:
  // extents: codes 0 and 1 cover every vertex ever added (ClearPoints does not shrink them);
  // code 6 holds one value per segment added through AddPoint.
  MinMaxMap extents;
  FPOINTS points;
  std::vector<std::string> attributes;  // one text per attribute field, in the layer's field order
  FeatureStyle style;
  bool showVertices = false;    // mark every vertex when drawn
  std::int32_t penWidth = 1;    // pen width of a line (MapInfo encoding), symbol size of a point
  std::int32_t colour = 0;      // pen or symbol colour as 0x00BBGGRR
  std::int32_t penPattern = 2;  // MapInfo's solid pen
  // The MapInfo feature type code of the table feature this was read from (mitab::kRegion,
  // kPolyline, kFontPoint...); 0 for a feature built by the program, whose type the writers take
  // from its vertices.
  std::int32_t sourceType = 0;
  // Index in points of the first vertex of each part (section of a polyline, ring of a region),
  // ascending. Empty means one part holding every vertex. AddPoint does not touch it; a reader
  // calls BeginPart before the first vertex of each part.
  std::vector<std::int32_t> partStarts;

  POLYGON() = default;

  // Appends the vertex; widens codes 0 and 1; from the second vertex on adds the new segment's
  // length (0.0001 for a zero-length one) to code 6.
  void AddPoint(double x, double y);
  // AddPoint for each of the count vertices (x[i], y[i]) in order.
  void AddPoints(const double* x, const double* y, std::size_t count);
  // Records that the next vertex added starts a new part.
  void BeginPart() { partStarts.push_back(Count()); }
  // Number of parts: partStarts' size, or 1 when it is empty and there are vertices, else 0.
  int PartCount() const;
  // First vertex index and vertex count of part (0 to PartCount() - 1); {0, 0} for a bad part.
  std::pair<int, int> PartRange(int part) const;
  // Number of vertices.
  int Count() const { return static_cast<int>(points.size()); }
  // Removes every vertex and part start; extents and attributes stay.
  void ClearPoints();
  // The segment from vertex i to i + 1; the default, invalid VEC when i >= Count() - 1.
  VEC Segment(unsigned i) const;
  // x (or y) of the first n vertices, of all of them when n is negative or above Count().
  std::vector<double> XArray(int n = -1) const;
  std::vector<double> YArray(int n = -1) const;
  // False without vertices; else first and last vertex exactly equal (one vertex is closed).
  bool IsClosed() const;
  // When not closed and holding more than one vertex, appends a copy of the first vertex.
  void Close();
  // Sum of the straight distances between consecutive vertices; 0 below two vertices.
  double Length() const;
  // Bearing in degrees (0 to 360 clockwise from north) from the first to the last vertex; 90
  // when they coincide, and also for a POLYGON without vertices.
  double Direction() const;
  // Minimum and maximum of the segment lengths added (1e32 and -1e32 below two vertices).
  double MinSegmentLength() const;
  double MaxSegmentLength() const;
  // Point in polygon by the crossing rule, ring by ring (each part closed by its own edge from
  // its last vertex to its first), an odd total of crossings being inside; so holes and islands
  // count. False outside the extents (ends included) or with fewer than three vertices. A point
  // on an edge may fall either way.
  bool Contains(double x, double y) const;
  // The point lies within extents codes 0 and 1, ends included; false when they were never set.
  bool InsideExtents(double x, double y) const;
};

// The crossing rule's test of one edge from (xo, yo) to (xn, yn): the point's x lies in the
// edge's x-span, open at its smaller end and closed at its larger, and the edge passes strictly
// above the point. Shared by every point-in-polygon test so that they agree to the bit.
inline bool EdgeCrossesAbove(double xo, double yo, double xn, double yn, double x, double y) {
  if ((xn < x) != (x <= xo)) return false;
  double x1, y1, x2, y2;
  if (xn > xo) {
    x1 = xo, y1 = yo, x2 = xn, y2 = yn;
  } else {
    x1 = xn, y1 = yn, x2 = xo, y2 = yo;
  }
  return (y2 - y1) * (x - x1) > (y - y1) * (x2 - x1);
}

// Features owned by a layer or a tool.
using POLYGONS = std::vector<std::unique_ptr<POLYGON>>;

}  // namespace tessaro
