#include "foundation/colour_helpers.h"

#include <gtest/gtest.h>

namespace tessaro {
namespace {
namespace TESSARO_TEST_FILE {

struct HlsCase {
  Colour colour;
  int hue, saturation, luminance;
};

TEST(RgbToHls, ConvertsPrimariesAndGreys) {
  const HlsCase cases[] = {
      {RGBColour(255, 0, 0), 0, 240, 120},     {RGBColour(0, 255, 0), 80, 240, 120},
      {RGBColour(0, 0, 255), 160, 240, 120},   {RGBColour(255, 255, 255), 160, 0, 240},
      {RGBColour(0, 0, 0), 160, 0, 0},         {RGBColour(255, 128, 128), 0, 240, 180},
      {RGBColour(0, 255, 255), 120, 240, 120},
  };
  for (const HlsCase& c : cases) {
    int hue = -1, saturation = -1, luminance = -1;
    RgbToHls(c.colour, hue, saturation, luminance);
    EXPECT_EQ(hue, c.hue) << std::hex << c.colour;
    EXPECT_EQ(saturation, c.saturation) << std::hex << c.colour;
    EXPECT_EQ(luminance, c.luminance) << std::hex << c.colour;
  }
}

TEST(HlsToRgb, ConvertsBackAndRoundTripsSaturatedColours) {
  EXPECT_EQ(HlsToRgb(0, 120, 240), RGBColour(255, 0, 0));
  EXPECT_EQ(HlsToRgb(80, 120, 240), RGBColour(0, 255, 0));
  EXPECT_EQ(HlsToRgb(160, 120, 240), RGBColour(0, 0, 255));
  EXPECT_EQ(HlsToRgb(0, 240, 0), RGBColour(255, 255, 255));
  EXPECT_EQ(HlsToRgb(160, 0, 0), RGBColour(0, 0, 0));
  for (Colour c : {RGBColour(255, 255, 0), RGBColour(255, 0, 255), RGBColour(0, 255, 255)}) {
    int hue = 0, saturation = 0, luminance = 0;
    RgbToHls(c, hue, saturation, luminance);
    EXPECT_EQ(HlsToRgb(hue, luminance, saturation), c) << std::hex << c;
  }
}

TEST(WithLuminance, KeepsHueAndSaturation) {
  EXPECT_EQ(WithLuminance(RGBColour(255, 0, 0), 180), RGBColour(255, 128, 128));
  EXPECT_EQ(WithLuminance(RGBColour(255, 0, 0), 120), RGBColour(255, 0, 0));
  EXPECT_EQ(WithLuminance(RGBColour(128, 128, 128), 240), RGBColour(255, 255, 255));
}

TEST(ColourHelpers, ContrastAndSwap) {
  EXPECT_EQ(ContrastColour(RGBColour(255, 255, 255)), RGBColour(0, 0, 0));
  EXPECT_EQ(ContrastColour(RGBColour(0, 0, 0)), RGBColour(255, 255, 255));
  EXPECT_EQ(ContrastColour(RGBColour(255, 0, 0)), RGBColour(0, 255, 255));
  EXPECT_EQ(ContrastColour(RGBColour(219, 220, 221)), RGBColour(255, 0, 0));
  EXPECT_EQ(SwapRB(RGBColour(51, 34, 17)), RGBColour(17, 34, 51));
  EXPECT_EQ(SwapRB(0xFF112233u), RGBColour(0x11, 0x22, 0x33));  // the top byte is dropped
}

}  // namespace TESSARO_TEST_FILE
}  // namespace
}  // namespace tessaro
