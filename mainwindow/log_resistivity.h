#pragma once
// The window-free part of "Con to Log Res": the model-file line of a conductivity cell and the
// model file of a column of cells.

#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The line for no usable conductivity: 0, a negative value, no number or the null value.
inline constexpr const char* kLogResistivityNullLine = " 1.00000E+05";

// " %11.5E" of log10(1 / c) for the cell read as a number c; the null line when c is 0,
// negative, DUMMY or no number (or the logarithm is not finite).
std::string LogResistivityLine(std::string_view cell);

// The ".mod" file's bytes: one line per cell, each ended by CR LF.
std::string LogResistivityText(const std::vector<std::string_view>& cells);

}  // namespace tessaro
