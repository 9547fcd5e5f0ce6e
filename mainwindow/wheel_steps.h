#pragma once
// Mouse-wheel notches and the font-size steps the wheel makes.

#include <optional>

namespace tessaro {

// Wheel deltas come in eighths of a degree; a mouse notch is 15 degrees.
inline constexpr int kWheelNotch = 120;
// Font sizes the wheel steps through, in points.
inline constexpr int kSmallestWheelFont = 6;
inline constexpr int kLargestWheelFont = 49;

// Adds wheel deltas up to whole notches, so a touchpad's small deltas act like a mouse's notches.
class WheelNotches {
 public:
  // Adds delta and returns the whole notches now completed (negative backwards); the rest is
  // kept for the next delta. A turn the other way drops the rest of the old direction.
  int Add(int delta);
  void Reset() { rest_ = 0; }

 private:
  int rest_ = 0;
};

// The size one step up or down from size, or nothing when it would leave 6 to 49 points.
std::optional<int> SteppedFontSize(int size, bool up);

}  // namespace tessaro
