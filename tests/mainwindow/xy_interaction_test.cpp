// The window-free rules of the XY plot's interaction, the multi-XY page and the floating window.

#include "mainwindow/xy_interaction.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(WidenedAxisRange, WidensNarrowsAndOpensAnEmptyRange) {
  const AxisRange wide = WidenedAxisRange(0, 100, 0.05);
  EXPECT_DOUBLE_EQ(wide.minimum, -5);
  EXPECT_DOUBLE_EQ(wide.maximum, 105);
  const AxisRange narrow = WidenedAxisRange(0, 100, -0.05);
  EXPECT_DOUBLE_EQ(narrow.minimum, 5);
  EXPECT_DOUBLE_EQ(narrow.maximum, 95);
  const AxisRange flat = WidenedAxisRange(7, 7, 0.05);
  EXPECT_NEAR(flat.minimum, 7 - 0.000005, 1e-9);
  EXPECT_NEAR(flat.maximum, 7 + 0.000005, 1e-9);
}

TEST(ChooseMultiXYRange, ByColumnNameAndColouring) {
  struct Case {
    const char* name;
    bool defaults, absolute;
    double minimum, maximum;
    bool inverted;
  };
  const Case cases[] = {
      {"rho(%diff)", true, true, 0, 20, false},  {"rho(%diff)", true, false, -20, 20, false},
      {"phz(%diff)", true, true, 0, 20, false},  {"phz(Z)", true, true, 0, 4, false},
      {"phz(Z)", true, false, -4, 4, false},     {"rho(Z)", true, false, -4, 4, false},
      {"rho_app", true, false, -3, 9, true},     {"rho_app", false, false, -3, 9, false},
      {"rho_app", true, true, 0, 9, true},       {"phz", true, true, 0, 9, false},
      {"RHO(%diff)", true, false, -3, 9, false},  // the names are matched case-sensitively
      {"rho(%diff)", false, false, -3, 9, false},
  };
  for (const Case& c : cases) {
    const MultiXYRange range = ChooseMultiXYRange(c.name, c.defaults, c.absolute, -3, 9);
    EXPECT_DOUBLE_EQ(range.minimum, c.minimum) << c.name << c.defaults << c.absolute;
    EXPECT_DOUBLE_EQ(range.maximum, c.maximum) << c.name << c.defaults << c.absolute;
    EXPECT_EQ(range.invertedPseudo, c.inverted) << c.name << c.defaults << c.absolute;
  }
}

TEST(MultiXYValues, MissingMarkersHaveNoColourAndMissingCoordinatesAreNotDrawn) {
  for (double missing : {-1e32, -99999.0, -99999.9, 12.5})
    EXPECT_FALSE(MultiXYValueHasColour(missing, {12.5})) << missing;
  EXPECT_TRUE(MultiXYValueHasColour(254, {-99999}));
  EXPECT_TRUE(MultiXYValueHasColour(0, {-99999}));
  for (double missing : {-1e32, -99999.0, 7.0}) EXPECT_FALSE(MultiXYCoordinateDrawn(missing, {7.0})) << missing;
  EXPECT_TRUE(MultiXYCoordinateDrawn(-99999.9, {7.0}));
  EXPECT_TRUE(MultiXYCoordinateDrawn(0, {-99999}));
}

TEST(NudgeOfTag, EveryButton) {
  struct Case {
    int tag, left, top, width, height;
  };
  for (const Case& c : {Case{4, -1, 0, 0, 0}, Case{36, 1, 0, 0, 0}, Case{2, 0, -1, 0, 0}, Case{34, 0, 1, 0, 0},
                        Case{48, 0, 0, 0, 1}, Case{16, 0, 0, 0, -1}, Case{8, 0, 0, -1, 0}, Case{40, 0, 0, 1, 0},
                        Case{0, 0, 0, 0, 0}}) {
    const WindowNudge nudge = NudgeOfTag(c.tag);
    EXPECT_EQ(nudge.left, c.left) << c.tag;
    EXPECT_EQ(nudge.top, c.top) << c.tag;
    EXPECT_EQ(nudge.width, c.width) << c.tag;
    EXPECT_EQ(nudge.height, c.height) << c.tag;
  }
  // "R" three times and "L" once: two pixels to the right.
  int left = 0;
  for (int tag : {36, 36, 36, 4}) left += NudgeOfTag(tag).left;
  EXPECT_EQ(left, 2);
}

TEST(PositionFile, NamesAndLines) {
  EXPECT_EQ(MultiXYIniPathOf("/data", "line7", ""), "/data/line7_XY_window.pos.ini");
  EXPECT_EQ(MultiXYIniPathOf("/data/", "line7", "L2"), "/data/line7L2_XY_window.pos.ini");
  const std::string text = PositionFileText(
      {{"XYPlotWindow.Left", "20"}, {"XYPlotWindow.Top", "10"}, {"XYPlotWindow.Height", "40"}, {"XYPlotWindow.Width", "30"}});
  EXPECT_EQ(text, "XYPlotWindow.Top=10\r\nXYPlotWindow.Left=20\r\nXYPlotWindow.Width=30\r\nXYPlotWindow.Height=40\r\n");
  const auto values = ReadPositionFileText("XYPlotWindow.Top=1\nXYPlotWindow.Left=2\rjunk\r\nXYPlotWindow.Top=5");
  EXPECT_EQ(values.at("XYPlotWindow.Top"), "5");
  EXPECT_EQ(values.at("XYPlotWindow.Left"), "2");
  EXPECT_EQ(values.size(), 2u);
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
