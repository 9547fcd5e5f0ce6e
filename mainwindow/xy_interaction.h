#pragma once
// The window-free rules of the XY plot's interaction, the multi-XY page and the floating XY
// plot window: widening an axis by a label click, the colour range of a multi-XY column, which
// rows a multi-XY chart draws, the nudge of the floating window and its position file.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/constants.h"

namespace tessaro {

struct AxisRange {
  double minimum = 0;
  double maximum = 0;
};
// The axis range after a click on its label: both ends moved out by factor times the range
// (factor 0.05 widens, -0.05 narrows), computed at single precision as the axis labels show it;
// a range of 0 counts as 0.0001.
AxisRange WidenedAxisRange(double minimum, double maximum, double factor);

// The colour range of a multi-XY column and whether its colour table becomes the inverted
// pseudo-colour one (red to blue).
struct MultiXYRange {
  double minimum = 0;
  double maximum = 0;
  bool invertedPseudo = false;
};
// By the column's name: percent differences 0..20 (absolute) or -20..20, Z scores 0..4 or -4..4
// when the default IP ranges are on; otherwise the column's minimum and maximum (absolute: 0 to
// the larger magnitude), with resistivity ("rho...") coloured red to blue under the defaults.
MultiXYRange ChooseMultiXYRange(std::string_view name, bool defaultRanges, bool absolute, double columnMinimum,
                                double columnMaximum);

// Whether a value of a multi-XY colour column has a colour: not the missing markers -1e32,
// -99999, -99999.9 nor one of the column's null values (all compared at single precision).
bool MultiXYValueHasColour(double value, const NullValues& nulls);
// Whether a coordinate can be drawn: not -1e32, the dummy value nor one of the column's nulls.
bool MultiXYCoordinateDrawn(double value, const NullValues& nulls);

// The floating window's nudge buttons: their Tag codes the change (bit 32 set: +1, else -1;
// the rest 2 top, 4 left, 8 width, 16 height).
struct WindowNudge {
  int left = 0, top = 0, width = 0, height = 0;
};
WindowNudge NudgeOfTag(int tag);

// The floating window's position file: folder, base name, the filter group's value (empty when
// none) and "_XY_window.pos.ini".
std::string MultiXYIniPathOf(const std::string& folder, const std::string& baseName, const std::string& group);

// The four settings of the floating window's position, in file order.
inline constexpr const char* kXYPlotWindowKeys[4] = {"XYPlotWindow.Top", "XYPlotWindow.Left", "XYPlotWindow.Width",
                                                     "XYPlotWindow.Height"};
// name=value lines, one per key in file order, each ended by CR LF.
std::string PositionFileText(const std::map<std::string, std::string>& values);
// The name=value lines of a position file's text (CR, LF or CR LF ends; later lines win).
std::map<std::string, std::string> ReadPositionFileText(std::string_view text);

}  // namespace tessaro
