#include "foundation/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/constants.h"

namespace tessaro {

void MinMax::Reset() {
  min = 1e32;
  max = -1e32;
  count = 0;
}

void MinMax::Add(double v) {
  if (v < min) min = v;
  if (max < v) max = v;
  ++count;
}

double MinMax::Range() const { return min == max ? 0.0001 : max - min; }

double MinMax::Mid() const { return Range() * 0.5 + min; }

bool MinMax::Contains(double v) const { return min <= v && v <= max; }

VEC::VEC() {
  std::fill(std::begin(x), std::end(x), static_cast<double>(DUMMY));
  std::fill(std::begin(y), std::end(y), static_cast<double>(DUMMY));
}

VEC::VEC(double x0, double y0, double x1, double y1) { Set(x0, y0, x1, y1); }

bool VEC::Set(double x0, double y0, double x1, double y1) {
  valid = false;
  x[0] = x0;
  y[0] = y0;
  x[1] = x1;
  y[1] = y1;
  Compute();
  return valid;
}

void VEC::Compute() {
  x[3] = x[1] - x[0];
  y[3] = y[1] - y[0];
  length = std::sqrt(x[3] * x[3] + y[3] * y[3]);
  x[2] = x[3] * 0.5 + x[0];
  y[2] = y[3] * 0.5 + y[0];
  bearingRadians = 0;
  if (length == 0) length = 0.0001;
  // Rounding can push the cosine just past +-1, where acos gives NaN.
  bearingRadians = std::acos(std::clamp(y[3] / length, -1.0, 1.0));
  if (x[0] > x[1]) bearingRadians = 2 * Pi - bearingRadians;
  bearingDegrees = bearingRadians * 180 / Pi;
  CompassText();
  valid = true;
}

namespace {
struct CompassSector {
  const char* direction;
  const char* reverse;
};
// Sector i covers bearings above -11.25 + 22.5 i up to and including 11.25 + 22.5 i; the last
// one wraps round to north so that exactly 360 reads " N ".
constexpr CompassSector kSectors[17] = {
    {" N ", " S "},     {" NNE ", " SSW "}, {" NE ", " SW "},   {" ENE ", " WSW "}, {" E ", " W "},
    {" ESE ", " WNW "}, {" SE ", " NW "},   {" SSE ", " NNW "}, {" S ", " N "},     {" SSW ", " NNE "},
    {" SW ", " NE "},   {" WSW ", " ENE "}, {" W ", " E "},     {" WNW ", " ESE "}, {" NW ", " SE "},
    {" NNW ", " SSE "}, {" N ", " S "}};
}  // namespace

void VEC::CompassText() {
  direction.clear();
  reverseDirection.clear();
  if (!(length > 0)) return;
  for (int i = 0; i < 17; ++i) {
    const double upper = 11.25 + 22.5 * i;
    if (bearingDegrees > upper - 22.5 && bearingDegrees <= upper) {
      direction = kSectors[i].direction;
      reverseDirection = kSectors[i].reverse;
      return;
    }
  }
}

bool VEC::PointAt(double& outX, double& outY, double distance, double angle, int base) const {
  if (base < 0 || base > 2) return false;
  outX = x[base] + distance * std::sin(angle);
  outY = y[base] + distance * std::cos(angle);
  return true;
}

std::string VEC::DirectionText(bool reverse) const {
  const std::string& text = reverse ? reverseDirection : direction;
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= 32) ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32) --last;
  return text.substr(first, last - first);
}

void MAPPLAN::Fit() {
  xScale = screenExtents[4].Range();
  yScale = screenExtents[5].Range();
  const double worldAspect = worldExtents[0].Range() / worldExtents[1].Range();
  const double screenAspect = xScale / yScale;
  if (screenAspect > worldAspect) {
    xScale = yScale * worldAspect;
  } else {
    yScale = xScale / worldAspect;
  }
  if (xScale == 0) xScale = 0.001;
  if (yScale == 0) yScale = 0.001;
}

void MAPPLAN::FitEachAxis() {
  xScale = screenExtents[4].Range();
  yScale = screenExtents[5].Range();
  if (xScale == 0) xScale = 0.001;
  if (yScale == 0) yScale = 0.001;
}

namespace {
double WorldRange(const MinMaxMap& extents, std::int32_t code, double& min) {
  const auto found = extents.find(code);
  const MinMax range = found == extents.end() ? MinMax{} : found->second;
  min = range.min;
  const double r = range.Range();
  return r == 0 ? 0.001 : r;
}
}  // namespace

int MAPPLAN::ToPixelX(double x) const {
  double min = 0;
  const double r = WorldRange(worldExtents, 0, min);
  return TruncateToInt((x - min) / r * xScale);
}

int MAPPLAN::ToPixelY(double y) const {
  double min = 0;
  const double r = WorldRange(worldExtents, 1, min);
  return TruncateToInt(yScale - yScale * ((y - min) / r));
}

bool WithinTolerance(double p, double q, double r) { return q - r <= p && p <= q + r; }

bool Between(double p, double q, double r) { return std::min(q, r) <= p && p <= std::max(q, r); }

double SafeLog10(double x) { return x > 0 ? std::log10(x) : -4.0; }

PixelRect& FitAspect(const PixelRect& reference, PixelRect& rect) {
  if (reference.Width() <= 0 || reference.Height() <= 0) return rect;
  const double a = static_cast<double>(reference.Width()) / reference.Height();
  const double b = static_cast<double>(rect.Width()) / rect.Height();
  int width = rect.Width();
  int height = rect.Height();
  if (b > a) {
    width = TruncateToInt(a * height);
  } else {
    height = TruncateToInt(width / a);
  }
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
  return rect;
}

int TruncateToInt(double value) {
  if (std::isnan(value)) return 0;
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

}  // namespace tessaro
