#include "data/mapinfo/polygon.h"

#include <algorithm>
#include <cmath>

namespace tessaro {

namespace {

// The segment's length as VEC measures it (a zero length counts 0.0001), without the bearing
// and compass texts a VEC also works out: this runs once per vertex loaded. Stored as a 32-bit
// float, as every per-segment statistic is.
float SegmentLength(const FPoint& from, double x, double y) {
  const double length = std::sqrt((x - from.x) * (x - from.x) + (y - from.y) * (y - from.y));
  return static_cast<float>(length == 0 ? 0.0001 : length);
}

}  // namespace

void POLYGON::AddPoint(double x, double y) { AddPoints(&x, &y, 1); }

void POLYGON::AddPoints(const double* x, const double* y, std::size_t count) {
  if (count == 0) return;
  if (points.capacity() - points.size() < count)
    points.reserve(std::max(points.size() + count, 2 * points.capacity()));
  MinMax& xExtent = extents[0];
  MinMax& yExtent = extents[1];
  MinMax* lengths = nullptr;
  for (std::size_t i = 0; i < count; ++i) {
    points.emplace_back(x[i], y[i]);
    xExtent.Add(x[i]);
    yExtent.Add(y[i]);
    if (points.size() >= 2) {
      if (!lengths) lengths = &extents[kSegmentLengths];
      lengths->Add(SegmentLength(points[points.size() - 2], x[i], y[i]));
    }
  }
}

int POLYGON::PartCount() const {
  if (!partStarts.empty()) return static_cast<int>(partStarts.size());
  return points.empty() ? 0 : 1;
}

std::pair<int, int> POLYGON::PartRange(int part) const {
  if (part < 0 || part >= PartCount()) return {0, 0};
  if (partStarts.empty()) return {0, Count()};
  const int first = partStarts[part];
  const int end = part + 1 < static_cast<int>(partStarts.size()) ? partStarts[part + 1] : Count();
  return {first, end - first};
}

void POLYGON::ClearPoints() {
  points.clear();
  partStarts.clear();
}

VEC POLYGON::Segment(unsigned i) const {
  if (points.size() < 2 || i >= points.size() - 1) return VEC();
  return VEC(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y);
}

std::vector<double> POLYGON::XArray(int n) const {
  const std::size_t count = n < 0 || n > Count() ? points.size() : static_cast<std::size_t>(n);
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = points[i].x;
  return values;
}

std::vector<double> POLYGON::YArray(int n) const {
  const std::size_t count = n < 0 || n > Count() ? points.size() : static_cast<std::size_t>(n);
  std::vector<double> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = points[i].y;
  return values;
}

bool POLYGON::IsClosed() const { return !points.empty() && points.front() == points.back(); }

void POLYGON::Close() {
  if (points.size() > 1 && !IsClosed()) {
    const FPoint first = points.front();
    AddPoint(first.x, first.y);
  }
}

double POLYGON::Length() const {
  double total = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
  }
  return total;
}

double POLYGON::Direction() const {
  // Without vertices there is no line; the bearing of a zero-length one stands in.
  if (points.empty()) return VEC(0, 0, 0, 0).bearingDegrees;
  return VEC(points.front().x, points.front().y, points.back().x, points.back().y).bearingDegrees;
}

double POLYGON::MinSegmentLength() const {
  const auto it = extents.find(kSegmentLengths);
  return it == extents.end() ? MinMax().min : it->second.min;
}

double POLYGON::MaxSegmentLength() const {
  const auto it = extents.find(kSegmentLengths);
  return it == extents.end() ? MinMax().max : it->second.max;
}

bool POLYGON::InsideExtents(double x, double y) const {
  const auto xs = extents.find(0);
  const auto ys = extents.find(1);
  return xs != extents.end() && ys != extents.end() && xs->second.Contains(x) && ys->second.Contains(y);
}

bool POLYGON::Contains(double x, double y) const {
  if (points.size() < 3 || !InsideExtents(x, y)) return false;
  // Each ring (part) closes on itself: an edge joining one ring's end to the next ring's start
  // is no edge of the outline, so the rule runs ring by ring and the crossings are summed.
  bool inside = false;
  const int parts = PartCount();
  for (int part = 0; part < parts; ++part) {
    const auto [first, count] = PartRange(part);
    if (count <= 0) continue;
    const FPoint* ring = points.data() + first;
    double xo = ring[count - 1].x;
    double yo = ring[count - 1].y;
    for (int i = 0; i < count; ++i) {
      if (EdgeCrossesAbove(xo, yo, ring[i].x, ring[i].y, x, y)) inside = !inside;
      xo = ring[i].x;
      yo = ring[i].y;
    }
  }
  return inside;
}

}  // namespace tessaro
