#pragma once
// Colour tables: a list of colours (256 for the built-in tables) stretched over a value range.

#include <string>
#include <vector>

#include "foundation/colour_helpers.h"

namespace tessaro {

class COLOURS {
 public:
  // Builds the built-in table of index (LutNames) with no valid range.
  explicit COLOURS(int table = 0, bool invert = false);

  // Refills the 256 colours of a built-in table and resets range and colour column. Index 1
  // and 3 are inverted tables already; numbers other than 1 to 4 give luPSEUDO.
  void MakeTable(int table, bool invert);
  // Refills the colours with luPSEUDO_inv; range, name and colour column stay.
  void BuildPseudoInverse();
  // From a colour file when path names one (rows "index red green blue", rows without an integer
  // index skipped, read bottom-up with invert; the channels in the units the file's largest
  // channel tells: 0 to 1 fractions, 0 to 255 bytes, or 16-bit values 0 to 65535, which is the
  // form of a file with any channel above 255); else a built-in table
  // whose name equals path exactly; else nothing changes. Range, name and column are kept.
  void LoadTable(const std::string& path, bool invert);
  // Stores the range; false (and not valid) when max equals min.
  bool SetRange(float minimum, float maximum);
  float GetMin() const { return min; }
  float GetMax() const { return max; }
  // 0 (black) below 0 and for an empty table; the last colour at or beyond the end.
  Colour ColourAt(int index) const;
  // The colour of value: index (value - min) / range * 255 clamped to 0..255, 255 - index
  // with invert; 0 while the range is not valid.
  Colour ColourOf(float value, bool invert = false) const;
  // (value - min) / range * 255 truncated, not clamped; 0 while the range is not valid.
  int IndexOf(float value) const;

  std::vector<Colour> colours;
  std::string name;
  int colourColumn = -1;
  float min = 1e32f;
  float max = -1e32f;
  bool valid = false;
  double step = 0.0;
  double range = 0.0;

 private:
  void ResetRange();
};

// The 4,095 values lo + i * (hi - lo) / 4,096 (i = 0 .. 4,094), each rounded to single precision:
// where the bars of a colour bar or a 4,096-bin histogram stand.
std::vector<double> ColourBarValues(double lo, double hi);
// The values and colours of a colour bar: ColourBarValues over the table's range, each coloured
// by ColourOf.
struct ColourBarScale {
  std::vector<double> values;
  std::vector<Colour> colours;
};
ColourBarScale MakeColourBarScale(const COLOURS& table);

}  // namespace tessaro
