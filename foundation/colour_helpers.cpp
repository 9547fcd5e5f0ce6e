#include "foundation/colour_helpers.h"

#include <algorithm>

namespace tessaro {
namespace {

// Integer arithmetic on a 0..240 scale, rounded the way the colour dialogs of the old
// platform round, so stored hue/luminance values keep giving the same colours.
constexpr int kHlsMax = 240;
constexpr int kRgbMax = 255;

int HueChannel(int low, int high, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return low + ((high - low) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return high;
  if (hue < kHlsMax * 2 / 3) {
    return low + ((high - low) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  }
  return low;
}

std::uint8_t ToByte(int channel) {
  return static_cast<std::uint8_t>((channel * kRgbMax + kHlsMax / 2) / kHlsMax);
}

}  // namespace

Colour ContrastColour(Colour background) {
  auto flip = [](std::uint8_t channel) -> std::uint8_t { return channel < 220 ? 255 : 0; };
  return RGBColour(flip(RedOf(background)), flip(GreenOf(background)), flip(BlueOf(background)));
}

Colour SwapRB(Colour colour) { return RGBColour(BlueOf(colour), GreenOf(colour), RedOf(colour)); }

void RgbToHls(Colour colour, int& hue, int& saturation, int& luminance) {
  const int r = RedOf(colour), g = GreenOf(colour), b = BlueOf(colour);
  const int high = std::max({r, g, b});
  const int low = std::min({r, g, b});
  luminance = ((high + low) * kHlsMax + kRgbMax) / (2 * kRgbMax);
  if (high == low) {
    saturation = 0;
    hue = kHlsMax * 2 / 3;
    return;
  }
  const int spread = high - low;
  if (luminance <= kHlsMax / 2) {
    saturation = (spread * kHlsMax + (high + low) / 2) / (high + low);
  } else {
    const int rest = 2 * kRgbMax - high - low;
    saturation = (spread * kHlsMax + rest / 2) / rest;
  }
  auto delta = [&](int channel) { return ((high - channel) * (kHlsMax / 6) + spread / 2) / spread; };
  const int dr = delta(r), dg = delta(g), db = delta(b);
  if (r == high) {
    hue = db - dg;
  } else if (g == high) {
    hue = kHlsMax / 3 + dr - db;
  } else {
    hue = kHlsMax * 2 / 3 + dg - dr;
  }
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
}

Colour HlsToRgb(int hue, int luminance, int saturation) {
  if (saturation == 0) {
    const auto grey = static_cast<std::uint8_t>(luminance * kRgbMax / kHlsMax);
    return RGBColour(grey, grey, grey);
  }
  const int high = luminance <= kHlsMax / 2
                       ? (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                       : luminance + saturation - (luminance * saturation + kHlsMax / 2) / kHlsMax;
  const int low = 2 * luminance - high;
  return RGBColour(ToByte(HueChannel(low, high, hue + kHlsMax / 3)), ToByte(HueChannel(low, high, hue)),
                   ToByte(HueChannel(low, high, hue - kHlsMax / 3)));
}

Colour WithLuminance(Colour colour, int luminance) {
  int hue = 0, saturation = 0, ignored = 0;
  RgbToHls(colour, hue, saturation, ignored);
  return HlsToRgb(hue, luminance, saturation);
}

}  // namespace tessaro
