#include "gridwindow/histogram_range_pick.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(HistogramRangePick, ReleaseGivesThePickTheVisibleRangeOrTheWholeRange) {
  struct Case {
    const char* what;
    double press, release;
    bool scrolled;
    double minimum, maximum;
  };
  // Axis 0..100 visible after any pan; the histogram runs from -5 to 250.
  const Case cases[] = {
      {"drag to the right", 10, 40, false, 10, 40},
      {"click without moving", 30, 30, false, -5, 250},
      {"drag to the left", 40, 10, false, -5, 250},
      {"pan then release", 40, 10, true, 0, 100},
  };
  for (const Case& c : cases) {
    HistogramRangePick pick;
    pick.Scrolled();  // a pan before the press is forgotten by it
    pick.Press(c.press);
    if (c.scrolled) pick.Scrolled();
    const auto range = pick.Release(c.release, 0, 100, -5, 250);
    EXPECT_EQ(range.minimum, c.minimum) << c.what;
    EXPECT_EQ(range.maximum, c.maximum) << c.what;
    EXPECT_EQ(pick.rangeTo, c.scrolled ? 100 : c.release) << c.what;
  }
}

TEST(HistogramRangePick, StatusTexts) {
  EXPECT_EQ(HistogramRangeStatus("Min: ", 12.5), "Min: 12.500");
  EXPECT_EQ(HistogramRangeStatus("Max: ", 1.25), "Max:  1.250");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
