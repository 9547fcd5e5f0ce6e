#include "mainwindow/wheel_steps.h"

namespace tessaro {

int WheelNotches::Add(int delta) {
  if ((rest_ > 0 && delta < 0) || (rest_ < 0 && delta > 0)) rest_ = 0;
  rest_ += delta;
  const int notches = rest_ / kWheelNotch;  // toward zero, so the rest keeps the sign
  rest_ -= notches * kWheelNotch;
  return notches;
}

std::optional<int> SteppedFontSize(int size, bool up) {
  const int stepped = up ? size + 1 : size - 1;
  if (stepped < kSmallestWheelFont || stepped > kLargestWheelFont) return std::nullopt;
  return stepped;
}

}  // namespace tessaro
