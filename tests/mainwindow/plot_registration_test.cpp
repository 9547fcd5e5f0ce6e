#include "mainwindow/plot_registration.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

TEST(PlotRegistration, TextOfTheFourCorners) {
  PlotCorners corners;
  corners.xLeft = 100;
  corners.xRight = 200;
  corners.yTop = 150;
  corners.yBottom = 50;
  corners.left = 60;
  corners.right = 860;
  corners.top = 30;
  corners.bottom = 630;
  const std::string clause = "CoordSys Earth Projection 8, 104, \"m\", 141, 0, 0.9996, 500000, 10000000";
  EXPECT_EQ(PlotRegistrationText("plot.png", corners, clause),
            "!table\r\n!version 300\r\n!charset WindowsLatin1\r\n\r\nDefinition Table\r\n"
            "  File \"plot.png\"\r\n"
            "  Type \"RASTER\"\r\n"
            "  (100.0,150.0) (60,30) Label \"Pt 1\",\r\n"
            "  (200.0,150.0) (860,30)  Label \"Pt 2\",\r\n"
            "  (200.0,50.0) (860,630)  Label \"Pt 3\",\r\n"
            "  (100.0,50.0) (60,630)  Label \"Pt 4\"\r\n" +
                clause +
                "\r\n"
                "  Units \"m\"\r\n"
                "  RasterStyle 4 1\r\n"
                "  RasterStyle 7 16777215\r\n");
}

TEST(PlotRegistration, NumbersKeepTheirDigits) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{100, "100.0"},          {6543210.25, "6543210.25"}, {139.1234567, "139.1234567"}, {-33.5, "-33.5"},
               {0, "0.0"},              {0.125, "0.125"},           {-0.0, "0.0"},                {1e-20, "0.0"},
               {123456789012.5, "123456789012.5"}};
  for (const Case& c : cases) EXPECT_EQ(RegistrationNumber(c.value), c.text) << c.value;
}

TEST(PlotRegistration, Names) {
  EXPECT_EQ(PlotImageName("/d/plot.png"), "/d/plot.png");
  EXPECT_EQ(PlotImageName("/d/plot.TAB"), "/d/plot.png");
  EXPECT_EQ(PlotImageName("/d.x/plot"), "/d.x/plot");
  EXPECT_EQ(PlotRegistrationName("/d/plot.png"), "/d/plot.tab");
  EXPECT_EQ(PlotRegistrationName("/d.x/plot"), "/d.x/plot.tab");
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
