#pragma once
// Colour arithmetic on colour values 0x00BBGGRR (red in the low byte).

#include <cstdint>

namespace tessaro {

using Colour = std::uint32_t;

// r + g * 256 + b * 65536.
constexpr Colour RGBColour(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return static_cast<Colour>(r) | (static_cast<Colour>(g) << 8) | (static_cast<Colour>(b) << 16);
}
constexpr std::uint8_t RedOf(Colour c) { return static_cast<std::uint8_t>(c & 0xFF); }
constexpr std::uint8_t GreenOf(Colour c) { return static_cast<std::uint8_t>((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(Colour c) { return static_cast<std::uint8_t>((c >> 16) & 0xFF); }

// A text colour for the background: each channel 255 where the background's is below 220, else 0.
Colour ContrastColour(Colour background);
// Red and blue exchanged, green kept, the top byte cleared (0xRRGGBB <-> 0x00BBGGRR).
Colour SwapRB(Colour colour);
// Hue, saturation and luminance on 0..240; greys get hue 160 and saturation 0.
void RgbToHls(Colour colour, int& hue, int& saturation, int& luminance);
// The colour of hue, luminance and saturation on 0..240.
Colour HlsToRgb(int hue, int luminance, int saturation);
// The colour with its hue and saturation kept and its luminance (0..240) replaced.
Colour WithLuminance(Colour colour, int luminance);

}  // namespace tessaro
