#include "foundation/colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "foundation/comma_text.h"
#include "foundation/constants.h"
#include "foundation/conversions.h"

namespace tessaro {
namespace {

constexpr int kTableSize = 256;

// One run of entries: each channel starts at its first value and changes by its step per entry.
struct Segment {
  int first, last;
  int red, redStep, green, greenStep, blue, blueStep;
};

constexpr std::array<Segment, 5> kPseudo{{
    {0, 85, 0, 0, 0, 3, 255, 0},
    {86, 169, 3, 3, 255, 0, 253, -3},
    {170, 170, 255, 0, 255, 0, 0, 0},
    {171, 171, 255, 0, 253, 0, 0, 0},
    {172, 255, 255, 0, 250, -3, 0, 0},
}};

constexpr std::array<Segment, 16> kRainbow{{
    {0, 0, 0, 0, 0, 0, 255, 0},
    {1, 63, 0, 0, 3, 4, 255, 0},
    {64, 126, 0, 0, 255, 0, 251, -4},
    {127, 127, 0, 0, 255, 0, 0, 0},
    {128, 133, 3, 4, 255, 0, 0, 0},
    {134, 146, 26, 4, 255, 0, 0, 0},
    {147, 158, 77, 4, 255, 0, 0, 0},
    {159, 159, 126, 0, 255, 0, 0, 0},
    {160, 172, 129, 4, 255, 0, 0, 0},
    {173, 185, 180, 4, 255, 0, 0, 0},
    {186, 192, 231, 4, 255, 0, 0, 0},
    {193, 202, 255, 0, 251, -4, 0, 0},
    {203, 223, 255, 0, 210, -4, 0, 0},
    {224, 244, 255, 0, 124, -4, 0, 0},
    {245, 254, 255, 0, 39, -4, 0, 0},
    {255, 255, 255, 0, 0, 0, 0, 0},
}};

template <std::size_t N>
std::vector<Colour> Expand(const std::array<Segment, N>& segments, bool reversed) {
  std::vector<Colour> table;
  table.reserve(kTableSize);
  for (const Segment& s : segments) {
    for (int k = 0; k <= s.last - s.first; ++k) {
      table.push_back(RGBColour(static_cast<std::uint8_t>(s.red + k * s.redStep),
                                static_cast<std::uint8_t>(s.green + k * s.greenStep),
                                static_cast<std::uint8_t>(s.blue + k * s.blueStep)));
    }
  }
  if (reversed) std::reverse(table.begin(), table.end());
  return table;
}

// The top entry is one short of white, as the tables were always built.
std::vector<Colour> Grey(bool inverted) {
  std::vector<Colour> table(kTableSize);
  for (int i = 0; i < kTableSize - 1; ++i) {
    const auto level = static_cast<std::uint8_t>(i);
    table[static_cast<std::size_t>(i)] = RGBColour(level, level, level);
  }
  table.back() = RGBColour(255, 255, 254);
  if (inverted) std::reverse(table.begin(), table.end());
  return table;
}

std::vector<Colour> BuiltIn(int table, bool invert) {
  switch (table) {
    case kLuPseudoInv: return Expand(kPseudo, true);
    case kLuRainbow: return Expand(kRainbow, invert);
    case kLuRainbowInv: return Expand(kRainbow, true);
    case kLuGrey: return Grey(invert);
    default: return Expand(kPseudo, invert);
  }
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\r' || bytes[i] == '\n') {
      if (i > start || (i < bytes.size())) lines.emplace_back(bytes, start, i - start);
      if (i + 1 < bytes.size() && bytes[i] == '\r' && bytes[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  return lines;
}

// The units a colour file's channels are written in, told by the largest channel of the file:
// fractions 0 to 1, bytes 0 to 255, or 16-bit values 0 to 65535 (the tables' first form).
enum class ChannelUnits { Fraction, Byte, Word };

ChannelUnits UnitsOf(double largest) {
  if (largest <= 1.0) return ChannelUnits::Fraction;
  if (largest <= 255.0) return ChannelUnits::Byte;
  return ChannelUnits::Word;
}

// A channel cell to its byte; a cell that is no number is 0, values outside the units' range are
// held at its ends.
std::uint8_t Channel(std::string_view cell, ChannelUnits units) {
  double value = ToDouble(cell, 0.0);
  if (!(value > 0.0)) return 0;
  switch (units) {
    case ChannelUnits::Fraction: value = std::round(value * 255.0); break;
    case ChannelUnits::Byte: value = std::floor(value); break;
    case ChannelUnits::Word: value = std::floor(value / 256.0); break;
  }
  return static_cast<std::uint8_t>(std::min(value, 255.0));
}

}  // namespace

COLOURS::COLOURS(int table, bool invert) { MakeTable(table, invert); }

void COLOURS::ResetRange() {
  min = 1e32f;
  max = -1e32f;
  valid = false;
  colourColumn = -1;
}

void COLOURS::MakeTable(int table, bool invert) {
  colours = BuiltIn(table, invert);
  ResetRange();
}

void COLOURS::BuildPseudoInverse() { colours = BuiltIn(kLuPseudoInv, false); }

void COLOURS::LoadTable(const std::string& path, bool invert) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    for (std::size_t i = 0; i < LutNames.size(); ++i) {
      if (path == LutNames[i]) {
        MakeTable(static_cast<int>(i), invert);
        return;
      }
    }
    return;
  }
  std::vector<std::string> lines = ReadLines(path);
  if (invert) std::reverse(lines.begin(), lines.end());
  std::vector<std::array<std::string, 3>> rows;
  double largest = 0.0;
  FieldList cells;
  for (const std::string& line : lines) {
    SplitFields(line, SplitRule::CommaText(), cells);
    if (ToInteger(cells.Field(0), -99999) == -99999) continue;  // header or comment row
    std::array<std::string, 3> channels;
    for (std::size_t i = 0; i < channels.size(); ++i) {
      channels[i] = std::string(cells.Field(static_cast<int>(i) + 1));
      largest = std::max(largest, ToDouble(channels[i], 0.0));
    }
    rows.push_back(std::move(channels));
  }
  const ChannelUnits units = UnitsOf(largest);
  colours.clear();
  for (const auto& [red, green, blue] : rows)
    colours.push_back(RGBColour(Channel(red, units), Channel(green, units), Channel(blue, units)));
}

bool COLOURS::SetRange(float minimum, float maximum) {
  min = minimum;
  max = maximum;
  range = static_cast<double>(max) - static_cast<double>(min);
  step = range / kTableSize;
  valid = step != 0.0 && range != 0.0;
  return valid;
}

Colour COLOURS::ColourAt(int index) const {
  if (index < 0 || colours.empty()) return 0;
  if (static_cast<std::size_t>(index) >= colours.size()) return colours.back();
  return colours[static_cast<std::size_t>(index)];
}

Colour COLOURS::ColourOf(float value, bool invert) const {
  if (!valid) return 0;
  // The position is worked out in single precision, as every stored colour index was.
  const float offset = value - min;
  const auto x = static_cast<float>(static_cast<double>(offset) / range * 255.0);
  int index = 0;
  if (x > 255.0f) {
    index = 255;
  } else if (x > 0.0f) {
    index = static_cast<int>(x);
  }  // below 0 and NaN stay at 0
  if (invert) index = 255 - index;
  return ColourAt(index);
}

int COLOURS::IndexOf(float value) const {
  if (!valid) return 0;
  const double x = static_cast<double>(value - min) / range * 255.0;
  // Values far outside the range would overflow the conversion.
  if (!(x > std::numeric_limits<int>::min())) return std::isnan(x) ? 0 : std::numeric_limits<int>::min();
  if (x >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(x);
}

std::vector<double> ColourBarValues(double lo, double hi) {
  constexpr int kBars = 4095;
  std::vector<double> values;
  values.reserve(kBars);
  for (int i = 0; i < kBars; ++i) values.push_back(static_cast<float>(lo + i * (hi - lo) / 4096.0));
  return values;
}

ColourBarScale MakeColourBarScale(const COLOURS& table) {
  ColourBarScale scale;
  scale.values = ColourBarValues(table.GetMin(), table.GetMax());
  scale.colours.reserve(scale.values.size());
  for (const double v : scale.values) scale.colours.push_back(table.ColourOf(static_cast<float>(v), false));
  return scale;
}

}  // namespace tessaro
