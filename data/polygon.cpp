#include "data/polygon.h"

#include <cmath>

namespace tessaro {

void POLYGON::AddPoint(double x, double y) {
  points.emplace_back(x, y);
  extents[0].Add(x);
  extents[1].Add(y);
  if (points.size() >= 2) {
    // Stored as a 32-bit float, as every per-segment statistic is.
    extents[kSegmentLengths].Add(
        static_cast<float>(Segment(static_cast<unsigned>(points.size() - 2)).length));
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

bool POLYGON::Contains(double x, double y) const {
  if (points.size() < 3) return false;
  const auto xs = extents.find(0);
  const auto ys = extents.find(1);
  if (xs == extents.end() || ys == extents.end() || !xs->second.Contains(x) || !ys->second.Contains(y)) {
    return false;
  }
  bool inside = false;
  double xo = points.back().x;
  double yo = points.back().y;
  for (const FPoint& p : points) {
    const double xn = p.x;
    const double yn = p.y;
    double x1, y1, x2, y2;
    if (xn > xo) {
      x1 = xo, y1 = yo, x2 = xn, y2 = yn;
    } else {
      x1 = xn, y1 = yn, x2 = xo, y2 = yo;
    }
    if ((xn < x) == (x <= xo) && (y2 - y1) * (x - x1) > (y - y1) * (x2 - x1)) inside = !inside;
    xo = xn;
    yo = yn;
  }
  return inside;
}

}  // namespace tessaro
