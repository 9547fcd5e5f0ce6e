#include "mainwindow/form_tables.h"

#include <cmath>
#include <limits>

namespace tessaro {

const std::array<Colour, 6>& RoleColours() {
  static const std::array<Colour, 6> colours = {
      WithLuminance(RGBColour(0, 255, 0), 190),     // X
      WithLuminance(RGBColour(0, 255, 255), 190),   // Y
      WithLuminance(RGBColour(255, 255, 0), 190),   // line
      WithLuminance(RGBColour(255, 0, 255), 190),   // link
      WithLuminance(RGBColour(128, 128, 128), 90),  // command column
      WithLuminance(RGBColour(128, 128, 0), 90),    // colour-by
  };
  return colours;
}

double RoundHalfUp(double x) {
  constexpr double largest = std::numeric_limits<double>::max();
  if (x >= largest - 0.5) return largest;
  if (x < -largest + 0.5) return -largest;
  double whole = 0;
  const double fraction = std::modf(x, &whole);
  if (fraction >= 0.5) return whole + 1;
  if (fraction >= -0.5) return whole;
  return whole - 1;
}

}  // namespace tessaro
