#pragma once
// The main window's own constant tables, and rounding shared with the survey tools.

#include <array>

#include "foundation/colour_helpers.h"

namespace tessaro {

// The role colours (0x00BBGGRR) that tint the role combo boxes and the grids' role columns.
enum RoleColourIndex { kRoleX, kRoleY, kRoleLine, kRoleLink, kRoleGrey, kRoleColourBy };
const std::array<Colour, 6>& RoleColours();

// The conditional update's comparison operators, read by index.
inline constexpr std::array<const char*, 6> UpdateOperators = {"=", "!=", ">", ">=", "<", "<="};
// Separators between copied cells: tab, then comma.
inline constexpr std::array<const char*, 2> CopySeparators = {"\t", ","};

// x rounded to a whole number with a half always going up (2.5 gives 3, -2.5 gives -2, -0.5
// gives negative zero); values beyond the largest double less a half give the largest double
// with their sign (so do the infinities).
double RoundHalfUp(double x);

}  // namespace tessaro
