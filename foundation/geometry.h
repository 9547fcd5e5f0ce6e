#pragma once
// Plane geometry: running extents, directed segments with compass texts, and the mapping of
// world coordinates onto image pixels with equal scale on both axes.

#include <cstdint>
#include <map>
#include <string>

namespace tessaro {

// A running minimum, maximum and count. Plain value type; copied freely.
struct MinMax {
  double min = 1e32;
  double max = -1e32;
  std::int32_t count = 0;

  // Back to min 1e32, max -1e32, count 0.
  void Reset();
  // Widens the range to v (a NaN never widens it) and counts it.
  void Add(double v);
  // max - min; exactly 0.0001 when they are equal. The reset state gives -2e32.
  double Range() const;
  // Range() * 0.5 + min.
  double Mid() const;
  // min <= v <= max, both ends included.
  bool Contains(double v) const;
};

// Extents keyed by an axis code (0 X, 1 Y, 2/3 a second pair, 4 screen width, 5 screen height,
// 6 segment lengths). operator[] of an absent code inserts a MinMax in the reset state.
using MinMaxMap = std::map<std::int32_t, MinMax>;

// A directed segment. Index 0 is the start, 1 the end, 2 the midpoint, 3 the delta (end - start).
struct VEC {
  double x[4];
  double y[4];
  double length = 0;          // never 0 once computed: a zero length becomes 0.0001
  double bearingDegrees = 0;  // 0 to 360, clockwise from north (+y)
  double bearingRadians = 0;
  std::string direction;         // compass text with one blank each side, " NNE "
  std::string reverseDirection;  // the opposite direction, " SSW "
  bool valid = false;

  // All coordinates DUMMY, texts empty, not valid.
  VEC();
  // A computed segment from (x0, y0) to (x1, y1).
  VEC(double x0, double y0, double x1, double y1);

  // Stores both points and computes every derived field; returns valid (always true).
  bool Set(double x0, double y0, double x1, double y1);
  // Derives delta, length, midpoint, bearings and texts from the two points; sets valid.
  void Compute();
  // Sets both compass texts from the bearing in degrees (16 sectors of 22.5 degrees).
  void CompassText();
  // The point at distance along angle (radians clockwise from north) from base 0 start, 1 end or
  // 2 midpoint; false and outputs untouched for any other base.
  bool PointAt(double& outX, double& outY, double distance, double angle, int base) const;
  // The direction text (or the reverse one) without its surrounding blanks: "NNE".
  std::string DirectionText(bool reverse) const;
};

// World coordinates onto the pixels of an image, equal scale on both axes, y growing upwards.
struct MAPPLAN {
  MinMaxMap worldExtents;   // codes 0 (X) and 1 (Y): the world window to show
  MinMaxMap screenExtents;  // codes 4 (width) and 5 (height): only their ranges are used
  double xScale = 0;        // pixels across the world window's X range
  double yScale = 0;        // pixels across the world window's Y range

  // Sets both scales from the extents; fill the extents first. A zero scale becomes 0.001.
  void Fit();
  // Sets each scale to its own screen range, so the world window fills the whole screen (an
  // image with as many pixels per cell both ways over cells that are not square). A zero scale
  // becomes 0.001.
  void FitEachAxis();
  // Pixel column of world x, truncated toward zero and clamped to the int range.
  int ToPixelX(double x) const;
  // Pixel row of world y (world Y max is row 0), truncated toward zero and clamped to the int range.
  int ToPixelY(double y) const;
};

// A pixel rectangle; width is right - left and height bottom - top.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

// q - r <= p <= q + r.
bool WithinTolerance(double p, double q, double r);
// p lies between q and r in either order, both ends included.
bool Between(double p, double q, double r);
// log10(x) when x > 0, else -4.
double SafeLog10(double x);
// Shrinks rect to reference's width-to-height ratio, keeping its left and top; returns it.
// A reference with a zero or negative side has no ratio and leaves rect unchanged.
PixelRect& FitAspect(const PixelRect& reference, PixelRect& rect);

// A double truncated toward zero into the int range; NaN gives 0.
int TruncateToInt(double value);

}  // namespace tessaro
