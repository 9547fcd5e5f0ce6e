#pragma once
// "Save Colour Bar": the names of the colour bar's bitmap and of the MapInfo raster registration
// that places it one metre per pixel on a non-earth plane, and the registration's text.

#include <string>

namespace tessaro {

struct ColourBarFiles {
  std::string bitmap;        // B + ".bmp"
  std::string registration;  // B + ".tab", made safe from its third character on
};

// B = folder + base name + "_CBar_" + the colour column's name made safe as a name.
ColourBarFiles ColourBarFileNames(const std::string& folder, const std::string& baseName,
                                  const std::string& colourColumn);

// The registration's twelve lines, CR LF, naming imageName (the bitmap without its folder).
std::string ColourBarRegistration(const std::string& imageName);

}  // namespace tessaro
