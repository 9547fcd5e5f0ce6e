#include "mainwindow/form_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(RoundHalfUp, AHalfAlwaysGoesUp) {
  constexpr double largest = std::numeric_limits<double>::max();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const std::pair<double, double> cases[] = {
      {0.5, 1},
      {-0.5, 0},
      {0.49, 0},
      {-0.51, -1},
      {-1.5, -1},
      {-1.6, -2},
      {2.5, 3},
      {-2.5, -2},
      {1e300, 1e300},
      {infinity, largest},
      {-infinity, -largest},
      {largest, largest},
      {-largest, -largest},
  };
  for (const auto& [x, expected] : cases) {
    SCOPED_TRACE(x);
    EXPECT_EQ(RoundHalfUp(x), expected);
  }
  EXPECT_TRUE(std::signbit(RoundHalfUp(-0.5)));
  EXPECT_FALSE(std::signbit(RoundHalfUp(0.49)));
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
