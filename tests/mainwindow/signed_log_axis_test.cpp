#include "mainwindow/signed_log_axis.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

// The labels at whole positions, and whether a position carries minor ticks above it.
std::map<double, std::string> Labels(const TEM_PlotHelper& plot, double aMin, double aMax) {
  std::map<double, std::string> texts;
  for (const AxisLabel& label : plot.LogLabels(aMin, aMax))
    if (label.text != " ") {
      EXPECT_FALSE(texts.count(label.position)) << "two labels at " << label.position;
      texts[label.position] = label.text;
    }
  return texts;
}

bool HasTick(const TEM_PlotHelper& plot, double aMin, double aMax, double position) {
  for (const AxisLabel& label : plot.LogLabels(aMin, aMax))
    if (label.text == " " && std::abs(label.position - position) < 1e-9) return true;
  return false;
}

TEST(SignedLogAxis, ThresholdOfOneMapsDecadesToWholePositions) {
  TEM_PlotHelper plot;
  plot.SetThreshold(false, "1");
  ASSERT_FALSE(plot.Linear);
  EXPECT_FLOAT_EQ(plot.Threshold, 1.0f);
  struct Case {
    double value;
    float position;
  };
  for (const Case& c : std::vector<Case>{{0.5, 0.5f}, {1, 1}, {10, 2}, {100, 3}, {-10, -2}, {0, 0}, {5, 1.69897f},
                                          {-1, -1}, {-1000, -4}})
    EXPECT_FLOAT_EQ(static_cast<float>(plot.Transform(c.value)), c.position) << c.value;

  const auto labels = Labels(plot, -2.5, 3.2);
  EXPECT_EQ(labels.at(1), "1");
  EXPECT_EQ(labels.at(-1), "-1");
  EXPECT_EQ(labels.at(0), "0");
  EXPECT_EQ(labels.at(2), "10");
  EXPECT_EQ(labels.at(3), "100");
  EXPECT_EQ(labels.at(4), "1000");
  EXPECT_EQ(labels.at(-2), "-10");
  EXPECT_EQ(labels.at(-3), "-100");
  EXPECT_EQ(labels.size(), 8u);  // nothing else: ±1 and 0 keep their one label
  EXPECT_TRUE(HasTick(plot, -2.5, 3.2, 2.301));
  EXPECT_TRUE(HasTick(plot, -2.5, 3.2, -2.954));
  EXPECT_TRUE(HasTick(plot, -2.5, 3.2, 0.5));
}

TEST(SignedLogAxis, SmallThresholdLabelsFromTheDecadeOfOne) {
  TEM_PlotHelper plot;
  plot.SetThreshold(false, "0.01");
  EXPECT_FLOAT_EQ(plot.Offset, 3.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(plot.Transform(0.01)), 1.0f);
  EXPECT_FLOAT_EQ(static_cast<float>(plot.Transform(1)), 3.0f);
  const auto labels = Labels(plot, 0, 4.5);
  EXPECT_EQ(labels.at(1), "0.01");
  EXPECT_EQ(labels.at(-1), "-0.01");
  EXPECT_FALSE(labels.count(2));
  EXPECT_EQ(labels.at(3), "1");
  EXPECT_EQ(labels.at(4), "10");
  EXPECT_EQ(labels.at(5), "100");
  EXPECT_TRUE(HasTick(plot, 0, 4.5, 2.301));   // position 2: ticks only
  EXPECT_FALSE(HasTick(plot, 0, 4.5, 1.301));  // below the decades that are marked
}

TEST(SignedLogAxis, ThresholdTextsAndLinearMode) {
  struct Case {
    std::string text;
    bool linear;
    float threshold;
    std::string label;
  };
  for (const Case& c : std::vector<Case>{{"-5", false, 1, "1"},
                                          {"5", false, 1, "1"},
                                          {"9", false, 1, "1"},
                                          {"10", false, 10, "10"},
                                          {"250", false, 100, "100"},
                                          {"0.1", false, 0.1f, "0.1"},
                                          {"0.00001", false, 0.0001f, "0.0001"},
                                          {"", true, 0, ""},
                                          {"0", true, 0, ""},
                                          {"abc", true, 0, ""},
                                          {"1e39", true, 0, ""},
                                          {"-1e39", true, 0, ""},
                                          {"inf", true, 0, ""},
                                          {"nan", true, 0, ""}}) {
    TEM_PlotHelper plot;
    plot.SetThreshold(false, c.text);
    EXPECT_EQ(plot.Linear, c.linear) << c.text;
    if (c.linear) {
      EXPECT_EQ(plot.Transform(-1234.5), -1234.5) << c.text;
      continue;
    }
    EXPECT_FLOAT_EQ(plot.Threshold, c.threshold) << c.text;
    EXPECT_FLOAT_EQ(plot.MinusThreshold, -c.threshold) << c.text;
    EXPECT_EQ(plot.ThresholdLabel(), c.label) << c.text;
    EXPECT_FLOAT_EQ(static_cast<float>(plot.Transform(c.threshold)), 1.0f) << c.text;
    EXPECT_FLOAT_EQ(static_cast<float>(plot.Transform(-c.threshold)), -1.0f) << c.text;
    EXPECT_NEAR(plot.Transform(5.0 * c.threshold), 1.69897, 1e-5) << c.text;
  }
  // A valid text with the linear request still sets the threshold; the axis stays linear.
  TEM_PlotHelper plot;
  plot.SetThreshold(true, "100");
  EXPECT_TRUE(plot.Linear);
  EXPECT_FLOAT_EQ(plot.Threshold, 100.0f);
  EXPECT_EQ(plot.Transform(1000), 1000);
}

TEST(SignedLogAxis, ANewCutoffChangesTheThresholdLabels) {
  TEM_PlotHelper plot;
  plot.SetThreshold(false, "10");
  EXPECT_EQ(Labels(plot, -1, 1).at(1), "10");
  plot.SetThreshold(false, "1");
  const auto labels = Labels(plot, -1, 1);
  EXPECT_EQ(labels.at(1), "1");
  EXPECT_EQ(labels.at(-1), "-1");
  // A non-number keeps the last threshold and its labels.
  plot.SetThreshold(false, "abc");
  EXPECT_TRUE(plot.Linear);
  EXPECT_EQ(plot.ThresholdLabel(), "1");
}

TEST(SignedLogAxis, AHugeRangeEndsAtTheFloatRange) {
  TEM_PlotHelper plot;
  plot.SetThreshold(false, "1");
  const auto labels = plot.LogLabels(-1e300, 1e300);
  EXPECT_LT(labels.size(), 3000u);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
