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

TEST(HistogramRangePick, StatusTextsKeepEveryFiguresPrecision) {
  const std::pair<double, const char*> cases[] = {
      {12.5, "Min: 12.5"},         {1e-9, "Min: 1e-09"},         {0.277f, "Min: 0.277"},
      {3.673f, "Min: 3.673"},      {12345.678f, "Min: 12345.68"}, {6987654.3, "Min: 6987654"},
      {-52.28, "Min: -52.28"},     {1e32, "Min: "},               {-1e32, "Min: "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(HistogramRangeStatus("Min: ", value), text) << value;
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
