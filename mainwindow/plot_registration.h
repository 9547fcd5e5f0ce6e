#pragma once
// The raster registration written beside a saved plot image: four control points tying the
// corners of the chart's plotting area to the axis values drawn there, and the chosen
// coordinate system.

#include <string>

namespace tessaro {

// The plotting area's edges in image pixels and the axis values drawn at them. For axes growing
// right and up, xLeft is the bottom axis' minimum and yTop the left axis' maximum; an inverted
// axis swaps them.
struct PlotCorners {
  double xLeft = 0, xRight = 0, yTop = 0, yBottom = 0;
  int left = 0, right = 0, top = 0, bottom = 0;
};

// A world value in fixed notation with up to 15 significant digits and at least one decimal
// (100.0, 6543210.25, 139.1234567).
std::string RegistrationNumber(double value);

// The 15-line table (CR LF line ends): Pt 1 top left, Pt 2 top right, Pt 3 bottom right, Pt 4
// bottom left; imageFileName without its folder; clause as given.
std::string PlotRegistrationText(const std::string& imageFileName, const PlotCorners& corners, const std::string& clause);

// The image name a chosen name gives: a name ending ".tab" (any case) would be overwritten by its
// registration, so it ends ".png" instead.
std::string PlotImageName(const std::string& chosen);
// The registration's name: the image's folder and base name with ".tab".
std::string PlotRegistrationName(const std::string& imagePath);

}  // namespace tessaro
